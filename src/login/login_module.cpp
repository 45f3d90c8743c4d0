/*
 * Carries a player through registration, platform login and the zone list into the game, and back
 * in after a lost connection. Send methods post requests, and Parse methods take the replies,
 * store them and notify the windows. An accepted entry fills moduleData, which the progress
 * getters read, passes its data to the lobby through login_links and then runs OnLoginSuccessed.
 * One watchdog timer serves both the login and the entry request. A relogin notice goes through
 * the retry loop of Login_Control, which ends in a new entry request, and LogOut takes the session
 * down.
 */
#include "login/login_module.h"

#include <algorithm>

#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/game_battle_module.h"
#include "battle/session/rooms/level_play_mgr.h"
#include "battle/ui/turntable/game_turntable.h"
#include "config/data_table_mgr.h"
#include "config/facades/task_tables.h"
#include "config/schema/task.h"
#include "config/schema/tuning.h"
#include "core/env/channel.h"
#include "core/env/platform.h"
#include "core/env/settings.h"
#include "core/game/game_mgr.h"
#include "core/storage/save_local_data.h"
#include "core/timing/time_util.h"
#include "core/timing/timer_service.h"
#include "core/util/common_function.h"
#include "engine/device/device.h"
#include "login/account_keys.h"
#include "login/ads/ko_ad_manager.h"
#include "login/login_links.h"
#include "login/sdk/sdk_manager.h"
#include "login/sdk/sdk_token_cache.h"
#include "login/sdk/track_manager.h"
#include "net/heartbeat_mgr.h"
#include "net/login_flags.h"
#include "net/net_work_mgr.h"
#include "net/proto_controller.h"
#include "net/proto_error_tip.h"
#include "net/protocol/router/return_code.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/overlay/waiting.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"

REGISTER_MODULE(Login_Module);

using namespace GameClient;
using namespace RouterClient;
using Ko::Util::TimerUI;

namespace {

// Seconds that a login or an entry request may go without success before the SDK's login opens
// again.
constexpr float kWatchdogSeconds = 10;
// Seconds between two tries to reconnect, and between the last try and the dialog that reports the
// failure.
constexpr float kReloginRetrySeconds = 5;
constexpr int kDialogTitle = 800030;
constexpr int kReloginFailed = 200013;
constexpr int kKickedOut = 200012;
constexpr int kKickedOutButton = 200001;
constexpr int kUpdateContent = 200033;
// ServerWeekday lets the day turn at this hour rather than at midnight.
constexpr int kNewDayHour = 5;
constexpr int kScreenDensity = 102;
constexpr int kMultRewardUsesRow = 309;  // multiplied settlements a day

// Used for the log; a channel other than the two named reads eDefault.
std::string ChannelName() {
    switch (ChannelState::Instance().s_channel) {
        case Channel::Global: return "Global";
        case Channel::China: return "China";
        default: return "eDefault";
    }
}

/// The offer of a multiplied settlement stands while fewer than the day's number are used; it
/// stays as it was while the table does not give that number.
void SetMultRewardUsed(int used) {
    GameBattleData& battle = CGameBattleMgr::Instance().BattleData();
    battle.MultRewardUsedNum = used;
    const auto row =
        DataTableMgr::Instance().GetAllGlobal().Find(&cfg::TGlobal::iID, kMultRewardUsesRow);
    // The table gives the number as text. With "3" there, 2 used leaves the offer standing and 3
    // takes it away. A missing row or a text that is no number skips the assignment, though the
    // used count above is stored all the same.
    if (const std::optional<int> uses = row ? parse::TryInt(row->sParam1) : std::nullopt)
        battle.IsShowGameOverMultReward = used < *uses;
}

bool OnChannel(Channel channel) {
    return ChannelState::Instance().s_channel == channel;
}

// Used for the log; a type without a name here comes out as its number.
std::string LoginTypeName(int type) {
    switch (type) {
        case E_LOGIN_TYPE_VERIFY_PLAT: return "E_LOGIN_TYPE_VERIFY_PLAT";
        case E_LOGIN_TYPE_PHONE_NUMBER: return "E_LOGIN_TYPE_PHONE_NUMBER";
        case E_LOGIN_TYPE_USERNAME: return "E_LOGIN_TYPE_USERNAME";
        case E_LOGIN_TYPE_QUICK: return "E_LOGIN_TYPE_QUICK";
        case E_LOGIN_TYPE_DEVICE: return "E_LOGIN_TYPE_DEVICE";
        default: return std::to_string(type);
    }
}

struct ReloginState {
    std::vector<uint64_t> mSequencePool;  // the pending retry timers
};

// The pool is taken whole before its timers are unregistered, so it is empty afterwards.
// OnReConnect does not remove its own timer from the pool, so the ids of timers that have already
// fired are among these too.
void KillRetryTimers() {
    for (const uint64_t id : std::exchange(PerBoot<ReloginState>().mSequencePool, {}))
        TimerUI::Unregister(id);
}

int64_t LocalSeconds() {
    return TimeUtil::GetTimestamp(DateTime::Now());
}

}  // namespace

// The account list.

int Login_Module::ModuleData::FindAccountInfo(const std::string& sAccount) const {
    // Compares the whole name and gives its index, or -1. WriteAccounts sorts the list, so an
    // index must be used before the next write and not kept.
    const auto found = std::ranges::find(_loginAccounts, sAccount, &LoginAccountInfo::sAccount);
    return found == _loginAccounts.end() ? -1 : static_cast<int>(found - _loginAccounts.begin());
}

// Adds an account, or renews the entry that already has its name, so that adding a known name
// makes no second entry. It neither sorts nor stores: a new entry stays at the end until
// WriteAccounts puts the list in order.
void Login_Module::ModuleData::AppendAccountInfo(const LoginAccountInfo& acc) {
    const int index = FindAccountInfo(acc.sAccount);
    if (index < 0) {
        _loginAccounts.push_back(acc);
        return;
    }
    LoginAccountInfo& entry = _loginAccounts[index];
    entry.sPassword = acc.sPassword;
    entry.nLastLoginTime = acc.nLastLoginTime;
    entry.isPhone = acc.isPhone;
    entry.zoneID = acc.zoneID;
}

