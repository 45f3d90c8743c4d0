// The reliques: the draw pools of each chapter, filled again each day, and activating a suit once
// all of it is owned.

#include "server/features/reliques.h"

#include <algorithm>

#include "base/parse.h"
#include "base/text.h"
#include "config/schema/all_game_cfg.h"
#include "net/protocol/player.h"
#include "server/features/calendar.h"
#include "server/features/rewards.h"
#include "server/handlers.h"

namespace server {
namespace {

using namespace GameClient;
using namespace RouterClient;
using DrawRow = QELGameDataConfig::TRelique_Draw;
using ReliqueRow = QELGameDataConfig::TRelique_Relique;
using SuitRow = QELGameDataConfig::TRelique_Suit;
using TabRow = QELGameDataConfig::TRelique_Tab;

std::vector<int> Ids(const std::string& cell) {
    std::vector<int> ids;
    for (const std::string& piece : text::Split(cell, '|', text::Empties::Drop)) {
        if (const auto id = parse::TryInt(piece)) ids.push_back(*id);
    }
    return ids;
}

TReliqueRecords& Records(Call& call) {
    return call.State<TReliqueRecords>();
}

/// When the pool is next filled: `iFreeTime` after the start of the day on which it was last
/// filled, so that a pool of a day's draws is filled again as the day turns.
int64_t NextRenewal(const TDrawPoolRecord& pool, const DrawRow& row) {
    return pool.lRenewed / kDaySeconds * kDaySeconds + row.iFreeTime;
}

/// Fills the pool again once its time has come; whether it did.
bool Renew(Call& call, TDrawPoolRecord& pool, const DrawRow& row) {
    if (row.iFreeTime <= 0 || call.Now() < NextRenewal(pool, row)) return false;
    pool.iFreeTimes = row.iFreeCount;
    pool.iTimes = row.iLimitCount;
    pool.lRenewed = call.Now();
    return true;
}

TDrawPoolRecord& Pool(Call& call, const DrawRow& row) {
    auto& pools = Records(call).reptPool;
    auto found = std::ranges::find(pools, row.iID, &TDrawPoolRecord::iDrawID);
    if (found == pools.end()) {
        pools.push_back({.iDrawID = row.iID,
                         .iFreeTimes = row.iFreeCount,
                         .iTimes = row.iLimitCount,
                         .lRenewed = call.Now()});
        return pools.back();
    }
    Renew(call, *found, row);
    return *found;
}

TNatDrawPoolInfo PoolInfo(Call& call, const DrawRow& row) {
    const TDrawPoolRecord& pool = Pool(call, row);
    return {.iDrawID = row.iID,
            .iFreeTimes = pool.iFreeTimes,
            .iTimes = pool.iTimes,
            .iNextFreeTime = NextRenewal(pool, row)};
}

TNatural& Natural(Call& call, int id) {
    auto& reliques = Records(call).reptNatural;
    const auto found = std::ranges::find(reliques, id, &TNatural::iID);
    if (found != reliques.end()) return *found;
    reliques.push_back({.iID = id});
    return reliques.back();
}

const ReliqueRow& RequireRelique(Call& call, int id) {
    return RequireRow(call.Tables().reptRelique_Relique, id);
}

/// The relique's level; 0 while it is not owned.
int Level(Call& call, int id) {
    const auto& reliques = Records(call).reptNatural;
    const auto found = std::ranges::find(reliques, id, &TNatural::iID);
    return found == reliques.end() ? 0 : found->iLvl;
}

/// A suit's stars: the lowest level among its reliques, at most its last star; 0 while one of
/// them is not owned.
int SuitStars(Call& call, const SuitRow& suit) {
    const std::vector<int> stars = Ids(suit.sSuitLv);
    int level = stars.empty() ? 0 : stars.back();
    for (const int relique : Ids(suit.sSuitGroup)) level = std::min(level, Level(call, relique));
    return std::max(level, 0);
}

/// A chapter's stars: those of its activated suits.
int ChapterStars(Call& call, const TabRow& tab) {
    int stars = 0;
    const auto& active = Records(call).reptActiveSuit;
    for (const int id : Ids(tab.sSuitID)) {
        const auto& suits = call.Tables().reptRelique_Suit;
        const auto suit = std::ranges::find(suits, id, &SuitRow::iSuitID);
        if (suit != suits.end() && std::ranges::find(active, id) != active.end())
            stars += SuitStars(call, *suit);
    }
    return stars;
}

/// Whether the chapter is open: it opens with no stars, or once the chapter that opens it is open
/// and has its stars. A loop among the rows opens none of them.
bool IsOpen(Call& call, int chapter) {
    const auto& tabs = call.Tables().reptRelique_Tab;
    for (size_t step = 0; step <= tabs.size(); ++step) {
        const TabRow* tab = FindRow(tabs, chapter);
        if (!tab) return false;
        if (tab->iOpenFlag == 0) return true;
        const TabRow* opener = FindRow(tabs, tab->iOpenFlag);
        if (!opener || ChapterStars(call, *opener) < tab->iOpenStar) return false;
        chapter = opener->iID;
    }
    return false;
}

struct Copy {
    bool wasAtTop = false;  // the relique had all its levels already
    int coins = 0;          // what the copy was turned into, then
};

/// One more copy: the first owns it, later ones count toward the next level; the change goes out
/// by push. A copy beyond the last level changes nothing but is worth relique coins, which the
/// caller pays.
Copy AddCopy(Call& call, int id) {
    const ReliqueRow& row = RequireRelique(call, id);
    TNatural& relique = Natural(call, id);
    if (relique.iLvl > 0 && relique.iLvl >= row.iLevelLimit)
        return {.wasAtTop = true, .coins = std::max(row.iBackCoinNum, 0)};
    if (relique.iLvl == 0) {
        relique.iLvl = 1;
    } else {
        const std::vector<int> steps = Ids(row.sLevelUp);
        ++relique.iProgress;
        if (static_cast<int>(steps.size()) >= relique.iLvl &&
            relique.iProgress >= steps[relique.iLvl - 1]) {
            ++relique.iLvl;
            relique.iProgress = 0;
        }
    }
    call.Notify(NotifyType_Natural,
                {.iItemID = id, .iItemCnt = relique.iLvl, .iProgress = relique.iProgress});
    return {};
}

struct PoolEntry {
    int relique = 0;
    int weight = 0;
};

/// The pool's "relique;weight" entries. One that names no relique of the pool's own chapter is
/// left out, and so is a weight below 0.
std::vector<PoolEntry> PoolEntries(Call& call, const DrawRow& row) {
    std::vector<PoolEntry> entries;
    for (const std::string& cell : text::Split(row.sPool, '|', text::Empties::Drop)) {
        const std::vector<std::string> parts = text::Split(cell, ';');
        if (parts.size() != 2) continue;
        const auto relique = parse::TryInt(text::Trim(parts[0]));
        const auto weight = parse::TryInt(text::Trim(parts[1]));
        if (!relique || !weight || *weight < 0 || *relique / 10000 != row.iID / 1000 ||
            !FindRow(call.Tables().reptRelique_Relique, *relique))
            continue;
        entries.push_back({*relique, *weight});
    }
    return entries;
}

/// What an entry weighs now: nothing once its relique has all its levels, so that draws go to the
/// reliques that can still grow.
int64_t WeightNow(Call& call, const PoolEntry& entry) {
    const ReliqueRow& row = RequireRelique(call, entry.relique);
    const int level = Level(call, entry.relique);
    return level > 0 && level >= row.iLevelLimit ? 0 : entry.weight;
}

/// One relique of the pool, by weight. A pool whose entries weigh nothing, all of them at their
/// top level or weighed 0, still gives one of its own, each as likely as the next.
int Pick(Call& call, const std::vector<PoolEntry>& entries) {
    std::vector<int64_t> weights;
    int64_t total = 0;
    for (const PoolEntry& entry : entries) total += weights.emplace_back(WeightNow(call, entry));
    if (total <= 0 || total > INT32_MAX)
        return entries[static_cast<size_t>(call.Random(0, static_cast<int>(entries.size())))]
            .relique;
    int64_t roll = call.Random(0, static_cast<int>(total));
    for (size_t i = 0; i < entries.size(); ++i) {
        if (roll < weights[i]) return entries[i].relique;
        roll -= weights[i];
    }
    return entries.back().relique;
}

TQueryAllNaturalRsp Query(Call& call, const TQueryAllNaturalReq&) {
    TQueryAllNaturalRsp reply{.reptSuitID = Records(call).reptActiveSuit,
                              .reptNatural = Records(call).reptNatural};
    for (const DrawRow& row : call.Tables().reptRelique_Draw)
        reply.reptPoolInfo.push_back(PoolInfo(call, row));
    return reply;
}

TDrawNaturalRsp Draw(Call& call, const TDrawNaturalReq& request) {
    const DrawRow& row = RequireRow(call.Tables().reptRelique_Draw, request.iDrawID);
    Require(request.iDrawID / 1000 == request.iTabID, E_SVR_RET_ERR_INVALIDPARAM);
    Require(call.State<TBasic>().nLevel >= row.iOpenLv, E_SVR_RET_LEVEL_NOT_ENOUGH);
    Require(IsOpen(call, request.iTabID), E_SVR_RET_TAB_STAR_ERR);
    const std::vector<PoolEntry> entries = PoolEntries(call, row);
    Require(!entries.empty(), E_SVR_RET_GET_CFG_FAIL);

    TDrawPoolRecord& pool = Pool(call, row);
    const std::vector<std::string> cost = text::Split(row.sCost, ';');
    Require(cost.size() == 3, E_SVR_RET_GET_CFG_FAIL);
    const int price = parse::TryInt(cost[2]).value_or(0);
    const Currency currency = parse::TryInt(cost[1]) == 2 ? Currency::Diamonds : Currency::Gold;

    TDrawNaturalRsp reply{.iTabID = request.iTabID, .iDrawID = request.iDrawID};
    const int draws = request.iType == 1 ? pool.iTimes : 1;
    Require(draws >= 1 && pool.iTimes >= draws, E_SVR_RET_NOT_ENOUGH_DRAW_TIMES);
    int64_t coins = 0;
    for (int i = 0; i < draws; ++i) {
        if (pool.iFreeTimes > 0) {
            --pool.iFreeTimes;
        } else {
            Pay(call, currency, price);
        }
        --pool.iTimes;
        const int id = Pick(call, entries);
        const Copy copy = AddCopy(call, id);
        reply.bIsMaxLv = copy.wasAtTop;
        reply.stNatural.push_back(Natural(call, id));
        coins += int64_t{row.iCoinNum} + copy.coins;
    }
    // The reply's coins are how the client learns of them, adding them to the count it shows: a
    // push of the new count as well would have them counted twice.
    TBasic& basic = call.State<TBasic>();
    const int64_t held = std::clamp<int64_t>(int64_t{basic.iReliqueCoin} + coins, 0, INT32_MAX);
    reply.iGetCoin = static_cast<int>(held - basic.iReliqueCoin);
    basic.iReliqueCoin = static_cast<int>(held);
    reply.iFreeTimes = pool.iFreeTimes;
    reply.iTimes = pool.iTimes;
    return reply;
}

TNaturalActivateRsp Activate(Call& call, const TNaturalActivateReq& request) {
    const auto& suits = call.Tables().reptRelique_Suit;
    const auto row = std::ranges::find(suits, request.iSuitID, &SuitRow::iSuitID);
    Require(row != suits.end(), E_SVR_RET_SUIT_CFG_NOT_FOUND);
    auto& active = Records(call).reptActiveSuit;
    Require(std::ranges::find(active, request.iSuitID) == active.end(),
            E_SVR_RET_ALREADY_ACTIVATE_SUIT);
    Require(IsOpen(call, request.iSuitID / 100), E_SVR_RET_TAB_STAR_ERR);
    for (const int relique : Ids(row->sSuitGroup))
        Require(Level(call, relique) >= 1, E_SVR_RET_FAILED);
    active.push_back(request.iSuitID);
    return {.iTabID = request.iTabID, .iSuitID = request.iSuitID};
}

/// One copy of an owned relique for relique coins.
TNaturalBuyRsp Buy(Call& call, const TNaturalBuyReq& request) {
    const ReliqueRow& row = RequireRelique(call, request.iID);
    Require(Level(call, request.iID) >= 1, E_SVR_RET_FAILED);
    Require(Level(call, request.iID) < row.iLevelLimit, E_SVR_RET_NATURAL_IS_MAX_LEVEL);
    Pay(call, Currency::ReliqueCoins, row.iBuyBase);
    AddCopy(call, request.iID);
    return {.stNatural = Natural(call, request.iID)};
}

/// As the day turns for a player who is on, the pools whose time has come are filled again, and
/// the client is told of every pool without asking.
void RenewPools(Call& call) {
    bool renewed = false;
    for (const DrawRow& row : call.Tables().reptRelique_Draw) {
        auto& pools = Records(call).reptPool;
        const auto found = std::ranges::find(pools, row.iID, &TDrawPoolRecord::iDrawID);
        renewed = (found != pools.end() && Renew(call, *found, row)) || renewed;
    }
    if (!renewed) return;
    TQueryAllNaturalRsp push{.bServerAutoSend = true};
    for (const DrawRow& row : call.Tables().reptRelique_Draw)
        push.reptPoolInfo.push_back(PoolInfo(call, row));
    call.Push(msg::E_SVR_MSG_ID_QUERY_ALL_NATURAL, push);
}

const bool registered[] = {
    OnNewDay(RenewPools),
    Serve(msg::E_SVR_MSG_ID_QUERY_ALL_NATURAL, Query),
    Serve(msg::E_SVR_MSG_ID_DRAW_NATURAL, Draw),
    Serve(msg::E_SVR_MSG_ID_ACTIVATE_NATURAL, Activate),
    Serve(msg::E_SVR_MSG_ID_BUY_NATURAL, Buy),
};

}  // namespace
}  // namespace server
