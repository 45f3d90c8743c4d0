/*
 * Holds the player's pool of equipment pieces, the levels of each hero's equipment slots and the
 * furnace's progress, and exchanges them with the server. The Send functions only post requests;
 * the data changes when the matching Rsp handler runs, which updates the module data and then
 * sends a UI notification, so listeners read the new state. SetData is the way a record enters a
 * piece: it refreshes the upgrade values from the current hero's slot level and then the attribute
 * totals and fighting score. Code that changes a slot level must therefore set the data of that
 * slot's pieces again afterwards. The rest derives things from this state: red points, costs,
 * attribute lines and fighting scores.
 */
#include "features/heroes/equip/equip_module.h"

#include <algorithm>
#include <cmath>

#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/attributes/hero_attribute.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/equipment_tables.h"
#include "config/facades/goods_tables.h"
#include "config/facades/tuning_tables.h"
#include "config/schema/hero.h"
#include "config/schema/task.h"
#include "config/schema/tuning.h"
#include "features/heroes/bag_item_module.h"
#include "features/heroes/role_module.h"
#include "features/main/player_module.h"
#include "net/net_work_mgr.h"
#include "net/proto_controller.h"
#include "net/proto_error_tip.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/red_point_module.h"

using namespace GameClient;
using Equip = Equip_Module::Equip;

REGISTER_MODULE(Equip_Module);

// True from the moment SendSaleEquipReq posts a batch until its reply arrives, whether that reply
// reports success or failure.
bool Equip_Module::waitSaleEquipRsp = false;

namespace {

// Row of DT_Config_Config with the lowest quality for which NeedConfirm answers true.
constexpr int kConfirmQualityRow = 3005;
// Row of the global table whose sParam1 is the number of meltable pieces at which the melt red
// point appears.
constexpr int kMeltThresholdRow = 99;

// Splits a config cell into its modifier texts. Empty parts are dropped, so "a||b|" gives just a
// and b, and an empty cell gives an empty list.
std::vector<std::string> Modifiers(const std::string& cell) {
    return text::Split(cell, '|', text::Empties::Drop);
}

// A missing row and an unreadable number both come back as -1, so a caller has to handle that
// value, as CheckHeroUpgradeRedPoint does by clamping it to 0.
int GlobalInt(int id) {
    const auto row = DataTableMgr::Instance().GetAllGlobal().Find(&cfg::TGlobal::iID, id);
    return row ? parse::TryInt(row->sParam1).value_or(-1) : -1;
}

/// The sum of the upgrade values that raise the key of `modifier`.
GoodData WithUpgrades(const GoodData& modifier, const std::vector<TProperty>& upgrades) {
    // Starts at 0, so the base value of the modifier is not part of the result. With a base of 100
    // and one matching upgrade of 60 this returns 60; a caller that wants 160 adds the base
    // itself, as UpdateAttribute does.
    GoodData total{.goodType = modifier.goodType, .value = 0, .percent = modifier.percent};
    for (const TProperty& property : upgrades) {
        const GoodData upgrade =
            CDT_Goods_Goods::GetGoodData(Equip_Module::GetAttributeStr(property));
        // Upgrades for other keys are skipped. An upgrade whose key is not among the piece's base
        // modifiers thus never reaches a total, because callers ask once per base modifier.
        if (upgrade.goodType == modifier.goodType) total.value += upgrade.value;
    }
    return total;
}

std::string Join(const std::vector<std::string>& parts) {
    return parts.empty() ? std::string("空的") : text::Join(parts, "，");
}

}  // namespace

// A piece.

Equip::~Equip() = default;

// Looks the config row up on first use and remembers a miss too, so an id without a row is not
// searched for again. A row that is already there is returned as it is, with or without a record.
const Row<cfg::TEquip>& Equip::Bean() {
    if (!_bean && !looked && _data)
        _bean = CDTMgr::Instance().DT_Equip.GetItemByID(static_cast<int>(_data->nEquipID));
    // Set even when there was no record to look up by, which is why SetData has to clear it before
    // the new record can find its row.
    looked = true;
    return _bean;
}

// Order matters here: the cached row is dropped first because UpdateUpProperty reads the new one
// through Bean(), and the attributes come last because they add up the upgrade values just
// written. The record is taken by value, so a piece may be given a copy of its own record to force
// a recalculation.
void Equip::SetData(TEquipmentItem record) {
    _bean = {};
    looked = false;
    _data = std::move(record);
    UpdateUpProperty();
    // Attribute() creates the totals on first use; for a piece that already has them, this
    // explicit update is what brings them in line with the new record.
    Attribute().UpdateAttribute();
}

const Row<cfg::TEquipAtlas>& Equip::EquipAtlas() {
    // The outer optional tells "not looked up yet" from "looked up, no atlas". An atlas id of 0,
    // or a piece without a row, is stored as an empty row and not searched for again.
    if (!_atlas) {
        const int id = Bean() ? Bean()->iAtlasID : 0;
        _atlas =
            id != 0 ? CDTMgr::Instance().DT_EquipAtlas.GetItemByID(id) : Row<cfg::TEquipAtlas>{};
    }
    return *_atlas;
}

const RowList<cfg::TEquipAtlasAttribute>& Equip::EquipAtlasAttributes() {
    // Cached in the same way as EquipAtlas: a piece without an atlas keeps an empty list.
    if (!_atlasAttribute) {
        const int id = Bean() ? Bean()->iAtlasID : 0;
        _atlasAttribute =
            id != 0 ? CDTMgr::Instance().DT_EquipAtlasAttribute.GetEquipAtlasAttributeByAtlasID(id)
                    : RowList<cfg::TEquipAtlasAttribute>{};
    }
    return *_atlasAttribute;
}

