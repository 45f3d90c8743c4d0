/*
 * Runs two panels of the settings window, both of which close it through CloseSettings. The larger
 * page finds its account buttons at initialization, and on opening shows its window, writes the
 * captions and then applies the account's state to the binding and verification buttons.
 * Notifications of the login and the gift code bring the same page up to date while it exists. The
 * simpler panel rewrites its texts on a language change. Both take the account number from the
 * login module and treat 0 as no account to show.
 */
#include "features/social/settings/setup_panel.h"

#include "base/format.h"
#include "base/log.h"
#include "base/text.h"
#include "config/data_table_mgr.h"
#include "config/language/language_manager.h"
#include "core/env/build.h"
#include "core/env/channel.h"
#include "core/env/platform.h"
#include "core/env/settings.h"
#include "core/sound/sound_manager.h"
#include "engine/device/device.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/social/profile/exchange_ctrl.h"
#include "features/social/settings/setup_rows.h"
#include "login/login_module.h"
#include "login/sdk/sdk_manager.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"

// These are the four names that MainSectionFour_Panel::OnControlNotify tells apart, so the list
// and its branches have to be kept in step.
REGISTER_PLAIN_CONTROL(Setup_Control, NotifyStrings::Mode_Login::Binding_Success,
                       NotifyStrings::Mode_Login::VerifyName,
                       NotifyStrings::Mode_Login::BindZorvan_Success,
                       NotifyStrings::PlayerHeadUI::ExchangeActiveCode);
REGISTER_COMPONENT(MainSectionFour_Panel);
REGISTER_COMPONENT(Setup_Panel);

namespace {

// Apart from the page path, these are ids of texts for CommonText, looked up again at each
// language change.
constexpr int kTitle = 1000001;
constexpr int kBindPhone = 1000025;
constexpr int kContactService = 1000017;
constexpr char kProblemPage[] = "service/problem_detail/";  // of the support site, then the account
constexpr int kUserId = 1700083;
constexpr int kVersion = 1700084;
constexpr int kGiftCode = 1700252;
constexpr int kLogout = 1700100;
constexpr int kBound = 1700152;
constexpr int kVerified = 1700153;

void CloseSettings() {
    App_Panel::CloseWindow(WindowID_Setting);
}

/// The caption on a button's child "Text", where the button and its caption exist.
Ref<Text> Caption(const Ref<CButtonQel>& button) {
    if (!button) return nullptr;
    const Ref<SceneObject> text = button->Node()->Find("Text");
    return text ? text->GetComponent<Text>() : nullptr;
}

// Does nothing for a missing button or caption, so callers needn't check the ones that a layout
// may lack.
void SetCaption(const Ref<CButtonQel>& button, int textId) {
    if (const Ref<Text> caption = Caption(button)) caption->SetText(CommonText(textId));
}

Ref<CButtonQel> ButtonAt(const Ref<SceneObject>& bar, std::string_view path) {
    return bar->Require<CButtonQel>(path);
}

bool OnChinaChannel() {
    return ChannelState::Instance().s_channel == Channel::China;
}

uint32_t AccountNumber() {
    return Login_Module::GetModule().GetModuleData().GetUin();
}

}  // namespace

// The privacy, binding, service, logout and exchange buttons are absent here because OnInitialize
// finds them by their paths in the layout.
void MainSectionFour_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("window", window)("titleparent", titleparent)("Text_Setting", Text_Setting);
    fields("Text_UserID", Text_UserID)("Text_Version", Text_Version)("mMusicCtrl", mMusicCtrl);
    fields("mSoundCtrl", mSoundCtrl)("mLanguageCtrl", mLanguageCtrl)("mQualityCtrl", mQualityCtrl);
    fields("btn_ChangeAccount", btn_ChangeAccount)("mBtnVerifyName", mBtnVerifyName);
    fields("btnClose", btnClose)("down_Default", down_Default)("down_Offcial", down_Offcial);
    fields("down_Zorvan", down_Zorvan)("_exchangeCtrl", _exchangeCtrl);
}

