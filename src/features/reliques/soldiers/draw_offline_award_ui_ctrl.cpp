/*
 * Shows the items of a claimed offline award together with the time worked for them. The opener
 * must fill Statics() before it shows the window, because OnOpen takes the items and the time text
 * from there and asks for nothing itself. OnInitialize prepares the cell list once, and each
 * opening fills it anew.
 */
#include "features/reliques/soldiers/draw_offline_award_ui_ctrl.h"

#include "base/boot.h"
#include "config/data_table_mgr.h"
#include "engine/ui/text/text.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/frame/windows/panel_type.h"
#include "ui/widgets/common/view_parts.h"

REGISTER_PLAIN_CONTROL(DrawOfflineAward_Control);
REGISTER_COMPONENT(DrawOfflineAwardUICtrl);

using namespace view_parts;

namespace {

constexpr int kSureText = 1700006;
constexpr int kTitleText = 1100042;

}  // namespace

DrawOfflineAwardUICtrl::Shown& DrawOfflineAwardUICtrl::Statics() {
    return PerBoot<Shown>();
}

void DrawOfflineAwardUICtrl::OnInitialize() {
    const Ref<SceneObject> root = Node();
    SetClicks(root, {"BtnMask", "Background/BtnClose", "Background/BtnSure"},
              {this, [] { App_Panel::CloseWindow(WindowID_DrawOfflineAward); }});
    SetText(PartOf<Text>(root, "Background/BtnSure/Text"), CommonText(kSureText));
    SetText(PartOf<Text>(root, "Background/Title"), CommonText(kTitleText));
    cells.Init(root, "Count/Text");
}

void DrawOfflineAwardUICtrl::OnOpen() {
    const Shown& shown = Statics();
    SetText(PartOf<Text>(Node(), "Background/Text_WorkTimes"), shown.workTimeStr);
    // Clearing comes before the test below, so cells of an earlier award don't stay on show when
    // this one has no list.
    cells.Clear();
    // A missing list hides the labels; a list that is present but empty keeps them on and merely
    // adds no cells.
    if (!shown.itemInfos) {
        cells.ShowLabels(false);
        return;
    }
    cells.ShowLabels(true);
    cells.SetPaddingFor(shown.itemInfos->size());
    for (const GameClient::TItemInfo& info : *shown.itemInfos)
        cells.Add(info.iItemId, info.iItemCount, std::to_string(info.iItemCount));
    // Must follow the last Add, as it chooses among the cells already there and lays them out.
    cells.Finish();
}