// Built on first request, so pieces whose totals nobody asks for cost nothing until SetData runs.
// The object keeps a reference to this piece and must not outlive it.
Equip_Module::EquipAttributeData& Equip::Attribute() {
    if (!_attribute) _attribute = std::make_unique<EquipAttributeData>(*this);
    return *_attribute;
}

// Rewrites the record's upgrade values from the config and the slot level, replacing whatever
// numbers came with the record. Does nothing without a record or a config row.
void Equip::UpdateUpProperty() {
    if (!_data || !Bean()) return;
    std::vector<TProperty>& upgrades = _data->reptUpProperties;
    const std::vector<std::string> modifiers = Modifiers(Bean()->sAttributesUp);
    // A record that arrives without upgrade entries gets one per modifier, with value 0, so that
    // the loop below has something to fill in.
    if (upgrades.empty()) {
        for (const std::string& modifier : modifiers) {
            upgrades.push_back({.sPropName = CDT_Goods_Goods::GetGoodData(modifier).goodType,
                                .iPropValue = 0,
                                .oper = E_PROPERTIES_OPER_ADD});
        }
    }
    // The level belongs to the slot of the current hero, not to the piece, so all pieces for one
    // slot share it. It is 0 while the hero's slot is unknown, which makes the upgrade values 0.
    const int level = Equip_Module::GetEquipGridLevel(Bean()->iPosition);
    for (TProperty& property : upgrades) {
        for (const std::string& text : modifiers) {
            const GoodData modifier = CDT_Goods_Goods::GetGoodData(text);
            // The value is the per-level modifier times the slot level: a modifier of 12 at level
            // 5 gives 60. It is computed from scratch each time, so repeated calls do not add up.
            // Entries that match no modifier keep their value.
            if (modifier.goodType == property.sPropName)
                property.iPropValue = static_cast<float>(modifier.value * level);
        }
    }
}

Equip_Module::EquipAttributeData::EquipAttributeData(Equip& equip) : _equip(equip) {
    UpdateAttribute();
}

Equip_Module::EquipAttributeData::~EquipAttributeData() = default;

void Equip_Module::EquipAttributeData::UpdateAttribute() {
    // A fresh set each time, because Excute adds to what is there and a reused set would count the
    // piece twice.
    _data = New<CAttributeBase>();
    const Row<cfg::TEquip>& bean = _equip.Bean();
    const auto& record = _equip.Data();
    if (bean) {
        for (const std::string& text : Modifiers(bean->sAttributes)) {
            // Without upgrade entries the modifier text goes in unchanged. With them, base and
            // upgrades of one key are merged first: 100 from the row and 60 from upgrades go in as
            // a single 160.
            if (record && !record->reptUpProperties.empty()) {
                // Key and total go in as numbers: written out as text, a percent total would
                // be scaled a second time.
                GoodData total =
                    WithUpgrades(CDT_Goods_Goods::GetGoodData(text), record->reptUpProperties);
                total.value += CDT_Goods_Goods::GetGoodData(text).value;
                _data->Excute(total);
            } else {
                _data->Excute(text);
            }
        }
    }
    // The piece's own rolled properties come from the record, so a piece known only by its config
    // row is scored on its base modifiers alone.
    if (record) {
        for (const TProperty& property : record->reptProperties)
            _data->Excute(GetAttributeStr(property));
    }
    _EquipFighting = Fighting::CalculateFighting(*_data, 0);
}

// The module.

void Equip_Module::NotifyConnectSuc() {
    logging::Info("【装备】断线重连，向服务器重新请求数据");
}

