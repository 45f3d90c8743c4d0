/*
 * Takes the player from the first tap into the game. The buttons check the input and send requests
 * through Login_Module, and the answers return as notifications to Login_Panel::OnControlNotify: a
 * login answer asks for the zones, the zones lead to an enter request or a prompt, and the enter
 * answer opens the main window or the tutorial battle. The sub-pages lie on the stack of
 * LoginPanelMgr. The module data, shared with the registration form, holds the current account and
 * the local list, while ZoneList_Panel passes the chosen zone to LoginIdentity.
 */
#include "login/ui/login_panel.h"

#include <algorithm>

#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "battle/session/battle_game.h"
#include "config/data_table_mgr.h"
#include "core/env/build.h"
#include "core/env/channel.h"
#include "core/env/platform.h"
#include "core/env/settings.h"
#include "core/game/game_sprite_mgr.h"
#include "core/sound/sound_manager.h"
#include "core/storage/crypto.h"
#include "core/storage/save_local_data.h"
#include "core/timing/timer_service.h"
#include "engine/device/device.h"
#include "engine/loop/time.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/image.h"
#include "engine/ui/text/input_field.h"
#include "engine/ui/text/text.h"
#include "login/account_keys.h"
#include "login/login_links.h"
#include "login/login_module.h"
#include "login/sdk/sdk_manager.h"
#include "login/sdk/track_manager.h"
#include "login/ui/zorvan_panel.h"
#include "net/heartbeat_mgr.h"
#include "net/net_work_mgr.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/tips/fixed_tips_manager.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/small_widgets.h"

// Login_Panel::OnControlNotify tells these names apart. One without a branch there, such as
// Query_UserInfo_Rsp, passes without effect, so a new reply needs both an entry here and a branch.
REGISTER_PLAIN_CONTROL(
    Login_Control, NotifyStrings::Mode_Login::Plat_Login_Rsp,
    NotifyStrings::Mode_Login::Plat_Regist_Rsp, NotifyStrings::Mode_Login::Plat_ZoneList_Rsp,
    NotifyStrings::Mode_Login::Plat_EnterGame_Rsp, NotifyStrings::Mode_Login::Open_Login_Panel,
    NotifyStrings::Mode_Login::OneKey_Regist, NotifyStrings::Mode_Login::Annoucement,
    NotifyStrings::Mode_Login::OfficialWriteLocal, NotifyStrings::Mode_Login::FillAccountInfo,
    NotifyStrings::Mode_Login::ResetPwd, NotifyStrings::Mode_Login::Query_UserInfo_Rsp,
    NotifyStrings::Mode_Login::OfficialLoginFail);
REGISTER_PLAIN_CONTROL(Logging_Control);
REGISTER_COMPONENT(Logging_Panel);
REGISTER_COMPONENT(Login_Panel);
REGISTER_COMPONENT(LoginAccount);
REGISTER_COMPONENT(LoginAccountReg_Panel);
REGISTER_COMPONENT(ZoneList_Panel);

using namespace GameClient;
using namespace RouterClient;
using Ko::Util::TimerUI;

namespace {

// Texts of the input rules.
constexpr int kAccountEmpty = 200015;
constexpr int kAccountLength = 200057;
constexpr int kAccountFirstLetter = 200060;
constexpr int kAccountPattern = 200058;
constexpr int kPasswordEmpty = 200016;
constexpr int kPasswordLength = 200059;
constexpr int kPhoneInvalid = 200050;
constexpr int kAccountInvalidNote = 200010;
constexpr int kAgreeFirst = 200081;
constexpr int kPasswordsDiffer = 200053;
constexpr int kPasswordAgain = 200048;  // the confirmation field asks for the password again
constexpr int kAnnouncementTitle = 200080;
constexpr int kAnnouncementClose = 1700006;
constexpr int kAgreeButton = 200092;
constexpr int kTermsLink = 200091;
constexpr int kPrivacyLink = 200093;
constexpr int kChildrenPrivacyLink = 200111;
constexpr int kZonesButton = 200112;
constexpr int kShowPassword = 200113;
constexpr int kNoZonesYet = 200114;
constexpr int kNoNews = 200115;
constexpr int kTermsText = 200119;
constexpr char kAgreementPage[] = "/protocol/useragreement.html";

constexpr int kMinLength = 6;
constexpr int kMaxLength = 32;
// These bounds are tested after the wider ones above: an account of 20 characters passes the
// length rule and then fails the pattern rule, which has its own text.
constexpr int kMinAccount = 6;
constexpr int kMaxAccount = 18;
constexpr size_t kAccountRows = 10;
constexpr int kToggleSound = 1000001;
constexpr int kAgreeSound = 3100038;
constexpr float kCloseAfterTutorialSeconds = 0.4f;

void Tip(int id) {
    FloatTipsManager::Instance().Show(CommonText(id));
}

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsWordCharacter(char c) {
    return IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_';
}

void SetLabel(const Ref<CButtonQel>& button, int textId) {
    if (!button) return;
    if (const Ref<Text> label = button->Node()->Require<Text>("fg/Text")) {
        label->SetText(CommonText(textId));
    }
}

void SetText(const Ref<Text>& text, const std::string& value) {
    if (text) text->SetText(value);
}

void SetLabel(const Ref<Toggle>& toggle, int textId) {
    if (toggle) toggle->Node()->Require<Text>("Text")->SetText(CommonText(textId));
}

// The action replaces an earlier one. A missing button is passed over, so a layout may leave it
// out.
void Bind(const Ref<CButtonQel>& button, Delegate<> action) {
    if (button) button->onClick = std::move(action);
}

bool OnDefaultChannel() {
    return ChannelState::Instance().s_channel == Channel::eDefault;
}

Login_Module::ModuleData& LoginData() {
    return Login_Module::GetModule().GetModuleData();
}

/// A field shows plain text while its toggle is on, and dots while it is off.
/// An input's highlight shows while the input has the focus.
void Highlight(const Ref<SceneObject>& image, bool on) {
    if (image) image->SetActive(on);
}

void ShowPlainText(const Ref<InputField>& field, bool on) {
    if (field) field->SetPassword(!on);
}

}  // namespace

// The sub-page stack.

void LoginPanelMgr::OpenNewPanel(const Ref<SceneObject>& panel) {
    if (!panel) return;
    // The last entry of the stack is the page on show. The old top is hidden before the new page
    // is shown, so opening the page that is already on top leaves it visible.
    if (const Ref<SceneObject> top = Top()) top->SetActive(false);
    panel->SetActive(true);
    stack.push_back(panel);
}

void LoginPanelMgr::ReturnToPreviousPanel() {
    if (stack.empty()) return;
    // An empty reference is popped like any other entry. After the last pop no page is shown
    // again, and what lies beneath the pages remains.
    if (stack.back()) stack.back()->SetActive(false);
    stack.pop_back();
    if (const Ref<SceneObject> top = Top()) top->SetActive(true);
}

void LoginPanelMgr::ReturnToGivenPanel(const Ref<SceneObject>& panel) {
    // With A, B and C on the stack, a return to A pops C and then B, so A is not stacked twice.
    // The search proves that the page is there, which is what lets the loop below end.
    if (std::ranges::find(stack, panel) == stack.end()) {
        OpenNewPanel(panel);
        return;
    }
    while (Top() != panel) ReturnToPreviousPanel();
}

// Pops one page at a time, so that the page on show is hidden and not merely forgotten.
void LoginPanelMgr::ClearLoginPanelStack() {
    while (!stack.empty()) ReturnToPreviousPanel();
}

// The input rules.

bool Login_Panel::IsInputAccountValid(const std::string& account) {
    // The first broken rule decides, and only its tip is shown. "ab1" fails on length, "1abcdef"
    // on the first letter and "abcdef-1" on the pattern, while "player_01" passes.
    const int length = text::Length(account);
    int failed = 0;
    if (account.empty()) {
        failed = kAccountEmpty;
    } else if (length < kMinLength || length > kMaxLength) {
        failed = kAccountLength;
    } else if (!IsAsciiLetter(account[0]) && !(static_cast<unsigned char>(account[0]) >= 0x80)) {
        // A first byte of 0x80 or more, as in UTF-8 text beyond ASCII, is let past this rule and
        // gets the pattern tip from the next one. The cast is needed because char may be signed,
        // and such a byte would then compare as negative.
        failed = kAccountFirstLetter;
    } else if (!IsAsciiLetter(account[0]) || length < kMinAccount || length > kMaxAccount ||
               !std::ranges::all_of(account, IsWordCharacter)) {
        failed = kAccountPattern;
    }
    // Zero stands for no broken rule, so a text id used here must not be zero.
    if (failed) Tip(failed);
    return failed == 0;
}

