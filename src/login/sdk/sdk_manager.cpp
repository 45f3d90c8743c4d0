/*
 * Picks the channel's SDK adapter at start-up and passes the game's login, payment and reporting
 * calls on to it. OnCreated reads the channel from the settings, and for Global and China it
 * builds the adapter and keeps it in _sdk; on other channels _sdk stays null and the calls do
 * nothing or give a neutral answer. The questions about the channel combine that setting with the
 * id that the adapter reports. Activity calls go straight to the channel plugin, under a player id
 * built from the login identity. A separate per-frame component reports screen touches through the
 * same manager.
 */
#include "login/sdk/sdk_manager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "core/env/settings.h"
#include "core/timing/date_time.h"
#include "core/timing/time_util.h"
#include "engine/input/input.h"
#include "engine/scene/scene_object.h"
#include "login/sdk/desktop_store.h"
#include "login/sdk/quick_cn_sdk.h"
#include "net/login_identity.h"
#include "net/protocol/router/envelope.h"

REGISTER_COMPONENT(SDKManager);
REGISTER_COMPONENT(InputRecorder);

using namespace RouterClient;

namespace {

// Compared as text with what GetChannelId answers, so the match is exact: "013" would not count as
// "13".
constexpr char kHuaweiChannelId[] = "13";
constexpr char kStoreChannelId[] = "23";

ChannelState& State() {
    return ChannelState::Instance();
}

bool OnChannel(Channel channel) {
    return State().s_channel == channel;
}

const char* ChannelName(Channel channel) {
    switch (channel) {
        case Channel::Global: return "Global";
        case Channel::China: return "China";
        default: return "eDefault";
    }
}

/// The open platforms that a channel id may name.
constexpr int kOpenPlatforms[] = {
    E_OPEN_PLAT_TYPE_INVALID,
    E_OPEN_PLAT_TYPE_HOVARINE,
    E_OPEN_PLAT_TYPE_IOS,
    E_OPEN_PLAT_TYPE_QORV,
    E_OPEN_PLAT_TYPE_QUICK_SDK,
    E_OPEN_PLAT_TYPE_OPPO,
    E_OPEN_PLAT_TYPE_VIVO,
    E_OPEN_PLAT_TYPE_HUAWEI,
    E_OPEN_PLAT_TYPE_9YOU,
    E_OPEN_PLAT_TYPE_XIAOMI,
    E_OPEN_PLAT_TYPE_360,
    E_OPEN_PLAT_TYPE_BAIDU,
    E_OPEN_PLAT_TYPE_MEIZU,
    E_OPEN_PLAT_TYPE_LENOVO,
    E_OPEN_PLAT_TYPE_KUPAI,
    E_OPEN_PLAT_TYPE_JL,
    E_OPEN_PLAT_TYPE_YINGYONGBAO,
    E_OPEN_PLAT_TYPE_4399,
    E_OPEN_PLAT_TYPE_NUBIA,
    E_OPEN_PLAT_TYPE_BILIBILI,
    E_OPEN_PLAT_TYPE_WECHAT,
    E_OPEN_PLAT_TYPE_QQ,
    E_OPEN_PLAT_TYPE_GUEST,
    E_OPEN_PLAT_TYPE_MINIGAME,
    E_OPEN_PLAT_TYPE_LJ,
    E_OPEN_PLAT_TYPE_FACEBOOK,
    E_OPEN_PLAT_TYPE_GOOGLE,
    E_OPEN_PLAT_TYPE_ZORVAN,
    E_OPEN_PLAT_TYPE_HOVARINE_RAZUDIDA,
    E_OPEN_PLAT_TYPE_TAPTAP,
    E_OPEN_PLAT_TYPE_HYKB,
    E_OPEN_PLAT_TYPE_HOVARINE_RAZUDIDA2,
    E_OPEN_PLAT_TYPE_END,
};

std::string NowSeconds() {
    return std::to_string(TimeUtil::GetTimestamp(DateTime::UtcNow()));
}

}  // namespace

