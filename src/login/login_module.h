#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "base/delegate.h"
#include "core/timing/date_time.h"
#include "login/sdk/hv_sdk_util.h"
#include "net/login_identity.h"
#include "net/protocol/account.h"
#include "net/protocol/advert.h"
#include "net/protocol/session.h"
#include "net/protocol/update.h"
#include "net/reconnection.h"
#include "ui/frame/mvc/module.h"

/// The player's login: the requests of the login road from the notices to the enter-game, what
/// their replies leave behind, the accounts kept on this device, and the way back out.
class Login_Module final : public FeatureModule<Login_Module>, public RoDurir::IReconnection {
public:
    class ModuleData {
    public:
        /// One account used on this device, as the account list keeps it.
        struct LoginAccountInfo {
            std::string sAccount;
            std::string sPassword;
            int64_t nLastLoginTime = 0;  // local seconds since 1970
            bool isPhone = false;
            int zoneID = 0;

            bool operator==(const LoginAccountInfo& other) const {
                return sAccount == other.sAccount && isPhone == other.isPhone;
            }
        };

        // The identity of the login, shared with the network layer.
        uint32_t GetUin() const { return LoginIdentity::Instance().GetUin(); }
        std::string GetOpenId() const { return LoginIdentity::Instance().GetOpenId(); }
        std::string GetToken() const { return LoginIdentity::Instance().GetToken(); }
        int GetZoneId() const { return LoginIdentity::Instance().GetZoneId(); }
        void SetZoneId(int zoneId) { LoginIdentity::Instance().SetZoneId(zoneId); }

        const std::string& GetAccountName() const { return _sUserName; }
        void SetAccountName(std::string value) { _sUserName = std::move(value); }
        const std::string& GetAccountPwd() const { return _sPassword; }
        /// A password that the account list keeps with the account.
        void SetAccountPwd(std::string value) {
            _sPassword = std::move(value);
            _passwordForOneLogin = false;
        }
        /// The user name and a password for the next login alone: the account list never keeps
        /// that password, and the module forgets it once the login's reply has come.
        void SetCredentialsForOneLogin(std::string name, std::string password) {
            _sUserName = std::move(name);
            _sPassword = std::move(password);
            _passwordForOneLogin = true;
        }
        const std::string& GetPhoneNumber() const { return _sPhoneNumber; }
        void SetPhoneNumber(std::string value) { _sPhoneNumber = std::move(value); }
        const std::string& GetPhonePwd() const { return _sPhonePwd; }
        void SetPhonePwd(std::string value) { _sPhonePwd = std::move(value); }
        const std::string& GetPhoneVerify() const { return _sPhoneVerify; }
        void SetPhoneVerify(std::string value) { _sPhoneVerify = std::move(value); }
        bool IsPhoneNumber() const { return _isPhoneNumber; }
        void SetIsPhoneNumber(bool value) { _isPhoneNumber = value; }
        bool IsGuest() const { return mIsGuest; }
        void SetIsGuest(bool value) { mIsGuest = value; }

        /// Index of the entry with that name, or -1.
        int FindAccountInfo(const std::string& sAccount) const;
        /// Appends a new name; for a known one copies the rest into its entry, which keeps its
        /// place.
        void AppendAccountInfo(const LoginAccountInfo& acc);
        /// Merges the account that is logging in now.
        void AppendAccountInfoBySelf();
        const std::vector<LoginAccountInfo>& GetAccountsInfo() const { return _loginAccounts; }
        std::vector<LoginAccountInfo>& AccountsInfo() { return _loginAccounts; }
        /// The first stored account that is not a phone number.
        std::optional<LoginAccountInfo> FindLastGuestAccount() const;
        /// Makes a stored account a phone account, and stores the list at once.
        void OnBindPhone(const std::string& sAccount, const std::string& sPhoneNum,
                         const std::string& sPassword);
        /// Newest first, then the count and the keys of every entry.
        void WriteAccounts();

        const std::optional<GameClient::TEnterGameRsp>& EnterGameRsp() const {
            return _enterGameRsp;
        }
        const std::optional<GameClient::TPlatRegistryRsp>& RegistRsp() const { return _RegistRsp; }
        const std::optional<GameClient::TGetFlagConfRsp>& FlagCfgRsp() const {
            return _FlageCfgRsp;
        }
        const std::vector<GameClient::TChannelADInfo>& ChannelADInfoList() const {
            return mChannelADInfoList;
        }
        // The player's progress, as the last enter-game reply and the pushes since tell it. Each is
        // 0 before the first entry.
        int GetMaxStage() const;  // the highest chapter, within its hundred
        int GetMaxLevel() const;
        int GetCurStage() const;
        int GetCurLevel() const;
        void SetMaxStage(int chapter);
        /// Also tells of a best that the running battle has just beaten by one room.
        void SetMaxLevel(int level);
        void SetMaxLevelWhileStartBattle(int level) { _maxLevelWhileStartBattle = level; }
        int GetMaxLevelWhileStartBattle() const { return _maxLevelWhileStartBattle; }
        void ResetMaxLevelLast() { _maxLevelLast = GetMaxLevel(); }
        void SetMaxLevelLast(int level) { _maxLevelLast = level; }
        int GetMaxLevelLast() const { return _maxLevelLast; }
        bool IsFirstInChapter() const;
        void SetFirtInChapter(bool first);
        void SetNewbieFinishedSteps(std::vector<int32_t> steps);
        /// The next day change in Unix seconds, stepped on past days; 0 before the first entry.
        int64_t GetCrossDayTimestamp(bool bUseServDelay = true);