bool Login_Panel::IsInputPasswordValid(const std::string& password) {
    const int length = text::Length(password);
    int failed = 0;
    if (password.empty()) {
        failed = kPasswordEmpty;
    } else if (length < kMinLength || length > kMaxLength) {
        failed = kPasswordLength;
    }
    if (failed) Tip(failed);
    return failed == 0;
}

bool Login_Panel::IsInputPhone(const std::string& text) {
    return account_keys::IsPhoneNumber(text);
}

bool Login_Panel::IsInputPhoneNumValid(const std::string& phone) {
    // Unlike IsInputPhone, which silently decides how a login is sent, this check tells the player
    // why a number is refused. It asks for a length of 11 and no ASCII letter.
    if (phone.empty() || text::Length(phone) != 11 || std::ranges::any_of(phone, IsAsciiLetter)) {
        Tip(kPhoneInvalid);
        return false;
    }
    return true;
}

std::string Login_Panel::GetSHA256HashHex(const std::string& text) {
    // The result is the MD5 digest in upper-case hex, 32 characters long, whatever the method's
    // name says. OnBtnDeviceLogin uses it as the account name, so another digest or letter case
    // would lead a device to another account.
    return text::ToUpper(crypto::Md5Hex(text));
}

// The view.

void Login_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("btn_oneKeyRegInMain", btn_oneKeyRegInMain)("btn_accountLoginInMain",
                                                       btn_accountLoginInMain);
    fields("btn_platLoginInMain", btn_platLoginInMain)("btn_SwitchZoneInMain",
                                                       btn_SwitchZoneInMain);
    fields("btn_SwitchZone", btn_SwitchZone)("btn_register", btn_register)("btn_login", btn_login);
    fields("btn_back", btn_back)("btn_platAccout", btn_platAccout);
    fields("btn_accountOption", btn_accountOption)("btn_loggedIn_Continue", btn_loggedIn_Continue);
    fields("btn_loggedIn_Zone", btn_loggedIn_Zone)("btn_annouce", btn_annouce);
    fields("btn_closeAnnounce", btn_closeAnnounce)("btn_userProtocol", btn_userProtocol);
    fields("input_account", input_account)("input_pwd", input_pwd);
    fields("inputAccSelected", inputAccSelected)("inputPwdSelected", inputPwdSelected);
    fields("toggle_showPwd", toggle_showPwd)("toggle_Agree", toggle_Agree);
    fields("txt_Intro", txt_Intro)("txt_Version", txt_Version)("txt_Version_Res", txt_Version_Res);
    fields("zoneNameInMain", zoneNameInMain)("zoneName", zoneName);
    fields("TitleAccoutLogin", TitleAccoutLogin)("TitleCreate", TitleCreate);
    fields("accountOption", accountOption)("accountOptionParent", accountOptionParent);
}

void Login_Panel::OnInitBefore() {
    // These nodes must be found before OnInitialize, which hides them and binds buttons inside
    // them. It tests the ones it uses for null, so a layout without one of them still starts.
    _mainPanel = Child("main");
    _AccountLogin = Child("login");
    _AccountRegist = Child("LoginAccountReg");
    _ZoneList = Child("LoginZoneList");
    _LoggedInPanel = Child("login/offset/LoggedInPanel");
    _accountOptions = Child("login/offset/Body/bg_InputAcc/AccountList");
    _annoucementPanel = Child("AnnoucementPanel");
    _agreePanel = Child("AgreePanel");
    _termsPanel = Child("TermsPanel");
}

void Login_Panel::OnInitialize() {
    const Settings& settings = Settings::Instance();
    // Version name 1.2.0 with mode 1, channel 3 and sub-channel 4 shows as "V:1.2.0_1_3_4", and on
    // iOS as "V:1.2.0_1".
    std::string version =
        "V:" + settings.versionName + "_" + std::to_string(static_cast<int>(settings.mode));
    if (!PlatformInfo::IsIOS()) {
        version += "_" + std::to_string(static_cast<int>(ChannelState::Instance().s_channel)) +
                   "_" + std::to_string(static_cast<int>(ChannelState::Instance().s_subChannel));
    }
    SetText(txt_Version, version);
    if (txt_Version_Res) txt_Version_Res->Node()->SetActive(false);

    Bind(btn_back, {this, &Login_Panel::OnBtnBack});
    Bind(btn_SwitchZone, {this, &Login_Panel::OnBtnSwitchZone});
    Bind(btn_SwitchZoneInMain, {this, &Login_Panel::OnBtnSwitchZone});
    Bind(btn_annouce, {this, &Login_Panel::OnBtnAnnouce});
    Bind(btn_userProtocol, {this, &Login_Panel::OnBtnUserProtocol});
    Bind(btn_closeAnnounce, {this, &Login_Panel::OnBtnAnnouce});
    Bind(btn_accountOption, {this, &Login_Panel::OnBtnAccountOption});
    // Continues with the login reply kept in LoginIdentity. OnZoneListAfterLogin has set the zone
    // to the account's last one before the prompt with this button appears.
    Bind(btn_loggedIn_Continue,
         {this, [] { Login_Module::SendEnterGameReq(LoginIdentity::Instance().LoginRsp()); }});
    Bind(btn_loggedIn_Zone, {this, &Login_Panel::OnBtnSwitchZone});
    // Handlers for changes and finished edits are added, not replaced, so running this method a
    // second time would make them fire twice.
    if (toggle_showPwd) toggle_showPwd->onValueChanged += {this, &Login_Panel::OnToggleShowPwd};
    if (input_account) {
        input_account->onEndEdit += {this, &Login_Panel::OnInput_Account};
        input_account->OnSelectAction = {this, &Login_Panel::OnInput_Account_Selected};
    }
    if (input_pwd) {
        input_pwd->onEndEdit += {this, &Login_Panel::OnInput_Pwd};
        input_pwd->OnSelectAction = {this, &Login_Panel::OnInput_Pwd_Selected};
    }
    if (_LoggedInPanel) _LoggedInPanel->SetActive(false);
    if (_accountOptions) _accountOptions->SetActive(false);
    if (accountOption) accountOption->SetActive(false);
    if (_annoucementPanel) _annoucementPanel->SetActive(false);
    if (_agreePanel) _agreePanel->SetActive(false);
    if (_termsPanel) {
        _termsPanel->SetActive(false);
        _termsPanel->Require<CButtonQel>("bg/btn_Close")->onClick = {
            this, [this] { _termsPanel->SetActive(false); }};
    }
    // The pages are hidden directly, not through the stack, which does not hold them yet. This has
    // to come before one is opened.
    for (const Ref<SceneObject>& page : {_AccountLogin, _AccountRegist, _ZoneList}) {
        if (page) page->SetActive(false);
    }

    // On other channels the setup ends here: the stored accounts, the agreement and the button
    // bindings below are skipped, and the one-key button disappears together with its parent node.
    if (!OnDefaultChannel()) {
        if (btn_oneKeyRegInMain) btn_oneKeyRegInMain->Node()->Parent()->SetActive(false);
        return;
    }
    // The stored accounts must be read first. InitAccountListOptions makes its rows from them, and
    // InitAgreePanel takes an empty list as the sign that the player has yet to agree.
    ReadAccountFromLocal();
    InitLatestAccAndPwd();
    InitAccountListOptions();

    InitAgreePanel();

    Bind(btn_oneKeyRegInMain, {this, &Login_Panel::OnBtnDeviceLogin});
    Bind(btn_accountLoginInMain, {this, &Login_Panel::OnBtnAccountLogin});
    Bind(btn_platLoginInMain, {this, &Login_Panel::OnBtnLoginInMain});
    Bind(btn_register, {this, &Login_Panel::OnBtnRegister});
    Bind(btn_login, {this, &Login_Panel::OnBtnLogin});
    Bind(btn_platAccout, {this, [] {
                              // The opener is noted before the window is shown, so it is already
                              // in place when the window starts.
                              Zorvan_Panel::s_opener() = Zorvan_Panel::Opener::eLogin;
                              App_Panel::ShowWindow(WindowID_Zorvan);
                              TrackManager::TrackClickBtn("OnBtnPlatAccount");
                          }});
}