// Builds the entry from the identity of the present login: the phone pair or the user name pair,
// as _isPhoneNumber says, stamped with the device's time. Only the list in memory changes; storing
// it is left to WriteAccounts.
void Login_Module::ModuleData::AppendAccountInfoBySelf() {
    const LoginIdentity& identity = LoginIdentity::Instance();
    int zone = identity.GetZoneId();
    // Once a zone list is known, it goes before the identity's own zone: iLastZone if it is 1 or
    // more, else iNewestZone. With iLastZone 0 and iNewestZone 7 the entry gets 7.
    if (const auto& zones = identity.ZoneListRsp()) {
        zone = zones->iLastZone >= 1 ? zones->iLastZone : zones->iNewestZone;
    }
    LoginAccountInfo entry{
        .sAccount = _isPhoneNumber ? _sPhoneNumber : _sUserName,
        .sPassword = _isPhoneNumber ? _sPhonePwd : _sPassword,
        .nLastLoginTime = LocalSeconds(),
        .isPhone = _isPhoneNumber,
        .zoneID = zone,
    };
    if (!_isPhoneNumber && _passwordForOneLogin) {
        // The account is remembered, but not a password given for one login: a known account
        // keeps the one it was stored with, a new one has none.
        const int index = FindAccountInfo(entry.sAccount);
        entry.sPassword = index < 0 ? "" : _loginAccounts[index].sPassword;
    }
    AppendAccountInfo(entry);
}

// Gives the first entry whose name does not have the form of a phone number. The isPhone flag is
// not asked, so an account with a user name counts too. The first is also the most recent only
// while the list stands in the order that WriteAccounts gives it.
std::optional<Login_Module::ModuleData::LoginAccountInfo>
Login_Module::ModuleData::FindLastGuestAccount() const {
    for (const LoginAccountInfo& entry : _loginAccounts) {
        if (!account_keys::IsPhoneNumber(entry.sAccount)) return entry;
    }
    return std::nullopt;
}

// Sorts by login time, then stores the entries under indexed keys, so that index 0 is the latest
// login; logins of the same second keep their order. SaveLocalData::Save is left to the caller, as
// in OnBindPhone.
void Login_Module::ModuleData::WriteAccounts() {
    if (_loginAccounts.size() > 1) {
        std::ranges::stable_sort(_loginAccounts, std::greater{}, &LoginAccountInfo::nLastLoginTime);
    }
    using namespace account_keys;
    SaveLocalData::SetInt(kCount, static_cast<int>(_loginAccounts.size()));
    for (size_t i = 0; i < _loginAccounts.size(); ++i) {
        const LoginAccountInfo& entry = _loginAccounts[i];
        SaveLocalData::SetString(Indexed(kName, i), entry.sAccount);
        SaveLocalData::SetString(Indexed(kPassword, i), entry.sPassword);
        SaveLocalData::SetLong(Indexed(kTime, i), entry.nLastLoginTime);
        SaveLocalData::SetInt(Indexed(kIsPhone, i), entry.isPhone ? 1 : 0);
        SaveLocalData::SetInt(Indexed(kZone, i), entry.zoneID);
    }
}

// Turns a stored account into a phone account. The entry found under sAccount takes the number as
// its name and keeps nothing but its zone; an account that the list lacks becomes a new entry with
// no zone given. Either way the time is now, so WriteAccounts sorts the entry ahead of older
// logins.
void Login_Module::ModuleData::OnBindPhone(const std::string& sAccount,
                                           const std::string& sPhoneNum,
                                           const std::string& sPassword) {
    // Neither the account nor the number may reach the log.
    logging::Info("[Login_Module] OnBindPhone");
    const int index = FindAccountInfo(sAccount);
    if (index < 0) {
        _loginAccounts.push_back({.sAccount = sPhoneNum,
                                  .sPassword = sPassword,
                                  .nLastLoginTime = LocalSeconds(),
                                  .isPhone = true});
        logging::Info("[Login_Module] OnBindPhone sAccount not fond info ");
    } else {
        LoginAccountInfo& entry = _loginAccounts[index];
        // The right side is built in full before it is assigned, so entry.zoneID still reads the
        // old zone. The values have no names here and must follow the order of the fields of
        // LoginAccountInfo.
        entry = {sPhoneNum, sPassword, LocalSeconds(), true, entry.zoneID};
        // The running login becomes a phone login as well, so that a later AppendAccountInfoBySelf
        // stores the number and not the former user name.
        _sPhoneNumber = sPhoneNum;
        _sPhonePwd = sPassword;
        _isPhoneNumber = true;
        logging::Info("[Login_Module] OnBindPhone sAccount set info ");
    }
    WriteAccounts();
    SaveLocalData::Save();
    logging::Info("[Login_Module] OnBindPhone sAccount success ");
}

// The player's progress.

namespace {

constexpr int64_t kDaySeconds = 86400;

// Null while no entry is stored, or when it lacks the account or the basic record. GetMaxStage and
// GetMaxLevel then give 0, and SetMaxStage and SetMaxLevel do nothing. The pointer leads into the
// stored reply, so it must not be kept across a new entry.
const TBasic* StoredBasic(const std::optional<TEnterGameRsp>& reply) {
    return reply && reply->stAccountInfo && reply->stAccountInfo->stBasic
               ? &*reply->stAccountInfo->stBasic
               : nullptr;
}

}  // namespace

int Login_Module::ModuleData::GetMaxStage() const {
    const TBasic* basic = StoredBasic(_enterGameRsp);
    // Keeps the last two digits of the chapter number: 203 gives 3. SetMaxStage takes and stores
    // the whole number.
    return basic ? basic->nMaxChapter % 100 : 0;
}

int Login_Module::ModuleData::GetMaxLevel() const {
    const TBasic* basic = StoredBasic(_enterGameRsp);
    return basic ? basic->nMaxLayer : 0;
}

int Login_Module::ModuleData::GetCurStage() const {
    // Read from the entry reply itself and not from the basic record, so ParseBaseInfoRsp does not
    // renew it.
    return _enterGameRsp ? _enterGameRsp->iStageChapter % 100 : 0;
}

int Login_Module::ModuleData::GetCurLevel() const {
    return _enterGameRsp ? _enterGameRsp->iStageLevel : 0;
}

void Login_Module::ModuleData::SetMaxStage(int chapter) {
    if (!StoredBasic(_enterGameRsp)) return;
    _enterGameRsp->stAccountInfo->stBasic->nMaxChapter = chapter;
    TrackManager::PassedLevelMax(chapter, _enterGameRsp->stAccountInfo->stBasic->nMaxLayer);
}

