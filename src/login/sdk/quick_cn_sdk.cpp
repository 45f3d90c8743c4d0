/*
 * Drives the channel's SDK plugin and turns its answers into a login request to the game server.
 * The adapter puts itself in a per-boot slot when created and adds its listener component;
 * Initialize then hands that listener to the plugin, so creation has to come first. Requests go
 * out through Plugin(), and results come back either as typed structs to the listener or as JSON
 * texts to a second receiver. A successful login from either one ends in HandOverLogin, while
 * payment outcomes are just logged.
 */
#include "login/sdk/quick_cn_sdk.h"

#include <nlohmann/json.hpp>

#include "base/format.h"
#include "base/log.h"
#include "core/timing/date_time.h"
#include "engine/scene/scene_object.h"
#include "login/login_module.h"
#include "login/sdk/sdk_manager.h"
#include "ui/frame/tips/float_tips_manager.h"

namespace SDK {

REGISTER_COMPONENT(QuickCNSdk);
REGISTER_COMPONENT(QuickEventHandle);
REGISTER_COMPONENT(QuickCNSDKCallBack);
namespace {

ChannelPlugin& Plugin() {
    return ChannelPlugin::Current();
}

// All six parameters are strings, so two swapped arguments still compile; the order here differs
// from that of the struct's members below.
ChannelPlugin::Role MakeRole(const std::string& roleId, const std::string& roleName,
                             const std::string& roleLevel, const std::string& serverId,
                             const std::string& serverName, const std::string& vip) {
    return {.serverName = serverName,
            .serverId = serverId,
            .roleName = roleName,
            .roleId = roleId,
            .vipLevel = vip,
            .roleLevel = roleLevel};
}

/// Sends the platform login for a user that the SDK has let in. The user's id, name and token
/// stay out of the log.
void HandOverLogin(const std::string& userId, const std::string& userName,
                   const std::string& token) {
    logging::Info("【qel】设置当前子渠道 = SubChannel.eQuick");
    // Both receivers come through here, so a guest or Google login also leaves the sub-channel at
    // eQuick.
    ChannelState::Instance().s_subChannel = SubChannel::eQuick;
    // The channel id comes from the manager's adapter, and SDKManager::Instance dereferences its
    // slot, so the manager has to be alive when a login arrives.
    Login_Module::SendLoginReq(userId, "", RouterClient::E_LOGIN_TYPE_VERIFY_PLAT, token,
                               SDKManager::Instance().GetChannelId(), userName);
    logging::Info("【qel】时刻 >>  向服务器发送登录请求 = {}", DateTime::Now().ToString());
}

void LogPay(const char* name, const ChannelPlugin::PayResult& result) {
    logging::Info("{} orderId: {},extraParam{}", std::string(name), result.orderId,
                  result.extraParameter);
}

/// Reads a member of a JSON object as text; empty when it is missing or the text is no object.
std::string Member(const nlohmann::json& json, const char* name) {
    // The order of the tests matters: on a const JSON value, operator[] is undefined for a missing
    // key and throws on a non-object. A member of another type counts as missing, so {"userId":
    // 42} gives an empty text, not "42".
    if (!json.is_object() || !json.contains(name) || !json[name].is_string()) return {};
    return json[name].get<std::string>();
}

nlohmann::json Parse(const std::string& text) {
    // With exceptions turned off, malformed text gives a discarded value instead of a throw; it is
    // no object, so Member then answers empty for each name.
    return nlohmann::json::parse(text, nullptr, false);
}

}  // namespace

Ref<QuickCNSdk> QuickCNSdk::Instance() {
    return PerBoot<Ref<QuickCNSdk>>();
}

void QuickCNSdk::OnCreated() {
    PerBoot<Ref<QuickCNSdk>>() = this;
    // Made here so that Initialize has a listener to hand over; before this line QuickCB is null.
    QuickCB = Node()->AddComponent<QuickEventHandle>();
}

void QuickCNSdk::Initialize() {
    // Set before the plugin starts, because the outcome of its initialisation is itself reported
    // to the listener.
    Plugin().SetListener(Ref<ChannelPlugin::Listener>(QuickCB));
    Plugin().Initialize();
    logging::Info("QuickCNSdk Initialize");
}

void QuickCNSdk::Login(SubChannel subChannel) {
    switch (subChannel) {
        case SubChannel::eGuest: Plugin().Login(ChannelPlugin::LoginKind::Guest); break;
        case SubChannel::eGoogle: Plugin().Login(ChannelPlugin::LoginKind::Google); break;
        case SubChannel::eQuick: Plugin().Login(ChannelPlugin::LoginKind::OwnWindow); break;
        default: break;  // no such login on this channel
    }
}

void QuickCNSdk::Pay(const std::string&, const std::string&, const OnSdkPayCB&) {
    // Payments start with `PrePay`, once the server has made the order.
}

bool QuickCNSdk::Exit() {
    Plugin().Logout();
    return true;
}

void QuickCNSdk::SubmitRoleInfo(const std::string& roleId, const std::string& roleName,
                                const std::string& roleLevel, const std::string& serverId,
                                const std::string& serverName, const std::string& vip) {
    const ChannelPlugin::Role role =
        MakeRole(roleId, roleName, roleLevel, serverId, serverName, vip);
    // One record serves both calls, so the two cannot disagree about the player.
    Plugin().UpdateRole(role);
    Plugin().ReportRole(role, false);
}

void QuickCNSdk::PrePay(const PrePayArgs& order) {
    // The server's cpOrderId travels as orderId, while the goods type and the currency are fixed.
    // The whole-number amount becomes a double without loss, so 648 becomes 648.0. The outcome
    // reaches onPaySuccess, onPayFailed or onPayCancel, none of which delivers goods.
    const ChannelPlugin::Order record{.goodsId = order.goodsId,
                                      .skuType = "inapp",
                                      .goodsDescription = order.goodsDesc,
                                      .orderId = order.cpOrderId,
                                      .extraParameters = order.extraParams,
                                      .amount = static_cast<double>(order.amount),
                                      .currency = "USD",
                                      .callbackUrl = order.callbackUrl};
    Plugin().Pay(record, MakeRole(order.roleId, order.roleName, order.roleLevel, order.serverId,
                                  order.serverName, order.vipLevel));
}

// The listener.

void QuickEventHandle::OnCreated() {
    logging::Info("QuickEventHandle  start ");
}

void QuickEventHandle::onInitSuccess() {
    logging::Info("onInitSuccess ");
}

void QuickEventHandle::onInitFailed(const ChannelPlugin::Error& error) {
    logging::Info("onInitFailed msg: {}", error.message);
}

void QuickEventHandle::onLoginSuccess(const ChannelPlugin::User& user) {
    logging::Info("onLoginSuccess {} {} {}", user.openType, ToText(user.isGuest), user.message);
    // Stored before the request goes out, so the flag is already in place when the server's reply
    // is handled.
    Login_Module::GetModule().GetModuleData().SetIsGuest(user.isGuest);
    HandOverLogin(user.userId, user.userName, user.token);
}

// A failed guest or Google login is also followed by the plugin's own window, not by the kind that
// failed. There is no count or delay between tries, and a null adapter ends the cycle.
void QuickEventHandle::onLoginFailed(const ChannelPlugin::Error& error) {
    logging::Info("onLoginFailed msg: {}", error.message);
    FloatTipsManager::Instance().Show(error.message);
    // The plugin's login window opens again until the player is in or leaves.
    if (const Ref<QuickCNSdk> adapter = QuickCNSdk::Instance()) adapter->Login(SubChannel::eQuick);
}

void QuickEventHandle::onLogoutSuccess() {
    logging::Info("onLogoutSuccess ");
}

void QuickEventHandle::onPaySuccess(const ChannelPlugin::PayResult& result) {
    LogPay("onPaySuccess", result);
}

void QuickEventHandle::onPayFailed(const ChannelPlugin::PayResult& result) {
    LogPay("onPayFailed", result);
}

void QuickEventHandle::onPayCancel(const ChannelPlugin::PayResult& result) {
    LogPay("onPayCancel", result);
}

void QuickEventHandle::onSubsSkuCallback(const std::string& skuId, const std::string& orderId) {
    logging::Info("onSubsSkuCallback orderId: {},skuId: {}", orderId, skuId);
}

// The JSON receiver. A login's texts carry credentials, so they are never logged.

void QuickCNSDKCallBack::onInitSuccess(const std::string& json) {
    logging::Info("QuickSdkCallBack onInitSuccess :{}", json);
}

void QuickCNSDKCallBack::onInitFailed(const std::string& json) {
    logging::Info("QuickSdkCallBack onInitFailed :{}", json);
}

void QuickCNSDKCallBack::onLoginSuccess(const std::string& json) {
    const nlohmann::json user = Parse(json);
    logging::Info("QuickSdkCallBack onLoginSuccess");
    // The text {"userId":"7","userName":"n","userToken":"t"} passes on "7", "n" and "t"; the
    // token's key is userToken, though the typed User calls it token.
    HandOverLogin(Member(user, "userId"), Member(user, "userName"), Member(user, "userToken"));
}

void QuickCNSDKCallBack::onLoginFailed(const std::string& json) {
    logging::Info("QuickSdkCallBack onLoginFailed:{}", json);
}

void QuickCNSDKCallBack::onSwitchAccountSuccess(const std::string&) {
    logging::Info("QuickSdkCallBack onSwitchAccountSuccess");
}

void QuickCNSDKCallBack::onLogoutSuccess(const std::string& json) {
    logging::Info("QuickSdkCallBack onLogoutSuccess :{}", json);
}

void QuickCNSDKCallBack::onPaySuccess(const std::string& json) {
    logging::Info("QuickSdkCallBack onPaySuccess:{}", json);
}

void QuickCNSDKCallBack::onPayCancel(const std::string& json) {
    logging::Info("QuickSdkCallBack onPayCancel:{}", json);
}

void QuickCNSDKCallBack::onPayFailed(const std::string& json) {
    logging::Info("QuickSdkCallBack onPayFailed:{}", json);
}

void QuickCNSDKCallBack::onExitSuccess(const std::string& json) {
    logging::Info("QuickSdkCallBack onExitSuccess:{}", json);
}

void QuickCNSDKCallBack::onSuccess(const std::string& json) {
    logging::Info("QuickSdkCallBack onSuccess get goods list:{}", json);
}

void QuickCNSDKCallBack::onFail(const std::string& json) {
    logging::Info("QuickSdkCallBack onFail get goods list:{}", json);
}

}  // namespace SDK
