#pragma once

#include <string>

#include "engine/device/channel_plugin.h"
#include "login/sdk/sdk_base.h"

namespace SDK {

class QuickEventHandle;

/// The adapter of the global and the mainland channel: their SDK plugin logs the player in, takes
/// payments and hears role reports.
class QuickCNSdk final : public SDKBase {
public:
    static constexpr char s_goName[] = "QuickCNSDKCallBack";
    static constexpr char s_sdkAndroidClass[] = "com.tovaqua.brightmoor.SDKUtil";

    static Ref<QuickCNSdk> Instance();

    void OnCreated() override;

    void Initialize() override;
    void Login(SubChannel subChannel) override;
    void Pay(const std::string& saleID, const std::string& orderInfo,
             const OnSdkPayCB& callback) override;
    bool Exit() override;
    void SubmitRoleInfo(const std::string& roleId, const std::string& roleName,
                        const std::string& roleLevel, const std::string& serverId,
                        const std::string& serverName, const std::string& vip) override;
    void PrePay(const PrePayArgs& order) override;
    std::string GetChannelId() override { return {}; }

    Ref<QuickEventHandle> QuickCB;
};

/// Hears the plugin, on the main thread, and hands a login on to the login flow.
class QuickEventHandle final : public Component, public ChannelPlugin::Listener {
public:
    void OnCreated() override;

    void onInitSuccess() override;
    void onInitFailed(const ChannelPlugin::Error& error) override;
    void onLoginSuccess(const ChannelPlugin::User& user) override;
    void onLoginFailed(const ChannelPlugin::Error& error) override;
    void onLogoutSuccess() override;
    void onPaySuccess(const ChannelPlugin::PayResult& result) override;
    void onPayFailed(const ChannelPlugin::PayResult& result) override;
    void onPayCancel(const ChannelPlugin::PayResult& result) override;
    void onSubsSkuCallback(const std::string& skuId, const std::string& orderId) override;
};

/// Takes the plugin's results as JSON texts, where a scene places it where the plugin sends them.
class QuickCNSDKCallBack final : public SDKCallback {
public:
    void onInitSuccess(const std::string& json);
    void onInitFailed(const std::string& json);
    void onLoginSuccess(const std::string& json);
    void onLoginFailed(const std::string& json);
    void onSwitchAccountSuccess(const std::string& json);
    void onLogoutSuccess(const std::string& json);
    void onPaySuccess(const std::string& json);
    void onPayCancel(const std::string& json);
    void onPayFailed(const std::string& json);
    void onExitSuccess(const std::string& json);
    void onSuccess(const std::string& json);
    void onFail(const std::string& json);
};

}  // namespace SDK