void Login_Module::ModuleData::SetMaxLevel(int level) {
    if (!StoredBasic(_enterGameRsp)) return;
    _enterGameRsp->stAccountInfo->stBasic->nMaxLayer = level;
    TrackManager::PassedLevelMax(_enterGameRsp->stAccountInfo->stBasic->nMaxChapter, level);
    // Passing the record that stood when the battle began is announced at the first level beyond
    // it: with 12 at the start, 13 sends the notice, which carries the old 12, and 14 sends none.
    // A start record of 0 sends none either.
    if (_maxLevelWhileStartBattle != 0 && level == _maxLevelWhileStartBattle + 1) {
        logging::Info("突破最高纪录 :{}", level);
        CUIFrame::SendNotification(NotifyStrings::BattleUI::EVENT_BREAK_BESTGRADE,
                                   _maxLevelWhileStartBattle);
    }
}

bool Login_Module::ModuleData::IsFirstInChapter() const {
    return _enterGameRsp && _enterGameRsp->bFirstBattleChapter;
}

void Login_Module::ModuleData::SetFirtInChapter(bool first) {
    if (_enterGameRsp) _enterGameRsp->bFirstBattleChapter = first;
}

void Login_Module::ModuleData::SetNewbieFinishedSteps(std::vector<int32_t> steps) {
    // Without a stored entry there is nothing to hold the steps, and they are dropped.
    if (_enterGameRsp) _enterGameRsp->reptNewbieFinishedStep = std::move(steps);
}

// Gives the next change of day after now, or 0 before any entry. The stored time itself is moved
// on by whole days, so later calls start from there. With 1000 stored and a now of 90000 it steps
// to 87400 and then to 173800. A now equal to the stored time counts as past it.
int64_t Login_Module::ModuleData::GetCrossDayTimestamp(bool bUseServDelay) {
    if (!_enterGameRsp) return 0;
    double now = static_cast<double>(TimeUtil::GetTimestamp(DateTime::UtcNow()));
    if (bUseServDelay) now += serverDelay.TotalSeconds();
    int64_t& next = _enterGameRsp->lNextCrossDayTime;
    while (now >= static_cast<double>(next)) next += kDaySeconds;
    return next;
}

// The module.

Login_Module::Flags& Login_Module::Statics() {
    return PerBoot<Flags>();
}

void Login_Module::OnCreate() {
    RegisterProtocol();
}

// Ties replies and notices to their handlers by message id. The handlers are bound to this module
// object, whose moduleData they fill.
void Login_Module::RegisterProtocol() {
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_PLAT_REGISTRY,
                                     {this, &Login_Module::ParsePlatRegistRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_QUERY_ZONE_LIST,
                                     {this, &Login_Module::ParseZoneListRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_PLAT_LOGIN,
                                     {this, &Login_Module::ParseLoginRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ENTER_GAME,
                                     {this, &Login_Module::ParseEnterGameRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_QUERY_USER_BASE_INFO,
                                     {this, &Login_Module::ParseBaseInfoRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_RELOGIN,
                                     {this, &Login_Module::ParseReloginNotify});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_KICKEDOUT,
                                     {this, &Login_Module::ParseTickOutNotify});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_SYS_NOTICES,
                                     {this, &Login_Module::SysNoticesRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_GET_CHANNEL_AD,
                                     {this, &Login_Module::ParseChannelADRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_CHANGE_DAY_NOTIFY,
                                     {this, &Login_Module::ChangeDayNotify});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_FLAG_CONF,
                                     {this, &Login_Module::ParseFlagCfgRsp});
}

// Login and entry share this one timer, so arming it for the entry request drops the login's and
// starts the ten seconds afresh.
void Login_Module::ArmWatchdog() {
    // A watchdog left armed would reopen the SDK's login after this one has succeeded.
    CancelWatchdog();
    Statics().seqSend = TimerUI::Register(kWatchdogSeconds, Delegate<>::Unowned([] {
                                              // The timer has fired, so its id is forgotten before
                                              // the SDK's login opens; a later CancelWatchdog then
                                              // finds nothing to unregister.
                                              Statics().seqSend = 0;
                                              OpenQuickSdkLogin();
                                          }));
}

void Login_Module::CancelWatchdog() {
    // The id becomes 0 as it is read, 0 meaning that no timer is armed, so a second call does
    // nothing.
    if (const uint64_t id = std::exchange(Statics().seqSend, 0)) TimerUI::Unregister(id);
}

void Login_Module::OpenQuickSdkLogin() {
    SDKManager::Instance().Login(SubChannel::eQuick);
}

void Login_Module::OnResetPwdSuc() {
    constexpr int kPasswordChanged = 200062;
    FloatTipsManager::Instance().Show(CommonText(kPasswordChanged));
    CUIFrame::SendNotification(NotifyStrings::Mode_Login::Open_Login_Panel, "LoginPanel");
}

void Login_Module::OnBindPhoneSuc() {
    CUIFrame::SendNotification(NotifyStrings::Mode_Login::Binding_Success);
}

void Login_Module::QuickLogin() {
    SDKManager& sdk = SDKManager::Instance();
    // The quick login is for the mainland channel alone, and there neither for the official
    // package nor where IsYYBPlat holds. Callers need not check this themselves, as the others
    // return here without a word.
    if (!OnChannel(Channel::China) || sdk.IsOfficial() || sdk.IsYYBPlat()) return;
    SDKTokenCache::TryQuickLogin();
}

// Notices.

void Login_Module::SendSysNoticesReq() {
    NetWorkMgr::ConnectedToServer(true, false);
    const Settings& settings = Settings::Instance();
    const Device& machine = Device::Instance();
    // screenHW puts the height first: a screen 1080 wide and 1920 high goes out as 1920_1080.
    TSysNoticesReq request{
        .sCltVersion = settings.versionName,
        .sChannelID = SDKManager::Instance().GetChannelId(),
        .sSubChannel = "",
        .eLang = china,
        .deviceID = PlatformInfo::GetUUID(),
        .deviceModel = machine.model,
        .deviceType = machine.type,
        .graphicsDeviceName = machine.graphicsName,
        .graphicsMemorySize = std::to_string(machine.graphicsMegabytes),
        .processorType = machine.processor,
        .processorFrequency = std::to_string(machine.processorMegahertz),
        .sysMemSize = std::to_string(machine.memoryMegabytes),
        .screenHW = fmt::format("{}_{}", CGameMgr::ScreenHeight(), CGameMgr::ScreenWidth()),
    };
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_SYS_NOTICES, request);
    logging::Info("Login_Control SendSysNoticesReq :{},sChannelID:{}", request.sCltVersion,
                  request.sChannelID);
}

void Login_Module::SysNoticesRsp(const TSysNoticesRsp& reply) {
    logging::Info("SysNoticesRsp : {}", reply.iRet);
    Flags& flags = Statics();
    if (reply.iRet == 0) {
        CUIFrame::SendNotification(NotifyStrings::Mode_Login::Annoucement, reply, "", 1);
    } else {
        // Without an announcement there is nothing to wait for, so the quick login may start from
        // here. It needs bToggleAgree set and bAgreePanelShow clear, and it is held back after a
        // kick-out by the real-name system.
        flags.WaitAnnounce = false;
        logging::Info("[Login] SysNoticesRsp bToggleAgree => {} {} {}", flags.bToggleAgree,
                      flags.bAgreePanelShow, moduleData.IsRealNameSysKickout);
        if (flags.bToggleAgree && !flags.bAgreePanelShow && !moduleData.IsRealNameSysKickout) {
            QuickLogin();
        }
    }
    flags.isFistReqSystemNotify = false;
}

// Registration and the platform login.

void Login_Module::SendPlatRegistReq(const std::string& sAccount, const std::string& sPwd,
                                     bool bOneKey, bool device) {
    NetWorkMgr::ConnectedToServer(true, false);
    ChannelState::Instance().s_subChannel = SubChannel::eUserName;
    // bOneKey goes before device: with both set the type is E_LOGIN_TYPE_QUICK. The sub-channel
    // above is eUserName for all three types.
    const int type = bOneKey  ? E_LOGIN_TYPE_QUICK
                     : device ? E_LOGIN_TYPE_DEVICE
                              : E_LOGIN_TYPE_USERNAME;
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_PLAT_REGISTRY,
                             {.iLoginType = type, .sUserID = sAccount, .sPasswd = sPwd});
    // The account name stays out of the log.
    logging::Info("Login_Control SendPlatRegistReq / loginType => {}", LoginTypeName(type));
}

void Login_Module::ParsePlatRegistRsp(const TPlatRegistryRsp& reply) {
    logging::Info("Login_Control OnPlatRegistRsp:{}", reply.iRet);
    if (ProtoErrorTip::Failed(reply.iRet)) return;
    // A failed registration has returned above and leaves an earlier reply as it was. A good one
    // is stored before the notice, so that a listener can already read it from moduleData.
    moduleData._RegistRsp = reply;
    CUIFrame::SendNotification(NotifyStrings::Mode_Login::Plat_Regist_Rsp, reply, "", 1);
}

// Sends the platform login, whose reply goes to ParseLoginRsp, and arms the watchdog. On the
// mainland channel a loading screen goes up here; ParseLoginRsp takes it down before it looks at
// the code, so that a refusal does not leave it standing.
void Login_Module::SendLoginReq(const std::string& sA, const std::string& sP, int loginType,
                                const std::string& accessToken, const std::string& sChannelID,
                                const std::string& payToken) {
    if (OnChannel(Channel::China)) App_Panel::ShowLoadingUI(LoadingUIType::EnterGame, false);
    NetWorkMgr::ConnectedToServer(true, false);
    // Other types leave s_subChannel as it was. ParseEnterGameRsp reads it later to choose which
    // registration of a new user is tracked.
    if (loginType == E_LOGIN_TYPE_DEVICE || loginType == E_LOGIN_TYPE_USERNAME) {
        ChannelState::Instance().s_subChannel = SubChannel::eUserName;
    }
    ModuleData& data = GetModule().moduleData;
    const TPlatLoginReq request{
        .sCltVersion = Settings::Instance().versionName,
        .sChannelID = sChannelID,
        .iLoginType = loginType,
        .sUserID = sA,
        .sPasswd = sP,
        .stTokenInfo = TTokenInfo{.strAccessToken = accessToken, .strPayToken = payToken},
        .deviceID = PlatformInfo::GetUUID(),
        .iGuest = data.mIsGuest ? 1 : 0,
    };
    // SendEnterGameReq sends this id again, so that the login and the entry name the same channel.
    data.mCacheChannelID = sChannelID;
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_PLAT_LOGIN, request);
    logging::Info("Login_Control SendLoginReq / loginType => {}", LoginTypeName(loginType));
    ArmWatchdog();
}