// The agreement: outside the China edition it is taken as given.
void Login_Panel::InitAgreePanel() {
    if (toggle_Agree) toggle_Agree->onValueChanged += {this, &Login_Panel::OnToggleAgree};
    if (!RoDurir::Build::IsChinaVer()) {
        // A silent change does not run OnToggleAgree. No sound plays and bToggleAgree keeps its
        // value, and it is that flag, not the toggle, that PassesAgreement reads.
        if (toggle_Agree) toggle_Agree->SetOnSilently(true);
        return;
    }
    if (_agreePanel) {
        // Serves both buttons of the panel. Agreeing turns the toggle on, while closing leaves it
        // as it was. Both report the tap, hide the panel and clear bAgreePanelShow before a quick
        // login is considered.
        const auto agreement = [this](bool agreed) {
            SDKManager& sdk = SDKManager::Instance();
            sdk.RecordUIClick("AgreePanel", agreed ? "Btn_Agree" : "Btn_Close");
            sdk.CustomEventReport(
                agreed ? HVCustomEventID::AgreeProtocal : HVCustomEventID::CloseProtocal,
                HVCustomEventType::BeforeEnterGame, "");
            // This change is not silent, because OnToggleAgree has to run to raise bToggleAgree.
            if (agreed && toggle_Agree) toggle_Agree->SetOn(true);
            _agreePanel->SetActive(false);
            Login_Module::Statics().bAgreePanelShow = false;
            // A layout without the toggle counts as agreed. If an announcement is still awaited,
            // nothing starts here, and OnBtnAnnouce tries the quick login when the board is
            // closed.
            const bool on = !toggle_Agree || toggle_Agree->IsOn();
            if (!Login_Module::Statics().WaitAnnounce && on) Login_Module::GetModule().QuickLogin();
        };
        const auto bindButton = [this](const char* path, Delegate<> action) {
            // A path without a node, or a node without a button, is passed over.
            if (const Ref<SceneObject> node = _agreePanel->Find(path)) {
                if (const Ref<CButtonQel> button = node->GetComponent<CButtonQel>()) {
                    button->onClick = std::move(action);
                }
            }
        };
        // The inner lambdas hold agreement by copy, because the local object is gone by the time a
        // button is tapped.
        bindButton("bg/btn_Agree", {this, [agreement] { agreement(true); }});
        bindButton("bg/btn_Close", {this, [agreement] { agreement(false); }});
        // The three links all lead to the one agreement page.
        for (const char* link :
             {"bg/Panel/UserPrivate", "bg/Panel/UserProtocol", "bg/Panel/ChildrenProtocol"}) {
            bindButton(link, {this, [] {
                                  Device::Instance().OpenAddress(
                                      Settings::Instance().agreementSiteUrl + kAgreementPage);
                              }});
        }
    }
    // Without a stored account the player starts as not having agreed and sees the panel at once.
    // The flag is written by hand because the silent change of the toggle does not reach it. With
    // stored accounts, both the flag and the toggle stay as they are.
    if (LoginData().GetAccountsInfo().empty()) {
        Login_Module::Statics().bToggleAgree = false;
        Login_Module::Statics().bAgreePanelShow = true;
        if (toggle_Agree) toggle_Agree->SetOnSilently(false);
        if (_agreePanel) _agreePanel->SetActive(true);
    }
}

void Login_Panel::OnBtnUserProtocol() {
    if (!RoDurir::Build::IsChinaVer()) {
        const std::string& link = Settings::Instance().agreementShortLink;
        // An empty link is never passed to the device, since the first test settles it. The
        // built-in terms stand in for a link that is empty or fails to open.
        if (link.empty() || !Device::Instance().OpenAddress(link)) ShowTerms();
        return;
    }
    if (_agreePanel) _agreePanel->SetActive(true);
    Login_Module::Statics().bAgreePanelShow = true;
}

void Login_Panel::ShowTerms() {
    if (!_termsPanel) return;
    // The words are set at each showing because SwitchLanguage does not touch this page. A change
    // of language therefore appears when the terms are next opened.
    SetText(_termsPanel->Require<Text>("bg/Title/Text"), CommonText(kTermsLink));
    SetText(_termsPanel->Require<Text>("bg/Panel/Viewport/Content/Text"),
            text::Unescape(CommonText(kTermsText)));
    SetLabel(_termsPanel->Require<CButtonQel>("bg/btn_Close"), kAnnouncementClose);
    _termsPanel->SetActive(true);
}

void Login_Panel::DelayShowMainBtn() {
    if (btn_platLoginInMain) btn_platLoginInMain->Node()->SetActive(true);
}

void Login_Panel::OnOpen() {
    Login_Module::SendSysNoticesReq();
    Login_Module::OpenQuickSdkLogin();
    // Old timers go first, so that opening twice without a close in between does not leave two of
    // each running. The heartbeat lasts until the window closes, but the notices timer can end
    // itself earlier in SendSystemNotifyReqRepeat.
    TimerUI::Unregister(heartbeatTimer);
    TimerUI::Unregister(noticesTimer);
    heartbeatTimer = TimerUI::Register(10, 20, {this, &Login_Panel::SendHeartBeat},
                                       Ko::Util::TimerService::kForever);
    noticesTimer = TimerUI::Register(5, 6, {this, &Login_Panel::SendSystemNotifyReqRepeat},
                                     Ko::Util::TimerService::kForever);
}

void Login_Panel::OnClose() {
    // The handles are zeroed as they are given up, so the next OnOpen does not try to cancel a
    // timer that has already ended.
    TimerUI::Unregister(std::exchange(heartbeatTimer, 0));
    TimerUI::Unregister(std::exchange(noticesTimer, 0));
}

void Login_Panel::OnDisabled() {
    // A zone list that arrives after the window was disabled must not be taken for the next step
    // of an earlier login.
    bZoneRspAfterLogin = false;
    CPanelBase::OnDisabled();
}

void Login_Panel::SendHeartBeat() {
    if (NetWorkMgr::IsConnected()) HeartbeatMgr::getInstance()->sendPack();
}

void Login_Panel::SendSystemNotifyReqRepeat() {
    // The request is repeated while the flag stands. The first tick that finds it cleared ends the
    // timer and sends nothing.
    if (Login_Module::Statics().isFistReqSystemNotify) {
        Login_Module::SendSysNoticesReq();
    } else {
        TimerUI::Unregister(std::exchange(noticesTimer, 0));
    }
}

void Login_Panel::SwitchLanguage() {
    SetLabel(btn_accountLoginInMain, 200042);
    SetLabel(btn_platLoginInMain, 200094);
    SetLabel(btn_register, 200003);
    SetLabel(btn_login, 200006);
    SetText(TitleAccoutLogin, CommonText(200006));
    SetLabel(btn_loggedIn_Continue, 200076);
    SetLabel(btn_loggedIn_Zone, 200075);
    if (_LoggedInPanel) _LoggedInPanel->Require<Text>("bg/Text")->SetText(CommonText(200077));
    SetLabel(btn_annouce, 200080);
    SetText(TitleCreate, CommonText(200038));
    if (txt_Intro) {
        // A stray backslash shows as it stands.
        const std::string intro = CommonText(200009);
        txt_Intro->SetText(text::TryUnescape(intro).value_or(intro));
    }
    SetLabel(btn_oneKeyRegInMain, 200034);
    SetLabel(btn_SwitchZoneInMain, kZonesButton);
    SetLabel(btn_SwitchZone, kZonesButton);
    SetLabel(toggle_showPwd, kShowPassword);
    SetLabel(toggle_Agree, 200078);
    if (btn_userProtocol)
        SetText(btn_userProtocol->Node()->Require<Text>("Label"), CommonText(kTermsLink));
    if (_agreePanel) {
        if (const Ref<SceneObject> agree = _agreePanel->Find("bg/btn_Agree")) {
            SetLabel(agree->GetComponent<CButtonQel>(), kAgreeButton);
        }
        constexpr std::pair<const char*, int> kLinks[] = {
            {"bg/Panel/UserProtocol/Label", kTermsLink},
            {"bg/Panel/UserPrivate/Label", kPrivacyLink},
            {"bg/Panel/ChildrenProtocol/Label", kChildrenPrivacyLink},
        };
        for (const auto& [path, id] : kLinks)
            SetText(_agreePanel->Require<Text>(path), CommonText(id));
    }
    // Until the server's notices come, the board says that there are none.
    if (_annoucementPanel && !noticesShown) {
        // InitAnnoucementPanel sets noticesShown, and from then on a change of language leaves the
        // server's own text on the board.
        SetText(_annoucementPanel->Require<Text>("bg/Title/Text"), CommonText(kAnnouncementTitle));
        SetText(_annoucementPanel->Require<Text>("bg/Panel/Viewport/Content/Text"),
                CommonText(kNoNews));
        SetLabel(btn_closeAnnounce, kAnnouncementClose);
    }
    if (input_account && input_account->placeholder) {
        input_account->placeholder->SetText(CommonText(200064));
    }
    if (input_pwd && input_pwd->placeholder) input_pwd->placeholder->SetText(CommonText(200045));
    // The two pages get their words through these calls. The component is used without a test, so
    // each node must carry it.
    if (_AccountRegist) _AccountRegist->GetComponent<LoginAccountReg_Panel>()->OnLanguageChange();
    if (_ZoneList) _ZoneList->GetComponent<ZoneList_Panel>()->OnLanguageChange();
}

