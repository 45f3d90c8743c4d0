#include "ui/frame/popups/common_award_panel.h"

#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/equipment_tables.h"
#include "config/facades/item_tables.h"
#include "config/schema/equipment.h"
#include "config/schema/item.h"
#include "core/game/game_sprite_mgr.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"

REGISTER_COMPONENT(MailAwardItem);
REGISTER_COMPONENT(CommonAwardPanel);

namespace {

constexpr int kRewardsText = 1700146;
constexpr int kDetailsText = 1700145;

Ptr<Sprite> QualityBack(const std::string& quality) {
    return CGameSpriteMgr::GetEquip("BG00" + quality);
}

}  // namespace

void MailAwardItem::SetUp() {
    if (std::exchange(isInit, true)) return;
    mail_dow_award_image = Node()->Require<Image>("mail_dow_award_image");
    mail_award_count = Node()->Require<Text>("mail_award_count");
    award_select_bg = Node()->Require("award_select_bg");
    award_bg = Node()->Require<Image>("award_bg");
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

void MailAwardItem::Fill(int id, int count) {
    mItem = CDTMgr::Instance().DT_Item.GetItemByID(id);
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

void CommonAwardPanel::FindParts() {
    award_all_bar = Node()->Require("award_all_bar");
    award_all_grid = Node()->Require("award_all_grid");
    award_btn = Node()->Require<Button>("award_btn");
    award_title_text = Node()->Require<Text>("award_title_text");
    txt_awardItemInfo_title = Node()->Require<Text>("txt_awardItemInfo_title");
    txt_awardItemInfo_des = Node()->Require<Text>("txt_awardItemInfo_des");
    mMailAwardItem = Node()->Require("mail_down_award_item");

    award_title_text->SetText(CommonText(kRewardsText));
    txt_awardItemInfo_title->SetText(CommonText(kDetailsText));
    award_btn->onClick -= {this, &CommonAwardPanel::OnAwardBtnCallBack};
    award_btn->onClick += {this, &CommonAwardPanel::OnAwardBtnCallBack};
    mMailAwardItem->SetActive(false);
}

void CommonAwardPanel::InitAwardInfo(const std::vector<GameClient::TItemInfo>& itemList,
                                     const Delegate<>& okBtnCallBack) {
    FindParts();
    mItemInfoList = itemList;
    OnAwardBtnClickHandler = okBtnCallBack;
    award_all_bar->SetActive(true);
    txt_awardItemInfo_title->Node()->Parent()->SetActive(!itemList.empty());

    const MailAwardItem::ClickCallback select{this, &CommonAwardPanel::ShowAwardItemInfo};
    for (size_t i = 0; i < mItemInfoList.size(); ++i) {
        if (i == mTaskAwardItemList.size()) {
            const Ref<SceneObject> copy = mMailAwardItem->Instantiate(award_all_grid);
            mTaskAwardItemList.push_back(copy->GetOrAddComponent<MailAwardItem>());
        }
        const Ref<MailAwardItem>& cell = mTaskAwardItemList[i];
        cell->Node()->SetActive(true);
        cell->InitMailItemInfo(mItemInfoList[i], select);
        if (i == 0) ShowAwardItemInfo(cell);
    }
    for (size_t i = mItemInfoList.size(); i < mTaskAwardItemList.size(); ++i) {
        mTaskAwardItemList[i]->Node()->SetActive(false);
    }
}

void CommonAwardPanel::ShowAwardItemInfo(const Ref<MailAwardItem>& cell) {
    if (mSelectItem) mSelectItem->SetSelected(false);
    mSelectItem = cell;
    if (cell->mItem) {
        txt_awardItemInfo_des->SetText(cell->mItem->sDec);
        txt_awardItemInfo_title->SetText(cell->mItem->sName);
        cell->award_bg->SetSprite(QualityBack(cell->mItem->sIconback));
    } else if (cell->mEquip) {
        txt_awardItemInfo_des->SetText(cell->mEquip->sDesc);
        txt_awardItemInfo_title->SetText(cell->mEquip->sName);
        cell->award_bg->SetSprite(QualityBack(std::to_string(cell->mEquip->iQuality)));
    }
    cell->SetSelected(true);
}

void CommonAwardPanel::OnAwardBtnCallBack() {
    OnAwardBtnClickHandler();
    Node()->SetActive(false);
}
