#pragma once

#include <string>

#include "engine/device/channel_plugin.h"
#include "engine/scene/component.h"
#include "login/sdk/sdk_base.h"

/// The one way into the channel's SDK: login, payment, role reports, adverts and custom events
/// go to the adapter of the build's channel, or get its neutral answer where the build has none.
class SDKManager final : public Component {
public:
    static SDKManager& Instance();
    /// False before the boot scene has made it, or after it is gone.
    static bool Exists();

    void OnCreated() override;

    // Process-wide switches.
    struct Flags {
        bool IsLogining = false;    // an official login was asked for
        bool RECORD_HUAWEI = true;  // interface clicks are reported until the first entry
    };
    static Flags& Statics();

    static constexpr float PayDiscount = 0.1f;  // the price factor of the BT edition
    bool IsVerBT = false;       // this edition asks for zone group 2 and shows discounted prices
    bool IsVerMorvith = false;  // this edition loads no advert after the login

    void Login(SubChannel subChannel);
    void LoginSilent();
    void LoginGuest();
    void LoginOfficial(const std::string& account, int accountType, const std::string& password,
                       int type, int checkType, bool showLoading);
    void LoginYYB(int yybLoginType);
    void LoginCustom(const std::string& jsonStr);
    void LoginGuestHuawei();
    void Logout();
    bool SwitchLogin();
    void QuickLoginIfCacheExist();
    /// True when the SDK takes the exit over.
    bool Exit();
    void KillProcess();
    void Pay(const std::string& saleID, const std::string& order, const SDKBase::OnSdkPayCB& cb);
    /// Starts a real-money payment.
    void PrePay(const SDKBase::PrePayArgs& order);
    void SubmitRoleInfo(const std::string& roleId, const std::string& roleName,
                        const std::string& roleLevel, const std::string& serverId,
                        const std::string& serverName, const std::string& vip);
    void ScanInventory(const std::string& token, int serverId, int roleId);
    void ShowAd();
    void LoadAd();
    void BindAccount(const std::string& id, const std::string& tokenL, const std::string& phoneNum,
                     const std::string& msgCode, const std::string& pwd, SubChannel bindChannel);
    void RealNameVerify(const std::string& userId, const std::string& token, const std::string& id,
                        const std::string& tokenL, const std::string& idCard,
                        const std::string& realName, const std::string& cardType);
    void QueryRealName(const std::string& userId, const std::string& token);
    void QueryUserBind(const std::string& id, const std::string& guestToken);
    void OnBindGuestSuccess();
    bool CanBind();
    void QueryOrderList(const std::string& roleId, const std::string& userId, int time,
                        int queryStatus);
    void ConfirmOrder(const std::string& orderId);
    void RelateAccount();
    std::string GetChannelId();
    std::string GetAndroiIMEI();
    std::string GetIOS_IDFA();
    std::string GetIOS_IDFV();
    int GetCurrentUserType();

    bool IsOfficial();
    bool IsAdChannel() { return IsOfficial(); }
    bool IsHuaWei();
    bool IsYYBPlat();
    bool SupportRealName();
    bool IsChannelHasAd() const { return false; }
    bool IsOppoA5() const { return false; }
    bool CheckIOSPayRealName(int /*saleid*/, int /*itemid*/) const { return false; }
    void IOSOneKeyLogin() {}
    static bool NeedReportData();
    bool NeedShowNewActivity() const;
    /// An `E_OPEN_PLAT_TYPE`.
    int GetPlatformType();
    /// The channel's activities, which its plugin keeps; each state is a JSON text of its own.
    using ActivityCallback = ChannelPlugin::ActivityListener;
    /// Opens the activities' view where the channel has one.
    bool ShowActivityPluginView();
    void RegisterStateNotifyCallback(const ActivityCallback& callback, float checkInterval);
    void UnregisterStateNotifyCallback();
    void CheckState(const ActivityCallback& callback);
    /// Asks the store channel for orders paid but not yet delivered.
    void TryCheckOrder();
    void CustomEventReport(const std::string& eventId, const std::string& eventType,
                           const std::string& extra);
    void RecordUIClick(const std::string& panelName, const std::string& widgetName);
    Ref<SceneObject> CreateGO(const std::string& goName);

    /// The adapter, while it lives.
    Ref<SDKBase> Adapter() const;
    /// The platform that the channel's activities know the player by.
    int GetPlatID();
    /// The player as the channel's activities know them: account, zone and platform.
    std::string GetActivityRoleID();

private:
    ChannelPlugin::ActivityPlayer ActivityPlayer();

    Ref<SDKBase> _sdk;
};

/// Reports each single-finger touch, once, in the frame in which it began.
class InputRecorder final : public Component {
public:
    void OnFrame() override;

    bool m_HasClick = false;
    float m_ClickPos[3] = {0, 0, 0};
};