void Equip_Module::OnCreate() {
    // The handlers below are the receiving half of the Send functions. A new message needs its own
    // registration here, or its reply will not reach this module.
    NetWorkMgr::RegisterReconnection(Ref<RoDurir::IReconnection>(this));
    using Self = Equip_Module;
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_QUERY_EQUIPMENT,
                                     {this, &Self::QueryEquipRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_SET_EQUIPMENT, {this, &Self::SetEquipRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_CANCEL_EQUIPMENT,
                                     {this, &Self::CancelEquipRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_UPGRADE_EQUIPMENT,
                                     {this, &Self::UpgradeEquipRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_SALE_EQUIPMENT_BATCH,
                                     {this, &Self::SaleEquipBatchRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_EVALUATION_EQUIPMENT,
                                     {this, &Self::EvaluateEquipRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_RESET_EQUIPMENT_STATE,
                                     {this, &Self::ResetEquipStateRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_QUERY_EQUIP_GRID_INFO,
                                     {this, &Self::QueryEquipmentGridLvlRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_BREAK_EQUIPMENT,
                                     {this, &Self::QueryEquipmentBreakRsp});
}

void Equip_Module::SendQueryEquipReq() {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_QUERY_EQUIPMENT);
}

void Equip_Module::SendSetEquipReq(const std::string& uid, int pos) {
    const auto& pool = GetModule().moduleData.Equips;
    // Searching reads Data() unchecked. That holds because UpdateEquips gives a piece its record
    // before putting it in the pool; other code that adds pieces must do the same.
    const auto found = std::ranges::find_if(
        pool, [&](const Ptr<Equip>& equip) { return equip->Data()->sUniqueID == uid; });
    const Role_Module::Role* hero = Role_Module::CurRole();
    if (found == pool.end() || !hero || !hero->Data()) return;
    const TEquipmentItem& record = *(*found)->Data();
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_SET_EQUIPMENT,
                             {.iRoleID = hero->Data()->iRoleID,
                              .iEquipID = static_cast<int>(record.nEquipID),
                              .sUniqID = record.sUniqueID,
                              .iPos = pos});
}

void Equip_Module::SendCancelEquipReq(const std::string& uid, int roleId) {
    // A roleId that finds no hero falls back to the current one. The piece is looked up among that
    // role's worn equipment, and nothing is sent when it is not worn.
    const Role_Module::Role* hero = Role_Module::GetRole(roleId);
    if (!hero) hero = Role_Module::CurRole();
    if (!hero || !hero->Data()) return;
    const TEquipmentItem* record = Role_Module::GetEquip(uid, roleId);
    if (!record) return;
    // When roleId is 0, the id of the hero found above is sent instead.
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_CANCEL_EQUIPMENT,
                             {.iRoleID = roleId != 0 ? roleId : hero->Data()->iRoleID,
                              .iEquipID = static_cast<int>(record->nEquipID),
                              .iPos = record->iPos});
}

// The upgrade raises the slot given by equipPos. The piece must be in the pool, since its ids go
// along with the request, and GetEquip logs an error when it is not.
void Equip_Module::SendUpgradeEquipReq(const std::string& uid, int upgradeLevel, int equipPos) {
    const Ptr<Equip> equip = GetEquip(uid);
    const Role_Module::Role* hero = Role_Module::CurRole();
    if (!equip || !hero || !hero->Bean()) return;
    logging::Info("SendUpgradeEquipReq iPos: {},lv:{}", equipPos, GetEquipGridLevel(equipPos));
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_UPGRADE_EQUIPMENT,
                             {.iRoleID = hero->Bean()->iID,
                              .iEquipID = static_cast<int>(equip->Data()->nEquipID),
                              .sUniqID = equip->Data()->sUniqueID,
                              .iUpgradeLvl = upgradeLevel,
                              .iPos = equipPos});
}

void Equip_Module::SendBreakEquipReq(const std::string& uid, int equipPos) {
    const Ptr<Equip> equip = GetEquip(uid);
    const Role_Module::Role* hero = Role_Module::CurRole();
    if (!equip || !hero || !hero->Bean()) return;
    logging::Info("SendBreakEquipReq pos: {}, blv:{}", equipPos, GetEquipGridBreakLevel(equipPos));
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_BREAK_EQUIPMENT,
                             {.iRoleID = hero->Bean()->iID,
                              .iEquipID = static_cast<int>(equip->Data()->nEquipID),
                              .sUniqID = equip->Data()->sUniqueID,
                              .iPos = equipPos});
}

void Equip_Module::SendEvaluateEquipReq(const Ptr<Equip>& equip) {
    if (!equip || !equip->Data()) return;
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_EVALUATION_EQUIPMENT,
                             {.iEquipID = static_cast<int>(equip->Data()->nEquipID),
                              .sUniqID = equip->Data()->sUniqueID});
}

void Equip_Module::SendSaleEquipReq(const std::vector<TEquipmentItem>& records) {
    // Raised before sending, so it is already set if the reply is handled at once.
    // SaleEquipBatchRsp lowers it.
    waitSaleEquipRsp = true;
    TSaleEquipmentBatchReq request;
    for (const TEquipmentItem& record : records)
        request.reptEquipmentItemID.push_back(
            {.sUniqueID = record.sUniqueID, .nEquipID = record.nEquipID});
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_SALE_EQUIPMENT_BATCH, request);
}

void Equip_Module::SendResetStateReq(const std::vector<Ptr<Equip>>& equips) {
    TResetEquipmentStateReq request;
    for (const Ptr<Equip>& equip : equips) {
        // Null pieces and pieces without a record are left out instead of stopping the whole
        // batch.
        if (equip && equip->Data())
            request.reptEquipID.push_back({.iEquipID = static_cast<int>(equip->Data()->nEquipID),
                                           .sUniqID = equip->Data()->sUniqueID});
    }
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_RESET_EQUIPMENT_STATE, request);
}

void Equip_Module::SendQueryEquipmentGridLvlReq() {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_QUERY_EQUIP_GRID_INFO, {.iRoleId = 0});
}

void Equip_Module::QueryEquipRsp(const TQueryEquipmentRsp& rsp) {
    std::vector<std::string> listed;
    for (const TEquipmentItem& item : rsp.reptEquipmentItem)
        listed.push_back(std::to_string(item.nEquipID) + ":" + std::to_string(item.nLevel));
    logging::Info("【装备系统】查到装备池中的装备：{}", Join(listed));
    // The check comes before the pool is cleared, so a failed query leaves the old pieces in
    // place.
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    // The reply is a full list and replaces the pool. New Equip objects are made for it, so a Ptr
    // kept from before no longer refers to a piece in the pool.
    ClearEquips();
    UpdateEquips(rsp.reptEquipmentItem);
}

