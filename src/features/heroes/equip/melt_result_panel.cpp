/*
 * Lists the items gained from a melt and shows the name and description of the one picked.
 * `OnOpen` reads `Items()`, which the caller fills beforehand, binds a pooled cell to each item
 * and picks the first. A tap on a cell leads to `Select`, which moves the highlight and rewrites
 * the two texts.
 */
#include "features/heroes/equip/melt_result_panel.h"

#include "assets/resource_manager.h"
#include "base/format.h"
#include "config/data_table_mgr.h"
#include "core/game/game_sprite_mgr.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/frame/windows/panel_type.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/view_parts.h"

REGISTER_PLAIN_CONTROL(MeltResult_Control);
REGISTER_COMPONENT(MeltResultUICtrl);

using namespace view_parts;

namespace {

constexpr char kResultPath[] = "uipanel/EquipDress/equip_melt_item.prefab";
constexpr int kTitleText = 800016;
constexpr int kOkText = 200001;

}  // namespace

void MeltResultUICtrl::OnInitialize() {
    const Ref<SceneObject> root = Node();
    _prefabResult = ResourceManager::LoadAsset<SceneObject>(kResultPath);
    Text_Name = PartOf<Text>(root, "background/Text_Name");
    Text_Desc = PartOf<Text>(root, "background/Text_Desc");
    SetClicks(root, {"", "background/BtnClose", "background/BtnOK"},
              {this, [] { App_Panel::CloseWindow(WindowID_MeltResult); }});
    _txtTitle = PartOf<Text>(root, "background/Title");
    _content = root->Find("background/ScrollView/Viewport/Content");
    _pool = root->Find("pool");
    if (_pool) _pool->SetActive(false);
}

void MeltResultUICtrl::SwitchLanguage() {
    if (_txtTitle) _txtTitle->SetText(CommonText(kTitleText));
    if (const Ref<Text> ok = PartOf<Text>(Node(), "background/BtnOK/Text"))
        ok->SetText(CommonText(kOkText));
}

// Takes a parked cell if there is one, otherwise builds one and looks its parts up once. Parts
// missing from the prefab stay null, which is why `OnOpen` tests them before use.
MeltResultUICtrl::MeltResult& MeltResultUICtrl::TakeCell() {
    if (MeltResult* cell = cells.Reused()) return *cell;
    MeltResult& cell = cells.Make();
    cell.go = _prefabResult->Instantiate();
    cell.icon = PartOf<Image>(cell.go, "Item/Icon");
    cell.back = PartOf<Image>(cell.go, "Item");
    cell.count = PartOf<Text>(cell.go, "Item/Count");
    cell.name = PartOf<Text>(cell.go, "ItemName");
    cell.selected = cell.go->Find("Selected");
    cell.btnMask = PartOf<CButtonQel>(cell.go, "Item/BtnMask");
    return cell;
}

void MeltResultUICtrl::OnOpen() {
    // Cells are returned at the next opening rather than at closing, so until then they go on
    // holding their items.
    for (MeltResult* cell : _results) {
        cell->go->SetParent(_pool, Keep::LocalPose);
        cells.Park(cell);
    }
    _results.clear();
    for (const Ptr<BagItem_Module::Item>& item : Items()) {
        MeltResult& cell = TakeCell();
        cell.data = item;
        const auto& bean = item->Bean();
        if (cell.icon)
            cell.icon->SetSprite(bean ? CGameSpriteMgr::GetItemUI(bean->sIcon) : nullptr);
        // The frame sprite's name is put together from the item's row: an `sIconback` of "3" gives
        // "goodsbase03".
        if (cell.back && bean)
            cell.back->SetSprite(CGameSpriteMgr::GetItemUI("goodsbase0" + bean->sIconback));
        if (cell.count) cell.count->SetText(Times(item->data.iItemCount));
        if (cell.name) cell.name->SetText(bean ? bean->sName : std::string{});
        if (cell.selected) cell.selected->SetActive(false);
        cell.go->SetParent(_content, Keep::LocalPose);
        cell.go->SetLocalPosition({1, 1, 1});
        cell.go->SetLocalScale({1, 1, 1});
        _results.push_back(&cell);
        // The handler is set anew at each filling, so a reused cell picks its present item and not
        // the one it showed before. It captures the item, not the cell.
        if (cell.btnMask) cell.btnMask->onClick = {this, [this, item] { Select(item); }};
    }
    // Runs after the loop because `Select` walks `_results` to set the highlights. With no items,
    // nothing is picked and the two texts are left alone.
    if (!Items().empty()) Select(Items().front());
}

void MeltResultUICtrl::Select(const Ptr<BagItem_Module::Item>& item) {
    const auto& bean = item->Bean();
    const int id = bean ? bean->iID : 0;
    // Cells are matched by item id, not by position, so two entries of the same item light up
    // together. An item without a table row counts as id 0.
    for (MeltResult* cell : _results) {
        const auto& other = cell->data->Bean();
        if (cell->selected) cell->selected->SetActive((other ? other->iID : 0) == id);
    }
    if (Text_Name) Text_Name->SetText(bean ? bean->sName : std::string{});
    if (Text_Desc) Text_Desc->SetText(bean ? bean->sDec : std::string{});
}
