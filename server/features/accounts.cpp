// The login role: registration, login and the zone list.

#include "server/store/accounts.h"

#include "net/protocol/account.h"
#include "net/protocol/update.h"
#include "net/protocol/zone.h"
#include "server/features/zone.h"
#include "server/handlers.h"

namespace server {
namespace {

using namespace GameClient;
using namespace RouterClient;

// Counted in bytes, not characters, so a name in multi-byte text reaches the limit sooner.
constexpr size_t kMaxCredentialBytes = 128;
constexpr size_t kMadeUpNameBytes = 6;
constexpr size_t kMadeUpPasswordBytes = 12;

bool HasAllowedLength(const std::string& credential) {
    return !credential.empty() && credential.size() <= kMaxCredentialBytes;
}

// The checks run in this order, so the first that fails picks the code: a name that is too long is
// refused as such before the password is looked at.
Account CreateAccount(Call& call, const std::string& name, const std::string& password) {
    Require(HasAllowedLength(name), E_SVR_RET_NAME_WRONG_LEN);
    Require(HasAllowedLength(password), E_SVR_RET_PASWD_WRONG_LEN);
    Require(!call.GetAccounts().FindByName(name), E_SVR_RET_REGISTRY_DUPLICATE);
    return call.GetAccounts().Create(name, password, call.Now());
}

// A username registration keeps the name and password that the client sent, and the reply leaves
// both unset. The quick and device types get made-up ones, which the reply must carry because the
// client has no other way to learn them.
TPlatRegistryRsp Register(Call& call, const TPlatRegistryReq& request) {
    TPlatRegistryRsp reply{.iLoginType = request.iLoginType};
    Account account;
    if (request.iLoginType == E_LOGIN_TYPE_USERNAME) {
        account = CreateAccount(call, request.sUserID, request.sPasswd);
    } else {
        Require(
            request.iLoginType == E_LOGIN_TYPE_QUICK || request.iLoginType == E_LOGIN_TYPE_DEVICE,
            E_SVR_RET_NOT_SUPPORT_REGIST_TYPE);
        reply.sUserID = "guest" + call.GetAccounts().DrawSecret(kMadeUpNameBytes);
        reply.sPasswd = call.GetAccounts().DrawSecret(kMadeUpPasswordBytes);
        account = CreateAccount(call, reply.sUserID, reply.sPasswd);
    }
    reply.uUin = account.uin;
    reply.sOpenID = account.OpenId();
    return reply;
}

Account Authenticate(Call& call, const TPlatLoginReq& request) {
    const int type = request.iLoginType;
    // There is no platform here that could vouch for an SDK's token.
    Require(type != E_LOGIN_TYPE_VERIFY_PLAT, E_SVR_RET_VERIFY_FAILED);
    // Checked before the lookup, so an unknown type is refused even when the name and password are
    // right.
    Require(
        type == E_LOGIN_TYPE_USERNAME || type == E_LOGIN_TYPE_QUICK || type == E_LOGIN_TYPE_DEVICE,
        E_SVR_RET_ERR_LOGIN_TYPE);

    // A name that exists needs its password whatever the login type. A device's first login under
    // a new name therefore creates the account below, and its second is checked against the
    // password given then.
    if (const std::optional<Account> account = call.GetAccounts().FindByName(request.sUserID)) {
        Require(call.GetAccounts().PasswordMatches(*account, request.sPasswd),
                E_SVR_RET_PASSWD_ERROR);
        return *account;
    }
    Require(type == E_LOGIN_TYPE_DEVICE, E_SVR_RET_NOT_REGISTER);
    return CreateAccount(call, request.sUserID, request.sPasswd);
}

TPlatLoginRsp LogIn(Call& call, const TPlatLoginReq& request) {
    const Account account = Authenticate(call, request);
    // Kept on the call until Publish copies it to the session, where a later zone list request on
    // the same connection finds it through LoggedInAs.
    call.LogIn(account.uin);
    return {
        .stTokenInfo = TTokenInfo{.strAccessToken = call.GetAccounts().IssueToken(account)},
        .stServerInfo = TServerInfo{.sIP = kZoneAddress, .iPort = call.AdvertisedPort()},
        .uUin = account.uin,
        .sOpenID = account.OpenId(),
    };
}

TGetZoneListRsp ListZones(Call& call, const TGetZoneListReq& request) {
    const std::optional<Account> account = call.GetAccounts().Find(call.LoggedInAs());
    const TZoneInfo zone{
        .iZoneID = kZoneId,
        .sName = "Brightmoor",
        .iServerStatue = E_SERVER_STATUE_NORMAL,
        .reptEndpoint = {{.sIP = kZoneAddress, .iPort = call.AdvertisedPort()}},
    };
    // The group id is echoed from the request. The last zone is 0 when no account is found for
    // this connection or when the account has never entered; testing `account` first keeps the
    // empty optional from being read.
    return {
        .reptGroupList = {{.iGroupId = request.iGroupId,
                           .sGroupName = "Local",
                           .reptZoneInfo = {zone}}},
        .iLastZone = account && account->lastEntered ? kZoneId : 0,
        .iNewestZone = kZoneId,
    };
}

// The code travels inside an ordinary reply, so the request is answered rather than refused
// through Require.
TSysNoticesRsp GetNotices(Call&, const TSysNoticesReq&) {
    return {.iRet = E_SVR_RET_NOTICE_NOT_FOUND};
}

// The array exists for its initialisers, which run the Serve calls during static initialisation.
// None of these handlers uses State, whose Load refuses while no player has entered, so they also
// work on a connection that has only just opened.
const bool registered[] = {
    Serve(msg::E_SVR_MSG_ID_PLAT_REGISTRY, Register, Access::Anyone),
    Serve(msg::E_SVR_MSG_ID_PLAT_LOGIN, LogIn, Access::Anyone),
    Serve(msg::E_SVR_MSG_ID_QUERY_ZONE_LIST, ListZones, Access::Anyone),
    Serve(msg::E_SVR_MSG_ID_SYS_NOTICES, GetNotices, Access::Anyone),
};

}  // namespace
}  // namespace server
