/*
 * Fills a scrolling list with item cells and shows the name and description of the chosen one.
 * Init must run first, since it finds the nodes and the cell template that the other methods use.
 * A filling then runs Clear, SetPaddingFor, one Add for each item and Finish, which needs the
 * cells in place to choose the first. `_awards` holds plain pointers to the cells on show, in the
 * order they were added.
 */
#include "features/reliques/soldiers/award_cells.h"

#include "assets/resource_manager.h"
#include "core/game/game_sprite_mgr.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/image.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/layout/layout_group.h"
#include "engine/ui/text/text.h"
#include "ui/widgets/common/view_parts.h"

using namespace view_parts;

namespace {

constexpr const char* kCellTemplate = "uipanel/offlineAward/ProgressAward";
constexpr size_t kRowOfCells = 5;
constexpr float kTopPaddingMany = 15;
constexpr float kTopPaddingFew = 50;

}  // namespace

void AwardCells::Init(const Ref<SceneObject>& root, const char* cellCountPath) {
    countPath = cellCountPath;
    _prefabAward = ResourceManager::Load<SceneObject>(kCellTemplate);
    _awardsParent = root->Find("Background/ScrollView/Viewport/Content");
    _awardsGroup = _awardsParent ? _awardsParent->GetComponent<ToggleGroup>() : nullptr;
    _txtName = PartOf<Text>(root, "Background/Name");
    _txtDesc = PartOf<Text>(root, "Background/Desc");
    _poolAward = root->Find("poolAward");
    // Cells that Clear moves under this node are hidden with it, so none has to be switched off by
    // itself.
    SetActive(_poolAward, false);
}

void AwardCells::Clear() {
    for (Award* award : _awards) {
        if (award->go && _poolAward) award->go->SetParent(_poolAward, Keep::LocalPose);
        // Out of the group, a parked cell no longer takes part in the choice among the cells on
        // show.
        if (award->toggle) award->toggle->SetGroup(nullptr);
        awardCells.Park(award);
    }
    _awards.clear();
}

void AwardCells::SetPaddingFor(size_t count) {
    const auto layout = _awardsParent ? _awardsParent->GetComponent<LayoutGroup>() : nullptr;
    if (!layout) return;
    Insets padding = layout->Padding();
    // Five items get a top padding of 50, six get 15; the other sides keep the layout's own
    // values.
    padding.top = count > kRowOfCells ? kTopPaddingMany : kTopPaddingFew;
    layout->SetPadding(padding);
}

void AwardCells::Add(int itemId, int count, const std::string& countText) {
    const Ptr<BagItem_Module::Item> item = BagItem_Module::GenerateItem(itemId, count);
    // An item that has no table row ends here, before a cell is taken for it.
    if (!item || !item->Bean()) return;
    Award* award = awardCells.Reused();
    if (!award && _prefabAward) {
        award = &awardCells.Make();
        award->go = _prefabAward->Instantiate();
        award->background = award->go->GetComponent<Image>();
        award->icon = PartOf<Image>(award->go, "Icon");
        award->txtCount = PartOf<Text>(award->go, countPath);
        award->toggle = PartOf<Toggle>(award->go, "Toggle");
        if (award->toggle) {
            // The handler holds the cell, not the item, so a tap shows whatever `award->data`
            // holds at that moment.
            award->toggle->onValueChanged += {award->toggle, [this, award](bool on) {
                                                  if (on) ShowItem(*award);
                                              }};
        }
    } else {
        return;
    }
    award->data = item;
    if (award->go && _awardsParent) {
        award->go->SetParent(_awardsParent, Keep::LocalPose);
        award->go->SetLocalPosition({0, 0, 0});
        award->go->SetLocalScale({1, 1, 1});
        award->go->SetActive(true);
    }
    if (award->toggle) award->toggle->SetGroup(_awardsGroup);
    _awards.push_back(award);
    if (award->icon) award->icon->SetSprite(CGameSpriteMgr::GetItemUI(item->Bean()->sIcon));
    SetText(award->txtCount, countText);
}

void AwardCells::ShowItem(const Award& award) {
    if (!award.data || !award.data->Bean()) return;
    SetText(_txtName, award.data->Bean()->sName);
    SetText(_txtDesc, award.data->Bean()->sDec);
}

void AwardCells::Finish() {
    for (Award* award : _awards) {
        // The first cell with a toggle is chosen. The toggle is switched silently, so the labels
        // are written by a direct call.
        if (!award->toggle) continue;
        award->toggle->SetOnSilently(true);
        ShowItem(*award);
        break;
    }
    if (_awardsParent) layout::RebuildNow(*_awardsParent);
}

void AwardCells::ShowLabels(bool shown) {
    if (_txtName) SetActive(_txtName->Node(), shown);
    if (_txtDesc) SetActive(_txtDesc->Node(), shown);
}
