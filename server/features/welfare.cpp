// The sign-in, one reward a day through periods of the sign-in table, and the advert wheel.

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

constexpr int kDrawsPerDayRow = 97;
constexpr int kCoolingSecondsRow = 314;
/// A doubled claim comes back on the second day after the last one.
constexpr int kDaysBetweenDoubles = 2;
/// The client counts its cooldown in whole seconds of its own clock, which may run up to a
/// second behind the server's.
constexpr int kCoolingSlack = 1;

int GlobalNumber(Call& call, int id) {
    const auto& rows = call.Tables().reptGlobal;
    const auto row = std::ranges::find(rows, id, &QELGameDataConfig::TGlobal::iID);
    return row == rows.end() ? 0 : parse::TryInt(row->sParam1).value_or(0);
}

/// The period that the sign-in runs now; none when the table has none.
const QELGameDataConfig::TSignAct* Period(Call& call, const TSignInRecords& records) {
    const auto& rows = call.Tables().reptSignAct;
    if (rows.empty()) return nullptr;
    return &rows[static_cast<size_t>(records.iPeriodsDone) % rows.size()];
}

std::vector<TItemInfo> DayRewards(const QELGameDataConfig::TSignAct* period) {
    return period ? ParseRewards(period->sAward) : std::vector<TItemInfo>();
}

/// A finished period gives way to the next on the day after its last claim.
TSignInRecords& SignIn(Call& call) {
    TSignInRecords& records = call.State<TSignInRecords>();
    const int days = static_cast<int>(DayRewards(Period(call, records)).size());
    if (days > 0 && records.iSignDay >= days && records.lLastSignDay != Today(call)) {
        records.iSignDay = 0;
        ++records.iPeriodsDone;
        records.lRoundStart = Today(call) * kDaySeconds;
    }
    return records;
}

TSignActPanelRsp SignInPanel(Call& call, const TSignActPanelReq&) {
    const TSignInRecords& records = SignIn(call);
    const QELGameDataConfig::TSignAct* period = Period(call, records);
    const std::vector<TItemInfo> rewards = DayRewards(period);
    Require(!rewards.empty(), E_SVR_RET_ACTIVITY_CFG_NOT_FOUND);
    return {.iSignDay = records.iSignDay,
            .iNextDoubleTime = static_cast<int>(records.lNextDouble),
            .astAwardList = rewards,
            .iPeriod = static_cast<int>(rewards.size()),
            .lStartTime = records.lRoundStart,
            .bTodayGet = records.lLastSignDay == Today(call),
            .iCfgID = period->iID};
}

/// Today's reward, doubled only once its time has come and never for a hero.
TSignActGetRsp SignInClaim(Call& call, const TSignActGetReq& request) {
    TSignInRecords& records = SignIn(call);
    const std::vector<TItemInfo> rewards = DayRewards(Period(call, records));
    Require(records.lLastSignDay != Today(call), E_SVR_RET_ACTIVITY_AWARD_IS_GET);
    Require(records.iSignDay < static_cast<int>(rewards.size()), E_SVR_RET_ACTIVITY_CFG_NOT_FOUND);
    TItemInfo reward = rewards[static_cast<size_t>(records.iSignDay)];
    if (request.bDouble) {
        Require(reward.iItemType != E_SERVER_ITEM_TYPE_HERO && call.Now() >= records.lNextDouble,
                E_SVR_RET_ACTIVITY_CD_IS_NOT_ARRIVE);
        reward.iItemCount *= 2;
        records.lNextDouble = (Today(call) + kDaysBetweenDoubles) * kDaySeconds;
    }
    Give(call, {reward});
    ++records.iSignDay;
    records.lLastSignDay = Today(call);
    return {.iSignDay = records.iSignDay,
            .iNextDoubleTime = static_cast<int>(records.lNextDouble),
            .bTodayGet = true};
}

/// The pools of the wheel, in the order in which the table first names them.
std::vector<int> Pools(Call& call) {
    std::vector<int> pools;
    for (const auto& row : call.Tables().reptAdvertising_table) {
        if (std::ranges::find(pools, row.iPoolID) == pools.end()) pools.push_back(row.iPoolID);
    }
    Require(!pools.empty(), E_SVR_RET_GET_CFG_FAIL);
    return pools;
}

/// The day's count starts again at each day change; the pool shown stays.
TWheelRecords& Wheel(Call& call) {
    TWheelRecords& records = call.State<TWheelRecords>();
    if (records.lDay != Today(call)) {
        records.iDrawCount = 0;
        records.lDay = Today(call);
    }
    return records;
}

int PoolAt(Call& call, int index) {
    const std::vector<int> pools = Pools(call);
    return pools[static_cast<size_t>(std::max(index, 0)) % pools.size()];
}

TGGZPPanelRsp WheelPanel(Call& call, const TGGZPPanelReq&) {
    TWheelRecords& records = Wheel(call);
    return {.iCurPoolID = PoolAt(call, records.iPoolIndex),
            .iDrawCount = records.iDrawCount,
            .lNextCrossDayTime = NextDayStart(call)};
}

/// A prize of the pool shown, by the weights of its rows; the wheel then moves on to the next
/// pool.
TGGZPRsp WheelDraw(Call& call, const TGGZPReq&) {
    TWheelRecords& records = Wheel(call);
    Require(records.iDrawCount < GlobalNumber(call, kDrawsPerDayRow),
            E_SVR_RET_ACTIVITY_CD_IS_NOT_ARRIVE);
    const int cooling = GlobalNumber(call, kCoolingSecondsRow);
    Require(records.lLastDraw == 0 || call.Now() - records.lLastDraw >= cooling - kCoolingSlack,
            E_SVR_RET_ACTIVITY_CD_IS_NOT_ARRIVE);
    const int pool = PoolAt(call, records.iPoolIndex);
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
    records.lLastDraw = call.Now();
    records.iPoolIndex = (records.iPoolIndex + 1) % static_cast<int>(Pools(call).size());
    return {.iCurPoolID = pool,
            .iNextPoolID = PoolAt(call, records.iPoolIndex),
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