void Login_Module::ParseLoginRsp(const TPlatLoginRsp& reply) {
    logging::Info("Login_Control OnLoginRsp: / iRet => {}", reply.iRet);
    if (OnChannel(Channel::China)) App_Panel::HideLoadingUI();
    // A password given for this login alone has served its turn, whatever the answer.
    if (moduleData._passwordForOneLogin) moduleData._sPassword.clear();
    if (reply.iRet != 0) {
        // The watchdog stays armed: without a reply the SDK's login opens again.
        ProtoErrorTip::ShowTips(reply.iRet);
        if (OnChannel(Channel::China) && !SDKManager::Instance().IsOfficial()) {
            // QuickLogin works from this cache, so it is emptied after a refusal rather than used
            // again for the next try.
            SDKTokenCache::Instance().ClearCache();
        }
        if (OnChannel(Channel::Global)) {
            App_Panel::CloseWindow(WindowID_Logging);
            // On the global channel any refusal closes the logging window, but only code 6 also
            // logs out of the SDK.
            if (reply.iRet == 6) SDKManager::Instance().Logout();
        }
        return;
    }
    // SendEnterGameReqRelogin enters again with this stored reply, so a reconnection needs no new
    // platform login.
    LoginIdentity::Instance().SetLoginRsp(reply);
    CUIFrame::SendNotification(NotifyStrings::Mode_Login::Plat_Login_Rsp, reply, "", 1);
    CancelWatchdog();
}

// The zone list.

void Login_Module::SendZoneListReq() {
    NetWorkMgr::ConnectedToServer(true, false);
    const TGetZoneListReq request{.iGroupId = SDKManager::Instance().IsVerBT ? 2 : 1,
                                  .sCltVersion = Settings::Instance().versionName};
    logging::Info("Login_Control SendZoneListReq:{}", request.iGroupId);
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_QUERY_ZONE_LIST, request);
}

void Login_Module::ParseZoneListRsp(const TGetZoneListRsp& reply) {
    logging::Info("Login_Control OnZoneListRsp:");
    if (ProtoErrorTip::Failed(reply.iRet)) return;
    // AppendAccountInfoBySelf takes an account's zone from the list stored here.
    LoginIdentity::Instance().SetZoneListRsp(reply);
    CUIFrame::SendNotification(NotifyStrings::Mode_Login::Plat_ZoneList_Rsp, reply, "", 1);
}

// Entering the game.

