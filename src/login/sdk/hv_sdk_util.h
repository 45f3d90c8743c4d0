#pragma once

#include <string>
#include <vector>

#include "engine/device/android_bridge.h"

/// The publisher's own SDK plugin on Android, by the names of its calls. Its call does not reach
/// Android in this client, so every operation ends here and every question gets its type's
/// default; no adapter uses it.
namespace HVSDKUtil {

inline constexpr char s_goName[] = "HVSDK";
inline constexpr char s_callbackName[] = "MvdSdk_callback";
inline constexpr char s_sdkClass[] = "com.qorv.qel.hvsdkpluginutil.HVSDKPluginUtil";

/// The calls that are not themselves reported as custom events.
const std::vector<std::string>& m_NotReportFuncList();

AndroidBridge::Value CallStatic(const std::string& apiName,
                                const std::vector<AndroidBridge::Value>& args = {});

void InitializeSDK();
void Login();
void LoginYYB(int iYYBLoginType);
void LoginOfficial(const std::string& sAccount, int iAccountType, const std::string& sPassword,
                   int iType, int iCheckType, bool bShowLoading);
void Logout();
bool Exit();
bool SwitchLogin();
bool Register(int iType, const std::string& sPhoneNum, const std::string& sMsgCode,
              const std::string& sPassword, bool bShowLoading);
void VerifyCode(int iType, const std::string& sPhoneNum);
void ForgetPwd(const std::string& sAccount, const std::string& sPhoneNum,
               const std::string& sNewPassword, const std::string& sMsgCode);
void BindAccount(const std::string& sID, const std::string& sTokenL, const std::string& sPhoneNum,
                 const std::string& sMsgCode, const std::string& sPwd);
void Pay(const std::string& sOrderId, const std::string& sExtra);
struct PrePayArgs {
    std::string sProductId, sProductName, sProductDesc, sAmount, sBuyNum, sPrice, sCpExtra,
        sNotifyUrl, sUserId, sRoleId, sServerId, sAutoPay, sPayMethod;
};
void PrePay(const PrePayArgs& order);
void SubmitRoleInfo(const std::string& sRoleId, const std::string& sRoleName,
                    const std::string& sRoleLevel, const std::string& sServerId,
                    const std::string& sServerName, const std::string& sVip);
void ShowAd(int iType, const std::string& sExtra);
void LoadAd(int iType, const std::string& sExtra);
void RealNameVerify(const std::string& sUserId, const std::string& sToken, const std::string& sID,
                    const std::string& sTokenL, const std::string& sIDCard,
                    const std::string& sRealName, const std::string& sCardType);
void QueryRealName(const std::string& sUserId, const std::string& sToken);
void QueryUserBind(const std::string& sID, const std::string& sGuestToken);
void CustomEventReport(const std::string& sEventId, const std::string& sEventType,
                       const std::string& sExtra);
void QueryOrderList(const std::string& sRoleId, const std::string& sUserId, int iTime,
                    int iQueryStatus);
void ConfirmOrder(const std::string& sOrderId);
void LoginCustom(const std::string& jsonStr);
void IOSOneKeyLogin();
void RelateAccount();
void KillProcess();
/// Asked once and kept; asked again while the answer is empty.
std::string GetChannelId();
bool IsOfficial();
std::string GetAndroiIMEI();
std::string GetIOS_IDFA();
std::string GetIOS_IDFV();
int GetCurrentUserType();

}  // namespace HVSDKUtil

namespace HVSDKCallback {

/// The publisher's answer to a real-name query.
struct HVQueryNameParam {
    std::string Status;  // "1" adult, "2" minor, "3" not verified
    std::string RealName, IdCard, CardType, LeftTime;
};

}  // namespace HVSDKCallback

enum class HVSDKAccountType { Account = 0, Mail = 1, PhoneNum = 2 };
enum class HVGetVerifyType { Login = 0, Regist = 1, BindAccount = 2, ModifyPwd = 3, ForgetPwd = 4 };

