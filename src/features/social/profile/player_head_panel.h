#pragma once

#include "engine/ui/ui_element.h"
#include "ui/frame/windows/panel_base.h"

class Button;
class CButtonQel;
class ExchangeCtrl;
class Image;
class InputField;
class SetupLanguageCtrl;
class SetupMusicCtrl;
class SetupQualityCtrl;
class SetupSoundCtrl;
class TabTool;
class Text;

/// The rename box. Renaming is not offered: it only shows and closes.
class ChangeNameCtrl final : public UiElement {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;
    void showSelf();
    void SwitchLanguage();

private:
    Ref<CButtonQel> _btnClose, _btnChange;
    Ref<Text> _txtTitle, _txtCostNum, _txtTips, _txtEnterNewName;
    Ref<InputField> _inputName;
};

/// The profile window's settings tab: the setting rows and the channel's account buttons.
class PlayerSettingCtrl final : public UiElement {
public:
    void Describe(Fields& fields) override;
    void OnInit();
    void OnOpen();
    void SwitchLanguage();

private:
    void UpdateBindPhoneState();
    void UpdateVerifyButton();
    void OpenVerifyForm();

    Ref<SetupMusicCtrl> mMusicCtrl;
    Ref<SetupSoundCtrl> mSoundCtrl;
    Ref<SetupLanguageCtrl> mLanguageCtrl;
    Ref<SetupQualityCtrl> mQualityCtrl;
    Ref<SceneObject> down_Default, down_Offcial, down_Zorvan;
    Ref<CButtonQel> btn_BindPhoneOption, btn_ContactService, btn_VerifyName;
};

/// The player's profile: portrait and frame, name, number, power and progress on one tab, the
/// settings on the other, and the gift-code box.
class PlayerHead_Panel final : public CPanelBase {
public:
    void Describe(Fields& fields) override;
    void SwitchLanguage() override;

protected:
    void OnInitialize() override;
    void OnOpen() override;

private:
    void OnTabChanged(const std::string& name, bool selected);
    void FillPlayerInfo();

    Ref<ChangeNameCtrl> _nameCtrl;
    Ref<ExchangeCtrl> _exchangeCtrl;
    Ref<TabTool> _tabbar;
    Ref<SceneObject> Page_PlayerInfo;
    Ref<PlayerSettingCtrl> Page_Setting;
    Ref<Image> _imgHead, _imgFrame;
    Ref<Text> _txtName, _txtPlayerID, _txtFightNum, _txtNormalLevel, _txtEndLessLevel,
        _txtPlayerLaborUnion, _txtAchievementLevel, _txtHeroNum, _txtSkinNumber;
};

/// The head on the battle page: the player's portrait, name and power; a tap opens the profile.
class PlayerHeadCtrl final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;
    void updateSelf();

private:
    Ref<Image> imgHeadBg, imgHead, imgBattlePass;
    Ref<Text> textPlayerName, textFightNum;
    Ref<CButtonQel> btnPlayerInfo, btnBattlePass;
};
