// The first charge and the run of daily gifts after it: the day of the first real-money purchase
// is day 1, each later day opens the next gift, and each gift is collected once. The entry shows
// until every gift is collected.

#include <algorithm>

#include "config/schema/all_game_cfg.h"
#include "net/protocol/activity.h"
#include "server/features/calendar.h"
#include "server/features/charges.h"
#include "server/features/first_charge.h"
#include "server/features/rewards.h"
#include "server/handlers.h"

namespace server {
namespace {

using namespace GameClient;
using namespace RouterClient;

int LastDay(Call& call) {
    int last = 0;
    for (const auto& row : call.Tables().reptActivity_SCJL) last = std::max(last, row.iDay);
    return last;
}

/// The day of gifts reached, from 1; 0 before the first charge.
int DayReached(Call& call) {
    const TFirstChargeRecord& record = call.State<TFirstChargeRecord>();
    if (record.lChargeDay == 0) return 0;
    return static_cast<int>(std::min<int64_t>(Today(call) - record.lChargeDay + 1, LastDay(call)));
}

bool AllCollected(Call& call) {
    const TFirstChargeRecord& record = call.State<TFirstChargeRecord>();
    const int last = LastDay(call);
    for (int day = 1; day <= last; ++day)
        if (std::ranges::find(record.reptGotDay, day) == record.reptGotDay.end()) return false;
    return true;
}

int Flag(Call& call) {
    if (call.State<TFirstChargeRecord>().lChargeDay == 0) return E_SC_ACT_FLAG_NORMAL;
    return AllCollected(call) ? E_SC_ACT_FLAG_FINISH : E_SC_ACT_FLAG_CAN_GET;
}

TSCInfoRsp Info(Call& call, const TSCInfoReq&) {
    return {.iSCFlag = Flag(call)};
}

/// The first charge gives nothing of its own beyond its days; this only tells its state.
TSCGetRsp Collect(Call& call, const TSCGetReq&) {
    Require(call.State<TFirstChargeRecord>().lChargeDay != 0, E_SVR_RET_ACTIVITY_SC_NOT_REACH);
    return {.iSCFlag = Flag(call)};
}

TSCSRJLInfoRsp DailyInfo(Call& call, const TSCSRJLInfoReq&) {
    const TFirstChargeRecord& record = call.State<TFirstChargeRecord>();
    return {.iDay = DayReached(call),
            .reptGetList = record.reptGotDay,
            .bShowPanel = !AllCollected(call)};
}

TSCSRJLGetRsp DailyCollect(Call& call, const TSCSRJLGetReq& request) {
    Require(request.iDay >= 1 && request.iDay <= DayReached(call), E_SVR_RET_ACTIVITY_SC_NOT_REACH);
    TFirstChargeRecord& record = call.State<TFirstChargeRecord>();
    Require(std::ranges::find(record.reptGotDay, request.iDay) == record.reptGotDay.end(),
            E_SVR_RET_ACTIVITY_AWARD_IS_GET);
    const auto& days = call.Tables().reptActivity_SCJL;
    const auto row =
        std::ranges::find(days, request.iDay, &QELGameDataConfig::TActivity_SCJL::iDay);
    Require(row != days.end(), E_SVR_RET_GET_CFG_FAIL);
    record.reptGotDay.push_back(request.iDay);
    Give(call, ParseRewards(row->sAward));
    return {.iDay = request.iDay};
}

const bool registered[] = {
    Serve(msg::E_SVR_MSG_ID_SC_ACT_INFO, Info),
    Serve(msg::E_SVR_MSG_ID_SC_ACT_GET, Collect),
    Serve(msg::E_SVR_MSG_ID_SCSR_ACT_INFO, DailyInfo),
    Serve(msg::E_SVR_MSG_ID_SCSR_ACT_GET, DailyCollect),
};

}  // namespace

void CountCharge(Call& call) {
    TFirstChargeRecord& record = call.State<TFirstChargeRecord>();
    if (record.lChargeDay == 0) record.lChargeDay = Today(call);
}

}  // namespace server