void Equip_Module::SetEquipRsp(const TSetEquipmentRsp& rsp) {
    logging::Info("【装备系统】穿装备iRet = {}", rsp.iRet);
    // The UI is told to drop its pending choice before the error is reported. No data has been
    // changed at this point.
    if (rsp.iRet != 0) {
        CUIFrame::SendNotification(NotifyStrings::Mode_Equip::CancelChoose);
        ProtoErrorTip::Failed(rsp.iRet);
        return;
    }
    Role_Module::Role* hero = Role_Module::GetRole(rsp.iRoleID);
    // Taken over before the piece is searched for, so the hero's atlas properties are up to date
    // even if the piece turns out not to be in the pool.
    if (hero && hero->Data()) hero->Data()->reptEquipAtlasProperties = rsp.reptEquipAtlasProperties;
    if (!hero || !hero->Data()) return;
    const auto& pool = moduleData.Equips;
    const auto found = std::ranges::find_if(
        pool, [&](const Ptr<Equip>& equip) { return equip->Data()->sUniqueID == rsp.sUniqID; });
    if (found == pool.end()) return;
    TEquipmentItem& record = *(*found)->Data();
    // The slot has to be written before the two steps below: the erase compares against it, and
    // the copy put in the worn list must carry it.
    record.iPos = rsp.iPos;
    record.sUniqueID = rsp.sUniqID;
    auto& worn = hero->Data()->reptEquipmentItem;
    // A slot holds one piece, so whatever the hero wore there is removed first. Without this,
    // putting on a second piece would leave two records for the same slot.
    std::erase_if(worn, [&](const TEquipmentItem& item) { return item.iPos == record.iPos; });
    worn.push_back(record);
    CUIFrame::SendNotification(NotifyStrings::Mode_Equip::WearEquip, *found);
}

void Equip_Module::CancelEquipRsp(const TCancelEquipmentRsp& rsp) {
    logging::Info("【装备系统】卸下装备回包：iRet = {}", rsp.iRet);
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    Role_Module::Role* hero = Role_Module::GetRole(rsp.iRoleID);
    if (!hero || !hero->Data()) return;
    hero->Data()->reptEquipAtlasProperties = rsp.reptEquipAtlasProperties;
    // The reply names the slot and not the piece, so the worn record is removed by position. The
    // piece itself stays in the pool.
    std::erase_if(hero->Data()->reptEquipmentItem,
                  [&](const TEquipmentItem& item) { return item.iPos == rsp.iPos; });
    CUIFrame::SendNotification(NotifyStrings::Mode_Equip::UnwearEquip, rsp.iPos);
}

void Equip_Module::UpgradeEquipRsp(const TUpgradeEquipmentRsp& rsp) {
    logging::Info("【装备系统】装备升级后：{}",
                  rsp.stEquipmentItem
                      ? "id = " + std::to_string(rsp.stEquipmentItem->nEquipID) + "的装备升级到" +
                            std::to_string(rsp.stEquipmentItem->nLevel)
                      : "空的,ret:" + std::to_string(rsp.iRet));
    if (ProtoErrorTip::Failed(rsp.iRet) || !rsp.stEquipmentItem) return;
    // A temporary piece outside the pool, used for its config row and to turn the upgrade
    // properties into texts for the notification.
    const Ptr<Equip> upgraded = New<Equip>();
    upgraded->SetData(*rsp.stEquipmentItem);
    if (rsp.stGridInfo) UpdateEquipGridLevel(rsp.iRoleID, *rsp.stGridInfo);
    std::vector<std::string> texts;
    for (const TProperty& property : upgraded->Data()->reptUpProperties)
        texts.push_back(GetAttributeStr(property));
    CUIFrame::SendNotification(NotifyStrings::Mode_Equip::UpgradeAttribute, texts);
    // Has to follow UpdateEquipGridLevel, since SetData computes the upgrade values from the
    // stored slot level.
    UpdateEquips({*rsp.stEquipmentItem});
    const int slot = upgraded->Bean() ? upgraded->Bean()->iPosition : 0;
    // The level is shared by the slot, so its other pieces changed as well. Giving each one a copy
    // of its own record makes it recalculate; without this they would show the values of the
    // previous level.
    for (const Ptr<Equip>& equip : moduleData.Equips) {
        if (equip->Bean() && equip->Bean()->iPosition == slot) equip->SetData(*equip->Data());
    }
    const std::string& uid = rsp.stEquipmentItem->sUniqueID;
    // Decides which notification goes out: one for a piece being worn, another for one that lies
    // in the bag. Both carry the unique id.
    const bool worn = Role_Module::GetEquip(uid, 0) != nullptr;
    CUIFrame::SendNotification(
        worn ? NotifyStrings::Mode_Equip::UpgradeWear : NotifyStrings::Mode_Equip::Upgrade, uid);
}

void Equip_Module::QueryEquipmentBreakRsp(const TBreakEquipmentRsp& rsp) {
    logging::Info("QueryEquipmentBreakRsp :{}", rsp.iRet);
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    if (rsp.stGridInfo) {
        logging::Info("QueryEquipmentBreakRsp pos:{}, Breaklv:{},lv:{}", rsp.stGridInfo->iPos,
                      rsp.stGridInfo->nBreakLvl, rsp.stGridInfo->nLevel);
        UpdateEquipGridLevel(rsp.iRoleID, *rsp.stGridInfo);
    }
    // No piece comes with this reply, so the three notifications go out without a body, and both
    // the worn and the unworn variant are sent. Listeners have to cope with the empty body, unlike
    // after an upgrade.
    CUIFrame::SendNotification(NotifyStrings::Mode_Equip::UpgradeAttribute);
    CUIFrame::SendNotification(NotifyStrings::Mode_Equip::UpgradeWear);
    CUIFrame::SendNotification(NotifyStrings::Mode_Equip::Upgrade);
}