SDKManager& SDKManager::Instance() {
    // Dereferences the slot without a test, so it may be called only once OnCreated has run; code
    // that can run earlier asks Exists first, as InputRecorder does.
    return *PerBoot<Ref<SDKManager>>();
}

bool SDKManager::Exists() {
    return static_cast<bool>(PerBoot<Ref<SDKManager>>());
}

SDKManager::Flags& SDKManager::Statics() {
    // The flags have a slot of their own, apart from the component, so they can be read and set
    // while no manager exists.
    return PerBoot<Flags>();
}

void SDKManager::OnCreated() {
    // Filled first, because starting the adapter below can lead to plugin callbacks, and a login
    // handed over from one of them calls Instance.
    PerBoot<Ref<SDKManager>>() = this;
    const Settings& settings = Settings::Instance();
    // Clamped before the cast so that a stray setting still names a channel: 7 becomes 2 and -1
    // becomes 0. The channel has to be stored before the OnChannel tests below, which read it
    // back.
    State().s_channel = static_cast<Channel>(std::clamp(settings.channel, 0, 2));
    IsVerBT = settings.verBT;
    IsVerMorvith = settings.verMorvith;
    // A channel added here also belongs in NeedReportData, which names the same two.
    if (OnChannel(Channel::Global) || OnChannel(Channel::China)) {
        const Ref<SceneObject> holder = CreateGO(SDK::QuickCNSdk::s_goName);
        holder->AddComponent<SDK::QuickCNSdk>();
        // Relies on AddComponent having run the adapter's OnCreated, which is what fills this
        // slot; otherwise the next line would call through null.
        const Ref<SDK::QuickCNSdk> adapter = SDK::QuickCNSdk::Instance();
        adapter->Initialize();
        // Until this line Adapter answers null, even while Initialize runs. LateInitialize is the
        // first adapter step during which calls through the manager reach the adapter.
        _sdk = adapter;
        _sdk->LateInitialize();
    }
    logging::Info("SDKManager.InitializeSDK:{}", ChannelName(State().s_channel));
}

Ref<SDKBase> SDKManager::Adapter() const {
    return _sdk ? _sdk : nullptr;
}

Ref<SceneObject> SDKManager::CreateGO(const std::string& goName) {
    return SceneObject::Create(goName, Node());
}

// Forwarding.

void SDKManager::Login(SubChannel subChannel) {
    // The adapter is looked up afresh on each call. Without one the request is dropped and no
    // login callback follows; the other forwarders without a result behave alike unless they say
    // otherwise.
    if (const auto sdk = Adapter()) sdk->Login(subChannel);
}

void SDKManager::LoginSilent() {
    if (const auto sdk = Adapter()) sdk->LoginSlient();
}

void SDKManager::LoginGuest() {
    if (const auto sdk = Adapter()) sdk->LoginGuest();
}

void SDKManager::LoginOfficial(const std::string& account, int accountType,
                               const std::string& password, int type, int checkType,
                               bool showLoading) {
    // Raised before the adapter is called, so code that the adapter runs already sees it. It is
    // raised without an adapter too, and this method does not lower it again.
    Statics().IsLogining = true;
    if (const auto sdk = Adapter()) {
        sdk->LoginOfficial(account, accountType, password, type, checkType, showLoading);
    }
}

void SDKManager::LoginYYB(int yybLoginType) {
    if (const auto sdk = Adapter()) sdk->LoginYYB(yybLoginType);
}

void SDKManager::LoginCustom(const std::string& jsonStr) {
    logging::Info("[SDKManager] LoginCustom , jsonStr =>{}", jsonStr);
    if (const auto sdk = Adapter()) sdk->LoginCustom(jsonStr);
}

void SDKManager::LoginGuestHuawei() {
    // The inner braces make a key and value pair, so the adapter receives the object text
    // {"type":0}.
    if (IsHuaWei()) LoginCustom(nlohmann::json{{"type", 0}}.dump());
}

