/*
 * Shows a list of received items as a row of cells and the name and description of the selected
 * one. InitAwardInfo finds the parts, fills one cell for each item and selects the first; a click
 * on a cell runs its stored callback, which here leads back to ShowAwardItemInfo. Cells are kept
 * between calls, so each fill must overwrite what an earlier list left in them. MailAwardItem also
 * serves mail attachments, whose owner supplies its own click callback.
 */
#include "ui/frame/popups/common_award_panel.h"

#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/equipment_tables.h"
#include "config/facades/item_tables.h"
#include "config/schema/equipment.h"
#include "config/schema/item.h"
#include "core/game/game_sprite_mgr.h"
#include "core/util/game_common_funs.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "ui/widgets/button/button_qel.h"

REGISTER_COMPONENT(MailAwardItem);
REGISTER_COMPONENT(CommonAwardPanel);

namespace {

constexpr int kRewardsText = 1700146;
constexpr int kDetailsText = 1700145;
constexpr int kOkText = 1700006;

/// A part found by its name at any depth, which the template must have.
template <class T = SceneObject>
Ref<T> Part(const Ref<SceneObject>& root, std::string_view name) {
    // A missing part or component throws here, with its name in the message, so the callers use
    // the result without a null check.
    const Ref<SceneObject> found = GameUtility::FindDeepChild(root, name);
    if (!found) throw std::runtime_error(fmt::format("{} has no part \"{}\"", root->Name(), name));
    // A SceneObject is the node itself, not a component on it, so the component lookup is compiled
    // only for other types.
    if constexpr (std::is_same_v<T, SceneObject>) {
        return found;
    } else {
        const Ref<T> component = found->GetComponent<T>();
        if (!component)
            throw std::runtime_error(fmt::format("The part \"{}\" lacks its component", name));
        return component;
    }
}

// Quality "3" gives the sprite name "BG003". Items pass their sIconback text and equipment its
// number as text, and both backs come from GetEquip.
Ptr<Sprite> QualityBack(const std::string& quality) {
    return CGameSpriteMgr::GetEquip("BG00" + quality);
}

}  // namespace

void MailAwardItem::SetUp() {
    // A reused cell comes through here again for each new list. Without this guard the += below
    // would add a second handler, and one click would run clickCb twice.
    if (std::exchange(isInit, true)) return;
    mail_dow_award_image = Part<Image>(Node(), "mail_dow_award_image");
    mail_award_count = Part<Text>(Node(), "mail_award_count");
    award_select_bg = Part(Node(), "award_select_bg");
    award_bg = Part<Image>(Node(), "award_bg");
    Node()->GetComponent<Button>()->onClick += {this, &MailAwardItem::ShowAwardInfo};
    award_select_bg->SetActive(false);
}

void MailAwardItem::InitMailItemInfo(const GameClient::TItemInfo& itemInfo, ClickCallback cb) {
    SetUp();
    clickCb = std::move(cb);
    Fill(itemInfo.iItemId, itemInfo.iItemCount);
}

void MailAwardItem::InitMailAccessory(const GameClient::TAccessoryData& accessoryData,
                                      ClickCallback cb, const Ref<Component>& readPanel) {
    SetUp();
    clickCb = std::move(cb);
    mMailReadPanel = readPanel;
    mAccessoryData = accessoryData;
    Fill(accessoryData.iItemID, accessoryData.iItemNum);
}

// The item table is asked first, so an id found in both tables counts as an item. At most one of
// mItem and mEquip is set afterwards, and ShowDetails relies on that to choose its source.
void MailAwardItem::Fill(int id, int count) {
    mItem = CDTMgr::Instance().DT_Item.GetItemByID(id);
    // Clears the row of the cell's previous use, since the equipment table is not asked when the
    // item is found.
    mEquip = nullptr;
    if (mItem) {
        mail_dow_award_image->SetSprite(CGameSpriteMgr::GetItemUI(mItem->sIcon));
        award_bg->SetSprite(QualityBack(mItem->sIconback));
    } else if ((mEquip = CDTMgr::Instance().DT_Equip.GetItemByID(id))) {
        mail_dow_award_image->SetSprite(CGameSpriteMgr::GetEquip(mEquip->iEquipIcon));
        award_bg->SetSprite(QualityBack(std::to_string(mEquip->iQuality)));
    }
    mail_award_count->SetText(std::to_string(count));
}

