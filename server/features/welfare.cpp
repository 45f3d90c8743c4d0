// The sign-in, one reward a day in rounds as long as the sign-in table, and the advert wheel.

#include "server/features/welfare.h"

#include <algorithm>

#include "base/parse.h"
#include "base/text.h"
#include "config/schema/all_game_cfg.h"
#include "net/protocol/activity.h"
#include "net/protocol/advert.h"
#include "server/features/calendar.h"
#include "server/features/rewards.h"
#include "server/handlers.h"

namespace server {
namespace {

using namespace GameClient;
using namespace RouterClient;

constexpr int kSignInRow = 1;
constexpr int kDrawsPerDayRow = 97;

/// Each row of the sign-in table is a day of the round, and its first reward that day's.
std::vector<TItemInfo> DayRewards(Call& call) {
    std::vector<TItemInfo> rewards;
    for (const auto& row : call.Tables().reptSignAct) {
        const std::vector<TItemInfo> items = ParseRewards(row.sAward);
        if (!items.empty()) rewards.push_back(items.front());
    }
    return rewards;
}

/// A finished round starts over on the day after its last claim.
TSignInRecords& SignIn(Call& call) {
    TSignInRecords& records = call.State<TSignInRecords>();
    const int days = static_cast<int>(DayRewards(call).size());
    if (records.iSignDay >= days && records.lLastSignDay != Today(call)) {
        records.iSignDay = 0;
        records.lRoundStart = Today(call) * kDaySeconds;
    }
    return records;
}

TSignActPanelRsp SignInPanel(Call& call, const TSignActPanelReq&) {
    const std::vector<TItemInfo> rewards = DayRewards(call);
    Require(!rewards.empty(), E_SVR_RET_ACTIVITY_CFG_NOT_FOUND);
    const TSignInRecords& records = SignIn(call);
    return {.iSignDay = records.iSignDay,
            .astAwardList = rewards,
            .iPeriod = static_cast<int>(rewards.size()),
            .lStartTime = records.lRoundStart,
            .bTodayGet = records.lLastSignDay == Today(call),
            .iCfgID = kSignInRow};
}

TSignActGetRsp SignInClaim(Call& call, const TSignActGetReq& request) {
    const std::vector<TItemInfo> rewards = DayRewards(call);
    TSignInRecords& records = SignIn(call);
    Require(records.lLastSignDay != Today(call), E_SVR_RET_ACTIVITY_AWARD_IS_GET);
    Require(records.iSignDay < static_cast<int>(rewards.size()), E_SVR_RET_ACTIVITY_CFG_NOT_FOUND);
    TItemInfo reward = rewards[static_cast<size_t>(records.iSignDay)];
    if (request.bDouble) reward.iItemCount *= 2;
    Give(call, {reward});
    ++records.iSignDay;
    records.lLastSignDay = Today(call);
    return {.iSignDay = records.iSignDay, .bTodayGet = true};
}

int DrawsPerDay(Call& call) {
    const auto& rows = call.Tables().reptGlobal;
    const auto row = std::ranges::find(rows, kDrawsPerDayRow, &QELGameDataConfig::TGlobal::iID);
    return row == rows.end() ? 0 : parse::TryInt(row->sParam1).value_or(0);
}

TWheelRecords& Wheel(Call& call) {
    TWheelRecords& records = call.State<TWheelRecords>();
    if (records.lDay != Today(call)) records = {.iDrawCount = 0, .lDay = Today(call)};
    return records;
}

/// The wheel shows the first pool of the table.
int PoolOf(Call& call) {
    const auto& rows = call.Tables().reptAdvertising_table;
    Require(!rows.empty(), E_SVR_RET_GET_CFG_FAIL);
    return rows.front().iPoolID;
}

TGGZPPanelRsp WheelPanel(Call& call, const TGGZPPanelReq&) {
    return {.iCurPoolID = PoolOf(call),
            .iDrawCount = Wheel(call).iDrawCount,
            .lNextCrossDayTime = NextDayStart(call)};
}

TGGZPRsp WheelDraw(Call& call, const TGGZPReq&) {
    TWheelRecords& records = Wheel(call);
    Require(records.iDrawCount < DrawsPerDay(call), E_SVR_RET_ACTIVITY_CD_IS_NOT_ARRIVE);
    const int pool = PoolOf(call);
    std::vector<const QELGameDataConfig::TAdvertising_table*> prizes;
    int weights = 0;
    for (const auto& row : call.Tables().reptAdvertising_table) {
        if (row.iPoolID != pool || row.iCalcRate <= 0) continue;
        prizes.push_back(&row);
        weights += row.iCalcRate;
    }
    Require(!prizes.empty(), E_SVR_RET_GET_CFG_FAIL);
    int roll = call.Random(0, weights);
    const auto* won = prizes.back();
    for (const auto* prize : prizes) {
        if (roll < prize->iCalcRate) {
            won = prize;
            break;
        }
        roll -= prize->iCalcRate;
    }
    const std::vector<std::string> parts = text::Split(won->sItem, '|');
    Require(parts.size() == 3, E_SVR_RET_GET_CFG_FAIL);
    const std::vector<TItemInfo> items = {{.iItemId = parse::TryInt(parts[1]).value_or(0),
                                           .iItemCount = parse::TryInt(parts[2]).value_or(0),
                                           .iItemType = parse::TryInt(parts[0]).value_or(0)}};
    Give(call, items);
    ++records.iDrawCount;
    return {.iCurPoolID = pool,
            .iNextPoolID = pool,
            .iDrawCount = records.iDrawCount,
            .iAwardID = won->iID,
            .reptItemInfo = items};
}

const bool registered[] = {
    Serve(msg::E_SVR_MSG_ID_SIGN_ACT_PANEL, SignInPanel),
    Serve(msg::E_SVR_MSG_ID_SIGN_ACT_GET, SignInClaim),
    Serve(msg::E_SVR_MSG_ID_GGZP_PANEL, WheelPanel),
    Serve(msg::E_SVR_MSG_ID_GGZP, WheelDraw),
};

}  // namespace
}  // namespace server