void Equip_Module::SaleEquipBatchRsp(const TSaleEquipmentBatchRsp& rsp) {
    // Cleared before the result is checked, so a refused melt does not leave the module waiting
    // for ever.
    waitSaleEquipRsp = false;
    logging::Info("【装备熔炼】收到装备熔炼回包iRet = {},熔炉等级:{},经验:{}", rsp.iRet,
                  rsp.iSmeltLvl, rsp.iSmeltExp);
    std::vector<std::string> gained;
    for (const TItemInfo& item : rsp.reptItemInfo)
        gained.push_back(std::to_string(item.iItemId) + " / " + std::to_string(item.iItemCount));
    logging::Info("【装备熔炼】收到装备熔炼获得：{}", Join(gained));
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    // The reply carries the furnace's level and experience as absolute values, so they replace the
    // stored ones. The pool is not touched here; pieces leave it through RemoveEquips.
    moduleData.SmeltLevel = rsp.iSmeltLvl;
    moduleData.SmeltExp = rsp.iSmeltExp;
    CUIFrame::SendNotification(NotifyStrings::Mode_Equip::Melt_Done, rsp.reptItemInfo);
}

void Equip_Module::EvaluateEquipRsp(const TEvaluationEquipmentRsp& rsp) {
    logging::Info("【装备系统】鉴定装备iRet = {}", rsp.iRet);
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    if (!rsp.stEquipmentItem) {
        logging::Error("【装备】装备鉴定回包 = null");
        return;
    }
    // The pool is updated first, so a listener that looks the id up finds the evaluated piece.
    UpdateEquips({*rsp.stEquipmentItem});
    CUIFrame::SendNotification(NotifyStrings::Mode_Equip::EvaluationDone,
                               rsp.stEquipmentItem->sUniqueID);
}

void Equip_Module::ResetEquipStateRsp(const TResetEquipmentStateRsp& rsp) {
    logging::Info("【装备系统】收到设置新状态回包iRet = {}", rsp.iRet);
    if (ProtoErrorTip::Failed(rsp.iRet) || rsp.reptEquipID.empty()) return;
    std::vector<TEquipmentItem> records;
    for (const TEquipID& id : rsp.reptEquipID) {
        const Ptr<Equip> equip = GetEquip(id.sUniqID);
        // A piece that has left the pool since the request is skipped, and the others are still
        // updated.
        if (!equip || !equip->Data()) continue;
        equip->Data()->bNew = false;
        records.push_back(*equip->Data());
    }
    UpdateEquips(records);
    CUIFrame::SendNotification(NotifyStrings::Mode_Equip::UpdateData);
}

void Equip_Module::QueryEquipmentGridLvlRsp(const TQueryEquipGridInfoRsp& rsp) {
    logging::Info("QueryEquipmentGridLvlRsp :{}", rsp.iRet);
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    // Replaces the slot list of each hero named in the reply; heroes it does not name keep theirs.
    for (const TRoleEquipmentGridInfo& entry : rsp.reptRoleEquipGridInfo)
        UpdateAllEquipGridLevel(entry.iRoleId, entry);
}

// Silent search that returns null for an unknown id, for callers to whom a missing piece is
// normal. GetEquip does the same but logs an error.
Ptr<Equip> Equip_Module::FindEquip(const std::string& uid) {
    for (const Ptr<Equip>& equip : GetModule().moduleData.Equips) {
        if (equip->Data()->sUniqueID == uid) return equip;
    }
    return nullptr;
}

Ptr<Equip> Equip_Module::GetEquip(const std::string& uid) {
    Ptr<Equip> equip = FindEquip(uid);
    if (!equip) logging::Error("【装备系统】找不到uid = {}的装备！", uid);
    return equip;
}

int Equip_Module::GetEquipsCount() {
    return static_cast<int>(GetModule().moduleData.Equips.size());
}

// Builds a piece from its config row alone. It gets no record through SetData and is not added to
// the pool, so searches by unique id do not find it.
Ptr<Equip> Equip_Module::GenerateEquip(int equipId) {
    return New<Equip>(CDTMgr::Instance().DT_Equip.GetItemByID(equipId));
}

void Equip_Module::ClearEquips() {
    moduleData.Equips.clear();
    CheckMeltRedPoint();
}

// Merges records into the pool by unique id: known pieces are updated, unknown ones appended.
// Pieces that are not listed stay, so a full replacement needs ClearEquips first.
void Equip_Module::UpdateEquips(const std::vector<TEquipmentItem>& records) {
    for (const TEquipmentItem& record : records) {
        const auto found = std::ranges::find_if(moduleData.Equips, [&](const Ptr<Equip>& equip) {
            return equip->Data()->sUniqueID == record.sUniqueID;
        });
        // The existing object is kept and only its record replaced, so a Ptr held elsewhere, for
        // instance by a window, sees the new data.
        if (found != moduleData.Equips.end()) {
            (*found)->SetData(record);
            continue;
        }
        // A piece without a row has no modifiers and no place in any window.
        if (!CDTMgr::Instance().DT_Equip.GetItemByID(static_cast<int>(record.nEquipID))) {
            logging::Warning("【装备系统】没有配置的装备：id = {}, uid = {}", record.nEquipID,
                             record.sUniqueID);
            continue;
        }
        const Ptr<Equip> equip = New<Equip>();
        equip->SetData(record);
        moduleData.Equips.push_back(equip);
        CheckMeltRedPoint();
    }
}

