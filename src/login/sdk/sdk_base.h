#pragma once

#include <string>

#include "base/delegate.h"
#include "core/env/channel.h"
#include "engine/scene/component.h"

/// What `GetCurrentUserType` answers.
enum class HWCurUserType : int { NotSupport = -2, NotLogin = -1, Guest = 0, Normal = 1 };
/// The argument of `LoginYYB`.
enum class YYBLoginType : int { QQ = 1, Wechat = 2 };

/// A channel's adapter behind `SDKManager`. Every operation has a neutral default, which an
/// adapter keeps where its channel offers nothing.
class SDKBase : public Component {
public:
    /// The payment's outcome; no caller fixes what it carries.
    using OnSdkPayCB = Delegate<>;

    virtual void Initialize() {}
    virtual void LateInitialize() {}
    virtual void LoginSlient() {}
    virtual void Login(SubChannel) {}
    virtual void LoginYYB(int /*yybLoginType*/) {}
    virtual void LoginOfficial(const std::string& /*account*/, int /*accountType*/,
                               const std::string& /*password*/, int /*type*/, int /*checkType*/,
                               bool /*showLoading*/) {}
    virtual void LoginGuest() {}
    virtual void Logout() {}
    virtual void Pay(const std::string& /*saleID*/, const std::string& /*orderInfo*/,
                     const OnSdkPayCB& /*callback*/) {}
    /// True when the SDK takes the exit over.
    virtual bool Exit() { return true; }
    virtual bool SwitchLogin() { return true; }
    virtual void SubmitRoleInfo(const std::string& /*roleId*/, const std::string& /*roleName*/,
                                const std::string& /*roleLevel*/, const std::string& /*serverId*/,
                                const std::string& /*serverName*/, const std::string& /*vip*/) {}
    struct PrePayArgs {
        std::string goodsId, goodsDesc, cpOrderId, callbackUrl, extraParams;
        int amount = 0;
        std::string serverName, serverId, roleName, roleId, vipLevel, roleLevel;
    };
    virtual void PrePay(const PrePayArgs& /*order*/) {}
    virtual void QuickLoginIfCacheExist() {}
    virtual void ShowAd() {}
    virtual void LoadAd();
    virtual bool Register(int /*type*/, const std::string& /*phoneNum*/,
                          const std::string& /*msgCode*/, const std::string& /*password*/,
                          bool /*showLoading*/) {
        return true;
    }
    virtual void VerifyCode(int /*type*/, const std::string& /*phoneNum*/) {}
    virtual void ForgetPwd(const std::string& /*account*/, const std::string& /*phoneNum*/,
                           const std::string& /*newPassword*/, const std::string& /*msgCode*/) {}
    virtual void BindAccount(const std::string& /*id*/, const std::string& /*tokenL*/,
                             const std::string& /*phoneNum*/, const std::string& /*msgCode*/,
                             const std::string& /*pwd*/, SubChannel /*bindChannel*/) {}
    virtual bool IsOfficial() { return false; }
    virtual void ScanInventory(const std::string& /*token*/, int /*serverId*/, int /*roleId*/) {}
    virtual std::string GetChannelId() { return {}; }
    virtual std::string GetAndroiIMEI() { return {}; }
    virtual std::string GetIOS_IDFA() { return {}; }
    virtual std::string GetIOS_IDFV() { return {}; }
    virtual void KillProcess() {}
    virtual void RealNameVerify(const std::string& /*userId*/, const std::string& /*token*/,
                                const std::string& /*id*/, const std::string& /*tokenL*/,
                                const std::string& /*idCard*/, const std::string& /*realName*/,
                                const std::string& /*cardType*/) {}
    virtual void QueryRealName(const std::string& /*userId*/, const std::string& /*token*/) {}
    virtual void QueryUserBind(const std::string& /*id*/, const std::string& /*guestToken*/) {}
    virtual void OnBindGuestSuccess() {}
    virtual bool CanBind() { return true; }
    virtual void CustomEventReport(const std::string& /*eventId*/, const std::string& /*eventType*/,
                                   const std::string& /*extra*/) {}
    virtual void QueryOrderList(const std::string& /*roleId*/, const std::string& /*userId*/,
                                int /*time*/, int /*queryStatus*/) {}
    virtual void ConfirmOrder(const std::string& /*orderId*/) {}
    virtual void LoginCustom(const std::string& /*jsonStr*/) {}
    virtual void RelateAccount() {}
    virtual int GetCurrentUserType() { return static_cast<int>(HWCurUserType::NotSupport); }
};

/// A receiver of an SDK's raw messages.
class SDKCallback : public Component {};

/// An account as an SDK hands it over.
struct HVAccountInfo {
    HVAccountInfo(std::string account, std::string pwd)
        : sAccount(std::move(account)), sPwd(std::move(pwd)) {}
    std::string sAccount, sPwd;
};

/// The custom events that the channel's records take, with the one type they are sent under.
namespace HVCustomEventID {
inline constexpr char UIClick[] = "1";
inline constexpr char SDKCall[] = "2";
inline constexpr char SDKCallback[] = "3";
inline constexpr char ScreenClick[] = "4";
inline constexpr char AgreeProtocal[] = "1001";
inline constexpr char CloseProtocal[] = "1002";
inline constexpr char ReadAnnounce[] = "1003";
inline constexpr char VersionUpdate[] = "1004";
inline constexpr char ConfigUpdate[] = "1005";
inline constexpr char ResourceUpdate[] = "1006";
}  // namespace HVCustomEventID

namespace HVCustomEventType {
inline constexpr char BeforeEnterGame[] = "10001";
}