void Login_Panel::SetZoneName(const std::string& name) {
    SetText(zoneName, name);
    SetText(zoneNameInMain, name);
}

void Login_Panel::SetAccountTexts(const std::string& account, const std::string& password) {
    // The login buttons send these copies, not what the fields show. Setting a field without its
    // copy would show one account and log in with another.
    _sInput_Account = account;
    _sInput_Pwd = password;
    if (input_account) input_account->SetText(account);
    if (input_pwd) input_pwd->SetText(password);
}

// The buttons.

bool Login_Panel::PassesAgreement() const {
    // Silent when the player has agreed. Otherwise it shows the tip, and in the China edition also
    // the panel where agreement can be given, so callers just return.
    if (Login_Module::Statics().bToggleAgree) return true;
    Tip(kAgreeFirst);
    if (RoDurir::Build::IsChinaVer() && _agreePanel) _agreePanel->SetActive(true);
    return false;
}

void Login_Panel::OnBtnLoginInMain() {
    SDKManager::Instance().RecordUIClick("Login_Panel", "Button_Login");
    if (!PassesAgreement()) return;
    TrackManager::TrackClickBtn("OnBtnLoginInMain");
    if (OnDefaultChannel()) {
        loginPanelMgr.OpenNewPanel(_AccountLogin);
    } else {
        SDKManager::Instance().Login(SubChannel::eQuick);
    }
}

void Login_Panel::OnBtnAccountLogin() {
    if (!PassesAgreement()) return;
    TrackManager::TrackClickBtn("OnBtnAccountLogin");
    // Only the China channel goes to the SDK here, while OnBtnLoginInMain sends every channel but
    // the default one there. The OneKey_Regist notification also runs this method.
    if (ChannelState::Instance().s_channel == Channel::China) {
        SDKManager::Instance().Login(SubChannel::eQuick);
    } else {
        loginPanelMgr.OpenNewPanel(_AccountLogin);
    }
}

void Login_Panel::OnBtnDeviceLogin() {
    if (!PassesAgreement()) return;
    TrackManager::TrackClickBtn("OnBtnDeviceRegister");
    Login_Module::ModuleData& data = LoginData();
    data.SetIsPhoneNumber(false);
    // The account is derived from the device's UUID, so the same UUID leads to the same account
    // and the player types nothing.
    const std::string account = GetSHA256HashHex(PlatformInfo::GetUUID());
    const std::string password = Settings::Instance().devicePassword;
    SetAccountTexts(account, password);
    // The later account list must hold this account, not what was typed before.
    data.SetAccountName(account);
    data.SetAccountPwd(password);
    logging::Info("onekey register");
    Login_Module::SendLoginReq(account, password, E_LOGIN_TYPE_DEVICE, "", "", "");
}

void Login_Panel::OnBtnRegister() {
    loginPanelMgr.OpenNewPanel(_AccountRegist);
}

void Login_Panel::OnBtnBack() {
    loginPanelMgr.ReturnToPreviousPanel();
}

void Login_Panel::OnBtnSwitchZone() {
    loginPanelMgr.OpenNewPanel(_ZoneList);
}

void Login_Panel::OnBtnLogin() {
    if (!Login_Module::Statics().bToggleAgree) {
        Tip(kAgreeFirst);
        return;
    }
    if (_sInput_Account.empty()) {
        Tip(kAccountEmpty);
        return;
    }
    Login_Module::ModuleData& data = LoginData();
    // The text itself picks the route. What IsInputPhone accepts goes out as a phone login, and
    // anything else must satisfy the account rules and goes out as a user name.
    if (!IsInputPhone(_sInput_Account)) {
        if (!IsInputAccountValid(_sInput_Account)) {
            // IsInputAccountValid has already shown a tip for the exact rule, and this fixed note
            // comes on top of it.
            FixedTipsManager::Instance().Show(CommonText(kAccountInvalidNote));
            return;
        }
        // AppendAccountInfoBySelf takes no arguments and works from the module data, so the name
        // and password must be there before a reply leads to that call.
        data.SetAccountName(_sInput_Account);
        data.SetAccountPwd(_sInput_Pwd);
        data.SetIsPhoneNumber(false);
        if (SDKManager::Instance().IsOfficial()) {
            SDKManager::Instance().LoginOfficial(_sInput_Account, 0, _sInput_Pwd, 0, 0, true);
        } else {
            Login_Module::SendLoginReq(_sInput_Account, _sInput_Pwd, E_LOGIN_TYPE_USERNAME, "", "",
                                       "");
        }
        return;
    }
    if (!IsInputPhoneNumValid(_sInput_Account) || !IsInputPasswordValid(_sInput_Pwd)) return;
    // On the official route the module data is not filled here. The OfficialWriteLocal
    // notification does that later, from the same two input copies.
    if (SDKManager::Instance().IsOfficial()) {
        SDKManager::Instance().LoginOfficial(_sInput_Account, 2, _sInput_Pwd, 1, 0, true);
        return;
    }
    // The number and password go into the module data and are not passed as arguments, so these
    // lines must stay before the request.
    data.SetPhoneNumber(_sInput_Account);
    data.SetPhonePwd(_sInput_Pwd);
    data.SetIsPhoneNumber(true);
    Login_Module::SendLoginReq("", "", E_LOGIN_TYPE_PHONE_NUMBER, "", "", "");
}

void Login_Panel::OnBtnAnnouce() {
    SDKManager::Instance().RecordUIClick("AnnoucementPanel", "btn_annouce");
    if (!_annoucementPanel) return;
    // One handler serves the button that opens the board and the one that closes it. Closing also
    // ends the wait for the announcement and tries the quick login that may have been held back by
    // it.
    const bool showing = _annoucementPanel->ActiveSelf();
    if (showing) {
        Login_Module::Statics().WaitAnnounce = false;
        Login_Module::GetModule().QuickLogin();
    }
    _annoucementPanel->SetActive(!showing);
}

void Login_Panel::OnInput_Account(const std::string& text) {
    // The copy changes only when an edit ends, so a login uses the last finished edit and not text
    // still being typed.
    _sInput_Account = text;
    Highlight(inputAccSelected, false);
}

void Login_Panel::OnInput_Account_Selected() {
    Highlight(inputAccSelected, true);
}

void Login_Panel::OnInput_Pwd(const std::string& text) {
    _sInput_Pwd = text;
    Highlight(inputPwdSelected, false);
}

void Login_Panel::OnInput_Pwd_Selected() {
    Highlight(inputPwdSelected, true);
}

void Login_Panel::OnToggleShowPwd(bool on) {
    ShowPlainText(input_pwd, on);
    SoundManager::Instance().PlayUI(kToggleSound);
}

void Login_Panel::OnToggleAgree(bool on) {
    Login_Module::Statics().bToggleAgree = on;
    // The exchange returns the old value. A change that finds the flag false raises it without a
    // sound, and the ones after it are heard.
    if (std::exchange(bFirstToggleAgree, true)) SoundManager::Instance().PlayUI(kAgreeSound);
}

// The account list.

void Login_Panel::ReadAccountFromLocal() {
    Login_Module::ModuleData& data = LoginData();
    using namespace account_keys;
    // Each account is spread over four keys that share an index: a count of 2 reads the slots 0
    // and 1. No stored count means no accounts, and a missing key falls back to its default.
    const int count = SaveLocalData::GetInt(kCount, 0);
    for (int i = 0; i < count; ++i) {
        const auto index = static_cast<size_t>(i);
        data.AppendAccountInfo({
            .sAccount = SaveLocalData::GetString(Indexed(kName, index), ""),
            .sPassword = SaveLocalData::GetString(Indexed(kPassword, index), ""),
            .nLastLoginTime = SaveLocalData::GetLong(Indexed(kTime, index), 0),
            .isPhone = SaveLocalData::GetInt(Indexed(kIsPhone, index), 0) == 1,
        });
    }
}

