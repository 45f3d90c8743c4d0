// Entering and leaving the game, and the heartbeat. Features add their state to the enter-game
// reply with `Extend`.

#include "net/protocol/session.h"

#include "net/protocol/advert.h"
#include "server/features/calendar.h"
#include "server/features/chapters.h"
#include "server/features/vitality.h"
#include "server/features/zone.h"
#include "server/handlers.h"
#include "server/store/accounts.h"

namespace server {
namespace {

using namespace GameClient;
using namespace RouterClient;

constexpr int kChapterIds = 100;  // chapter n is 100 + n

/// A player's heartbeat also hands out the vitality that time has given back since the last
/// request, so that the lobby's bar fills while the client stays on, and tells of the day's turn.
THelloRsp Hello(Call& call, const THelloReq& request) {
    if (call.Uin() != 0) {
        RefillVitality(call);
        TellNewDay(call);
    }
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
        .iStageChapter = kChapterIds + std::max(call.State<TChapterRecord>().iSelected, 1),
        .lLastLoginTM = account->lastEntered.value_or(0),
        .lNextCrossDayTime = NextDayStart(call),
        .bNewUser = isNew,
        .lCreateAccountTime = account->created,
    };
}

/// No feature is switched off here, so the list stays empty.
TGetFlagConfRsp GetFlags(Call&, const TGetFlagConfReq&) {
    return {};
}

/// No channel runs adverts through this server: an empty list, so that the client asks no further.
TChannelADRsp GetChannelAdverts(Call&, const TChannelADReq&) {
    return {};
}

TLogoutGameRsp LogOut(Call& call, const TLogoutGameReq&) {
    call.Leave();
    return {};
}

TQueryUserBaseInfoRsp GetProfile(Call& call, const TQueryUserBaseInfoReq&) {
    return {.stBasicInfo = call.State<TBasic>()};
}

const bool registered[] = {
    Serve(msg::E_SVR_MSG_ID_HELLO, Hello, Access::Anyone),
    Serve(msg::E_SVR_MSG_ENTER_GAME, EnterGame, Access::Anyone),
    Serve(msg::E_SVR_MSG_ID_LOGOUT, LogOut),
    Serve(msg::E_SVR_MSG_ID_FLAG_CONF, GetFlags),
    Serve(msg::E_SVR_MSG_ID_QUERY_USER_BASE_INFO, GetProfile),
    Serve(msg::E_SVR_MSG_ID_GET_CHANNEL_AD, GetChannelAdverts),
};

}  // namespace
}  // namespace server
