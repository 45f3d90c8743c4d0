#include "login/sdk/globalize_sdk_util.h"

#include "base/log.h"

namespace GlobalizeSDKUtil {

AndroidBridge::Value CallStatic(const std::string& clsName, const std::string& apiName,
                                const std::vector<AndroidBridge::Value>& args) {
    logging::Info("【sdk】调用Android静态类{}方法{}", clsName, apiName);
    return AndroidBridge::Current().CallStatic(clsName, apiName, args);
}

void InitializeSDK() {
    CallStatic(s_sdkAndroidClass, "Initialize", {std::string(s_callbackName)});
}

void LoginFacebook() {
    CallStatic(s_sdkAndroidClass, "ReqFacebookLogin");
}

void LoginGoogle() {
    logging::Info("【qel】LoginGoogle 谷歌登录");
    CallStatic(s_sdkAndroidClass, "ReqGoogleToken");
}

void LoginGuest() {
    logging::Info("ZorvanSDKUtil LoginGuest");
}

void BindFacebook() {
    logging::Info("【qel】绑定Facebook");
}

void BindGoogle() {
    logging::Info("【qel】绑定Google");
}

void ScanInventory(const std::string&, int, int) {
    logging::Info("【qel】检查库存");
}

}  // namespace GlobalizeSDKUtil

GameEngineToAndroidHelper::GameEngineToAndroidHelper()
    : jo(AndroidBridge::Current().CurrentActivity()) {}