/// The publisher plugin's channel ids and result codes.
namespace HVSDKConst {

inline constexpr char CHANNEL_OFFICIAL[] = "2", CHANNEL_HV_IOS[] = "3", CHANNEL_OPPO[] = "11",
                      CHANNEL_VIVO[] = "12", CHANNEL_HUAWEI[] = "13", CHANNEL_JIUYOU[] = "14",
                      CHANNEL_XIAOMI[] = "16", CHANNEL_360[] = "17", CHANNEL_BAIDU[] = "18",
                      CHANNEL_MEIZU[] = "19", CHANNEL_LENOVO[] = "20", CHANNEL_KUPAI[] = "21",
                      CHANNEL_JINLI[] = "22", CHANNEL_YYB[] = "23", CHANNEL_4399[] = "26",
                      CHANNEL_NUBIA[] = "29", CHANNEL_BILIBILI[] = "30",
                      CHANNEL_OFFICIAL_ADD[] = "100", CHANNEL_TAPTAP[] = "101",
                      CHANNEL_HAOYOU[] = "102", CHANNEL_OFFICIAL_ADD1[] = "103";

inline constexpr char RET_LOGIN_SUCCESS[] = "4", RET_LOGIN_FAIL[] = "5", RET_LOGIN_OVERTIME[] = "6",
                      RET_LOGIN_CANCEL[] = "7", RET_LOGOUT_SUC[] = "8", RET_LOGOUT_FAIL[] = "9",
                      RET_IOS_ONEKEY_LOIN_FAIL[] = "10150", RET_IOS_ONEKEY_LOIN_CHANGE[] = "10151";

inline constexpr char RET_PAY_SUC[] = "10", RET_PAY_FAIL[] = "11", RET_PAY_PAYID_ERROR[] = "-1",
                      RET_PAY_NO_PARAM[] = "-2", RET_PAY_VERIFY_ERROR[] = "-3",
                      RET_PAY_ARG_ERROR[] = "-4", RET_PAY_FAILED_AGE8[] = "-5",
                      RET_PAY_FAILED_AGE16_50[] = "-6", RET_PAY_FAILED_AGE16_200[] = "-7",
                      RET_PAY_FAILED_AGE18_100[] = "-8", RET_PAY_FAILED_AGE18_400[] = "-9",
                      RET_PAY_FAILED_REALNAME[] = "-10", RET_PAY_NO_THIRD_ACCOUNT[] = "-11",
                      RET_PAY_FAILED_THIRD_ACCOUNT[] = "-12", RET_PAY_REPEAT[] = "35",
                      RET_PAY_CANCEL[] = "10082", RET_PAY_FAIL_AGE8[] = "10083",
                      RET_PAY_FAIL_AGE8_50[] = "10084", RET_PAY_FAIL_AGE16_100[] = "10085",
                      RET_PAY_FAIL_AGE8_200[] = "10086", RET_PAY_FAIL_AGE16_400[] = "10087",
                      RET_PAY_FAIL_REALNAME[] = "10088";

inline constexpr char RET_QUIT_SUC[] = "33", RET_QUIT_FAIL[] = "34", RET_PREPAY_SUC[] = "47",
                      RET_PREPAY_FAIL[] = "48", RET_QUERY_ORDER_SUC[] = "49",
                      RET_QUERY_ORDER_FAIL[] = "50", RET_SEND_ORDER_SUC[] = "51",
                      RET_SEND_ORDER_FAIL[] = "52";

inline constexpr char RET_AD_LOAD_SUC[] = "10030", RET_AD_SHOW_SUC[] = "10031",
                      RET_AD_CLICK[] = "10032", RET_AD_PLAY_FINISH[] = "10033",
                      RET_AD_PLAY_FINISH_AWARD[] = "10034", RET_AD_CLOSE[] = "10035",
                      RET_AD_SHOW_FAIL[] = "10036", RET_AD_LOAD_FAIL[] = "10037";

inline constexpr char RET_REG_SUC[] = "10010", RET_REG_FAIL[] = "10011",
                      RET_GET_VARIFY_SUC[] = "10020", RET_GET_VARIFY_FAIL[] = "10021",
                      RET_CHANGE_KEY_SUC[] = "10040", RET_CHANGE_KEY_FAIL[] = "10041",
                      RET_BIND_SUC[] = "10050", RET_BIND_FAIL[] = "10051",
                      RET_QUERY_BIND_YES[] = "10052", RET_QUERY_BIND_NO[] = "10053",
                      RET_QUERY_BIND_FAIL[] = "10054", RET_GET_UERINFO_SUC[] = "10070",
                      RET_GET_UERINFO_FAIL[] = "10071", RET_HUAWEI_RELATE_SUC[] = "10160",
                      RET_HUAWEI_RELATE_ALREADY[] = "10161", RET_HUAWEI_RELATE_FAIL[] = "10162";

inline constexpr char RET_REALNAME_SUC[] = "10060", RET_REALNAME_FAIL[] = "10061",
                      RET_REALNAME_QUERY_SUC[] = "10062", RET_REALNAME_QUERY_FAIL[] = "10063",
                      RET_REALNAME_NOT_SUPPORT[] = "10064";
inline constexpr char CARDTYPE_IDCARD[] = "1", CARDTYPE_PASSPORT[] = "2", CARDTYPE_HKMACAO[] = "3";
inline constexpr char STATUS_REALNAME_ADULT[] = "1", STATUS_REALNAME_TEEN[] = "2",
                      STATUS_REALNAME_NOT_AUTH[] = "3";

inline constexpr char COMMON_EVT_VERIFYCODE[] = "CommonEventKey_VerifyCode",
                      COMMON_EVT_SWITCHLOGIN[] = "CommonEventKey_SwitchLogin",
                      COMMON_EVT_PREPAY[] = "CommonEventKey_PrePay",
                      COMMON_EVT_QUERY_ORDER[] = "CommonEventKey_QueryOrder",
                      COMMON_EVT_QUERY_ORDERLIST[] = "CommonEventKey_QueryOrderList",
                      COMMON_EVT_CONFIRM_ORDER[] = "CommonEventKey_ConﬁrmOrder",
                      COMMON_EVT_RELATE_HUAWEI_ACCOUNT[] = "CommonEventKey_RelateAccount";

inline constexpr char PAY_METHOD_NORMAL[] = "0", PAY_METHOD_WECHAT[] = "1",
                      PAY_METHOD_ALIPAY[] = "2";
inline constexpr char REGIST_TYPE_GUEST[] = "0", REGIST_TYPE_ACCOUNT[] = "1";
inline constexpr int HVPLUGIN_APPID = 1000002;

}  // namespace HVSDKConst
