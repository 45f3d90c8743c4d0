#pragma once

#include "ui/frame/windows/panel_base.h"

class CButtonQel;
class ExchangeCtrl;
class SetupLanguageCtrl;
class SetupMusicCtrl;
class SetupProducterCtrl;
class SetupQualityCtrl;
class SetupSoundCtrl;
class Text;
class UiRect;

/// The settings page: the account number and the version, the four setting rows, and the
/// account buttons of the channel.
class MainSectionFour_Panel final : public CPanelBase {
public:
    void Describe(Fields& fields) override;
    void OnControlNotify(const Notification& notification) override;
    void SwitchLanguage() override;

    bool IsOpened() const { return bOpened; }
    /// The player's way to help: the support site's page of this account in the mainland's
    /// edition, else the game's social page. The page itself offers no button for it.
    void OnBtnContactService();

protected:
    void OnInitialize() override;
    void OnOpen() override;
    void OnClose() override { bOpened = false; }

private:
    void UpdateBindPhoneState();
    void UpdateVerifyButton();

    Ref<SceneObject> window;
    Ref<UiRect> titleparent;
    Ref<Text> Text_Setting;
    Ref<Text> Text_UserID;
    Ref<Text> Text_Version;
    Ref<SetupMusicCtrl> mMusicCtrl;
    Ref<SetupSoundCtrl> mSoundCtrl;
    Ref<SetupLanguageCtrl> mLanguageCtrl;
    Ref<SetupQualityCtrl> mQualityCtrl;
    Ref<CButtonQel> btn_BindPhoneOption;
    Ref<CButtonQel> btn_Logout;
    Ref<CButtonQel> btn_Service;
    Ref<CButtonQel> btn_Exchange;
    Ref<CButtonQel> btn_ChangeAccount;
    Ref<CButtonQel> mBtnVerifyName;
    Ref<CButtonQel> btn_UserPrivate;
    Ref<CButtonQel> btnClose;
    Ref<SceneObject> down_Default;
    Ref<SceneObject> down_Offcial;
    Ref<SceneObject> down_Zorvan;
    Ref<ExchangeCtrl> _exchangeCtrl;
    bool bOpened = false;
};

/// The simpler panel for the same window: the rows, the credits and the account line.
class Setup_Panel final : public CPanelBase {
public:
    void Describe(Fields& fields) override;
    void SwitchLanguage() override;

protected:
    void OnInitialize() override;
    void OnOpen() override;

private:
    Ref<SceneObject> loginObj;
    Ref<SceneObject> logoutObj;
    Ref<Text> Text_Title;
    Ref<Text> Text_Music;
    Ref<Text> Text_Sound;
    Ref<Text> Text_Language;
    Ref<Text> Text_Producter;
    Ref<Text> Text_Login;
    Ref<Text> Text_ButtonLogin;
    Ref<Text> Text_Logout;
    Ref<Text> Text_Quality;
    Ref<Text> Text_Version;
    Ref<Text> Text_UserID;
    Ref<CButtonQel> Button_Close;
    Ref<CButtonQel> Button_Shadow;
    Ref<CButtonQel> Button_Producter;
    Ref<CButtonQel> Button_Logout;
    Ref<CButtonQel> Button_Login;
    Ref<SetupMusicCtrl> mMusicCtrl;
    Ref<SetupSoundCtrl> mSoundCtrl;
    Ref<SetupLanguageCtrl> mLanguageCtrl;
    Ref<SetupQualityCtrl> mQualityCtrl;
};