// Slot 0 is taken as the latest login, so whatever writes the list has to put the latest account
// first. With nothing stored there, both fields take the defaults.
void Login_Panel::InitLatestAccAndPwd() {
    using namespace account_keys;
    SetAccountTexts(SaveLocalData::GetString(Indexed(kName, 0), ""),
                    SaveLocalData::GetString(Indexed(kPassword, 0), ""));
}

void Login_Panel::WriteAccountToLocal() {
    LoginData().WriteAccounts();
}

void Login_Panel::DeleteAccount(int index) {
    Login_Module::ModuleData& data = LoginData();
    std::vector<Login_Module::ModuleData::LoginAccountInfo>& accounts = data.AccountsInfo();
    // The index was fixed when the row was made, so it is checked against the list as it is now.
    if (index < 0 || static_cast<size_t>(index) >= accounts.size()) return;
    // The old size is kept because the slots to clear are those from before the erase. Removing
    // one of three accounts leaves two to write, and slot 2 would otherwise keep the data of the
    // former last one.
    const size_t before = accounts.size();
    accounts.erase(accounts.begin() + index);
    for (size_t i = 0; i < before; ++i) {
        using namespace account_keys;
        for (const char* key : {kName, kPassword, kTime, kIsPhone}) {
            SaveLocalData::DeleteKey(Indexed(key, i));
        }
    }
    WriteAccountToLocal();
    // When the current account is the one removed, the first entry takes its place.
    if (index == data.nIndexInAccount) data.nIndexInAccount = 0;
    // The row handlers hold their index by value, and the entries behind the removed one have
    // moved down by one. The rows are therefore all made anew.
    RemoveAllAccountsContent();
    InitAccountListOptions();
}

void Login_Panel::RemoveAllAccountsContent() {
    if (!accountOptionParent) return;
    // The children are copied into a list of their own, because destroying a row changes the
    // parent's children during the walk.
    const std::vector<Ptr<SceneObject>> rows = accountOptionParent->Children();
    for (auto row = rows.rbegin(); row != rows.rend(); ++row) {
        // Hidden children stay, which spares the template accountOption should it stand among the
        // rows.
        if ((*row)->ActiveSelf()) (*row)->DestroyNow();
    }
}

void Login_Panel::InitAccountListOptions() {
    const auto& accounts = LoginData().GetAccountsInfo();
    if (accounts.empty() || !accountOption) return;
    // Only the first ten accounts get a row. Those beyond stay in the list and in the preferences.
    for (size_t i = 0; i < std::min(accounts.size(), kAccountRows); ++i) {
        const Ref<SceneObject> row = accountOption->Instantiate(accountOptionParent);
        row->Require<Text>("txtAccount")->SetText(accounts[i].sAccount);
        const int index = static_cast<int>(i);
        row->GetComponent<CButtonQel>()->onClick = {
            this, [this, index] {
                // The list is read at the tap and not captured, so the row fills in the entry that
                // stands at its index then.
                const auto& list = LoginData().GetAccountsInfo();
                if (static_cast<size_t>(index) >= list.size()) return;
                SetAccountTexts(list[index].sAccount, list[index].sPassword);
                if (_accountOptions) _accountOptions->SetActive(false);
                // OnBtnAccountOption mirrors its button on each tap. Picking an account closes the
                // list without such a tap, so the button is set upright here.
                if (btn_accountOption) btn_accountOption->Node()->SetLocalScale(Vec3::One());
            }};
        row->Require<CButtonQel>("BtnDele")->onClick = {this,
                                                        [this, index] { DeleteAccount(index); }};
        // The template is hidden and its copy starts that way too.
        row->SetActive(true);
    }
}

void Login_Panel::OnBtnAccountOption() {
    SDKManager::Instance().RecordUIClick("AnnoucementPanel", "btn_accountOption");
    if (!_accountOptions) return;
    const bool show = !_accountOptions->ActiveSelf();
    _accountOptions->SetActive(show);
    // Closing moves the rows back to height 0, so the list does not reopen where it was last
    // scrolled to.
    if (!show && accountOptionParent) {
        Vec3 position = accountOptionParent->LocalPosition();
        position.y = 0;
        accountOptionParent->SetLocalPosition(position);
    }
    if (btn_accountOption) {
        // The height changes sign on each tap, from 1 to -1 and back, which turns the button over
        // to match the open or closed list.
        const Vec3 scale = btn_accountOption->Node()->LocalScale();
        btn_accountOption->Node()->SetLocalScale({1, -scale.y, 1});
    }
}

// The replies.

void Login_Panel::OnControlNotify(const Notification& notification) {
    namespace Names = NotifyStrings::Mode_Login;
    // The type of the body depends on the name. The branches that need a body test the pointer
    // first, so a notification with another kind of body does nothing.
    const std::string& name = notification.Name;
    if (name == Names::Plat_Login_Rsp) {
        // Raised before the request, so that the zone list it brings is taken as the next step of
        // this login.
        bZoneRspAfterLogin = true;
        Login_Module::SendZoneListReq();
        TrackManager::TrackLogin(std::to_string(LoginIdentity::Instance().GetUin()));
    } else if (name == Names::Plat_ZoneList_Rsp) {
        const auto* reply = notification.Body.If<TGetZoneListRsp>();
        logging::Info("[Plat_ZoneList]  bZoneRspAfterLogin => {}", bZoneRspAfterLogin);
        if (!reply) return;
        // The exchange uses the mark up: one list after a login carries the login on, and later
        // lists only fill the zone page.
        if (std::exchange(bZoneRspAfterLogin, false)) {
            OnZoneListAfterLogin(*reply);
        } else {
            InitZoneListPanel(*reply);
        }
    } else if (name == Names::Plat_EnterGame_Rsp) {
        const auto* reply = notification.Body.If<TEnterGameRsp>();
        // A reply with a code other than 0 leaves the window as it is.
        if (reply && reply->iRet == 0) LoginSuccess(*reply);
    } else if (name == Names::Plat_Regist_Rsp) {
        if (const auto* reply = notification.Body.If<TPlatRegistryRsp>()) OnRegistRsp(*reply);
    } else if (name == Names::Annoucement) {
        const auto* reply = notification.Body.If<TSysNoticesRsp>();
        // The reply is tested first, so a body of another type does not use up bFirstLogin. Once a
        // proper reply has cleared it, later notices bring up no board from here.
        if (reply && std::exchange(Login_Module::Statics().bFirstLogin, false)) {
            InitAnnoucementPanel(*reply);
        }
    } else if (name == Names::Open_Login_Panel) {
        const auto* page = notification.Body.If<std::string>();
        // Returns to the account form if it is already on the stack, rather than stacking it
        // again.
        if (page && *page == "LoginPanel") loginPanelMgr.ReturnToGivenPanel(_AccountLogin);
    } else if (name == Names::OneKey_Regist) {
        OnBtnAccountLogin();
    } else if (name == Names::OfficialWriteLocal) {
        Login_Module::ModuleData& data = LoginData();
        // OnBtnLogin left the module data alone on the official route, so it is filled here from
        // the input copies. The name, password and kind must all be set before the account is
        // appended and the list written.
        data.SetIsPhoneNumber(IsInputPhone(_sInput_Account));
        data.SetAccountName(_sInput_Account);
        data.SetAccountPwd(_sInput_Pwd);
        if (data.IsPhoneNumber()) {
            data.SetPhoneNumber(_sInput_Account);
            data.SetPhonePwd(_sInput_Pwd);
        }
        data.AppendAccountInfoBySelf();
        WriteAccountToLocal();
    } else if (name == Names::FillAccountInfo) {
        // Neither the account nor the password may reach the log.
        logging::Info("[FillAccountInfo]  acInfo filled");
        if (const auto* pair = notification.Body.If<std::pair<std::string, std::string>>()) {
            SetAccountTexts(pair->first, pair->second);
        }
    } else if (name == Names::ResetPwd) {
        if (const auto* password = notification.Body.If<std::string>()) {
            // The account stays and only the password changes, both in the field and in the copy
            // that is sent.
            SetAccountTexts(_sInput_Account, *password);
        }
    } else if (name == Names::OfficialLoginFail) {
        logging::Info("[Login_Panel] OfficialLoginFail=> ");
        // Opens the account form after a failed official login, so that the player can correct the
        // input and try again.
        loginPanelMgr.OpenNewPanel(_AccountLogin);
    }
}