void Equip_Module::RemoveEquips(const std::vector<TEquipmentItem>& records) {
    for (const TEquipmentItem& record : records) {
        std::erase_if(moduleData.Equips, [&](const Ptr<Equip>& equip) {
            return equip->Data()->sUniqueID == record.sUniqueID;
        });
    }
    CheckMeltRedPoint();
}

namespace {

// Finds the current hero's entry for a slot, or null when the hero or the slot has none. The
// pointer leads into the module data, so use it at once: replacing the hero's entry or adding a
// slot can invalidate it.
const TEquipmentGridInfo* GridOf(int slot) {
    const auto& levels = Equip_Module::GetModule().GetModuleData().EquipGridLevel;
    const auto entry = levels.find(Role_Module::GetModule().GetModuleData().curRoleId);
    if (entry == levels.end()) return nullptr;
    const auto& grids = entry->second.reptEquipGridInfo;
    const auto found = std::ranges::find(grids, slot, &TEquipmentGridInfo::iPos);
    return found == grids.end() ? nullptr : &*found;
}

}  // namespace

int Equip_Module::GetEquipGridLevel(int slot) {
    const TEquipmentGridInfo* grid = GridOf(slot);
    return grid ? grid->nLevel : 0;
}

int Equip_Module::GetEquipGridBreakLevel(int slot) {
    const TEquipmentGridInfo* grid = GridOf(slot);
    return grid ? grid->nBreakLvl : 0;
}

// True when a break is due: the level is a multiple of ten and the break level has not caught up.
// Level 20 with break level 10 is due; once the break level is 20 it no longer is.
bool Equip_Module::IsPosBreak(int slot) {
    const int level = GetEquipGridLevel(slot);
    return IsShowBreak(slot) && level != GetEquipGridBreakLevel(slot);
}

// Level 0 also divides by ten, hence the extra test: a slot that was never raised has no break.
bool Equip_Module::IsShowBreak(int slot) {
    const int level = GetEquipGridLevel(slot);
    return level > 0 && level % 10 == 0;
}

void Equip_Module::UpdateEquipGridLevel(int heroId, const TEquipmentGridInfo& gridInfo) {
    auto& levels = GetModule().moduleData.EquipGridLevel;
    const auto entry = levels.find(heroId);
    // The first slot heard of for a hero creates the hero's entry with just that slot; later ones
    // are added to it or updated in place.
    if (entry == levels.end()) {
        levels[heroId] = {.iRoleId = heroId, .reptEquipGridInfo = {gridInfo}};
        return;
    }
    auto& grids = entry->second.reptEquipGridInfo;
    const auto found = std::ranges::find(grids, gridInfo.iPos, &TEquipmentGridInfo::iPos);
    if (found == grids.end()) {
        grids.push_back(gridInfo);
    } else {
        found->nLevel = gridInfo.nLevel;
        found->nBreakLvl = gridInfo.nBreakLvl;
    }
}

void Equip_Module::UpdateAllEquipGridLevel(int heroId, const TRoleEquipmentGridInfo& info) {
    GetModule().moduleData.EquipGridLevel[heroId] = info;
}

void Equip_Module::UpdateAllEquipGridLevelEnterGame(
    const std::vector<TRoleEquipmentGridInfo>& entries) {
    for (const TRoleEquipmentGridInfo& entry : entries)
        UpdateAllEquipGridLevel(entry.iRoleId, entry);
}

void Equip_Module::InitSmeltData(int level, int exp) {
    moduleData.SmeltLevel = level;
    moduleData.SmeltExp = exp;
    logging::Info("InitSmeltData lvl:{},exp:{}", level, exp);
}

// True for pieces of high enough quality to be asked about before melting. A null piece or one
// without a config row answers false.
bool Equip_Module::NeedConfirm(const Ptr<Equip>& equip) {
    if (!equip || !equip->Bean()) return false;
    return equip->Bean()->iQuality >=
           CDTMgr::Instance().DT_Config_Config.GetValue<int>(kConfirmQualityRow);
}

// Counts the pieces that can be melted without confirmation and shows that count once it reaches
// the threshold. With a threshold of 50, 49 pieces clear the point and 50 set it. Must run after
// each change to the number of pieces in the pool.
void Equip_Module::CheckMeltRedPoint() {
    const auto& pool = GetModule().moduleData.Equips;
    const int count = static_cast<int>(
        std::ranges::count_if(pool, [](const Ptr<Equip>& equip) { return !NeedConfirm(equip); }));
    const auto row =
        DataTableMgr::Instance().GetAllGlobal().Find(&cfg::TGlobal::iID, kMeltThresholdRow);
    // Kept optional instead of using GlobalInt: its -1 for a missing row would pass the comparison
    // below with any count, while an empty threshold turns the point off.
    const std::optional<int> threshold = row ? parse::TryInt(row->sParam1) : std::nullopt;
    RedPoint_Module::SetRedPoint(RedPointType::SuggestMelt,
                                 threshold && count >= *threshold ? AnyValue(count) : AnyValue());
}

// Writes key, operator and value separated by spaces. WithUpgrades and ForHero feed this text back
// into GetGoodData, so a change to the format must still be readable there.
std::string Equip_Module::GetAttributeStr(const TProperty& property) {
    std::string oper;
    switch (property.oper) {
        case E_PROPERTIES_OPER_EQUAL: oper = "="; break;
        case E_PROPERTIES_OPER_ADD: oper = "+"; break;
        case E_PROPERTIES_OPER_DEL: oper = "-"; break;
        default: break;
    }
    return property.sPropName + " " + oper + " " + Format("{0}", property.iPropValue);
}

// Rules.