void SDKManager::Logout() {
    if (const auto sdk = Adapter()) sdk->Logout();
}

bool SDKManager::SwitchLogin() {
    const auto sdk = Adapter();
    // Without an adapter the answer matches the default in SDKBase, as in Exit and CanBind, so a
    // caller cannot tell a missing adapter from one that keeps the default.
    return sdk ? sdk->SwitchLogin() : true;
}

void SDKManager::QuickLoginIfCacheExist() {
    if (const auto sdk = Adapter()) sdk->QuickLoginIfCacheExist();
}

bool SDKManager::Exit() {
    const auto sdk = Adapter();
    return sdk ? sdk->Exit() : true;
}

void SDKManager::KillProcess() {
    if (const auto sdk = Adapter()) sdk->KillProcess();
}

void SDKManager::Pay(const std::string& saleID, const std::string& order,
                     const SDKBase::OnSdkPayCB& cb) {
    if (const auto sdk = Adapter()) sdk->Pay(saleID, order, cb);
}

void SDKManager::PrePay(const SDKBase::PrePayArgs& order) {
    // The desktop store is used only on the default channel. On Global or China a missing adapter
    // means that no payment starts, rather than one in the wrong store.
    if (const auto sdk = Adapter())
        sdk->PrePay(order);
    else if (OnChannel(Channel::eDefault))
        DesktopStore::PrePay(order);
}

void SDKManager::SubmitRoleInfo(const std::string& roleId, const std::string& roleName,
                                const std::string& roleLevel, const std::string& serverId,
                                const std::string& serverName, const std::string& vip) {
    if (const auto sdk = Adapter()) {
        sdk->SubmitRoleInfo(roleId, roleName, roleLevel, serverId, serverName, vip);
    }
}

void SDKManager::ScanInventory(const std::string& token, int serverId, int roleId) {
    if (const auto sdk = Adapter()) sdk->ScanInventory(token, serverId, roleId);
}

void SDKManager::ShowAd() {
    if (const auto sdk = Adapter()) sdk->ShowAd();
}

void SDKManager::LoadAd() {
    logging::Info("【广告】开始加载广告");
    if (const auto sdk = Adapter()) sdk->LoadAd();
}

void SDKManager::BindAccount(const std::string& id, const std::string& tokenL,
                             const std::string& phoneNum, const std::string& msgCode,
                             const std::string& pwd, SubChannel bindChannel) {
    if (const auto sdk = Adapter())
        sdk->BindAccount(id, tokenL, phoneNum, msgCode, pwd, bindChannel);
}

void SDKManager::RealNameVerify(const std::string& userId, const std::string& token,
                                const std::string& id, const std::string& tokenL,
                                const std::string& idCard, const std::string& realName,
                                const std::string& cardType) {
    if (const auto sdk = Adapter()) {
        sdk->RealNameVerify(userId, token, id, tokenL, idCard, realName, cardType);
    }
}

void SDKManager::QueryRealName(const std::string& userId, const std::string& token) {
    if (const auto sdk = Adapter()) sdk->QueryRealName(userId, token);
}

void SDKManager::QueryUserBind(const std::string& id, const std::string& guestToken) {
    if (const auto sdk = Adapter()) sdk->QueryUserBind(id, guestToken);
}

void SDKManager::OnBindGuestSuccess() {
    if (const auto sdk = Adapter()) sdk->OnBindGuestSuccess();
}

bool SDKManager::CanBind() {
    const auto sdk = Adapter();
    return sdk ? sdk->CanBind() : true;
}

void SDKManager::QueryOrderList(const std::string& roleId, const std::string& userId, int time,
                                int queryStatus) {
    if (const auto sdk = Adapter()) sdk->QueryOrderList(roleId, userId, time, queryStatus);
}

void SDKManager::ConfirmOrder(const std::string& orderId) {
    if (const auto sdk = Adapter()) sdk->ConfirmOrder(orderId);
}

void SDKManager::RelateAccount() {
    logging::Info("[SDKManager] RelateAccount=>");
    if (const auto sdk = Adapter()) sdk->RelateAccount();
}

