#include "login/sdk/globalize_sdk_util.h"

#include "core/log/diagnostic.h"

namespace GlobalizeSDKUtil {

AndroidBridge::Value CallStatic(const std::string& clsName, const std::string& apiName,
                                const std::vector<AndroidBridge::Value>& args) {
    Diagnostic::Log("【sdk】调用Android静态类" + clsName + "方法" + apiName);
    return AndroidBridge::Current().CallStatic(clsName, apiName, args);
}

void InitializeSDK() {
    CallStatic(s_sdkAndroidClass, "Initialize", {std::string(s_callbackName)});
}

void LoginFacebook() {
    CallStatic(s_sdkAndroidClass, "ReqFacebookLogin");
}

void LoginGoogle() {
    Diagnostic::Log("【qel】LoginGoogle 谷歌登录");
    CallStatic(s_sdkAndroidClass, "ReqGoogleToken");
}

void LoginGuest() {
    Diagnostic::Log("ZorvanSDKUtil LoginGuest");
}

void BindFacebook() {
    Diagnostic::Log("【qel】绑定Facebook");
}

void BindGoogle() {
    Diagnostic::Log("【qel】绑定Google");
}

void ScanInventory(const std::string&, int, int) {
    Diagnostic::Log("【qel】检查库存");
}

}  // namespace GlobalizeSDKUtil

GameEngineToAndroidHelper::GameEngineToAndroidHelper()
    : jo(AndroidBridge::Current().CurrentActivity()) {}