        /// Server clock minus the device's, as measured at the last entry.
        TimeSpan ServerDelay() const { return serverDelay; }
        const std::string& CacheChannelID() const { return mCacheChannelID; }

        int nIndexInAccount = 0;
        std::string CurAccount, TokenL, SdkId, GuestToken;
        Delegate<> BindPhoneCb;
        bool IsRealNameSysKickout = false;
        bool mRealNamed = true;
        bool RealNamed = false;
        /// The channel's answer to a real-name query; no adapter of this client gives one.
        std::optional<HVSDKCallback::HVQueryNameParam> RealNameData;
        std::string CurRegistType = "0";

    private:
        friend class Login_Module;

        std::vector<LoginAccountInfo> _loginAccounts;
        std::string _sUserName, _sPassword;
        bool _passwordForOneLogin = false;
        std::string _sPhoneNumber, _sPhonePwd, _sPhoneVerify;
        bool _isPhoneNumber = false;
        bool mIsGuest = false;
        std::optional<GameClient::TPlatRegistryRsp> _RegistRsp;
        std::optional<GameClient::TEnterGameRsp> _enterGameRsp;
        std::optional<GameClient::TGetFlagConfRsp> _FlageCfgRsp;
        TimeSpan serverDelay;
        std::string mCacheChannelID;
        std::vector<GameClient::TChannelADInfo> mChannelADInfoList;
        int _maxLevelLast = 0;
        int _maxLevelWhileStartBattle = 0;
    };

    // Process-wide flags of the login road.
    struct Flags {
        bool EnableRealname = true;
        bool bFirstLogin = true;  // the announcement has not been shown in this run
        bool bToggleAgree = true;
        bool isFistReqSystemNotify = true;
        bool WaitAnnounce = true;
        bool bAgreePanelShow = false;
        uint64_t seqSend = 0;  // the pending login watchdog; 0 for none
    };
    static Flags& Statics();

    ModuleData& GetModuleData() { return moduleData; }

    static void SendSysNoticesReq();
    static void SendPlatRegistReq(const std::string& sAccount, const std::string& sPwd,
                                  bool bOneKey, bool device);
    static void SendLoginReq(const std::string& sA, const std::string& sP, int loginType,
                             const std::string& accessToken, const std::string& sChannelID,
                             const std::string& payToken);
    static void SendZoneListReq();
    static void SendEnterGameReq(const std::optional<GameClient::TPlatLoginRsp>& loginRsp);
    static void SendEnterGameReqRelogin();
    static void SendFlageCfgReq();
    static void SendChannelADReq();
    static void SendPkgVerUpdateReq();
    static void SendUserBaseInfoReq();
    /// A battle event for the channel's records; a negative value stands for the current one.
    static void ReportDataPoint(int iID, int iGameResult, int iEventType, int iSkillID,
                                int iStageLevel, int iCurrHP);
    static void OpenQuickSdkLogin();
    /// A new password was set: back to the account form.
    static void OnResetPwdSuc();
    static void OnBindPhoneSuc();
    void QuickLogin();
    bool IsChannelHasAd() const;

    /// The server's weekday, Sunday 0, whose day begins at 05:00.
    static int ServerWeekday(int64_t serverTime);

    /// Back to the login window; `callLogOut` also leaves the channel's SDK.
    void LogOut(bool callLogOut);

    void NotifyReplayStart() override;
    void NotifyConnectSuc() override;
    void NotifyReplayLoginSuc() override;

    void ParseEnterGameRsp(const GameClient::TEnterGameRsp& reply);
    void ParseReloginNotify(const GameClient::TReLoginNotify& notify);
    void ParseTickOutNotify(const GameClient::TKickOutNotify& notify);

protected:
    void OnCreate() override;

private:
    void RegisterProtocol();
    void SysNoticesRsp(const GameClient::TSysNoticesRsp& reply);
    void ParsePlatRegistRsp(const GameClient::TPlatRegistryRsp& reply);
    void ParseLoginRsp(const GameClient::TPlatLoginRsp& reply);
    void ParseZoneListRsp(const GameClient::TGetZoneListRsp& reply);
    void ParseBaseInfoRsp(const GameClient::TQueryUserBaseInfoRsp& reply);
    void ParseChannelADRsp(const GameClient::TChannelADRsp& reply);
    void ChangeDayNotify(const GameClient::TChangeDayNotify& notify);
    void ParseFlagCfgRsp(const GameClient::TGetFlagConfRsp& reply);
    void ParsePkgVerUpdateRsp(const GameClient::TPkgVerConfigRsp& reply);
    void OnLoginSuccessed();

    static void ArmWatchdog();
    static void CancelWatchdog();

    ModuleData moduleData;
};

/// The relogin cycle that the server asks for: up to ten tries, five seconds apart.
namespace Login_Control {

void ReConnection(bool bCall);
void OnReConnect();

}  // namespace Login_Control
