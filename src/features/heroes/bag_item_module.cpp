/*
 * Keeps the client's copy of the items the player owns and answers lookups by item id. A request
 * is sent under one message id, and its reply arrives at the handler that creation registered
 * under the same id. The reply is merged into the map first; the notification and the red point
 * check come after it, so that they work from the new counts.
 */
#include "features/heroes/bag_item_module.h"

#include "base/log.h"
#include "base/text.h"
#include "config/cdt_mgr.h"
#include "config/facades/item_tables.h"
#include "features/heroes/equip/equip_module.h"
#include "features/social/account_reset.h"
#include "net/proto_controller.h"
#include "net/proto_error_tip.h"
#include "ui/frame/mvc/ui_frame.h"

using namespace GameClient;

namespace {

// Another account's items, the advert-free card among them, must not stay in the bag.
[[maybe_unused]] const bool forgotten =
    AccountReset::Add([] { BagItem_Module::GetModule().ClearItems(); });

}  // namespace

const Row<cfg::TItem>& BagItem_Module::Item::Bean() {
    // The flag also remembers a failed search, so an id without a row is searched for once and not
    // at each call.
    if (!bean && !looked) bean = CDTMgr::Instance().DT_Item.GetItemByID(data.iItemId);
    looked = true;
    return bean;
}

void BagItem_Module::OnCreate() {
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_GET_ITEM_INFO,
                                     {this, &BagItem_Module::GetItemRsp});
}

void BagItem_Module::SendGetItemReq() {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_GET_ITEM_INFO);
}

void BagItem_Module::GetItemRsp(const TGetItemsInfoRsp& reply) {
    std::vector<std::string> listed;
    for (const TItemInfo& item : reply.vecItemInfo)
        listed.push_back(std::to_string(item.iItemId) + ":" + std::to_string(item.iItemCount));
    logging::Info("【背包系统】拉取到背包物品：{}",
                  listed.empty() ? std::string("空的") : text::Join(listed, ", "));
    // A failed reply stops here, after it was logged, and leaves the bag as it was.
    if (ProtoErrorTip::Failed(reply.iRet)) return;
    UpdateItems(reply.vecItemInfo);
    // Timed items share the map, so an id found in both lists ends with its timed record.
    UpdateItems(reply.vecTimedItemInfo);
    CUIFrame::SendNotification(NotifyStrings::Mode_BagItem::UpdateData);
    Equip_Module::CheckHeroUpgradeRedPoint();
}

void BagItem_Module::UpdateItems(const std::vector<TItemInfo>& records) {
    for (const TItemInfo& record : records) {
        if (const auto found = moduleData.items.find(record.iItemId);
            found != moduleData.items.end()) {
            // Overwriting the record inside the existing entry lets code that holds the pointer
            // see the new count.
            found->second->data = record;
        } else {
            moduleData.items.emplace(record.iItemId, New<Item>(record));
        }
    }
    // A record holds a total, not a difference: with 3 pieces owned, a record of 0 overwrites the
    // 3 and the entry is removed here. Ids that the records don't name stay untouched.
    std::erase_if(moduleData.items,
                  [](const auto& entry) { return entry.second->data.iItemCount < 1; });
}

Ptr<BagItem_Module::Item> BagItem_Module::GetItem(int itemId) {
    const auto& items = GetModule().moduleData.items;
    const auto found = items.find(itemId);
    return found == items.end() ? nullptr : found->second;
}

int BagItem_Module::GetItemCount(int itemId) {
    const Ptr<Item> item = GetItem(itemId);
    return item ? item->data.iItemCount : 0;
}

Ptr<BagItem_Module::Item> BagItem_Module::GenerateItem(int itemId, int count) {
    const auto row = CDTMgr::Instance().DT_Item.GetItemByID(itemId);
    if (!row) return nullptr;
    Ptr<Item> item = New<Item>(TItemInfo{.iItemId = itemId, .iItemCount = count});
    // The row is handed over at once, so Bean() has nothing left to look up.
    item->SetBean(row);
    return item;
}

REGISTER_MODULE(BagItem_Module);