void Equip_Module::CheckHeroUpgradeRedPoint() {
    constexpr int kLockRow = 12;
    constexpr int kStarMarginRow = 311;
    // Each early exit goes through this, so a point set by an earlier check is cleared as soon as
    // one condition stops holding.
    const auto off = [] { RedPoint_Module::SetRedPoint(RedPointType::HeroCanUpgrade, {}); };
    DataTableMgr& tables = DataTableMgr::Instance();
    const int level = Player_Module::GetModule().nLevel();
    if (const auto lock = tables.GetAllSystemLock().Find(&cfg::TSystemLock::iID, kLockRow);
        lock && level < lock->iLvl)
        return off();
    const Role_Module::Role* hero = Role_Module::CurRole();
    if (!hero || !hero->Data() || !hero->Bean()) return off();
    const int star = hero->Data()->iStarLvl;
    // The star level may lead the player level only by the margin. With a level of 20 and a margin
    // of 5, star 24 passes and 25 turns the point off. A missing margin row counts as 0.
    if (star >= level + std::max(GlobalInt(kStarMarginRow), 0)) return off();
    // Star 0 is treated like star 1, so both look at row 1 for the current step and row 2 for the
    // next.
    const int step = std::max(star, 1);
    const auto cur = tables.GetHeroStrengCfgByLevel(step);
    const auto next = tables.GetHeroStrengCfgByLevel(step + 1);
    // No next row means the hero is at the top of the table and there is nothing left to raise.
    if (!next) return off();
    int item = 0;
    int count = 0;
    // At a break step the price comes from the hero's own break table, as an item id and a count
    // separated by a semicolon. Otherwise the item comes from the hero's info row and the count
    // from the next step's row.
    if (cur && cur->iBreak == 1) {
        const auto breaks = tables.GetAllHeroBreaks().Where([&](const cfg::THero_Break& row) {
            return row.iHeroId == hero->Bean()->iID && row.iBreakLvl == step;
        });
        const std::vector<std::string> cost =
            breaks.empty() ? std::vector<std::string>{} : text::Split(breaks[0]->sCost, ';');
        if (cost.size() != 2) return off();
        item = parse::TryInt(cost[0]).value_or(0);
        count = parse::TryInt(cost[1]).value_or(0);
    } else {
        const auto info = tables.GetAllHeorInfo().Find(&cfg::THero_Info::iID, hero->Bean()->iID);
        item = info ? info->iStrengthenItem : 0;
        count = parse::TryInt(next->sCost).value_or(0);
    }
    if (BagItem_Module::GetItemCount(item) < count) return off();
    RedPoint_Module::SetRedPoint(RedPointType::HeroCanUpgrade, true);
}

// Gold for the next level of the piece's slot: 1.018 to the power of the next level, times (224 *
// next + 800), times the slot's factor, over 9, cut down to a multiple of ten. From level 0 with a
// factor of 1: 1.018 * 1024 = 1042.4, over 90 is 11.58, so the cost is 110.
int Equip_Module::GetUpgradeCostCoinNum(const Ptr<Equip>& equip) {
    if (!equip || !equip->Bean()) return 0;
    const int slot = equip->Bean()->iPosition;
    // Slots are numbered by single bits, 1 to 32, and each has its own factor row. A slot not
    // listed uses row 300.
    constexpr std::pair<int, int> kRows[] = {{1, 300}, {2, 301},  {4, 302},
                                             {8, 303}, {16, 304}, {32, 305}};
    int rowId = 300;
    for (const auto& [position, id] : kRows) {
        if (position == slot) rowId = id;
    }
    const auto row = DataTableMgr::Instance().GetAllGlobal().Find(&cfg::TGlobal::iID, rowId);
    const float factor = row ? parse::TryFloat(row->sParam1).value_or(0) : 0;
    const int next = GetEquipGridLevel(slot) + 1;
    float x = std::pow(1.018f, static_cast<float>(next));
    x = x * static_cast<float>(next * 224 + 800);
    x = x * factor;
    // Dividing by 10 here and multiplying by 10 after the floor is what rounds the cost down to
    // whole tens.
    x = x / 9;
    x = x / 10;
    const float whole = std::floor(x);
    // Converting an infinite float to int is undefined, so a level high enough to overflow the
    // power returns 0 first.
    if (std::isinf(whole)) return 0;
    return static_cast<int>(whole) * 10;
}

bool Equip_Module::IsGoldEnough(const Ptr<Equip>& equip) {
    // The cost is clamped before the cast because a negative number would turn into a huge
    // unsigned one and no amount of gold would be enough.
    return Player_Module::GetModule().Gold() >=
           static_cast<uint32_t>(std::max(GetUpgradeCostCoinNum(equip), 0));
}

namespace {

/// A modifier in the hero's terms: scaled by the slot's bonus, a percent shown as written.
std::string ForHero(std::string_view text, float bonus) {
    const GoodData data = CDT_Goods_Goods::GetGoodData(text);
    // A bonus of 0.1 turns 250 into 275. Percent values are held a hundred times larger than they
    // are shown, so 1500 becomes 15; the fraction is cut off, not rounded.
    double scaled = static_cast<double>(data.value) * (1 + bonus);
    if (data.percent) scaled /= 100;
    const auto value = static_cast<int64_t>(scaled);
    const std::string sign = value < 1 ? "-" : "+";
    return data.goodType + " " + sign + " " + Format("{0}", static_cast<float>(std::llabs(value)));
}

// The bonus depends on the slot in the record, so without a hero or a record the plain values are
// shown.
float Bonus(const Ptr<Equip>& equip, const CHeroAttribute* hero) {
    return hero && equip->Data() ? hero->GetAdditionPercent(equip->Data()->iPos) : 0;
}

}  // namespace

