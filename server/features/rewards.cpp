/*
 * Grants arrive at Give, which routes each item by its kind to a profile value, the bag, a pack,
 * equipment or a giver that another feature registered through GiveKind. Packs and level rewards
 * feed back into the same helpers, so one grant can set off others. Pay and PayItem check the
 * balance before they change anything, and Pay then reuses the grant path with a negated amount.
 * Profile and bag state belongs to the Call, and changes to it are followed by a push.
 */
#include "server/features/rewards.h"

#include <algorithm>
#include <iterator>
#include <map>

#include "base/parse.h"
#include "base/text.h"
#include "config/schema/all_game_cfg.h"
#include "net/protocol/player.h"
#include "server/features/achievements.h"
#include "server/handlers.h"

namespace server {
namespace {

using namespace GameClient;
using namespace RouterClient;

// The values of Currency match these ids, which lets Pay cast a currency straight to a base item.
// Renumbering either one breaks payments.
enum BaseItem {
    kGold = 1,
    kDiamonds = 2,
    kVitality = 3,
    kReliqueCoins = 4,
    kExperience = 5,
    kAchievementExperience = 6
};

// The sum is taken in 64 bits, so it cannot wrap before it is clamped: 4294967290 + 10 stays at
// 4294967295, and 5 - 8 gives 0.
uint32_t Added(uint32_t total, int count) {
    const int64_t sum = static_cast<int64_t>(total) + count;
    return static_cast<uint32_t>(std::clamp<int64_t>(sum, 0, UINT32_MAX));
}

// The signed counterpart, chosen by the type of the total, stops at INT32_MAX.
int Added(int total, int count) {
    return static_cast<int>(std::clamp<int64_t>(static_cast<int64_t>(total) + count, 0, INT32_MAX));
}

// A negative count takes away, which is how Pay uses it; experience is the exception, since
// GiveExperience treats a negative amount as 0.
void GiveBase(Call& call, int id, int count) {
    TBasic& basic = call.State<TBasic>();
    switch (id) {
        case kGold:
            basic.nCoins = Added(basic.nCoins, count);
            call.NotifyProfile(NotifySubType_Coin, static_cast<int>(basic.nCoins));
            return;
        case kDiamonds:
            basic.nDiamonds = Added(basic.nDiamonds, count);
            call.NotifyProfile(NotifySubType_Diamon, static_cast<int>(basic.nDiamonds));
            return;
        case kVitality:
            basic.nVit = Added(basic.nVit, count);
            call.NotifyProfile(NotifySubType_Vit, basic.nVit);
            return;
        case kReliqueCoins:
            basic.iReliqueCoin = Added(basic.iReliqueCoin, count);
            call.NotifyProfile(NotifySubType_YWB, basic.iReliqueCoin);
            return;
        case kExperience: GiveExperience(call, count); return;
        case kAchievementExperience:
            basic.iAchiExp = Added(basic.iAchiExp, count);
            call.NotifyProfile(NotifySubType_Achievement_EXP, static_cast<int>(basic.iAchiExp));
            KeepTitleProperties(call);
            return;
        default: Require(false, E_SVR_RET_BASIC_INVALID_ATTR_TYPE);
    }
}

void GiveToBag(Call& call, int id, int count) {
    Require(
        std::ranges::any_of(call.Tables().reptItem, [&](const auto& row) { return row.iID == id; }),
        E_SVR_RET_GET_CFG_FAIL);
    auto& items = call.State<TBagRecords>().reptItem;
    auto held = std::ranges::find(items, id, &TItemInfo::iItemId);
    if (held == items.end()) {
        items.push_back({.iItemId = id, .iItemType = E_SERVER_ITEM_TYPE_BASE_ITEM});
        // push_back may move the vector's storage, so the iterator is taken anew.
        held = items.end() - 1;
    }
    held->iItemCount = Added(held->iItemCount, count);
    // The push carries the change and the resulting total; at the INT32_MAX cap the total rises by
    // less than the change.
    call.Notify(NotifyType_Item, {.iItemID = id, .iItemCnt = count, .iTotalCnt = held->iItemCount});
}

// Hands out every row of the pack, with no draw among them. A row of 50 in a pack given 3 times
// yields 150, multiplied in 64 bits and capped.
void GivePack(Call& call, int id, int count) {
    bool found = false;
    for (const auto& row : call.Tables().reptPktItem) {
        if (row.iPktId != id) continue;
        found = true;
        const int itemCount =
            static_cast<int>(std::min<int64_t>(int64_t{row.iItemNum} * count, INT32_MAX));
        // A pack's ids above those of items are equipment, as the shop's packs show them.
        constexpr int kFirstEquipment = 100000;
        // The id alone picks the path here: 3 raises vitality, 99999 goes to the bag, 100000 is
        // equipment.
        if (row.iItemId <= kExperience) {
            GiveBase(call, row.iItemId, itemCount);
        } else if (row.iItemId >= kFirstEquipment) {
            GiveEquipment(call, row.iItemId, itemCount);
        } else {
            GiveToBag(call, row.iItemId, itemCount);
        }
    }
    Require(found, E_SVR_RET_GET_CFG_FAIL);
}

using KindGiver = void (*)(Call&, int id, int count);

// A function-local static is built on first use, so features can register during static
// initialization in whatever order their files are initialized.
std::map<int, KindGiver>& KindGivers() {
    static std::map<int, KindGiver> givers;
    return givers;
}

}  // namespace

// A later registration for the same kind replaces the earlier one. Kinds that Give handles in its
// own cases never reach this map.
bool GiveKind(int itemType, KindGiver give) {
    KindGivers()[itemType] = give;
    return true;
}

void Pay(Call& call, Currency currency, int amount) {
    // Must come before the casts below, where -1 would turn into 4294967295, and before the
    // negation, which would make a negative price a gift.
    Require(amount >= 0, E_SVR_RET_BASIC_INVALID_VALUE);
    TBasic& basic = call.State<TBasic>();
    switch (currency) {
        case Currency::Gold:
            Require(basic.nCoins >= static_cast<uint32_t>(amount), E_SVR_RET_GOLD_NOT_ENOUGH);
            break;
        case Currency::Diamonds:
            Require(basic.nDiamonds >= static_cast<uint32_t>(amount), E_SVR_RET_DIAMOND_NOT_ENOUGH);
            break;
        case Currency::ReliqueCoins:
            Require(basic.iReliqueCoin >= amount, E_SVR_RET_YWB_NOT_ENOUGH);
            break;
    }
    // With 500 coins and a price of 120 this adds -120 and pushes 380. The checks above mean the
    // clamp at 0 never hides a shortage.
    GiveBase(call, static_cast<int>(currency), -amount);
}

void PayItem(Call& call, int itemId, int count) {
    Require(count >= 0, E_SVR_RET_BASIC_INVALID_VALUE);
    auto& items = call.State<TBagRecords>().reptItem;
    const auto held = std::ranges::find(items, itemId, &TItemInfo::iItemId);
    Require(held != items.end() && held->iItemCount >= count, E_SVR_RET_BAG_ITEM_NOT_ENOUGH);
    held->iItemCount -= count;
    // Copied out first, because erase invalidates the iterator and the push still needs the total.
    const int left = held->iItemCount;
    if (left == 0) items.erase(held);
    call.Notify(NotifyType_Item, {.iItemID = itemId, .iItemCnt = -count, .iTotalCnt = left});
}

void Give(Call& call, const std::vector<TItemInfo>& items) {
    for (const TItemInfo& item : items) {
        // Added would subtract a negative count, so a grant could otherwise take things away.
        Require(item.iItemCount >= 0, E_SVR_RET_BASIC_INVALID_VALUE);
        switch (item.iItemType) {
            case E_SERVER_ITEM_TYPE_BASE_INFO: GiveBase(call, item.iItemId, item.iItemCount); break;
            case E_SERVER_ITEM_TYPE_BASE_ITEM:
                GiveToBag(call, item.iItemId, item.iItemCount);
                break;
            case E_SERVER_ITEM_TYPE_PACKAGE: GivePack(call, item.iItemId, item.iItemCount); break;
            case E_SERVER_ITEM_TYPE_EQUIPMENT:
                GiveEquipment(call, item.iItemId, item.iItemCount);
                break;
            default: {
                const auto giver = KindGivers().find(item.iItemType);
                Require(giver != KindGivers().end(), E_SVR_RET_BASIC_INVALID_ATTR_TYPE);
                giver->second(call, item.iItemId, item.iItemCount);
            }
        }
    }
}

// nExperince holds only the progress within the current level. If levels 1 and 2 cost 100 and 150,
// a level 1 player with 0 who gains 270 ends at level 3 with 20, and collects the rewards of rows
// 2 and 3.
void GiveExperience(Call& call, int amount) {
    TBasic& basic = call.State<TBasic>();
    const auto& levels = call.Tables().reptCharacter_Level;
    basic.nExperince = Added(basic.nExperince, std::max(amount, 0));
    const int before = basic.nLevel;
    std::vector<TItemInfo> rewards;
    for (;;) {
        const auto* level = FindRow(levels, basic.nLevel);
        // A row without a positive cost ends the climb; a cost of 0 would otherwise be met at
        // once, level after level.
        if (!level || level->iExp <= 0 || basic.nExperince < static_cast<uint32_t>(level->iExp))
            break;
        const auto* next = FindRow(levels, basic.nLevel + 1);
        // At the last row experience keeps adding up without being spent.
        if (!next) break;
        basic.nExperince -= static_cast<uint32_t>(level->iExp);
        ++basic.nLevel;
        std::ranges::move(ParseRewards(next->sRewards), std::back_inserter(rewards));
    }
    call.NotifyProfile(NotifySubType_Exp, static_cast<int>(basic.nExperince));
    if (basic.nLevel == before) return;
    call.NotifyProfile(NotifySubType_Lvl, basic.nLevel);
    // Paid only after the loop, since a reward may itself be experience and re-enter this
    // function, which must find the level and the remainder already settled.
    Give(call, rewards);
}

// Malformed entries are dropped without an error: "1;5;200|7;8" yields one item, of kind 1, id 5
// and count 200. Kinds and count signs are not checked here; Give refuses bad ones.
std::vector<TItemInfo> ParseRewards(std::string_view cell) {
    std::vector<TItemInfo> items;
    for (const std::string& entry : text::Split(cell, '|', text::Empties::Drop)) {
        const std::vector<std::string> parts = text::Split(entry, ';');
        if (parts.size() != 3) continue;
        const auto type = parse::TryInt(parts[0]);
        const auto id = parse::TryInt(parts[1]);
        const auto count = parse::TryInt(parts[2]);
        if (type && id && count)
            items.push_back({.iItemId = *id, .iItemCount = *count, .iItemType = *type});
    }
    return items;
}

namespace {

TGetItemsInfoRsp GetBag(Call& call, const TGetItemsInfoReq&) {
    return {.vecItemInfo = call.State<TBagRecords>().reptItem};
}

// Initializing the array is what makes the Serve call, so the handler needs no explicit setup
// step.
const bool registered[] = {
    Serve(msg::E_SVR_MSG_ID_GET_ITEM_INFO, GetBag),
};

}  // namespace
}  // namespace server
