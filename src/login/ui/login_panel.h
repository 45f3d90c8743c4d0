#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "net/protocol/account.h"
#include "net/protocol/session.h"
#include "net/protocol/update.h"
#include "net/protocol/zone.h"
#include "ui/frame/windows/panel_base.h"

class CButtonQel;
class InputField;
class InputField_Control;
class Text;
class Toggle;
class ToggleGroup;
class Login_Panel;

/// The sub-pages of the login window that stand open over its main page, the top one showing.
class LoginPanelMgr {
public:
    void OpenNewPanel(const Ref<SceneObject>& panel);
    void ReturnToPreviousPanel();
    /// Pops down to it when it is open, otherwise opens it.
    void ReturnToGivenPanel(const Ref<SceneObject>& panel);
    void ClearLoginPanelStack();
    Ref<SceneObject> Top() const { return stack.empty() ? nullptr : stack.back(); }

private:
    std::vector<Ref<SceneObject>> stack;
};

/// The account form: leaving it puts away the row template and the prompt for an account the
/// server knows, so that neither is still up when the form opens again.
class LoginAccount final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnDisabled() override;

private:
    Ref<SceneObject> accountOption, LoggedInPanel;
};

/// The form that makes a new account with a user name.
class LoginAccountReg_Panel final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnLanguageChange();
    void OnBtnRegister();

private:
    void onBtnBack();
    void OnInput_PhoneNum_Selected();
    void OnInput_Password_Selected();
    void OnInput_PwdVertify_Selected();
    void onPhoneNumEditEnd(const std::string& text);
    void onPasswordEditEnd(const std::string& text);
    void onPwdVertifyEditEnd(const std::string& text);

    Ref<CButtonQel> btn_Next, btn_Back;
    Ref<InputField_Control> input_Account, input_Pwd, input_PwdVertify;
    Ref<SceneObject> inputPhoneSelected, inputPwd_Selected, inputPwdVer_Selected;
    Ref<Toggle> toggle_showPwd, toggle_showPwdVertify;
    Ref<Text> VertifySentTip, pwdTip, title;
    std::string _sInputAccount, _sInputPassword, _sInputPwdVertify;
};

/// The zones of the zone list: a tab for each group, and under the chosen one its zones, each
/// with its state and tag.
class ZoneList_Panel final : public Component {
public:
    struct ZoneGroupOption {
        int groupID = 0;
        Ref<SceneObject> _go;
        Ref<Toggle> toggle;
    };
    struct ZoneOption {
        int zoneID = 0;
        GameClient::TZoneInfo info;
        Ref<SceneObject> _go;
        Ref<Toggle> toggle;
    };

    void Describe(Fields& fields) override;
    void OnCreated() override;
    void OnInit(const GameClient::TGetZoneListRsp& reply);
    /// The zone to preselect: the one last played in, else the newest. False for none.
    bool GetLastGroupAndZone(int& group, int& zone) const;
    void OnLanguageChange();
    void ZoneGroupSelect(int groupID);
    void ZoneGroupDeselect(int groupID);
    const std::vector<ZoneGroupOption>& Groups() const { return _ZoneGroupList; }

private:
    ZoneGroupOption AddZoneGroupOption(const GameClient::TServerGroupInfo& group);
    ZoneOption AddZoneOption(const GameClient::TZoneInfo& zone);
    Ref<SceneObject> Spawn(std::vector<Ref<SceneObject>>& pool, const Ref<SceneObject>& prototype,
                           const Ref<SceneObject>& parent);
    void OnBtnBackClick();
    const ZoneOption* FindZone(int groupID, int zoneID) const;
    const ZoneGroupOption* FindGroup(int groupID) const;

    Ref<CButtonQel> btn_Back;
    Ref<SceneObject> transZoneGroupList, transZoneList, OptionObjPool, copyGroup, copyZone, legend;
    Ref<SceneObject> emptyHint;  // what an empty list says until a zone list has come
    Ref<Text> title;
    int currZoneID = 0;
    bool bIsSelectZone = false;
    std::vector<GameClient::TEndpoint> currEndpoints;
    int _lastZoneID = 0;
    std::optional<std::pair<int, int>> _lastZone, _newestZone;  // group and zone
    bool bIsNewAccount = true;
    std::vector<ZoneGroupOption> _ZoneGroupList;
    std::map<int, std::vector<ZoneOption>> _ZoneDic;
    std::vector<Ref<SceneObject>> _ZoneGroupQueue, _ZoneQueue;
};

