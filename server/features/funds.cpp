// The growth fund, paid by player level per tab, and the daily fund, paid per day of its round.

#include "server/features/funds.h"

#include <algorithm>

#include "config/schema/all_game_cfg.h"
#include "net/protocol/activity.h"
#include "net/protocol/player.h"
#include "server/features/calendar.h"
#include "server/handlers.h"

namespace server {
namespace {

using namespace GameClient;
using namespace RouterClient;

bool OwnsGrowCard(const TFundRecords& records, int tab) {
    return std::ranges::find(records.reptGrowCardTab, tab) != records.reptGrowCardTab.end();
}

bool IsClaimed(const TFundRecords& records, int tab, int level) {
    return std::ranges::any_of(records.reptGrowClaim, [&](const TGrowFundClaim& claim) {
        return claim.iTabID == tab && claim.iLevel == level;
    });
}

std::vector<int> ClaimedLevels(const TFundRecords& records, int tab) {
    std::vector<int> levels;
    for (const TGrowFundClaim& claim : records.reptGrowClaim) {
        if (claim.iTabID == tab) levels.push_back(claim.iLevel);
    }
    return levels;
}

/// The day of the daily fund's round, from 1.
int CurrentDay(Call& call) {
    const TFundRecords& records = call.State<TFundRecords>();
    if (!records.bDailyCard) return 0;
    return static_cast<int>((call.Now() - records.lDailyStart) / kDaySeconds) + 1;
}

TGrowFundPanelRsp GrowFundPanel(Call& call, const TGrowFundPanelReq& request) {
    const TFundRecords& records = call.State<TFundRecords>();
    return {.reptGetList = ClaimedLevels(records, request.iTabID),
            .bPrivilege = OwnsGrowCard(records, request.iTabID),
            .iTabID = request.iTabID};
}

TGrowFundGetRsp GrowFundGet(Call& call, const TGrowFundGetReq& request) {
    TFundRecords& records = call.State<TFundRecords>();
    Require(OwnsGrowCard(records, request.iTabID), E_SVR_RET_FAILED);
    const int level = call.State<TBasic>().nLevel;
    for (const int asked : request.reptLevel) {
        const auto& rows = call.Tables().reptActivity_GrowFund;
        Require(std::ranges::any_of(rows,
                                    [&](const auto& row) {
                                        return row.iTab == request.iTabID && row.iLevel == asked;
                                    }),
                E_SVR_RET_GET_CFG_FAIL);
        Require(asked <= level, E_SVR_RET_LEVEL_NOT_ENOUGH);
        Require(!IsClaimed(records, request.iTabID, asked), E_SVR_RET_FAILED);
        records.reptGrowClaim.push_back({.iTabID = request.iTabID, .iLevel = asked});
    }
    return {.iTabID = request.iTabID, .reptLevel = request.reptLevel};
}

TDailyFundPanelRsp DailyFundPanel(Call& call, const TDailyFundPanelReq&) {
    const TFundRecords& records = call.State<TFundRecords>();
    return {.reptGetList = records.reptDailyGot,
            .iCurrDay = CurrentDay(call),
            .bPrivilege = records.bDailyCard};
}

TDailyFundGetRsp DailyFundGet(Call& call, const TDailyFundGetReq& request) {
    const int today = CurrentDay(call);
    TFundRecords& records = call.State<TFundRecords>();
    Require(records.bDailyCard, E_SVR_RET_FAILED);
    for (const int day : request.reptDay) {
        Require(std::ranges::any_of(call.Tables().reptActivity_DailyFund,
                                    [&](const auto& row) { return row.iDay == day; }),
                E_SVR_RET_GET_CFG_FAIL);
        Require(day <= today, E_SVR_RET_FAILED);
        Require(std::ranges::find(records.reptDailyGot, day) == records.reptDailyGot.end(),
                E_SVR_RET_FAILED);
        records.reptDailyGot.push_back(day);
    }
    return {.reptDay = request.reptDay};
}

const bool registered[] = {
    Serve(msg::E_SVR_MSG_ID_GROW_FUND_PANEL, GrowFundPanel),
    Serve(msg::E_SVR_MSG_ID_GROW_FUND_GET, GrowFundGet),
    Serve(msg::E_SVR_MSG_ID_DAILY_FUND_PANEL, DailyFundPanel),
    Serve(msg::E_SVR_MSG_ID_DAILY_FUND_GET, DailyFundGet),
};

}  // namespace
}  // namespace server
