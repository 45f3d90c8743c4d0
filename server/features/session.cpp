// Entering and leaving the game, and the heartbeat. Features add their state to the enter-game
// reply with `Extend`.

#include "net/protocol/session.h"

#include "net/protocol/player.h"
#include "server/features/calendar.h"
#include "server/features/session.h"
#include "server/features/zone.h"
#include "server/handlers.h"
#include "server/store/accounts.h"

namespace server {
namespace {

using namespace GameClient;
using namespace RouterClient;

constexpr int kFirstChapter = 101;
// Every guide has its place in the list, so the client can read any of them by its type.
constexpr size_t kGuideCount = E_NEWBIE_TYPE_MAXT - 1;

std::vector<int32_t>& GuideSteps(Call& call) {
    std::vector<int32_t>& steps = call.State<TGuideRecord>().reptNewbieFinishedStep;
    if (steps.size() < kGuideCount) steps.resize(kGuideCount, 0);
    return steps;
}

void StartProfile(Call& call) {
    TBasic& basic = call.State<TBasic>();
    basic.nLevel = std::max(basic.nLevel, 1);
    basic.nMaxChapter = std::max(basic.nMaxChapter, kFirstChapter);
    GuideSteps(call);
}

THelloRsp Hello(Call& call, const THelloReq& request) {
    return {.iSeq = request.iSeq, .lSvrTime = call.Now(), .lEchoMS = request.lEchoMS};
}

/// The token alone says who enters; the account number in the envelope is only a claim.
TEnterGameRsp EnterGame(Call& call, const TEnterGameReq& request) {
    Require(request.stTokenInfo.has_value(), E_SVR_RET_TOKEN_EXPIRE);
    const std::optional<Account> account =
        call.GetAccounts().FindByToken(request.stTokenInfo->strAccessToken);
    Require(account.has_value(), E_SVR_RET_TOKEN_EXPIRE);

    call.Enter(account->uin);
    call.GetAccounts().MarkEntered(*account, call.Now());
    const bool isNew = !account->lastEntered;
    if (isNew) SetUpNewPlayer(call);

    return {
        .lTimestamp = call.Now(),
        .bFirstLogin = isNew,
        .stAccountInfo = TAccountInfo{.uUin = account->uin,
                                      .sOpenID = account->OpenId(),
                                      .iZoneID = kZoneId,
                                      .stBasic = call.State<TBasic>()},
        .iStageChapter = kFirstChapter,
        .lLastLoginTM = account->lastEntered.value_or(0),
        .reptNewbieFinishedStep = GuideSteps(call),
        .lNextCrossDayTime = NextDayStart(call),
        .bNewUser = isNew,
        .lCreateAccountTime = account->created,
    };
}

/// Steps only move forward, so a step that is sent twice or late changes nothing.
TSetNewbieStepRsp SetGuideStep(Call& call, const TSetNewbieStepReq& request) {
    std::vector<int32_t>& steps = GuideSteps(call);
    Require(request.iNewBieType >= 0 && static_cast<size_t>(request.iNewBieType) < steps.size(),
            E_SVR_RET_ERR_INVALIDPARAM);
    int32_t& step = steps[request.iNewBieType];
    step = std::max(step, request.iStep);
    return {.reptCurrFinishedStep = steps};
}

TLogoutGameRsp LogOut(Call& call, const TLogoutGameReq&) {
    call.Leave();
    return {};
}

TQueryUserBaseInfoRsp GetProfile(Call& call, const TQueryUserBaseInfoReq&) {
    return {.stBasicInfo = call.State<TBasic>()};
}

const bool registered[] = {
    OnNewPlayer(StartProfile),
    Serve(msg::E_SVR_MSG_ID_SET_NEWBIE_STEP, SetGuideStep),
    Serve(msg::E_SVR_MSG_ID_HELLO, Hello, Access::Anyone),
    Serve(msg::E_SVR_MSG_ENTER_GAME, EnterGame, Access::Anyone),
    Serve(msg::E_SVR_MSG_ID_LOGOUT, LogOut),
    Serve(msg::E_SVR_MSG_ID_QUERY_USER_BASE_INFO, GetProfile),
};

}  // namespace
}  // namespace server