void Login_Panel::OnZoneListAfterLogin(const TGetZoneListRsp& reply) {
    // Channels other than the default enter at once. On the default one, an account that is not in
    // the local list but has a last zone on the server gets the prompt, and any other enters
    // directly.
    if (!OnDefaultChannel()) {
        Login_Module::SendEnterGameReq(LoginIdentity::Instance().LoginRsp());
    } else if (LoginData().FindAccountInfo(_sInput_Account) < 0 && reply.iLastZone != 0) {
        logging::Info("[Login_Panel] has local history => ");
        // With a last zone of 7 the zone id becomes 7, and the enter request waits until the
        // player taps the prompt's continue button.
        LoginIdentity::Instance().SetZoneId(reply.iLastZone);
        ShowLoggedInPrompt();
    } else {
        Login_Module::SendEnterGameReq(LoginIdentity::Instance().LoginRsp());
    }
    // The account may be added only now. Added before the test above, it would be found in the
    // local list and the prompt would not appear.
    if (ChannelState::Instance().s_subChannel == SubChannel::eUserName) {
        LoginData().AppendAccountInfoBySelf();
        WriteAccountToLocal();
    }
    InitZoneListPanel(reply);
}

void Login_Panel::ShowLoggedInPrompt() {
    // The prompt stands on the account form, which the device button never opens.
    if (_AccountLogin && !_AccountLogin->ActiveInHierarchy()) {
        loginPanelMgr.OpenNewPanel(_AccountLogin);
    }
    if (_LoggedInPanel) _LoggedInPanel->SetActive(true);
}

void Login_Panel::OnRegistRsp(const TPlatRegistryRsp& reply) {
    Login_Module::ModuleData& data = LoginData();
    // A successful registration goes straight on to a login. Device and quick accounts take their
    // name and password from the reply, while user names take what the registration form left in
    // the module data. Other types are ignored.
    switch (reply.iLoginType) {
        case E_LOGIN_TYPE_DEVICE:
        case E_LOGIN_TYPE_QUICK:
            data.SetAccountName(reply.sUserID);
            data.SetAccountPwd(reply.sPasswd);
            data.SetIsPhoneNumber(false);
            data.AppendAccountInfoBySelf();
            WriteAccountToLocal();
            SetAccountTexts(reply.sUserID, reply.sPasswd);
            // The login repeats the type from the reply, so a device account logs in as a device
            // and a quick one as quick.
            Login_Module::SendLoginReq(reply.sUserID, reply.sPasswd, reply.iLoginType, "", "", "");
            TrackManager::TrackRegistUserName(reply.sUserID);
            break;
        case E_LOGIN_TYPE_USERNAME:
            // This also fills the input copies, which the login request below sends, so it must
            // come first.
            SetAccountTexts(data.GetAccountName(), data.GetAccountPwd());
            data.AppendAccountInfoBySelf();
            // The account joins the list in memory in either case, but this branch writes the list
            // to the preferences on the user-name sub-channel alone.
            if (ChannelState::Instance().s_subChannel == SubChannel::eUserName) {
                WriteAccountToLocal();
                TrackManager::TrackRegistUserName(data.CurAccount);
            }
            Login_Module::SendLoginReq(_sInput_Account, _sInput_Pwd, E_LOGIN_TYPE_USERNAME, "", "",
                                       "");
            break;
        default: break;
    }
}

void Login_Panel::InitAnnoucementPanel(const TSysNoticesRsp& reply) {
    // An answer without a notice shows no board.
    if (reply.sNotices.empty() || !_annoucementPanel) return;
    _annoucementPanel->Require<Text>("bg/Title/Text")
        ->SetText(reply.sTitle.empty() ? CommonText(kAnnouncementTitle) : reply.sTitle);
    // A stray backslash shows as it stands.
    const std::string notice = text::TryUnescape(reply.sNotices).value_or(reply.sNotices);
    _annoucementPanel->Require<Text>("bg/Panel/Viewport/Content/Text")->SetText(notice);
    if (btn_closeAnnounce) {
        btn_closeAnnounce->Node()->Require<Text>("fg/Text")->SetText(
            CommonText(kAnnouncementClose));
    }
    noticesShown = true;
    _annoucementPanel->SetActive(true);
}

void Login_Panel::InitZoneListPanel(const TGetZoneListRsp& reply) {
    if (!_ZoneList) return;
    const Ref<ZoneList_Panel> zones = _ZoneList->GetComponent<ZoneList_Panel>();
    // The page has to take in the reply first, because GetLastGroupAndZone answers from the zones
    // it noted while doing so.
    zones->OnInit(reply);
    int group = 0;
    int zone = 0;
    // If neither a last nor a newest zone was noted, the shown name and the zone id stay as they
    // were.
    if (!zones->GetLastGroupAndZone(group, zone)) return;
    for (const TServerGroupInfo& info : reply.reptGroupList) {
        if (info.iGroupId != group) continue;
        for (const TZoneInfo& entry : info.reptZoneInfo) {
            if (entry.iZoneID == zone) SetZoneName(entry.sName);
        }
    }
    LoginIdentity::Instance().SetZoneId(zone);
}

void Login_Panel::LoginSuccess(const TEnterGameRsp& reply) {
    // Both parts of the reply may be missing. That costs only the role report to the SDK and
    // leaves an error in the log, and the player still enters the game.
    if (reply.stAccountInfo && reply.stAccountInfo->stBasic) {
        const TAccountInfo& account = *reply.stAccountInfo;
        SDKManager::Instance().SubmitRoleInfo(std::to_string(account.uUin), account.stBasic->sName,
                                              std::to_string(account.stBasic->nLevel),
                                              std::to_string(account.iZoneID), "", "0");
    } else {
        logging::Error("{}", reply.stAccountInfo
                                 ? "[LoginUICtrl] LoginSuccess basicInfo == null"
                                 : "[LoginUICtrl] LoginSuccess accountInfo == null");
    }
    // A player who needs the guide goes into the tutorial battle and does not see the main window.
    // The mask is put up before the battle starts and stays until the timer below has run.
    if (login_links::NeedGuide()) {
        login_links::StartGuide();
        App_Panel::ShowMask(true);
        CBattleGame::PlayBattle_Main(true);
        // The login window remains for another 0.4 seconds while the battle starts. The callback
        // then takes away the mask and the window together.
        TimerUI::Register(kCloseAfterTutorialSeconds,
                          {this, &Login_Panel::CloseLoginPanelAfterLoginSuccess});
        TrackManager::TrackTutorialBegin();
        return;
    }
    // The main window opens before this one closes, so there is no moment without a window.
    App_Panel::ShowWindow(WindowID_Main);
    login_links::OfferBattleResume();
    App_Panel::CloseWindow(WindowID_Login);
}

void Login_Panel::CloseLoginPanelAfterLoginSuccess() {
    App_Panel::ShowMask(false);
    App_Panel::CloseWindow(WindowID_Login);
}

// The registration form.

void LoginAccount::Describe(Fields& fields) {
    fields("accountOption", accountOption)("LoggedInPanel", LoggedInPanel);
}

void LoginAccount::OnDisabled() {
    // Whatever was open on the form is hidden with it, so the form comes back without an old
    // account list or prompt.
    for (const Ref<SceneObject>& shown : {accountOption, LoggedInPanel}) {
        if (shown) shown->SetActive(false);
    }
}

void LoginAccountReg_Panel::Describe(Fields& fields) {
    fields("btn_Next", btn_Next)("btn_Back", btn_Back);
    fields("input_Account", input_Account)("input_Pwd", input_Pwd);
    fields("input_PwdVertify", input_PwdVertify);
    fields("inputPhoneSelected", inputPhoneSelected)("inputPwd_Selected", inputPwd_Selected);
    fields("inputPwdVer_Selected", inputPwdVer_Selected);
    fields("toggle_showPwd", toggle_showPwd)("toggle_showPwdVertify", toggle_showPwdVertify);
    fields("VertifySentTip", VertifySentTip)("pwdTip", pwdTip)("title", title);
}