/// The first window: the ways to log in, the account and registration forms, the zone list and
/// the announcement.
class Login_Panel final : public CPanelBase {
public:
    void Describe(Fields& fields) override;
    void SwitchLanguage() override;
    void OnControlNotify(const Notification& notification) override;
    void OnDisabled() override;

    // Input rules, which show their own tip when they fail.
    static bool IsInputAccountValid(const std::string& account);
    static bool IsInputPasswordValid(const std::string& password);
    static bool IsInputPhone(const std::string& text);
    static bool IsInputAccount(const std::string& text) { return !IsInputPhone(text); }
    static bool IsInputPhoneNumValid(const std::string& phone);
    /// The device's account: the digest of its identifier, in upper-case hexadecimal.
    static std::string GetSHA256HashHex(const std::string& text);
    static std::string Get16CharacterSHA256(const std::string& text) {
        return GetSHA256HashHex(text);
    }

    LoginPanelMgr& PanelMgr() { return loginPanelMgr; }
    void ReturnToPreviousPanel() { loginPanelMgr.ReturnToPreviousPanel(); }
    void SetZoneName(const std::string& name);
    void SetAccountTexts(const std::string& account, const std::string& password);

    void OnBtnLoginInMain();
    void OnBtnAccountLogin();
    void OnBtnDeviceLogin();
    void OnBtnRegister();
    void OnBtnLogin();
    void OnBtnBack();
    void OnBtnSwitchZone();
    void OnBtnAnnouce();
    void OnBtnAccountOption();
    void OnBtnUserProtocol();
    /// The terms of use in the window's own board, where no address for them is set or none opens.
    void ShowTerms();
    void OnInput_Account(const std::string& text);
    void OnInput_Account_Selected();
    void OnInput_Pwd(const std::string& text);
    void OnInput_Pwd_Selected();
    void OnToggleShowPwd(bool on);
    void OnToggleAgree(bool on);
    /// Shows the main login button.
    void DelayShowMainBtn();

protected:
    void OnInitBefore() override;
    void OnInitialize() override;
    void OnOpen() override;
    void OnClose() override;

private:
    bool PassesAgreement() const;
    void InitAgreePanel();
    void ReadAccountFromLocal();
    void InitLatestAccAndPwd();
    void WriteAccountToLocal();
    void DeleteAccount(int index);
    void InitAccountListOptions();
    void RemoveAllAccountsContent();
    void InitAnnoucementPanel(const GameClient::TSysNoticesRsp& reply);
    void InitZoneListPanel(const GameClient::TGetZoneListRsp& reply);
    void OnZoneListAfterLogin(const GameClient::TGetZoneListRsp& reply);
    void OnRegistRsp(const GameClient::TPlatRegistryRsp& reply);
    void LoginSuccess(const GameClient::TEnterGameRsp& reply);
    void CloseLoginPanelAfterLoginSuccess();
    void SendHeartBeat();
    void SendSystemNotifyReqRepeat();
    void ShowLoggedInPrompt();

    Ref<SceneObject> _mainPanel, _AccountLogin, _AccountRegist, _ZoneList, _LoggedInPanel,
        _accountOptions, _annoucementPanel, _agreePanel;
    Ref<SceneObject> _termsPanel;  // the game's own terms of use, over the main page
    Ref<CButtonQel> btn_oneKeyRegInMain, btn_accountLoginInMain, btn_platLoginInMain,
        btn_SwitchZoneInMain, btn_SwitchZone, btn_register, btn_login, btn_back, btn_platAccout,
        btn_accountOption, btn_loggedIn_Continue, btn_loggedIn_Zone, btn_annouce, btn_closeAnnounce,
        btn_userProtocol;
    Ref<InputField_Control> input_account, input_pwd;
    Ref<SceneObject> inputAccSelected, inputPwdSelected;
    Ref<Toggle> toggle_showPwd, toggle_Agree;
    bool noticesShown = false;  // the board then keeps the server's words through a language change
    Ref<Text> txt_Intro, txt_Version, txt_Version_Res, zoneNameInMain, zoneName, TitleAccoutLogin,
        TitleCreate;
    Ref<SceneObject> accountOption, accountOptionParent;

    std::string _sInput_Account, _sInput_Pwd;
    bool bZoneRspAfterLogin = false;
    bool bFirstToggleAgree = false;
    uint64_t heartbeatTimer = 0, noticesTimer = 0;
    LoginPanelMgr loginPanelMgr;
};

/// The spinner that turns while a channel's login is under way.
class Logging_Panel final : public CPanelBase {
public:
    void Describe(Fields& fields) override;
    void OnFrame() override;
    void SwitchLanguage() override {}

    float angular = 1;  // degrees a second, clockwise
    Ref<SceneObject> circle;
};