std::string SDKManager::GetChannelId() {
    const auto sdk = Adapter();
    return sdk ? sdk->GetChannelId() : std::string();
}

std::string SDKManager::GetAndroiIMEI() {
    const auto sdk = Adapter();
    return sdk ? sdk->GetAndroiIMEI() : std::string();
}

std::string SDKManager::GetIOS_IDFA() {
    const auto sdk = Adapter();
    return sdk ? sdk->GetIOS_IDFA() : std::string();
}

std::string SDKManager::GetIOS_IDFV() {
    const auto sdk = Adapter();
    return sdk ? sdk->GetIOS_IDFV() : std::string();
}

int SDKManager::GetCurrentUserType() {
    const auto sdk = Adapter();
    // NotSupport is -2, so a caller can tell it from NotLogin at -1 and Guest at 0.
    return sdk ? sdk->GetCurrentUserType() : static_cast<int>(HWCurUserType::NotSupport);
}

// Questions about the channel.

bool SDKManager::IsOfficial() {
    const auto sdk = Adapter();
    // The null test stands before the call, since a China build may have lost its adapter.
    // IsAdChannel gives this same answer.
    return OnChannel(Channel::China) && sdk && sdk->IsOfficial();
}

bool SDKManager::IsHuaWei() {
    return OnChannel(Channel::China) && GetChannelId() == kHuaweiChannelId;
}

bool SDKManager::IsYYBPlat() {
    return GetChannelId() == kStoreChannelId;
}

bool SDKManager::SupportRealName() {
    // The exact opposite of IsYYBPlat. Neither looks at the channel setting, so without an adapter
    // the id is empty and real names count as supported.
    return GetChannelId() != kStoreChannelId;
}

bool SDKManager::NeedReportData() {
    return OnChannel(Channel::Global) || OnChannel(Channel::China);
}

bool SDKManager::NeedShowNewActivity() const {
    return OnChannel(Channel::China);
}

int SDKManager::GetPlatformType() {
    if (!OnChannel(Channel::China)) return E_OPEN_PLAT_TYPE_QORV;
    const std::string id = GetChannelId();
    if (id.empty()) return E_OPEN_PLAT_TYPE_QORV;
    const std::optional<int> value = parse::TryInt(id);
    // The optional is tested before it is read, since reading an empty one is undefined. An id of
    // "13" gives 13 if the table lists that number; "abc", or a number outside the table, falls
    // through to QORV. A new platform therefore has to be added to kOpenPlatforms before its id is
    // accepted.
    if (value && std::ranges::find(kOpenPlatforms, *value) != std::end(kOpenPlatforms)) {
        return *value;
    }
    return E_OPEN_PLAT_TYPE_QORV;
}

int SDKManager::GetPlatID() {
    // Global needs its own case, because GetPlatformType answers QORV for any channel but China.
    if (OnChannel(Channel::Global)) return E_OPEN_PLAT_TYPE_ZORVAN;
    if (OnChannel(Channel::China)) return GetPlatformType();
    return E_OPEN_PLAT_TYPE_QORV;
}

std::string SDKManager::GetActivityRoleID() {
    // Account 1001 in zone 2 on platform 5 becomes "1001_2_5". The id changes with the zone, so it
    // is built anew on each call and not stored.
    return Format("{0}_{1}_{2}", static_cast<uint64_t>(LoginIdentity::Instance().GetUin()),
                  LoginIdentity::Instance().GetZoneId(), GetPlatID());
}

ChannelPlugin::ActivityPlayer SDKManager::ActivityPlayer() {
    return {.roleId = GetActivityRoleID(),
            .zoneId = std::to_string(LoginIdentity::Instance().GetZoneId())};
}

bool SDKManager::ShowActivityPluginView() {
    // The answer follows the channel alone: on China it is true even when no adapter is there and
    // no view is opened.
    const bool shown = NeedShowNewActivity();
    if (!shown) {
        logging::Error("[SDKManager] ShowActivityPluginView NeedShowNewActivity = false");
    } else if (Adapter()) {
        ChannelPlugin::Current().ShowActivities(ActivityPlayer());
    }
    return shown;
}