std::vector<std::string> Equip_Module::GetAttributeAll(const Ptr<Equip>& equip,
                                                       const CHeroAttribute* hero) {
    std::vector<std::string> list;
    if (!equip) return list;
    GetAttributeBase(equip, list, hero);
    GetAttributeRandom(equip, list, hero);
    return list;
}

// Appends to the list without clearing it, so GetAttributeAll can chain it with
// GetAttributeRandom. Only the base modifiers get the hero's bonus; the upgrade lines follow with
// their plain values.
void Equip_Module::GetAttributeBase(const Ptr<Equip>& equip, std::vector<std::string>& list,
                                    const CHeroAttribute* hero) {
    if (!equip || !equip->Bean()) return;
    for (const std::string& text : Modifiers(equip->Bean()->sAttributes))
        list.push_back(ForHero(text, Bonus(equip, hero)));
    if (equip->Data()) {
        for (const TProperty& property : equip->Data()->reptUpProperties)
            list.push_back(GetAttributeStr(property));
    }
}

void Equip_Module::GetAttributeRandom(const Ptr<Equip>& equip, std::vector<std::string>& list,
                                      const CHeroAttribute* hero) {
    if (!equip || !equip->Data()) return;
    for (const TProperty& property : equip->Data()->reptProperties)
        list.push_back(ForHero(GetAttributeStr(property), Bonus(equip, hero)));
}

// Atlas lines get the same formatting as the others but no slot bonus, since they do not belong to
// a slot; the hero is therefore not used.
std::vector<std::string> Equip_Module::GetAttributeAtlas(const std::vector<std::string>& texts,
                                                         const CHeroAttribute*) {
    std::vector<std::string> list;
    list.reserve(texts.size());
    for (const std::string& text : texts) list.push_back(ForHero(text, 0));
    return list;
}

void Equip_Module::GetAttributeSmeltEquip(std::vector<std::string>& list) const {
    const auto row = DataTableMgr::Instance().GetAllSmeltEquip().Find(&cfg::TSmeltEquipment::iID,
                                                                      moduleData.SmeltLevel);
    // A furnace level without a row adds nothing, and CalculateSmeltEquipFighting then scores an
    // empty set.
    if (!row) return;
    for (std::string& part : text::Split(row->sAttributes, '|')) list.push_back(std::move(part));
}

namespace {

// Puts all pieces the current hero wears into one attribute set and scores it once at the end,
// leaving it to the callback what each piece contributes. Records without a config row are
// skipped; without a current hero the result is 0.
template <class Apply>
int CurrentWearFighting(Apply apply) {
    const Role_Module::Role* hero = Role_Module::CurRole();
    if (!hero || !hero->Data()) return 0;
    const Ptr<CAttributeBase> set = New<CAttributeBase>();
    for (const TEquipmentItem& record : hero->Data()->reptEquipmentItem) {
        const auto bean =
            CDTMgr::Instance().DT_Equip.GetItemByID(static_cast<int>(record.nEquipID));
        if (bean) apply(*set, *bean, record);
    }
    return Fighting::CalculateFighting(*set, 0);
}

}  // namespace

// Reads the base modifiers and rolled properties directly from row and record, bypassing the
// piece's own totals, because those already include the upgrades.
int Equip_Module::CalculateCurEquipFightingWithoutUpgrade() {
    return CurrentWearFighting(
        [](CAttributeBase& set, const cfg::TEquip& bean, const TEquipmentItem& record) {
            for (const std::string& text : Modifiers(bean.sAttributes)) set.Excute(text);
            for (const TProperty& property : record.reptProperties)
                set.Excute(GetAttributeStr(property));
        });
}

int Equip_Module::CalculateCurEquipFightingOnlyUpgrade() {
    return CurrentWearFighting([](CAttributeBase& set, const cfg::TEquip& bean,
                                  const TEquipmentItem& record) {
        if (record.reptUpProperties.empty()) return;
        // WithUpgrades leaves the base out, so a modifier of 100 raised by 60 puts just 60 into
        // the set.
        for (const std::string& text : Modifiers(bean.sAttributes))
            set.Excute(WithUpgrades(CDT_Goods_Goods::GetGoodData(text), record.reptUpProperties));
    });
}

int Equip_Module::GetCurBattleCapacity(const Role_Module::Role* role) {
    if (!role) return Role_Module::FightingOf({});
    // The pieces' bonuses follow the hero's own slot upgrades.
    const Ptr<CHeroAttribute> hero = New<CHeroAttribute>();
    hero->Init(role->Bean()->iID);
    std::vector<std::string> texts;
    // Both calls write to the same list, so the worn pieces and their atlases are scored together.
    Role_Module::GetAttributeEquips(role, texts, hero.Get());
    Role_Module::GetAttributeAtlasEquips(role, texts);
    return Role_Module::FightingOf(texts);
}

int Equip_Module::CalculateSmeltEquipFighting() {
    std::vector<std::string> texts;
    GetModule().GetAttributeSmeltEquip(texts);
    const Ptr<CAttributeBase> set = New<CAttributeBase>();
    for (const std::string& text : texts) set->Excute(text);
    const int fighting = Fighting::CalculateFighting(*set, 0);
    logging::Info("CalculateSmeltEquipFighting :{}", fighting);
    return fighting;
}