// Connects the fields to copies that change when an edit ends. OnBtnRegister reads those copies
// and not the fields themselves.
void LoginAccountReg_Panel::OnCreated() {
    Bind(btn_Next, {this, &LoginAccountReg_Panel::OnBtnRegister});
    Bind(btn_Back, {this, &LoginAccountReg_Panel::onBtnBack});
    if (input_Account) {
        input_Account->OnSelectAction = {this, &LoginAccountReg_Panel::OnInput_PhoneNum_Selected};
        input_Account->onEndEdit += {this, &LoginAccountReg_Panel::onPhoneNumEditEnd};
    }
    if (input_Pwd) {
        input_Pwd->OnSelectAction = {this, &LoginAccountReg_Panel::OnInput_Password_Selected};
        input_Pwd->onEndEdit += {this, &LoginAccountReg_Panel::onPasswordEditEnd};
    }
    if (input_PwdVertify) {
        input_PwdVertify->OnSelectAction = {this,
                                            &LoginAccountReg_Panel::OnInput_PwdVertify_Selected};
        input_PwdVertify->onEndEdit += {this, &LoginAccountReg_Panel::onPwdVertifyEditEnd};
    }
    if (toggle_showPwd) {
        toggle_showPwd->onValueChanged += {this, [this](bool on) { ShowPlainText(input_Pwd, on); }};
    }
    if (toggle_showPwdVertify) {
        toggle_showPwdVertify->onValueChanged +=
            {this, [this](bool on) { ShowPlainText(input_PwdVertify, on); }};
    }
}

void LoginAccountReg_Panel::OnBtnRegister() {
    TrackManager::TrackClickBtn("OnBtnRegister");
    // The tests stop at the first failure, so the player gets one tip at a time. The confirmation
    // is checked by itself before the comparison, and if left empty it is reported as empty and
    // not as different.
    if (!Login_Panel::IsInputAccountValid(_sInputAccount) ||
        !Login_Panel::IsInputPasswordValid(_sInputPassword) ||
        !Login_Panel::IsInputPasswordValid(_sInputPwdVertify)) {
        return;
    }
    if (_sInputPassword != _sInputPwdVertify) {
        Tip(kPasswordsDiffer);
        return;
    }
    Login_Module::ModuleData& data = LoginData();
    // The reply handler takes the name and password of a new user-name account from the module
    // data, so they must be stored before the request goes out.
    data.SetAccountName(_sInputAccount);
    data.SetAccountPwd(_sInputPassword);
    Login_Module::SendPlatRegistReq(_sInputAccount, _sInputPassword, false, false);
}

void LoginAccountReg_Panel::OnInput_PhoneNum_Selected() {
    Highlight(inputPhoneSelected, true);
}

void LoginAccountReg_Panel::OnInput_Password_Selected() {
    Highlight(inputPwd_Selected, true);
}

void LoginAccountReg_Panel::OnInput_PwdVertify_Selected() {
    Highlight(inputPwdVer_Selected, true);
}

// Despite the name, this serves the account field, and the text is later checked by the account
// rules, not as a phone number.
void LoginAccountReg_Panel::onPhoneNumEditEnd(const std::string& text) {
    _sInputAccount = text;
    Highlight(inputPhoneSelected, false);
}

void LoginAccountReg_Panel::onPasswordEditEnd(const std::string& text) {
    _sInputPassword = text;
    Highlight(inputPwd_Selected, false);
}

void LoginAccountReg_Panel::onPwdVertifyEditEnd(const std::string& text) {
    _sInputPwdVertify = text;
    Highlight(inputPwdVer_Selected, false);
}

void LoginAccountReg_Panel::onBtnBack() {
    // The stack belongs to the login window above this page. Without that window the button does
    // nothing.
    if (const Ref<Login_Panel> login = Node()->GetComponentInParents<Login_Panel>()) {
        login->ReturnToPreviousPanel();
    }
}

void LoginAccountReg_Panel::OnLanguageChange() {
    if (input_Account && input_Account->placeholder) {
        input_Account->placeholder->SetText(CommonText(200056));
    }
    SetLabel(btn_Next, 200003);
    SetLabel(toggle_showPwd, kShowPassword);
    if (input_Pwd && input_Pwd->placeholder) input_Pwd->placeholder->SetText(CommonText(200045));
    if (input_PwdVertify && input_PwdVertify->placeholder) {
        input_PwdVertify->placeholder->SetText(CommonText(kPasswordAgain));
    }
    // Shows the account rule, the same text as kAccountPattern, and not a notice about something
    // sent.
    SetText(VertifySentTip, CommonText(200058));
    SetText(pwdTip, CommonText(200070));
    SetText(title, CommonText(200038));
}

// The zone list.

namespace {

// How a zone's row looks for one server status. A negative tagText shows the tag with the words
// its template holds, and a null tagIcon leaves the tag's image as it is.
struct ZoneLook {
    int statusIcon;  // -1: unchanged
    int tagText;     // 0: the tag is hidden
    const char* tagIcon;
};

// Splits one status number into an icon and a tag. 0 to 2 are plain icons, 3 to 5 put a tag beside
// icon 0, and 6 and 7 put one beside icon 1, so 6 gives "status_1" with "tag_new".
ZoneLook LookOf(int status) {
    switch (status) {
        case 0:
        case 1:
        case 2: return {status, 0, nullptr};
        case 3: return {0, 200072, "tag_new"};
        case 4: return {0, 200073, "tag_hot"};
        case 5: return {0, 200074, nullptr};
        case 6: return {1, 200072, "tag_new"};
        case 7: return {1, 200073, "tag_hot"};
        // An unlisted status such as 9 keeps the template's icon and shows its tag unchanged. With
        // -1 the icon is kept too, but the tag is hidden.
        default: return {status < 0 ? status : -1, status < 0 ? 0 : -1, nullptr};
    }
}

}  // namespace

void ZoneList_Panel::Describe(Fields& fields) {
    fields("btn_Back", btn_Back)("transZoneGroupList", transZoneGroupList);
    fields("transZoneList", transZoneList)("OptionObjPool", OptionObjPool);
    fields("copyGroup", copyGroup)("copyZone", copyZone)("title", title)("legend", legend);
    fields("emptyHint", emptyHint);
}

void ZoneList_Panel::OnCreated() {
    Bind(btn_Back, {this, &ZoneList_Panel::OnBtnBackClick});
    // Slot 0 is also the one that InitLatestAccAndPwd reads, so this is the zone stored with the
    // latest account. It is read once, when the page is created.
    _lastZoneID = SaveLocalData::GetInt(account_keys::Indexed(account_keys::kZone, 0), 0);
    for (const Ref<SceneObject>& prototype : {copyGroup, copyZone}) {
        if (prototype) prototype->SetActive(false);
    }
    // The pool is hidden, so zone rows that wait under it stay out of sight although they are
    // active themselves.
    if (OptionObjPool) OptionObjPool->SetActive(false);
}

Ref<SceneObject> ZoneList_Panel::Spawn(std::vector<Ref<SceneObject>>& pool,
                                       const Ref<SceneObject>& prototype,
                                       const Ref<SceneObject>& parent) {
    Ref<SceneObject> made;
    // Empty references in the pool are dropped until one holds an object. If none does, a copy of
    // the template is made, and without a template the caller gets null.
    while (!made && !pool.empty()) {
        made = pool.back();
        pool.pop_back();
    }
    if (!made) {
        if (!prototype) return nullptr;
        made = prototype->Instantiate(parent);
    } else {
        made->SetParent(parent, Keep::LocalPose);
    }
    made->SetLocalScale(Vec3::One());
    // Needed because a copy of the hidden template starts hidden.
    made->SetActive(true);
    return made;
}

ZoneList_Panel::ZoneGroupOption ZoneList_Panel::AddZoneGroupOption(const TServerGroupInfo& group) {
    ZoneGroupOption option{.groupID = group.iGroupId};
    option._go = Spawn(_ZoneGroupQueue, copyGroup, transZoneGroupList);
    // Without a template the option has no object and no toggle. It still joins the group list,
    // where FindGroup passes over it.
    if (!option._go) return option;
    for (const char* label : {"Off/Text", "On/Text"}) {
        if (const Ref<SceneObject> text = option._go->Find(label)) {
            text->GetComponent<Text>()->SetText(group.sGroupName);
        }
    }
    option.toggle = option._go->GetComponent<Toggle>();
    // A reused toggle may still be on. Turning it off silently, before it joins the group, keeps
    // it from reporting a choice that nobody made.
    option.toggle->SetOnSilently(false);
    option.toggle->SetGroup(transZoneGroupList->GetComponent<ToggleGroup>());
    // The handler copies the id because the reply that holds the group may be gone when the toggle
    // is tapped.
    const int id = group.iGroupId;
    option.toggle->onValueChanged += {this, [this, id](bool on) {
                                          SoundManager::Instance().PlayUI(kToggleSound);
                                          if (on) {
                                              ZoneGroupSelect(id);
                                          } else {
                                              ZoneGroupDeselect(id);
                                          }
                                      }};
    return option;
}

