/*
 * Fills the award window of one soldier collection step. Whoever opens the window first writes the
 * step and the received flag into the shared Shown record; OnOpen then reads them, looks up the
 * step's row and turns its award string into cells. The cells are cleared and rebuilt at each
 * opening, so nothing of the previous step remains.
 */
#include "features/reliques/progress_award_ui_ctrl.h"

#include "base/boot.h"
#include "base/format.h"
#include "base/parse.h"
#include "base/text.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/soldier_tables.h"
#include "engine/ui/text/text.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/frame/windows/panel_type.h"
#include "ui/widgets/common/view_parts.h"

REGISTER_PLAIN_CONTROL(ProgressAward_Control);
REGISTER_COMPONENT(ProgressAwardUICtrl);

using namespace view_parts;

namespace {

constexpr int kGotText = 1100038;
constexpr int kStepText = 1100037;

}  // namespace

ProgressAwardUICtrl::Shown& ProgressAwardUICtrl::Statics() {
    return PerBoot<Shown>();
}

void ProgressAwardUICtrl::OnInitialize() {
    SetClicks(Node(), {"Background/BtnMask", "Background/BtnClose"},
              {this, [] { App_Panel::CloseWindow(WindowID_ProgressAward); }});
    cells.Init(Node(), "Count");
}

void ProgressAwardUICtrl::OnOpen() {
    const Shown& shown = Statics();
    // The row may be missing: the title then gets an empty count and no cell is added.
    const auto row = CDTMgr::Instance().DT_Soldier_Collect.GetBeanByProgress(shown.s_progress);
    SetText(PartOf<Text>(Node(), "Background/Title"),
            shown.haveGotReward
                ? CommonText(kGotText)
                : Format(CommonText(kStepText), row ? std::to_string(row->iCnt) : std::string()));
    cells.Clear();
    const std::vector<std::string> parts =
        row && !row->sAward.empty() ? text::Split(row->sAward, '|') : std::vector<std::string>();
    cells.SetPaddingFor(parts.size());
    for (const std::string& part : parts) {
        const std::vector<std::string> fields = text::Split(part, ';');
        // An award string of 5;10|7;2 gives two cells, id 5 with count 10 and id 7 with count 2. A
        // piece without exactly two integer fields is skipped and the others still show.
        if (fields.size() != 2) continue;
        const auto id = parse::TryInt(fields[0]);
        const auto count = parse::TryInt(fields[1]);
        if (!id || !count) continue;
        cells.Add(*id, *count, Times(*count));
    }
    cells.Finish();
}