void Login_Module::SendEnterGameReq(const std::optional<TPlatLoginRsp>& loginRsp) {
    logging::Info("[Login_Module] SendEnterGameReq => ");
    // Without a login reply and its token no entry can be asked for. Returning this early also
    // keeps the loading screen and the watchdog from starting for a request that is never sent.
    if (!loginRsp || !loginRsp->stTokenInfo) return;
    if (OnChannel(Channel::China)) App_Panel::ShowLoadingUI(LoadingUIType::EnterGame, false);
    NetWorkMgr::ConnectedToServer(false, false);
    const Device& machine = Device::Instance();
    // The network type, the screen density and the processor and MAC texts are the same for every
    // device; they are not read from it.
    const TMobilePhoneInfo device{
        .sOSType = machine.systemFamily,
        .sOSVersion = machine.systemVersion,
        .sPhoneMode = machine.model,
        .sTeleComOper = machine.graphicsName,
        .eNetworkType = NETWORK_TYPE_4G,
        .iScreenHight = CGameMgr::ScreenHeight(),
        .iScreenWidth = CGameMgr::ScreenWidth(),
        .iScreenDensity = kScreenDensity,
        .strCpuHardware = "Brightmoor",
        .iMemory = machine.memoryMegabytes,
        .sMacAddr = "brightmoor",
        .sIMEI = PlatformInfo::GetUUID(),
        .sIDFA = SDKManager::Instance().GetIOS_IDFA(),
        .sIDFV = SDKManager::Instance().GetIOS_IDFV(),
        .sAndroidID = PlatformInfo::GetDeviceName(),
    };
    const ModuleData& data = GetModule().moduleData;
    TEnterGameReq request{
        .stMobilePhoneInfo = device,
        .stTokenInfo = loginRsp->stTokenInfo,
        .sCltVersion = PlatformInfo::GetAppVersionName(),
        .sChannelID = data.mCacheChannelID,
        .sSubChannel = "",
        .bHWYouKe = false,
        .iGuest = data.mIsGuest ? 1 : 0,
    };
    // On Huawei a visitor's account is marked in the request. A type that is neither visitor nor
    // normal is only logged, so its request goes out like a normal one.
    if (SDKManager::Instance().IsHuaWei()) {
        const int type = SDKManager::Instance().GetCurrentUserType();
        logging::Info("[Login_Module] HWCurrUserType type=> {}", type);
        if (type == static_cast<int>(HWCurUserType::Guest)) {
            request.bHWYouKe = true;  // a visitor's account
        } else if (type != static_cast<int>(HWCurUserType::Normal)) {
            logging::Info("[Login_Module] HWCurrUserType invalid type=> {}", type);
        }
    }
    ProtoController::sendMsg(msg::E_SVR_MSG_ENTER_GAME, request);
    logging::Info(
        "Login_Control SendEnterGameReq:  E_SVR_MSG_ENTER_GAME,uUin:{},OpenId:{},sChannelID: {}",
        loginRsp->uUin, loginRsp->sOpenID, request.sChannelID);
    ArmWatchdog();
}

// Takes the reply to a first entry and to a reconnection alike. The loading screen and the logging
// window go first, for a refusal too, and then the code is judged. An accepted reply is stored
// before the lobby and the windows hear of it, as they may read moduleData, and requests cached
// while the connection was lost follow only after OnLoginSuccessed.
void Login_Module::ParseEnterGameRsp(const TEnterGameRsp& reply) {
    std::string line = fmt::format("Login_Control OnEnterGameRsp:{},currStage:{},curLevel:{}",
                                   reply.iRet, reply.iStageChapter, reply.iStageLevel);
    if (reply.stAccountInfo && reply.stAccountInfo->stBasic) {
        const TBasic& basic = *reply.stAccountInfo->stBasic;
        line += fmt::format(",maxStage:{},maxLevel:{},firstIn:{},playerStage:{}, skillPoint: {}",
                            basic.nMaxChapter, basic.nMaxLayer, reply.bFirstBattleChapter,
                            reply.iPlayerState, reply.iSkillPoint);
    } else {
        line += "stAccountInfo is NULL";
    }
    logging::Info("{}", line);
    if (OnChannel(Channel::Global)) App_Panel::CloseWindow(WindowID_Logging);
    if (OnChannel(Channel::China)) {
        App_Panel::HideLoadingUI();
        logging::Info("[sdk] entergame rsp");
        const auto& login = LoginIdentity::Instance().LoginRsp();
        SDKManager::Instance().QueryRealName(
            login ? login->sOpenID : std::string(),
            login && login->stTokenInfo ? login->stTokenInfo->strAccessToken : std::string());
        SDKManager::Statics().RECORD_HUAWEI = false;
    }

    // An entry that names no account has entered nothing, whatever its code says: the player
    // would go on with an empty profile into a battle of no chapter. It fails as a refusal does.
    const int code = reply.iRet == 0 && !reply.stAccountInfo
                         ? RouterClient::E_SVR_RET_GETUSERDATA_FAILED
                         : reply.iRet;
    // A refusal returns before anything is stored, so an earlier entry's reply stays as it was,
    // and the SDK's login opens at once.
    if (code != 0) {
        ProtoErrorTip::ShowTips(code);
        OpenQuickSdkLogin();
        return;
    }

    CancelWatchdog();
    // Set before the windows are told of the entry, so that they find the offer already decided.
    SetMultRewardUsed(reply.iMultRewardCnt);
    SendFlageCfgReq();
    GameBattle_Module& battle = GameBattle_Module::GetModule();
    battle.SendGetBodyListReq();
    battle.SendGetTaskInfoReq(GameBattle_Module::kEventTaskType);
    battle.SendGetTaskInfoReq(GameBattle_Module::kAchievementTaskType);

    // From here the progress getters speak of this account. It has to be a copy of its own, as
    // SetMaxStage, SetMaxLevel, ParseBaseInfoRsp and GetCrossDayTimestamp change it later.
    moduleData._enterGameRsp = reply;
    const int serverDay = ServerWeekday(reply.lTimestamp);
    logging::Info("Login_Control server day:{}", serverDay);
    login_links::SetServerDay(serverDay);
    const DateTime server = TimeUtil::GetDataTimeByTimestamp(reply.lTimestamp);
    // Server time minus the device's: a server at 12:00:05 and a device at 12:00:00 give 5
    // seconds, and a device that runs ahead gives a negative value. GetCrossDayTimestamp adds it
    // to the device's time.
    moduleData.serverDelay = server - DateTime::Now();
    login_links::SetServerDelay(moduleData.serverDelay.WholeSeconds());

    battle.SkillPoint = reply.iSkillPoint;
    login_links::EnterLobby(reply);
    // The reply lists every box still to claim, so what an earlier account left goes first.
    auto& awards = battle.GetModuleData().awardsState;
    awards.Clear();
    for (const int box : reply.reptAvailableBox) awards[box] = EN_AWARD_STATE_FINISH;

    CUIFrame::SendNotification(NotifyStrings::Mode_Login::Plat_EnterGame_Rsp, reply, "", 1);
    OnLoginSuccessed();

    LoginFlags& login = LoginFlags::Instance();
    // SendEnterGameReqRelogin sets this flag. Flag and cache are both emptied as they are read, so
    // the cached requests go out once, and one cached anew during the loop lands in the fresh list
    // and not in the one being walked.
    if (std::exchange(login.IsReEnterGame, false)) {
        for (const ProtoController::Request& cached :
             std::exchange(ProtoController::dirReEnterGameCache(), {})) {
            ProtoController::sendMsg(cached);
        }
        login_links::ResendPurchaseVerify();
    }
    if (OnChannel(Channel::Global)) {
        // This name hides the LoginFlags of the same name above: here it is the platform's login
        // reply. If the reply or its token is missing, an empty text goes out in its place.
        const auto& login = LoginIdentity::Instance().LoginRsp();
        SDKManager::Instance().ScanInventory(
            login && login->stTokenInfo ? login->stTokenInfo->strAccessToken : std::string(),
            LoginIdentity::Instance().GetZoneId(), 0);
        App_Panel::CloseWindow(WindowID_Zorvan);
    } else {
        SDKManager::Instance().TryCheckOrder();
    }
    if (!reply.reptNewbieFinishedStep.empty()) {
        logging::Info("Login_Control OnEnterGameRsp reptNewbieFinishedStep:{}",
                      reply.reptNewbieFinishedStep.front());
        login_links::EnterGuideSteps(reply.reptNewbieFinishedStep);
    }
    login_links::ResetFaultGuide();
    CUIFrame::SendNotification(NotifyStrings::FuncGuide::FirstFunGuide);
    // The sub-channel decides which registration is tracked. A new user from a sub-channel not
    // named here gets no such event, but TrackEnterGame below runs for everyone.
    if (reply.bNewUser) {
        switch (ChannelState::Instance().s_subChannel) {
            case SubChannel::eFacebook: TrackManager::TrackRegistrationFacebook(); break;
            case SubChannel::eGoogle: TrackManager::TrackRegistrationGoogle(); break;
            case SubChannel::eGuest: TrackManager::TrackRegistrationGuest(); break;
            default: break;
        }
    }
    TrackManager::TrackEnterGame(reply);
    login_links::SetFirstClearAward(reply.bFirstClearAward);
}

