#include "login/sdk/hv_sdk_util.h"

#include <algorithm>

#include "base/boot.h"
#include "ui/frame/windows/app_panel.h"

namespace HVSDKUtil {
namespace {

using Value = AndroidBridge::Value;

struct Cache {
    std::string mChannelID;
};

template <class T>
T CallStaticAs(const std::string& apiName, const std::vector<Value>& args = {}) {
    const Value answer = CallStatic(apiName, args);
    const T* typed = std::get_if<T>(&answer);
    return typed ? *typed : T();
}

void ShowLoginLoading() {
    App_Panel::ShowLoadingUI(LoadingUIType::Login, false);
}

}  // namespace

const std::vector<std::string>& m_NotReportFuncList() {
    static const std::vector<std::string> list{"customEventReport", "getChannelId", "getAndroiIMEI",
                                               "NeedAdjustTop"};
    return list;
}

AndroidBridge::Value CallStatic(const std::string&, const std::vector<Value>&) {
    // The publisher's plugin is not part of this client.
    return {};
}

void InitializeSDK() {}

void Login() {
    ShowLoginLoading();
}

void LoginYYB(int) {
    ShowLoginLoading();
}

void LoginOfficial(const std::string&, int, const std::string&, int, int, bool) {
    ShowLoginLoading();
}

void Logout() {
    CallStatic("logout");
}

bool Exit() {
    return CallStaticAs<bool>("exit");
}

bool SwitchLogin() {
    return CallStaticAs<bool>("switchLogin");
}

bool Register(int iType, const std::string& sPhoneNum, const std::string& sMsgCode,
              const std::string& sPassword, bool bShowLoading) {
    return CallStaticAs<bool>("register",
                              {int64_t{iType}, sPhoneNum, sMsgCode, sPassword, bShowLoading});
}

void VerifyCode(int, const std::string&) {}
void ForgetPwd(const std::string&, const std::string&, const std::string&, const std::string&) {}
void BindAccount(const std::string&, const std::string&, const std::string&, const std::string&,
                 const std::string&) {}
void Pay(const std::string&, const std::string&) {}
void PrePay(const PrePayArgs&) {}
void SubmitRoleInfo(const std::string&, const std::string&, const std::string&, const std::string&,
                    const std::string&, const std::string&) {}
void ShowAd(int, const std::string&) {}
void LoadAd(int, const std::string&) {}
void RealNameVerify(const std::string&, const std::string&, const std::string&, const std::string&,
                    const std::string&, const std::string&, const std::string&) {}
void QueryRealName(const std::string&, const std::string&) {}
void QueryUserBind(const std::string&, const std::string&) {}
void CustomEventReport(const std::string&, const std::string&, const std::string&) {}
void QueryOrderList(const std::string&, const std::string&, int, int) {}
void ConfirmOrder(const std::string&) {}
void LoginCustom(const std::string&) {}
void IOSOneKeyLogin() {}
void RelateAccount() {}
void KillProcess() {}

std::string GetChannelId() {
    std::string& cached = PerBoot<Cache>().mChannelID;
    if (cached.empty()) cached = CallStaticAs<std::string>("getChannelId");
    return cached;
}

bool IsOfficial() {
    constexpr const char* kOfficial[] = {"2", "101", "102", "100", "103"};
    const std::string id = GetChannelId();
    return std::ranges::any_of(kOfficial, [&](const char* official) { return id == official; });
}

std::string GetAndroiIMEI() {
    return CallStaticAs<std::string>("getAndroiIMEI");
}

std::string GetIOS_IDFA() {
    return {};
}

std::string GetIOS_IDFV() {
    return {};
}

int GetCurrentUserType() {
    return static_cast<int>(CallStaticAs<int64_t>("getCurrentUserType"));
}

}  // namespace HVSDKUtil