// Has to run before the other methods that use the buttons found here, and just once, since the
// title's shift adds to its present position.
void MainSectionFour_Panel::OnInitialize() {
    const Vec2 title = titleparent->AnchoredPosition();
    // The title is centred on its anchor and moved by the fringe height: a y of -50 with a height
    // of 44 becomes -6.
    titleparent->SetAnchoredPosition({0, title.y + PlatformInfo::GetFringeHeight()});
    window->SetActive(false);
    // The privacy button is optional, hence Find and the checks; the buttons of the bar below are
    // fetched with Require and used unchecked.
    if (const Ref<SceneObject> privacy = Node()->Find("Window/Title/Down/Btn_UserPrivate"))
        btn_UserPrivate = privacy->GetComponent<CButtonQel>();
    down_Default->SetActive(false);
    down_Offcial->SetActive(false);
    down_Zorvan->SetActive(false);
    if (btn_UserPrivate) btn_UserPrivate->Node()->SetActive(false);

    // The bar was made inactive above, and each of its buttons is also switched off by itself, so
    // activating the bar alone would not bring them into view.
    btn_BindPhoneOption = ButtonAt(down_Zorvan, "Btn_BindPhone");
    SetCaption(btn_BindPhoneOption, kBindPhone);
    btn_Service = ButtonAt(down_Zorvan, "Btn_ContactService");
    btn_Service->Node()->SetActive(false);
    SetCaption(btn_Service, kContactService);
    btn_Logout = ButtonAt(down_Zorvan, "Btn_Logout");
    btn_Logout->Node()->SetActive(false);
    btn_Logout->onClick = {this, [] { Login_Module::GetModule().LogOut(true); }};
    btn_BindPhoneOption->Node()->SetActive(false);
    btn_Exchange = ButtonAt(down_Zorvan, "Btn_Exchange");
    btn_Exchange->Node()->SetActive(false);
    // The gift code control is opened on demand; OnOpen hides it again, and a successful exchange
    // notification closes it.
    btn_Exchange->onClick = {this, [this] { _exchangeCtrl->showSelf(); }};
    if (btnClose) btnClose->onClick = {this, &CloseSettings};
}

void MainSectionFour_Panel::OnOpen() {
    bOpened = true;
    window->SetActive(true);
    _exchangeCtrl->Node()->SetActive(false);
    // Comes before the state updates because it writes the plain binding caption, which would
    // otherwise replace the "bound" one.
    SwitchLanguage();
    // The rest concerns the binding and real-name state, which opening the page applies on the
    // China channel alone.
    if (!OnChinaChannel()) return;
    UpdateBindPhoneState();
    UpdateVerifyButton();
    if (!Login_Module::Statics().EnableRealname) {
        logging::Info("[RealNamePanel] OnOpen EnableRealname = false");
        if (mBtnVerifyName) mBtnVerifyName->Node()->SetActive(false);
    }
}

void MainSectionFour_Panel::SwitchLanguage() {
    Text_Setting->SetText(CommonText(kTitle));
    mMusicCtrl->UpdateLanguage();
    mSoundCtrl->UpdateLanguage();
    mLanguageCtrl->UpdateLanguage();
    mQualityCtrl->UpdateLanguage();
    _exchangeCtrl->SwitchLanguage();
    const uint32_t uin = AccountNumber();
    // The number is padded to four digits: 42 reads "0042", while 12345 stays as it is. An account
    // number of 0 leaves the line blank.
    Text_UserID->SetText(uin == 0 ? std::string() : Format("{0:D4}", uin));
    if (const Ref<SceneObject> label = Node()->Find("Window/Title/UserID/Label"))
        label->GetComponent<Text>()->SetText(CommonText(kUserId));
    Text_Version->SetText(
        Format("{0}: {1}", CommonText(kVersion), PlatformInfo::GetAppVersionName()));
    SetCaption(btn_BindPhoneOption, kBindPhone);
    SetCaption(btn_Service, kContactService);
    SetCaption(btn_Exchange, kGiftCode);
    SetCaption(btn_Logout, kLogout);
    // Has to follow the captions above, since SetCaption has just put the plain text back on the
    // binding button even if the account is bound.
    if (SDKManager::Instance().IsOfficial()) {
        UpdateBindPhoneState();
        if (OnChinaChannel()) UpdateVerifyButton();
    }
}

// In the China edition the account number is appended to the support site's address and page path
// with no separator added, so the configured address must bring its own trailing slash. The other
// edition's page takes no account number.
void MainSectionFour_Panel::OnBtnContactService() {
    const uint32_t uin = AccountNumber();
    const Settings& settings = Settings::Instance();
    Device::Instance().OpenAddress(
        RoDurir::Build::IsChinaVer() ? settings.supportSiteUrl + kProblemPage + std::to_string(uin)
                                     : settings.socialPageUrl);
}

// A guest account counts as unbound and leaves the button untouched. For any other account the
// caption changes and the button is disabled; both depend on the caption being found.
void MainSectionFour_Panel::UpdateBindPhoneState() {
    if (Login_Module::GetModule().GetModuleData().IsGuest()) {
        logging::Info("[Setting] UpdateBindPhoneState isGuest = true");
        return;
    }
    logging::Info("[Setting] UpdateBindPhoneState isGuest = false");
    if (const Ref<Text> caption = Caption(btn_BindPhoneOption)) {
        caption->SetText(CommonText(kBound));
        btn_BindPhoneOption->SetEnabled(false);
    }
}