// Runs after each accepted entry. IsLogined is read before it is set: LogOut clears it, so a value
// still true means that the connection was lost and regained. The first part is for that case
// alone; a fresh login goes straight on to the heartbeat and the queries.
void Login_Module::OnLoginSuccessed() {
    NetWorkMgr::RegisterReconnection(Ref<RoDurir::IReconnection>(this));
    LoginFlags& login = LoginFlags::Instance();
    if (login.IsLogined) {
        // The scene, as the connection's pause goes by: a settlement that it paused resumes too.
        if (CGameBattleMgr::ScenceState() == EGameSceneState::eBattle &&
            std::exchange(login.IsLoginPaused, false)) {
            // Reached only in a battle that the lost login had paused. Elsewhere the scene test
            // fails first, and IsLoginPaused keeps its value.
            CGameMgr::SetPause(false);
        }
        KoAdManager::TryResend();      // an advert watched while offline
        GameDialControl::TryResend();  // a prize wheel's choice made while offline
        CUIFrame::SendNotification(NotifyStrings::PUB_UI_UPDATE_CURRENCY);
        CUIFrame::SendNotification(NotifyStrings::BattleUI::NET_RECONNECT_SUCCUSS);
        GameBattle_Module::GetModule().CanChooseEventOption = true;
    }
    login.IsLogined = true;
    HeartbeatMgr::getInstance()->startHeartbeat();
    logging::Info("【游戏数据生命周期】游戏数据初始化 >>  每次登录成功时执行");

    login_links::QueryPlayer();
    SendChannelADReq();
    login_links::QueryLobby();
}

// Gives the weekday with Sunday as 0. Days count from 1970-01-01, a Thursday, hence the 4: day 3
// gives (3 + 4) % 7 = 0, a Sunday. Before five in the morning the day before still counts, so at
// 03:00 on that Sunday the result is (0 + 6) % 7 = 6, Saturday. Adding 6 instead of taking 1 away
// keeps Sunday from becoming -1.
int Login_Module::ServerWeekday(int64_t serverTime) {
    const DateTime local = TimeUtil::GetDataTimeByTimestamp(serverTime);
    constexpr int kThursday = 4;  // 1970-01-01
    const int64_t days = local.Date().Ticks() / TimeSpan(std::chrono::days(1)).Ticks();
    const int weekday = static_cast<int>((days + kThursday) % 7);
    return local.Hour() >= kNewDayHour ? weekday : (weekday + 6) % 7;
}

// The flags and the channel's adverts.

void Login_Module::SendFlageCfgReq() {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_FLAG_CONF);
}

void Login_Module::ParseFlagCfgRsp(const TGetFlagConfRsp& reply) {
    logging::Info("[Login_Module] ParseFlagCfgRsp {}", reply.iRet);
    // A reply with an error code changes nothing, so the flags of an earlier reply stay in force.
    if (reply.iRet != 0) return;
    moduleData._FlageCfgRsp = reply;
    // Real-name checking is on unless the list says otherwise: a list without EN_FLAG_TYPE_AUTH,
    // or with a value other than "0", leaves it on. It is set anew for each reply, so that an
    // earlier "0" does not linger.
    Statics().EnableRealname = true;
    for (const TFlagItem& item : reply.repFlagItemList) {
        if (item.eFlag == EN_FLAG_TYPE_AUTH && item.sValue == "0") {
            logging::Info("[Login_Module] ParseFlagCfgRsp realname not enable");
            Statics().EnableRealname = false;
        }
    }
}

void Login_Module::SendChannelADReq() {
    logging::Info("[Login_Module] SendChannelADReq => ");
    // Advert ids are asked from the server only on the mainland channel or where IsVerMorvith
    // holds. The others start a load at once and send no request.
    if (!OnChannel(Channel::China) && !SDKManager::Instance().IsVerMorvith) {
        KoAdManager::RequestLoad();
        return;
    }
    logging::Info("[Login_Module] SendChannelADReq 请求Hovarine广告id, curChannel => {}",
                  ChannelName());
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_GET_CHANNEL_AD,
                             {.sChannel = SDKManager::Instance().GetChannelId()});
}

