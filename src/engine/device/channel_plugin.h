#pragma once

#include <map>
#include <memory>
#include <string>

#include "base/delegate.h"
#include "base/ptr.h"

/// A store channel's login, payment and analytics. This base is the desktop's: it does nothing.
class ChannelPlugin {
public:
    struct Role {
        std::string serverName, serverId, roleName, roleId, vipLevel, roleLevel;
    };
    struct Order {
        std::string goodsId, skuType, goodsDescription, orderId, extraParameters;
        double amount = 0;
        std::string currency, callbackUrl;
    };
    struct User {
        std::string userId, userName, token, openType;
        bool isGuest = false;
        std::string message;
    };
    struct Error {
        std::string message;
    };
    struct PayResult {
        std::string orderId, extraParameter;
    };

    /// Hears the plugin's results, on the main thread.
    class Listener {
    public:
        virtual void onInitSuccess() = 0;
        virtual void onInitFailed(const Error& error) = 0;
        virtual void onLoginSuccess(const User& user) = 0;
        virtual void onLoginFailed(const Error& error) = 0;
        virtual void onLogoutSuccess() = 0;
        virtual void onPaySuccess(const PayResult& result) = 0;
        virtual void onPayFailed(const PayResult& result) = 0;
        virtual void onPayCancel(const PayResult& result) = 0;
        virtual void onSubsSkuCallback(const std::string& skuId, const std::string& orderId) = 0;

    protected:
        ~Listener() = default;
    };

    enum class LoginKind { Guest, Google, OwnWindow };

    virtual ~ChannelPlugin() = default;

    static ChannelPlugin& Current();
    /// For the rest of this boot.
    static void Install(std::shared_ptr<ChannelPlugin> plugin);

    virtual void SetListener(const Ref<Listener>&) {}
    virtual void Initialize() {}
    virtual void Login(LoginKind) {}
    virtual void Logout() {}
    virtual void UpdateRole(const Role&) {}
    virtual void ReportRole(const Role&, bool /*justCreated*/) {}
    virtual void Pay(const Order&, const Role&) {}
    /// An analytics event with its parameters, by name.
    virtual void TrackEvent(const std::string& /*name*/,
                            const std::map<std::string, std::string>& /*values*/) {}

    /// The channel's own activities for one player, who is named by role and zone. Their state
    /// is the channel's JSON text, handed to the listener on the main thread.
    struct ActivityPlayer {
        std::string roleId, zoneId;
    };
    using ActivityListener = Delegate<void(const std::string&)>;
    /// Reports the state once.
    virtual void CheckActivities(const ActivityPlayer&, const ActivityListener&) {}
    /// Reports each change, looking every so many seconds, until stopped.
    virtual void WatchActivities(const ActivityPlayer&, const ActivityListener&,
                                 float /*checkSeconds*/) {}
    virtual void StopWatchingActivities(const ActivityPlayer&) {}
    virtual void ShowActivities(const ActivityPlayer&) {}
};