// Before the account is verified this changes nothing. Afterwards it closes the verification
// window first, whether or not this page has a verify button, and then marks and disables the
// button.
void MainSectionFour_Panel::UpdateVerifyButton() {
    if (!Login_Module::GetModule().GetModuleData().RealNamed) return;
    App_Panel::CloseWindow(WindowID_RealNameVerifyPanel);
    if (const Ref<Text> caption = Caption(mBtnVerifyName)) {
        caption->SetText(CommonText(kVerified));
        mBtnVerifyName->SetEnabled(false);
    }
}

// Binding and verification read the state again from the login module's data, so that data has to
// be current before the notification is sent.
void MainSectionFour_Panel::OnControlNotify(const Notification& notification) {
    if (notification.Name == NotifyStrings::Mode_Login::Binding_Success) {
        UpdateBindPhoneState();
    } else if (notification.Name == NotifyStrings::Mode_Login::VerifyName) {
        UpdateVerifyButton();
    } else if (notification.Name == NotifyStrings::Mode_Login::BindZorvan_Success) {
        // This kind of binding removes the button altogether instead of relabelling it as bound.
        btn_BindPhoneOption->Node()->SetActive(false);
    } else if (notification.Name == NotifyStrings::PlayerHeadUI::ExchangeActiveCode) {
        _exchangeCtrl->closeSelf();
    }
}

void Setup_Panel::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("loginObj", loginObj)("logoutObj", logoutObj)("Text_Title", Text_Title);
    fields("Text_Music", Text_Music)("Text_Sound", Text_Sound)("Text_Language", Text_Language);
    fields("Text_Producter", Text_Producter)("Text_Login", Text_Login);
    fields("Text_ButtonLogin", Text_ButtonLogin)("Text_Logout", Text_Logout);
    fields("Text_Quality", Text_Quality)("Text_Version", Text_Version)("Text_UserID", Text_UserID);
    fields("Button_Close", Button_Close)("Button_Shadow", Button_Shadow);
    fields("Button_Producter", Button_Producter)("Button_Logout", Button_Logout);
    fields("Button_Login", Button_Login)("mMusicCtrl", mMusicCtrl)("mSoundCtrl", mSoundCtrl);
    fields("mLanguageCtrl", mLanguageCtrl)("mQualityCtrl", mQualityCtrl);
}

// Both the close button and the shadow close the same window; the credits open as a window of
// their own, without closing this one.
void Setup_Panel::OnInitialize() {
    Button_Close->onClick = {this, &CloseSettings};
    Button_Shadow->onClick = {this, &CloseSettings};
    Button_Producter->onClick = {this, [] { App_Panel::ShowWindow(WindowID_Producer); }};
}

void Setup_Panel::OnOpen() {
    SoundManager::Instance().PlayUI(1000013);
    loginObj->SetActive(false);
    logoutObj->SetActive(true);
    // The channel's name takes the place of "%s1" in the login text: "By %s1" with "Mail" reads
    // "By Mail". An empty name leaves the text as it was.
    if (const std::string channel = CommonText(1700097); !channel.empty())
        Text_Login->SetText(text::Replace(CommonText(1700099), "%s1", channel));
    loginObj->SetActive(false);
    logoutObj->SetActive(false);
}

void Setup_Panel::SwitchLanguage() {
    const uint32_t uin = AccountNumber();
    // Here the label and number share one text, and the number is not padded: with the label "ID",
    // account 42 reads "ID:42".
    Text_UserID->SetText(uin == 0 ? std::string() : Format("{0}:{1}", CommonText(kUserId), uin));
    Text_Title->SetText(CommonText(kTitle));
    Text_Music->SetText(CommonText(1000002));
    Text_Sound->SetText(CommonText(1000003));
    Text_Language->SetText(CommonText(1000004));
    Text_Producter->SetText(CommonText(1700094));
    Text_Logout->SetText(CommonText(kLogout));
    Text_ButtonLogin->SetText(CommonText(200006));
    Text_Quality->SetText(CommonText(1000005));
    Text_Version->SetText(
        Format("{0}:{1}", CommonText(kVersion), PlatformInfo::GetAppVersionName()));
    // The rows hold texts of their own, so they are told to update after the panel's captions.
    mMusicCtrl->UpdateShow();
    mSoundCtrl->UpdateShow();
    mLanguageCtrl->UpdateLanguage();
    mQualityCtrl->UpdateLanguage();
}