void MailAwardItem::ShowAwardInfo() {
    clickCb(this);
}

void MailAwardItem::SetSelected(bool selected) {
    award_select_bg->SetActive(selected);
}

void MailAwardItem::ShowDetails(Text& title, Text& description) {
    if (mItem) {
        description.SetText(mItem->sDec);
        title.SetText(mItem->sName);
        award_bg->SetSprite(QualityBack(mItem->sIconback));
    } else if (mEquip) {
        description.SetText(mEquip->sDesc);
        title.SetText(mEquip->sName);
        award_bg->SetSprite(QualityBack(std::to_string(mEquip->iQuality)));
    }
}

void CommonAwardPanel::FindParts() {
    award_all_bar = Part(Node(), "award_all_bar");
    award_all_grid = Part(Node(), "award_all_grid");
    award_btn = Part<CButtonQel>(Node(), "award_btn");
    award_title_text = Part<Text>(Node(), "award_title_text");
    txt_awardItemInfo_title = Part<Text>(Node(), "txt_awardItemInfo_title");
    txt_awardItemInfo_des = Part<Text>(Node(), "txt_awardItemInfo_des");
    mMailAwardItem = Part(Node(), "mail_down_award_item");

    award_title_text->SetText(CommonText(kRewardsText));
    // Only a starting text: ShowDetails replaces it with the item's name as soon as a cell is
    // selected.
    txt_awardItemInfo_title->SetText(CommonText(kDetailsText));
    award_btn->Node()->Require<Text>("fg/Text")->SetText(CommonText(kOkText));
    // FindParts runs on every InitAwardInfo; assigning instead of adding keeps a single handler.
    award_btn->onClick = Delegate<>(this, &CommonAwardPanel::OnAwardBtnCallBack);
    mMailAwardItem->SetActive(false);
}

void CommonAwardPanel::InitAwardInfo(const std::vector<GameClient::TItemInfo>& itemList,
                                     const Delegate<>& okBtnCallBack) {
    FindParts();
    mItemInfoList = itemList;
    OnAwardBtnClickHandler = okBtnCallBack;
    award_all_bar->SetActive(true);
    // An empty list selects nothing, so the box around the name and description is hidden.
    txt_awardItemInfo_title->Node()->Parent()->SetActive(!itemList.empty());

    const MailAwardItem::ClickCallback select{this, &CommonAwardPanel::ShowAwardItemInfo};
    for (size_t i = 0; i < mItemInfoList.size(); ++i) {
        // Cells are made only when the kept ones run out. After a list of 5, a list of 3 reuses
        // cells 0 to 2 and hides 3 and 4; a list of 6 then reuses 0 to 4 and creates cell 5.
        if (i == mTaskAwardItemList.size()) {
            const Ref<SceneObject> copy = mMailAwardItem->Instantiate(award_all_grid);
            mTaskAwardItemList.push_back(copy->GetOrAddComponent<MailAwardItem>());
        }
        const Ref<MailAwardItem>& cell = mTaskAwardItemList[i];
        cell->Node()->SetActive(true);
        cell->InitMailItemInfo(mItemInfoList[i], select);
        // Must follow the fill, because ShowDetails reads the rows that Fill has just looked up.
        if (i == 0) ShowAwardItemInfo(cell);
    }
    for (size_t i = mItemInfoList.size(); i < mTaskAwardItemList.size(); ++i) {
        mTaskAwardItemList[i]->Node()->SetActive(false);
    }
}

void CommonAwardPanel::ShowAwardItemInfo(const Ref<MailAwardItem>& cell) {
    // The selected cell is remembered across lists, so this also clears the mark left from the
    // previous one. Selecting the same cell again ends with it marked, since SetSelected(true)
    // comes last.
    if (mSelectItem) mSelectItem->SetSelected(false);
    mSelectItem = cell;
    cell->ShowDetails(*txt_awardItemInfo_title, *txt_awardItemInfo_des);
    cell->SetSelected(true);
}

// The action runs while the panel is still active and the hiding comes last, the reverse of
// CloseThenAnswer.
void CommonAwardPanel::OnAwardBtnCallBack() {
    OnAwardBtnClickHandler();
    Node()->SetActive(false);
}