void Login_Module::ParseChannelADRsp(const TChannelADRsp& reply) {
    for (const TChannelADInfo& info : reply.reptADInfo) {
        logging::Info(
            "[Login_Module] ParseChannelADRsp sChannelID => {} / iAdType => {} / sAdID => {}",
            info.sChannelID, info.iAdType, info.sAdID);
    }
    logging::Info("[Login_Module] ParseChannelADRsp rsp cnt => {}", reply.reptADInfo.size());
    // Replaces the list whole, with an empty one too, after which IsChannelHasAd says no. The list
    // is in place before the load starts.
    moduleData.mChannelADInfoList = reply.reptADInfo;
    if (!reply.reptADInfo.empty() && OnChannel(Channel::China)) KoAdManager::RequestLoad();
}

bool Login_Module::IsChannelHasAd() const {
    const bool hasAd = !moduleData.mChannelADInfoList.empty();
    logging::Info("[Login_Module] IsChannelHasAd hasAd => {}", hasAd);
    return hasAd;
}

void Login_Module::SendPkgVerUpdateReq() {
    const std::string version = Settings::Instance().versionName;
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_PKG_VER_UPDATE,
                             {.sCltVersion = version,
                              .sChannelID = SDKManager::Instance().GetChannelId(),
                              .sOpenID = LoginIdentity::Instance().GetOpenId()});
    logging::Info("Login_Control SendPkgVerUpdateReq :{}", version);
}

// A result and a flag of 0 together mean that there is nothing to offer. Flag 1 makes the update
// compulsory: both buttons end the process, the first after opening the address. With another flag
// the first button only opens the address and the second does nothing.
void Login_Module::ParsePkgVerUpdateRsp(const TPkgVerConfigRsp& reply) {
    logging::Info("Login_Control ParsePkgVerUpdateRsp :{},iFlag:{},apksize:{}", reply.iResult,
                  reply.iUpdateFlag, reply.iClientPkgSize);
    if (reply.iResult == 0 && reply.iUpdateFlag == 0) return;
    const bool mustUpdate = reply.iUpdateFlag == 1;
    // Copied, as the button may be pressed after the reply is gone.
    const std::string url = reply.sUpdateURL;
    App_Panel::ShowPopWindowUI(CommonText(kDialogTitle), Format(CommonText(kUpdateContent), url),
                               Delegate<>::Unowned([url, mustUpdate] {
                                   Device::Instance().OpenAddress(url);
                                   if (mustUpdate) SDKManager::Instance().KillProcess();
                               }),
                               Delegate<>::Unowned([mustUpdate] {
                                   if (mustUpdate) SDKManager::Instance().KillProcess();
                               }));
}

void Login_Module::SendUserBaseInfoReq() {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_QUERY_USER_BASE_INFO);
    logging::Info("Login_Control SendUserBaseInfoReq");
}

void Login_Module::ParseBaseInfoRsp(const TQueryUserBaseInfoRsp& reply) {
    logging::Info("Login_Control ParseBaseInfoRsp:{}", reply.iRet);
    if (ProtoErrorTip::Failed(reply.iRet)) return;
    std::optional<TEnterGameRsp>& stored = moduleData._enterGameRsp;
    // Only the basic record inside the stored entry is replaced, so the highest chapter and level
    // are renewed while the current ones stay. Without a stored account or a record in the reply
    // the entry is left alone, but the profile and the window's notice still follow.
    if (stored && stored->stAccountInfo && reply.stBasicInfo) {
        stored->stAccountInfo->stBasic = reply.stBasicInfo;
        logging::Info("Login_Control ParseBaseInfoRsp nMaxChapter:{},nMaxLayer{}",
                      reply.stBasicInfo->nMaxChapter, reply.stBasicInfo->nMaxLayer);
    }
    // The profile that the windows read is a copy of the entry's record, and is renewed with it.
    login_links::RenewPlayerBasic(reply);
    CUIFrame::SendNotification(NotifyStrings::MainUIAdTurnTableUI::NotifyUpdatePlayerData);
}

void Login_Module::ChangeDayNotify(const TChangeDayNotify& notify) {
    const DateTime day = TimeUtil::GetDataTimeByTimestamp(static_cast<int64_t>(notify.lTimestamp));
    constexpr int kThursday = 4;  // 1970-01-01
    const int64_t days = day.Date().Ticks() / TimeSpan(std::chrono::days(1)).Ticks();
    // The weekday comes from the notified date alone. Unlike ServerWeekday, this takes the day as
    // already changed and does not look at the hour.
    const int weekday = static_cast<int>((days + kThursday) % 7);
    logging::Info("TChangeDayNotify跨天：{}", weekday);
    login_links::ChangeServerDay(weekday);
    // The count goes back to 0 before the notice, so that the windows draw the new day's offer and
    // not the old one.
    SetMultRewardUsed(0);
    CUIFrame::SendNotification(NotifyStrings::MainUI::UpdateMultRewardUI);
    login_links::ResetSignInToday();
    CUIFrame::SendNotification(NotifyStrings::SignIn::Update_SignIn_RedPoint);
    // The vitality bought today starts again with the day, and the stamina window learns its
    // purchases left only from the offer's sale list, and its advert refills from the profile.
    login_links::QueryVitalityOffers();
    SendUserBaseInfoReq();
}

void Login_Module::ReportDataPoint(int iID, int iGameResult, int iEventType, int iSkillID,
                                   int iStageLevel, int iCurrHP) {
    // Negative arguments stand for values to be filled in here: the level becomes the current
    // room, the HP that of the player's hero, and the event type and the result become 1. The
    // skill id goes out as given.
    if (!SDKManager::NeedReportData()) return;
    if (iStageLevel < 0) iStageLevel = RoDurir::Utility::CommonFunction::GetCurRoomID();
    // The battle manager is asked only if it exists, as a report may come from outside a battle.
    // Without it, or without a hero and its data, the HP goes out negative as it came.
    if (iCurrHP < 0 && boot::instance<CGameBattleMgr>) {
        const Ref<CEntityHero> hero = CGameBattleMgr::Instance().EntSelf();
        if (hero && hero->DataEntity) iCurrHP = static_cast<int32_t>(hero->DataEntity->CurrentHP);
    }
    if (iEventType < 0) iEventType = 1;
    if (iGameResult < 0) iGameResult = 1;
    logging::Info(
        "[Login_Module] 客户端打点上报：iID = {}, iStageLevel = {}, iEventType = {}, iSkillID = "
        "{}, iCurrHP = {}, iGameResult = {}",
        iID, iStageLevel, iEventType, iSkillID, iCurrHP, iGameResult);
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_DATA_POINT_REPORT, {.iID = iID,
                                                                   .iStageLevel = iStageLevel,
                                                                   .iEventType = iEventType,
                                                                   .iSkillID = iSkillID,
                                                                   .iCurrHP = iCurrHP,
                                                                   .iGameResult = iGameResult});
}