ZoneList_Panel::ZoneOption ZoneList_Panel::AddZoneOption(const TZoneInfo& zone) {
    ZoneOption option{.zoneID = zone.iZoneID, .info = zone};
    // A new row starts under the hidden pool, and ZoneGroupSelect brings it into view when its
    // group is turned on.
    option._go = Spawn(_ZoneQueue, copyZone, OptionObjPool);
    if (!option._go) return option;
    const Ref<SceneObject> row = option._go;
    row->Require<Text>("Background/ZoneName")->SetText(zone.sName);
    const ZoneLook look = LookOf(zone.iServerStatue);
    if (look.statusIcon != -1) {
        if (const Ptr<Sprite> icon =
                CGameSpriteMgr::GetZoneStatusIcon(Format("status_{0}", look.statusIcon))) {
            row->Require<Image>("Background/ZoneStatus")->SetSprite(icon);
        }
    }
    const Ref<SceneObject> tag = row->Require("Background/ZoneTag");
    if (look.tagText == 0) {
        tag->SetActive(false);
    } else {
        tag->SetActive(true);
        if (look.tagIcon) {
            tag->GetComponent<Image>()->SetSprite(CGameSpriteMgr::GetZoneStatusIcon(look.tagIcon));
        }
        if (look.tagText > 0) tag->Require<Text>("Text")->SetText(CommonText(look.tagText));
    }
    option.toggle = row->GetComponent<Toggle>();
    option.toggle->SetOnSilently(false);
    option.toggle->SetGroup(transZoneList->GetComponent<ToggleGroup>());
    const int id = zone.iZoneID;
    const std::string name = zone.sName;
    const std::vector<TEndpoint> endpoints = zone.reptEndpoint;
    // Within the group the toggle that turns on reports last, so the touched zone is kept.
    option.toggle->onValueChanged +=
        {this, [this, id, name, endpoints](bool) {
             SoundManager::Instance().PlayUI(kToggleSound);
             // The choice is held only here for now. OnBtnBackClick passes it to LoginIdentity,
             // while the name appears on the login window at once.
             currZoneID = id;
             currEndpoints = endpoints;
             bIsSelectZone = true;
             if (const Ref<Login_Panel> login = Node()->GetComponentInParents<Login_Panel>()) {
                 login->SetZoneName(name);
             }
         }};
    return option;
}

void ZoneList_Panel::OnInit(const TGetZoneListRsp& reply) {
    // The servers are asked for only once the account has logged in.
    if (emptyHint) emptyHint->SetActive(reply.reptGroupList.empty());
    for (const TServerGroupInfo& group : reply.reptGroupList) {
        _ZoneGroupList.push_back(AddZoneGroupOption(group));
        std::vector<ZoneOption> zones;
        for (const TZoneInfo& zone : group.reptZoneInfo) {
            ZoneOption option = AddZoneOption(zone);
            if (!option._go) continue;  // no template to show it with
            if (zone.iZoneID == _lastZoneID) {
                _lastZone = std::pair{group.iGroupId, zone.iZoneID};
                bIsNewAccount = false;
            }
            if (zone.iZoneID == reply.iNewestZone) {
                _newestZone = std::pair{group.iGroupId, zone.iZoneID};
                bIsNewAccount = true;
            }
            zones.push_back(std::move(option));
        }
        // A group id that comes twice in the reply keeps the zones of its first appearance.
        _ZoneDic.try_emplace(group.iGroupId, std::move(zones));
    }
    const auto& chosen = bIsNewAccount ? _newestZone : _lastZone;
    // With neither zone in the reply, no toggle is turned on and the player has to choose.
    if (!chosen) return;
    // These changes are not silent, because the handlers do the work. The zone's handler records
    // the choice and shows its name, and the group's moves the group's rows out of the hidden
    // pool.
    if (const ZoneOption* zone = FindZone(chosen->first, chosen->second)) zone->toggle->SetOn(true);
    if (const ZoneGroupOption* group = FindGroup(chosen->first)) group->toggle->SetOn(true);
}

// The pointer leads into the vectors of _ZoneDic, so it holds only until they change. A zone
// without a toggle counts as not found, which lets the caller use the toggle untested.
const ZoneList_Panel::ZoneOption* ZoneList_Panel::FindZone(int groupID, int zoneID) const {
    const auto found = _ZoneDic.find(groupID);
    if (found == _ZoneDic.end()) return nullptr;
    for (const ZoneOption& zone : found->second) {
        if (zone.zoneID == zoneID && zone.toggle) return &zone;
    }
    return nullptr;
}

const ZoneList_Panel::ZoneGroupOption* ZoneList_Panel::FindGroup(int groupID) const {
    for (const ZoneGroupOption& group : _ZoneGroupList) {
        if (group.groupID == groupID && group.toggle) return &group;
    }
    return nullptr;
}

// Rows change their parent rather than being made or destroyed, so a zone's toggle keeps its state
// while another group is on show.
void ZoneList_Panel::ZoneGroupSelect(int groupID) {
    const auto found = _ZoneDic.find(groupID);
    if (found == _ZoneDic.end()) return;
    for (const ZoneOption& zone : found->second) {
        if (zone._go) zone._go->SetParent(transZoneList, Keep::LocalPose);
    }
}

void ZoneList_Panel::ZoneGroupDeselect(int groupID) {
    const auto found = _ZoneDic.find(groupID);
    if (found == _ZoneDic.end()) return;
    for (const ZoneOption& zone : found->second) {
        if (zone._go) zone._go->SetParent(OptionObjPool, Keep::LocalPose);
    }
}

bool ZoneList_Panel::GetLastGroupAndZone(int& group, int& zone) const {
    // The account's last zone goes before the newest one. When neither was noted, both outputs
    // stay untouched.
    const auto& found = _lastZone ? _lastZone : _newestZone;
    if (!found) return false;
    group = found->first;
    zone = found->second;
    return true;
}

void ZoneList_Panel::OnBtnBackClick() {
    const Ref<Login_Panel> login = Node()->GetComponentInParents<Login_Panel>();
    if (!login) return;
    LoginIdentity& identity = LoginIdentity::Instance();
    // Only a recorded choice passes on its id and endpoints together. Without one, SetZoneId is
    // called with no value and the endpoints in LoginIdentity are left alone.
    if (bIsSelectZone) {
        identity.SetZoneId(currZoneID);
        identity.SetEnterGamePoints(currEndpoints);
    } else {
        identity.SetZoneId();
    }
    login->ReturnToPreviousPanel();
}

void ZoneList_Panel::OnLanguageChange() {
    SetText(title, CommonText(200075));
    if (emptyHint) SetText(emptyHint->GetComponent<Text>(), CommonText(kNoZonesYet));
    if (!legend) return;
    // The last three entries use the same texts as the tags in LookOf, so a change of wording
    // there has to be made here as well.
    constexpr std::pair<const char*, int> kLegend[] = {
        {"IconNormal/Text", 1700174}, {"IconCrowded/Text", 1700175}, {"IconMantain/Text", 1700176},
        {"IconNewZone/Text", 200072}, {"IconHotZone/Text", 200073},  {"IconRecomand/Text", 200074},
    };
    for (const auto& [path, id] : kLegend) {
        if (const Ref<SceneObject> text = legend->Find(path)) {
            text->GetComponent<Text>()->SetText(CommonText(id));
        }
    }
}

// The spinner.

void Logging_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("angular", angular)("circle", circle);
}

void Logging_Panel::OnFrame() {
    if (!circle) return;
    Vec3 angles = circle->LocalEulerAngles();
    // The turn depends on the elapsed time and not on the number of frames. Adding 360 before the
    // remainder keeps the angle from going negative: from 10 degrees, a turn of 20 gives 350 and
    // not -10.
    angles.z = std::fmod(angles.z - angular * Time::Delta() + 360.f, 360.f);
    circle->SetLocalEulerAngles(angles);
}