// The channel's plugin keeps the activities; a build without an adapter has none to hear of.
void SDKManager::RegisterStateNotifyCallback(const ActivityCallback& callback,
                                             float checkInterval) {
    // The player is read from the login identity at this moment, so the login has to be complete
    // before watching starts. The callback goes to the plugin, and the manager keeps no copy.
    if (Adapter())
        ChannelPlugin::Current().WatchActivities(ActivityPlayer(), callback, checkInterval);
}

void SDKManager::UnregisterStateNotifyCallback() {
    // The player is worked out again here, not remembered from the start of the watch. Stop
    // watching before the account or zone changes, or the plugin is given a different player from
    // the one it watches.
    if (Adapter()) ChannelPlugin::Current().StopWatchingActivities(ActivityPlayer());
}

void SDKManager::CheckState(const ActivityCallback& callback) {
    if (Adapter()) ChannelPlugin::Current().CheckActivities(ActivityPlayer(), callback);
}

void SDKManager::TryCheckOrder() {
    logging::Info("[SDKManager] TryCheckOrder => ");
    if (!OnChannel(Channel::China) || GetChannelId() != kStoreChannelId) return;
    const auto& login = LoginIdentity::Instance().LoginRsp();
    // The account's uin fills the roleId parameter and sOpenID the userId one. With no login reply
    // stored yet, the open id goes out empty.
    QueryOrderList(std::to_string(LoginIdentity::Instance().GetUin()),
                   login ? login->sOpenID : std::string(), 999999, 1);
}

void SDKManager::CustomEventReport(const std::string& eventId, const std::string& eventType,
                                   const std::string& extra) {
    // Stricter than NeedReportData: events on Global stop here although its adapter exists.
    if (!OnChannel(Channel::China)) return;
    if (const auto sdk = Adapter()) sdk->CustomEventReport(eventId, eventType, extra);
}

void SDKManager::RecordUIClick(const std::string& panelName, const std::string& widgetName) {
    // Reporting is a side task of a click, so a standard exception from it is logged here and does
    // not break the handler of the button.
    try {
        // The switch is tested first, which spares the adapter lookup and the id comparison on
        // each click once recording is off.
        if (!Statics().RECORD_HUAWEI || !IsHuaWei()) return;
        CustomEventReport(
            HVCustomEventID::UIClick, HVCustomEventType::BeforeEnterGame,
            Format("panelName={0}:widgetName={1}:time={2}", panelName, widgetName, NowSeconds()));
    } catch (const std::exception& error) {
        logging::Error("[SDKManager] RecordUIClick {}", error.what());
    }
}

void InputRecorder::OnFrame() {
    const std::vector<Touch>& touches = Input::Instance().Touches();
    // Two or more fingers count as no click. When one of them lifts, the finger that stays is no
    // longer in its Began phase, so it is not reported late.
    if (touches.size() != 1) {
        m_HasClick = false;
        return;
    }
    const Touch& touch = touches.front();
    // True for a single frame: a finger that lands in frame 1 and stays down sets it there, and
    // frame 2 clears it because the phase has moved on.
    m_HasClick = touch.phase == TouchPhase::Began;
    if (!m_HasClick) return;
    // Written only when a touch begins, so the position of the last click stays readable
    // afterwards; the third element keeps its 0.
    m_ClickPos[0] = touch.position.x;
    m_ClickPos[1] = touch.position.y;
    // The recorder may run while there is no manager. The click and its position are already
    // recorded by then, and only the report is skipped.
    if (!SDKManager::Exists()) return;
    SDKManager::Instance().CustomEventReport(
        HVCustomEventID::ScreenClick, HVCustomEventType::BeforeEnterGame,
        Format("x={0}:y={1}:time={2}", m_ClickPos[0], m_ClickPos[1], NowSeconds()));
}
