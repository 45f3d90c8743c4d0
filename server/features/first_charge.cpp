// The first charge and the run of daily rewards after it. Nothing here takes real money, so the
// offer stands open and collecting its rewards is refused.

#include "net/protocol/activity.h"
#include "server/handlers.h"

namespace server {
namespace {

using namespace GameClient;
using namespace RouterClient;

TSCInfoRsp Info(Call&, const TSCInfoReq&) {
    return {.iSCFlag = E_SC_ACT_FLAG_NORMAL};
}

TSCGetRsp Collect(Call&, const TSCGetReq&) {
    Require(false, E_SVR_RET_ACTIVITY_SC_NOT_REACH);
    return {};
}

TSCSRJLInfoRsp DailyInfo(Call&, const TSCSRJLInfoReq&) {
    return {.iDay = 0, .bShowPanel = true};
}

TSCSRJLGetRsp DailyCollect(Call&, const TSCSRJLGetReq&) {
    Require(false, E_SVR_RET_ACTIVITY_SC_NOT_REACH);
    return {};
}

const bool registered[] = {
    Serve(msg::E_SVR_MSG_ID_SC_ACT_INFO, Info),
    Serve(msg::E_SVR_MSG_ID_SC_ACT_GET, Collect),
    Serve(msg::E_SVR_MSG_ID_SCSR_ACT_INFO, DailyInfo),
    Serve(msg::E_SVR_MSG_ID_SCSR_ACT_GET, DailyCollect),
};

}  // namespace
}  // namespace server
