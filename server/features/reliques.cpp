// The reliques: the draw pools of each chapter, and activating a suit once all of it is owned.

#include "server/features/reliques.h"

#include <algorithm>

#include "base/parse.h"
#include "base/text.h"
#include "config/schema/all_game_cfg.h"
#include "net/protocol/player.h"
#include "server/features/rewards.h"
#include "server/handlers.h"

namespace server {
namespace {

using namespace GameClient;
using namespace RouterClient;
using DrawRow = QELGameDataConfig::TRelique_Draw;
using ReliqueRow = QELGameDataConfig::TRelique_Relique;

constexpr int kReliqueCoins = 4;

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

/// The pool, filled again once its free-draw period has passed since it was last filled.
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
    if (row.iFreeTime > 0 && call.Now() - found->lRenewed >= row.iFreeTime) {
        found->iFreeTimes = row.iFreeCount;
        found->iTimes = row.iLimitCount;
        found->lRenewed = call.Now();
    }
    return *found;
}

TNatDrawPoolInfo PoolInfo(Call& call, const DrawRow& row) {
    const TDrawPoolRecord& pool = Pool(call, row);
    return {.iDrawID = row.iID,
            .iFreeTimes = pool.iFreeTimes,
            .iTimes = pool.iTimes,
            .iNextFreeTime = pool.lRenewed + row.iFreeTime};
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

/// One more copy: the first owns it, later ones count toward the next level. A copy beyond the
/// last level is paid back in relique coins. Reports the change by push.
bool AddCopy(Call& call, int id) {
    const ReliqueRow& row = RequireRelique(call, id);
    TNatural& relique = Natural(call, id);
    bool wasMax = false;
    if (relique.iLvl == 0) {
        relique.iLvl = 1;
    } else if (relique.iLvl >= row.iLevelLimit) {
        wasMax = true;
        Give(call, {{.iItemId = kReliqueCoins,
                     .iItemCount = row.iBackCoinNum,
                     .iItemType = E_SERVER_ITEM_TYPE_BASE_INFO}});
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
                {.iItemID = id, .iItemCnt = relique.iLvl, .iTotalCnt = relique.iProgress});
    return wasMax;
}

std::vector<int> ChapterReliques(Call& call, int chapter) {
    std::vector<int> reliques;
    const auto& tabs = call.Tables().reptRelique_Tab;
    const auto tab = std::ranges::find(tabs, chapter, &QELGameDataConfig::TRelique_Tab::iID);
    if (tab == tabs.end()) return reliques;
    for (const int suit : Ids(tab->sSuitID)) {
        const auto& suits = call.Tables().reptRelique_Suit;
        const auto row = std::ranges::find(suits, suit, &QELGameDataConfig::TRelique_Suit::iSuitID);
        if (row == suits.end()) continue;
        for (const int relique : Ids(row->sSuitGroup)) reliques.push_back(relique);
    }
    return reliques;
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
    const std::vector<int> reliques = ChapterReliques(call, request.iTabID);
    Require(!reliques.empty(), E_SVR_RET_GET_CFG_FAIL);

    TDrawPoolRecord& pool = Pool(call, row);
    const std::vector<std::string> cost = text::Split(row.sCost, ';');
    Require(cost.size() == 3, E_SVR_RET_GET_CFG_FAIL);
    const int price = parse::TryInt(cost[2]).value_or(0);
    const Currency currency = parse::TryInt(cost[1]) == 2 ? Currency::Diamonds : Currency::Gold;

    TDrawNaturalRsp reply{.iTabID = request.iTabID, .iDrawID = request.iDrawID};
    const int draws = request.iType == 1 ? pool.iTimes : 1;
    Require(draws >= 1 && pool.iTimes >= draws, E_SVR_RET_FAILED);
    for (int i = 0; i < draws; ++i) {
        if (pool.iFreeTimes > 0) {
            --pool.iFreeTimes;
        } else {
            Pay(call, currency, price);
        }
        --pool.iTimes;
        const int id =
            reliques[static_cast<size_t>(call.Random(0, static_cast<int>(reliques.size())))];
        reply.bIsMaxLv = AddCopy(call, id);
        reply.stNatural.push_back(Natural(call, id));
        reply.iGetCoin += row.iCoinNum;
    }
    Give(call, {{.iItemId = kReliqueCoins,
                 .iItemCount = reply.iGetCoin,
                 .iItemType = E_SERVER_ITEM_TYPE_BASE_INFO}});
    reply.iFreeTimes = pool.iFreeTimes;
    reply.iTimes = pool.iTimes;
    return reply;
}

TNaturalActivateRsp Activate(Call& call, const TNaturalActivateReq& request) {
    const auto& suits = call.Tables().reptRelique_Suit;
    const auto row =
        std::ranges::find(suits, request.iSuitID, &QELGameDataConfig::TRelique_Suit::iSuitID);
    Require(row != suits.end(), E_SVR_RET_GET_CFG_FAIL);
    auto& active = Records(call).reptActiveSuit;
    Require(std::ranges::find(active, request.iSuitID) == active.end(), E_SVR_RET_FAILED);
    for (const int relique : Ids(row->sSuitGroup))
        Require(Natural(call, relique).iLvl >= 1, E_SVR_RET_FAILED);
    active.push_back(request.iSuitID);
    return {.iTabID = request.iTabID, .iSuitID = request.iSuitID};
}

/// One copy of an owned relique for relique coins.
TNaturalBuyRsp Buy(Call& call, const TNaturalBuyReq& request) {
    const ReliqueRow& row = RequireRelique(call, request.iID);
    Require(Natural(call, request.iID).iLvl >= 1, E_SVR_RET_FAILED);
    Pay(call, Currency::ReliqueCoins, row.iBuyBase);
    AddCopy(call, request.iID);
    return {.stNatural = Natural(call, request.iID)};
}

const bool registered[] = {
    Serve(msg::E_SVR_MSG_ID_QUERY_ALL_NATURAL, Query),
    Serve(msg::E_SVR_MSG_ID_DRAW_NATURAL, Draw),
    Serve(msg::E_SVR_MSG_ID_ACTIVATE_NATURAL, Activate),
    Serve(msg::E_SVR_MSG_ID_BUY_NATURAL, Buy),
};

}  // namespace
}  // namespace server
