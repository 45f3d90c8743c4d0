// The shop's sale lists and purchases, and the state of its chests.

#include "server/features/shop.h"

#include <algorithm>

#include "base/parse.h"
#include "base/text.h"
#include "config/schema/all_game_cfg.h"
#include "net/protocol/player.h"
#include "net/protocol/shop.h"
#include "server/features/calendar.h"
#include "server/features/chapter_packs.h"
#include "server/features/offers.h"
#include "server/features/rewards.h"
#include "server/features/sales.h"
#include "server/handlers.h"

namespace server {
namespace {

using namespace GameClient;
using namespace RouterClient;

enum PriceType { kRealMoney = 1, kDiamonds = 2, kGold = 3, kDollars = 4 };

/// A chest: its kind, its key and its item, and how long a free opening takes to come back.
struct Chest {
    EN_BOX_TYPE type;
    int key;
    int item;
};
constexpr Chest kChests[] = {
    {EN_BOX_TYPE_SILVER, 201, 204}, {EN_BOX_TYPE_GOLD, 202, 205}, {EN_BOX_TYPE_PURPLE, 203, 206}};

/// Purchases of the sale made today.
int BoughtToday(Call& call, int saleId) {
    for (const TSaleCount& count : call.State<TShopRecords>().reptSaleCount) {
        if (count.iSaleId == saleId && count.lDay == Today(call)) return count.iBought;
    }
    return 0;
}

std::vector<int> RisingPrices(const QELGameDataConfig::TSaleItem& row) {
    std::vector<int> prices;
    for (const std::string& price : text::Split(row.sUpPrice, '|', text::Empties::Drop)) {
        if (const auto value = parse::TryInt(price)) prices.push_back(*value);
    }
    return prices;
}

/// The price of the next piece: a rising price follows the day's purchases.
int NextPrice(const QELGameDataConfig::TSaleItem& row, int bought) {
    const std::vector<int> prices = RisingPrices(row);
    if (prices.empty()) return row.iSaleMoney;
    return prices[std::min<size_t>(bought, prices.size() - 1)];
}

/// The item's name in English, the language that the tables always hold; the rows' own name
/// cells are filled only by a client's language.
std::string ItemName(Call& call, int itemId) {
    const auto& names = call.Tables().reptCommonText_Item;
    const auto found = std::ranges::find(names, itemId, &QELGameDataConfig::TCommonText_Item::iID);
    return found == names.end() ? std::string() : found->sEN_Name;
}

TSaleItem Offer(Call& call, const QELGameDataConfig::TSaleItem& row) {
    const int bought = BoughtToday(call, row.iID);
    TSaleItem offer{
        .iSaleId = row.iID,
        .iItemId = row.iItemId,
        .iPriceType = row.iPriceType,
        .iSaleMoney = NextPrice(row, bought),
        .iRawSaleMoney = row.iRawSaleMoney,
        .iSaleType = row.iSaleType,
        .iItemType = row.iItemType,
        .iLimitBuyPeriod = row.iLimitBuyNum > 0 ? 1 : 0,
        .iLimitBuyNum = row.iLimitBuyNum > 0 ? std::max(row.iLimitBuyNum - bought, 0) : 0,
        .sName = ItemName(call, row.iItemId),
        .reptUpPrice = RisingPrices(row),
        .iLvlLimit = row.iLvlLimit,
        .iBuyNum = bought,
        .iStageLimit = row.iStageLimit,
        .iStageUpLimit = row.iStageUpLimit};
    if (IsSpecialOffer(row)) DescribeSpecialOffer(call, row, offer);
    if (IsChapterPack(row)) DescribeChapterPack(call, row, offer);
    return offer;
}

}  // namespace

const QELGameDataConfig::TSaleItem& RequireSale(Call& call, int saleId) {
    const auto& row = RequireRow(call.Tables().reptSaleItem, saleId);
    Require(row.iIsDisplay != 0, E_SVR_RET_GET_CFG_FAIL);
    return row;
}

bool SoldForMoney(const QELGameDataConfig::TSaleItem& row) {
    return row.iPriceType == kRealMoney || row.iPriceType == kDollars;
}

std::vector<TItemInfo> Sell(Call& call, const QELGameDataConfig::TSaleItem& row, int pieces) {
    if (IsSpecialOffer(row)) CountSpecialOffer(call, row, pieces);
    if (IsChapterPack(row)) CountChapterPack(call, row, pieces);
    int bought = BoughtToday(call, row.iID);
    for (int piece = 0; piece < pieces; ++piece, ++bought) {
        Require(row.iLimitBuyNum <= 0 || bought < row.iLimitBuyNum, E_SVR_RET_FAILED);
        const int price = NextPrice(row, bought);
        switch (row.iPriceType) {
            case kDiamonds: Pay(call, Currency::Diamonds, price); break;
            case kGold: Pay(call, Currency::Gold, price); break;
            // The store has taken the money already.
            case kRealMoney:
            case kDollars: break;
            // A price in nothing that the server knows would give the sale away.
            default: Require(false, E_SVR_RET_GET_CFG_FAIL);
        }
    }

    auto& counts = call.State<TShopRecords>().reptSaleCount;
    std::erase_if(counts, [&](const TSaleCount& count) {
        return count.iSaleId == row.iID || count.lDay != Today(call);
    });
    counts.push_back({.iSaleId = row.iID, .iBought = bought, .lDay = Today(call)});

    const std::vector<TItemInfo> items = {
        {.iItemId = row.iItemId, .iItemCount = pieces, .iItemType = row.iItemType}};
    Give(call, items);
    return items;
}

namespace {

/// The daily picks show this many offers, and may be drawn again this often a day.
constexpr size_t kDailyPicks = 6;
constexpr int kFreshesPerDay = 3;
constexpr int kFreshPriceRow = 457;

int FreshesToday(Call& call) {
    const TShopRecords& records = call.State<TShopRecords>();
    return records.lFreshDay == Today(call) ? records.iFreshCount : 0;
}

int FreshPrice(Call& call) {
    const auto& rows = call.Tables().reptGlobal;
    const auto row = std::ranges::find(rows, kFreshPriceRow, &QELGameDataConfig::TGlobal::iID);
    return row == rows.end() ? 0 : parse::TryInt(row->sParam2).value_or(0);
}

/// Whether the day's purchases of a limited offer are spent.
bool SoldOutToday(Call& call, const QELGameDataConfig::TSaleItem& row) {
    return row.iLimitBuyNum > 0 && BoughtToday(call, row.iID) >= row.iLimitBuyNum;
}

/// The day's picks: the free ones first, then the rest in an order that the player, the day and
/// the refreshes made decide, so that a query shows the same picks and a refresh new ones.
std::vector<const QELGameDataConfig::TSaleItem*> DailyPicks(Call& call) {
    std::vector<const QELGameDataConfig::TSaleItem*> free;
    std::vector<const QELGameDataConfig::TSaleItem*> paid;
    for (const auto& row : call.Tables().reptSaleItem) {
        if (row.iSaleType != EN_SALE_TYPE_DAY_SELECTION || row.iIsDisplay == 0) continue;
        (row.iSaleMoney <= 0 ? free : paid).push_back(&row);
    }
    uint64_t state = (static_cast<uint64_t>(call.Uin()) << 20) ^
                     static_cast<uint64_t>(Today(call) * 131 + FreshesToday(call) * 7919 + 1);
    for (size_t i = paid.size(); i > 1; --i) {
        state = state * 6364136223846793005ULL + 1442695040888963407ULL;
        std::swap(paid[i - 1], paid[(state >> 33) % i]);
    }
    free.insert(free.end(), paid.begin(), paid.end());
    if (free.size() > kDailyPicks) free.resize(kDailyPicks);
    return free;
}

TSaleItemList DailyPickList(Call& call) {
    TSaleItemList list{.eSaleType = EN_SALE_TYPE_DAY_SELECTION,
                       .leftFreshCount = std::max(kFreshesPerDay - FreshesToday(call), 0),
                       .iFreshPrice = FreshPrice(call)};
    for (const auto* row : DailyPicks(call)) {
        TSaleItem offer = Offer(call, *row);
        offer.lSaleEndTime = NextDayStart(call);
        list.reptSaleItemList.push_back(std::move(offer));
    }
    return list;
}

/// Every list asked for, each present even when it has no offers, so that a section is told
/// that it has nothing to show.
TQuerySaleItemListRsp SaleLists(Call& call, const TQuerySaleItemListReq& request) {
    Require(request.eSaleType >= EN_SALE_TYPE_ALL && request.eSaleType <= EN_SALE_TYPE_ENCOURAGE,
            E_SVR_RET_ERR_INVALIDPARAM);
    TQuerySaleItemListRsp reply{.eSaleType = request.eSaleType};
    for (int type = EN_SALE_TYPE_DISCOUNT; type <= EN_SALE_TYPE_ENCOURAGE; ++type) {
        if (request.eSaleType != EN_SALE_TYPE_ALL && request.eSaleType != type) continue;
        if (type == EN_SALE_TYPE_DAY_SELECTION) {
            reply.reptSaleItemList.push_back(DailyPickList(call));
            continue;
        }
        TSaleItemList list{.eSaleType = EN_SALE_TYPE(type)};
        for (const auto& row : call.Tables().reptSaleItem) {
            if (row.iSaleType != type || row.iIsDisplay == 0) continue;
            // A limited pack leaves the shelf once the day's purchases of it are spent.
            if (type == EN_SALE_TYPE_LIMIT_ITEM && SoldOutToday(call, row)) continue;
            // A chapter's pack is shown from its stage on, for its run, until it is bought.
            if (IsChapterPack(row) && !ChapterPackOnSale(call, row)) continue;
            list.reptSaleItemList.push_back(Offer(call, row));
        }
        // The limited packs count down to their return only while none is left; a time given
        // while they are on sale would keep their cards from showing.
        if (type == EN_SALE_TYPE_LIMIT_ITEM)
            list.lCountDown = list.reptSaleItemList.empty() ? NextDayStart(call) : 0;
        else
            list.lCountDown = NextDayStart(call);
        reply.reptSaleItemList.push_back(std::move(list));
    }
    const auto& basic = call.State<TBasic>();
    reply.iDiamon = static_cast<int>(basic.nDiamonds);
    reply.iGold = static_cast<int>(basic.nCoins);
    return reply;
}

/// Draws the daily picks again, for gems, a few times a day.
TFreshSaleItemRsp RefreshSaleItems(Call& call, const TFreshSaleItemReq& request) {
    Require(request.iSaleType == EN_SALE_TYPE_DAY_SELECTION, E_SVR_RET_ERR_INVALIDPARAM);
    const int made = FreshesToday(call);
    Require(made < kFreshesPerDay, E_SVR_RET_FAILED);
    Pay(call, Currency::Diamonds, FreshPrice(call));
    TShopRecords& records = call.State<TShopRecords>();
    records.lFreshDay = Today(call);
    records.iFreshCount = made + 1;
    return {.stSaleItem = DailyPickList(call)};
}

TBuySaleItemRsp BuySaleItem(Call& call, const TBuySaleItemReq& request) {
    const auto& row = RequireSale(call, request.iSaleId);
    Require(request.iBuyNum >= 1 && request.iBuyNum <= 99, E_SVR_RET_ERR_INVALIDPARAM);
    // The store takes real money, for an order that the server made; its sale comes with that
    // order's completion, and never from a plain purchase.
    Require(!SoldForMoney(row), E_SVR_RET_PAY_ORDER_FAIL);
    Require(call.State<TBasic>().nLevel >= row.iLvlLimit, E_SVR_RET_FAILED);
    Require(!IsChapterPack(row) || ChapterPackOnSale(call, row), E_SVR_RET_FAILED);
    // A daily pick is sold only while it is among the day's picks.
    if (row.iSaleType == EN_SALE_TYPE_DAY_SELECTION) {
        const auto picks = DailyPicks(call);
        Require(std::ranges::find(picks, &row) != picks.end(), E_SVR_RET_FAILED);
    }
    return {.reptItemInfo = Sell(call, row, request.iBuyNum), .iSaleId = row.iID};
}

/// Seconds that a chest takes to give a free opening again; 0 for one that never does.
int FreeInterval(Call& call, EN_BOX_TYPE type) {
    for (const auto& row : call.Tables().reptBox_SilverNormalBox) {
        if (row.iType == type) return row.iTime;
    }
    for (const auto& row : call.Tables().reptBox_SilverBox) {
        if (row.iType == type) return row.iTime;
    }
    return 0;
}

int OpeningPrice(Call& call, EN_BOX_TYPE type) {
    for (const auto& row : call.Tables().reptBox_SilverNormalBox) {
        if (row.iType == type) return parse::TryInt(row.sPrice1).value_or(0);
    }
    for (const auto& row : call.Tables().reptBox_SilverBox) {
        if (row.iType == type) return parse::TryInt(row.sPrice1).value_or(0);
    }
    return 0;
}

TQueryBoxItemListRsp Chests(Call& call, const TQueryBoxItemListReq&) {
    TQueryBoxItemListRsp reply{.iDiamon = static_cast<int>(call.State<TBasic>().nDiamonds)};
    const auto& records = call.State<TShopRecords>().reptChest;
    for (const Chest& chest : kChests) {
        const int interval = FreeInterval(call, chest.type);
        if (interval == 0 && OpeningPrice(call, chest.type) == 0) continue;
        TBoxItem box{.iItemId = chest.item,
                     .iPriceType = kDiamonds,
                     .iSaleMoney = OpeningPrice(call, chest.type),
                     .iRawSaleMoney = OpeningPrice(call, chest.type),
                     .iCostItemId = chest.key,
                     .iCostItemCnt = 1,
                     .eBoxType = chest.type};
        // Without a free opening the chest says when the next comes, always later than now.
        const auto record =
            std::ranges::find(records, static_cast<int>(chest.type), &TChestRecord::iBoxType);
        const int64_t ready = record == records.end() ? 0 : record->lLastFreeOpen + interval;
        if (interval > 0 && ready <= call.Now()) {
            box.iFreeTimes = 1;
        } else {
            box.iNextFreeTM = interval > 0 ? ready - call.Now() : kDaySeconds;
        }
        reply.reptBoxItemList.push_back(box);
    }
    return reply;
}

/// What ten openings at once cost in diamonds: the row's own price for ten, else ten of one.
int TenOpeningsPrice(Call& call, EN_BOX_TYPE type) {
    for (const auto& row : call.Tables().reptBox_SilverBox) {
        if (row.iType == type && row.iPrice10 > 0) return row.iPrice10;
    }
    return OpeningPrice(call, type) * 10;
}

const Chest& RequireChest(EN_BOX_TYPE type) {
    const auto found = std::ranges::find(kChests, type, &Chest::type);
    Require(found != std::end(kChests), E_SVR_RET_ERR_INVALIDPARAM);
    return *found;
}

/// Whether a row of a chest is drawn for a player of this level: from its lowest level, and up
/// to its highest where it has one, so that a chest gives no gear that its opener cannot wear.
bool DrawnAt(const QELGameDataConfig::TPktItem& row, int level) {
    return level >= row.iLvlLimit && (row.iLvlUpLimit <= 0 || level <= row.iLvlUpLimit);
}

/// A piece of gear from what the chest holds for the player's level, by the weights of its rows.
int DrawPiece(Call& call, const Chest& chest) {
    const int level = static_cast<int>(call.State<TBasic>().nLevel);
    std::vector<const QELGameDataConfig::TPktItem*> rows;
    int total = 0;
    for (const auto& row : call.Tables().reptPktItem) {
        if (row.iPktId != chest.item || row.iCalcRate <= 0 || !DrawnAt(row, level)) continue;
        rows.push_back(&row);
        total += row.iCalcRate;
    }
    Require(total > 0, E_SVR_RET_GET_CFG_FAIL);
    int roll = call.Random(0, total);
    for (const auto* row : rows) {
        roll -= row->iCalcRate;
        if (roll < 0) return row->iItemId;
    }
    return rows.back()->iItemId;
}

int KeysHeld(Call& call, int key) {
    const auto& items = call.State<TBagRecords>().reptItem;
    const auto held = std::ranges::find(items, key, &TItemInfo::iItemId);
    return held == items.end() ? 0 : held->iItemCount;
}

/// Opens a chest once or ten times. One opening is free while the chest has a free one, else it
/// takes a key, else its price in diamonds; ten take ten keys, else the price of ten. What the
/// client asks of a discount changes nothing: the price is the chest's own.
TOpenBoxRsp OpenChest(Call& call, const TOpenBoxReq& request) {
    const Chest& chest = RequireChest(request.eBoxType);
    Require(request.iUseType == 0 || request.iUseType == 1, E_SVR_RET_ERR_INVALIDPARAM);
    const int interval = FreeInterval(call, chest.type);
    const int price = OpeningPrice(call, chest.type);
    Require(interval > 0 || price > 0, E_SVR_RET_GET_CFG_FAIL);
    const int openings = request.iUseType == 1 ? 10 : 1;
    auto& records = call.State<TShopRecords>().reptChest;
    auto record = std::ranges::find(records, static_cast<int>(chest.type), &TChestRecord::iBoxType);
    const bool free = openings == 1 && interval > 0 &&
                      (record == records.end() || record->lLastFreeOpen + interval <= call.Now());
    if (free) {
        if (record == records.end()) {
            records.push_back({.iBoxType = chest.type});
            record = records.end() - 1;
        }
        record->lLastFreeOpen = call.Now();
    } else if (KeysHeld(call, chest.key) >= openings) {
        PayItem(call, chest.key, openings);
    } else {
        Require(price > 0, E_SVR_RET_BAG_ITEM_NOT_ENOUGH);
        Pay(call, Currency::Diamonds, openings == 1 ? price : TenOpeningsPrice(call, chest.type));
    }
    TOpenBoxRsp reply{.eBoxType = chest.type};
    for (int i = 0; i < openings; ++i) {
        const int piece = DrawPiece(call, chest);
        GiveEquipment(call, piece, 1);
        reply.reptItemInfo.push_back(
            {.iItemId = piece, .iItemCount = 1, .iItemType = E_SERVER_ITEM_TYPE_EQUIPMENT});
    }
    return reply;
}

/// Gold for diamonds, at the rate of the global row.
TExchangeDiamonRsp ExchangeDiamonds(Call& call, const TExchangeDiamonReq& request) {
    constexpr int kGoldPerDiamondRow = 98;
    const auto& rows = call.Tables().reptGlobal;
    const auto row = std::ranges::find(rows, kGoldPerDiamondRow, &QELGameDataConfig::TGlobal::iID);
    const int rate = row == rows.end() ? 0 : parse::TryInt(row->sParam1).value_or(0);
    Require(rate > 0, E_SVR_RET_GET_CFG_FAIL);
    Require(request.iDiamonNum > 0 && request.iDiamonNum <= INT32_MAX / rate,
            E_SVR_RET_ERR_INVALIDPARAM);
    Pay(call, Currency::Diamonds, request.iDiamonNum);
    const int gold = request.iDiamonNum * rate;
    Give(call, {{.iItemId = 1, .iItemCount = gold, .iItemType = E_SERVER_ITEM_TYPE_BASE_INFO}});
    return {.iDiamonNum = request.iDiamonNum, .iGoldNum = gold};
}

const bool registered[] = {
    Serve(msg::E_SVR_MSG_ID_QUERY_SALE_ITEM_LIST, SaleLists),
    Serve(msg::E_SVR_MSG_ID_EXCHANGE_DIAMON, ExchangeDiamonds),
    Serve(msg::E_SVR_MSG_ID_BUY_SALE_ITEM, BuySaleItem),
    Serve(msg::E_SVR_MSG_ID_QUERY_BOX_ITEM_LIST, Chests),
    Serve(msg::E_SVR_MSG_ID_USE_OPEN_BOX, OpenChest),
    Serve(msg::E_SVR_MSG_ID_FRESH_SALE_ITEM, RefreshSaleItems),
};

}  // namespace
}  // namespace server