// Relogin, kick-out and logout.

void Login_Module::NotifyReplayStart() {
    logging::Info("Login_Control NotifyReplayStart");
}

void Login_Module::NotifyConnectSuc() {
    // A connection made before any login has no game to return to. With a login in force, the
    // cached panels are cleared and the entry is asked for again.
    if (!LoginFlags::Instance().IsLogined) return;
    GameBattle_Module::ClearCachePanels();
    SendEnterGameReqRelogin();
}

void Login_Module::NotifyReplayLoginSuc() {
    logging::Info("Login_Control NotifyReplayLoginSuc");
}

// Enters again with the stored platform login, without asking the player for anything. Both checks
// come before the flag is set, so that a call without a login does not mark the next entry as a
// return.
void Login_Module::SendEnterGameReqRelogin() {
    LoginFlags& login = LoginFlags::Instance();
    if (!login.IsLogined) {
        logging::Error("SendEnterGameReqRelogin error is not login");
        return;
    }
    const auto& loginRsp = LoginIdentity::Instance().LoginRsp();
    if (!loginRsp) {
        logging::Error("SendEnterGameReqRelogin error loginTrans._loginRsp is null");
        return;
    }
    // Has to be set before the reply comes, as ParseEnterGameRsp reads it to decide whether the
    // cached requests are sent again.
    login.IsReEnterGame = true;
    SendEnterGameReq(*loginRsp);
    logging::Info("Login_Control SendEnterGameReqRelogin :{}", loginRsp->uUin);
}

void Login_Module::ParseReloginNotify(const TReLoginNotify& notify) {
    logging::Info("Login_Module ParseReloginNotify:{}", notify.iReason);
    if (OnChannel(Channel::China)) App_Panel::HideLoadingUI();
    LoginFlags& login = LoginFlags::Instance();
    if (!login.IsLogined) {
        logging::Info("Login_Module ParseReloginNotify isLogined:{}", login.IsLogined);
        return;
    }
    // Notices that arrive while a relogin is under way are dropped, so that it is not started
    // twice. The flag falls in ReConnection, once there is a connection.
    if (login.IsReconnLogining) return;
    login.IsReconnLogining = true;
    Login_Control::ReConnection(true);
}

void Login_Module::ParseTickOutNotify(const TKickOutNotify& notify) {
    logging::Info("Login_Control ParseTickOutNotify:{}", notify.iReason);
    // The logout comes first because it closes all windows: a dialog shown before it would be
    // closed with them.
    LogOut(true);
    App_Panel::ShowPopWindowOneUI(CommonText(kDialogTitle), CommonText(kKickedOut),
                                  CommonText(kKickedOutButton), false, {});
}

// Ends the session and leads back to the login window. With callLogOut false the SDK is not logged
// out, while all the rest is done just the same.
void Login_Module::LogOut(bool callLogOut) {
    if (CGameMgr::GetGameState() == CGameMgr::EGameState::Gaming) {
        App_Panel::SetSceneState(EGameSceneState::eLobby);
        CGameMgr::SetGameState(CGameMgr::EGameState::Over);
    }
    App_Panel::CloseAllWindows();
    CControlBase::RemoveCache("Login_Control");
    if (callLogOut) SDKManager::Instance().Logout();
    // Cleared before the socket closes, so that NotifyConnectSuc and ParseReloginNotify do not
    // bring the account back. The next entry then counts as a fresh login in OnLoginSuccessed.
    LoginFlags::Instance().IsLogined = false;
    // Sent while the socket is still open; it closes two steps further on.
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_LOGOUT);
    logging::Info("Login_Control LogOut");
    NetWorkMgr::CloseSocketConnect();
    HeartbeatMgr::getInstance()->stopHeartbeat();
    LevelPlayMgr::Instance().Reset();
    login_links::ForgetAccount();
    // Comes last: CloseAllWindows above would have closed it, and by now the modules have
    // forgotten the account.
    App_Panel::ShowWindow(WindowID_Login);
}

// With bCall true this begins a relogin; with false it is a further try from the timer. Each call
// looks for a connection first, and without one it uses up an attempt, asks for a connection and
// sets the next timer. If kReloginAttempts were 3, the count would fall to 2, 1 and 0 at 0, 5 and
// 10 seconds, and at 15 OnReConnect would show the dialog.
void Login_Control::ReConnection(bool bCall) {
    logging::Info("Login_Control ReConnection :{}", bCall);
    LoginFlags& login = LoginFlags::Instance();
    // A count below the full number means that a round of tries is already running, so a second
    // start is ignored. The timer's tries pass false and get through.
    if (bCall && login.reConnectCount < LoginFlags::kReloginAttempts) return;
    if (NetWorkMgr::IsConnected()) {
        // With a connection the entry request goes out, and what the round changed is put back: a
        // full count for the next time, the flag that lets new notices in, and no waiting sign or
        // timers left.
        Login_Module::SendEnterGameReqRelogin();
        login.reConnectCount = LoginFlags::kReloginAttempts;
        login.IsReconnLogining = false;
        RoDurir::Waiting::NotifyDispose();
        KillRetryTimers();
        if (OnChannel(Channel::China)) App_Panel::HideLoadingUI();
        return;
    }
    if (bCall) RoDurir::Waiting::NotifyShow(0.5f, 20);
    --login.reConnectCount;
    NetWorkMgr::ConnectedToServer(false, false);
    PerBoot<ReloginState>().mSequencePool.push_back(
        TimerUI::Register(kReloginRetrySeconds, Delegate<>::Unowned(&Login_Control::OnReConnect)));
    logging::Info("LoginManager ReConnection :{}", login.reConnectCount);
}

// Runs five seconds after each try. While attempts are left it calls ReConnection again, which is
// also where a connection made in the meantime is noticed.
void Login_Control::OnReConnect() {
    LoginFlags& login = LoginFlags::Instance();
    if (login.reConnectCount > 0) {
        ReConnection(false);
        return;
    }
    // Full again before the dialog opens, or ReConnection(true) from its buttons would return at
    // its first check. Both buttons start another round.
    login.reConnectCount = LoginFlags::kReloginAttempts;
    const auto retry = Delegate<>::Unowned([] { ReConnection(true); });
    App_Panel::ShowPopWindowUI(CommonText(kDialogTitle), CommonText(kReloginFailed), retry, retry);
    KillRetryTimers();
    RoDurir::Waiting::NotifyDispose();
}
