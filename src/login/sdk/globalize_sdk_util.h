#pragma once

#include <string>
#include <vector>

#include "base/boot.h"
#include "engine/device/android_bridge.h"

/// The international login SDK on Android, reached by its bridge class. It makes real calls, but
/// the global channel logs in through its adapter instead, so nothing calls it.
namespace GlobalizeSDKUtil {

inline constexpr char s_goName[] = "GlobalizeSDK";
/// The receiver that the Android side calls back.
inline constexpr char s_callbackName[] = "GlobalizeSDKCallback";
inline constexpr char s_sdkAndroidClass[] = "com.tovaqua.brightmoor.SDKUtil";
inline constexpr char s_virtualCurrencyName[] = "Diamond";

/// Calls a static method of the class; what the call throws passes on.
AndroidBridge::Value CallStatic(const std::string& clsName, const std::string& apiName,
                                const std::vector<AndroidBridge::Value>& args = {});

void InitializeSDK();
void LoginFacebook();
void LoginGoogle();
void LoginGuest();
void BindFacebook();
void BindGoogle();
void ScanInventory(const std::string& token, int serverId, int roleId);
inline void LoginZorvan() {}
inline void Logout() {}
inline void LoginSlient() {}
inline void Pay(int /*serverId*/, int /*roleId*/, int /*itemId*/, int /*rebateId*/) {}
inline void SessionCurrent() {}
inline void SessionBind() {}
inline void OnBindGuestSuccess() {}
inline bool OnExit() {
    return true;
}
inline bool CanBind() {
    return true;
}

}  // namespace GlobalizeSDKUtil

/// Holds the running Android activity, found when first asked for.
class GameEngineToAndroidHelper : public Singleton<GameEngineToAndroidHelper> {
public:
    GameEngineToAndroidHelper();

    bool is_gp_avalible() const { return true; }

    AndroidBridge::Value jo;  // the activity
};
