#pragma once

#include <string>

#include "engine/scene/component.h"
#include "engine/ui/pointer/pointer_handlers.h"
#include "features/heroes/role_module.h"
#include "ui/frame/windows/panel_base.h"

class CButtonQel;
class CharUIHeroCtrl;
class HeroAwakeCtrl;
class HeroSkinCtrl;
class Image;
class Text;

/// Hands every drag across the hero's stage to whoever turns the model.
class RoleRotation final : public Component, public DragHandler {
public:
    void OnDrag(const PointerEvent& event) override;

    Delegate<void(const PointerEvent&)> DragCallback;
};

/// The hero window: one hero's name, role, model and combat power, the buttons that select,
/// recruit or dress it, and one of its two pages, training or skins. The arrows step through the
/// roster. Openers say what to show through `InitSelfBeforeOpen` just before they open it.
class RoleInfo_Panel final : public CPanelBase {
public:
    /// `showSkinID` 0 shows the skin the hero wears, or its default one.
    static void InitSelfBeforeOpen(Role_Module::Role* showRole, bool showSkinOnOpen,
                                   int showSkinID);

    /// The hero shown; null before any opener named one.
    static Role_Module::Role* ShowRole();
    static bool ShowSkinOnOpen() { return State().showSkinOnOpen; }
    static int ShowSkinIDOnOpen() { return State().showSkinIDOnOpen; }
    static int ShowSkinID() { return State().showSkinId; }
    /// Also tells the window whether the select button now offers a change.
    static void SetShowSkinID(int value);

    void OnControlNotify(const Notification& notification) override;
    void SwitchLanguage() override;

    /// A skin chosen on the skin page, or shown again after the skins changed.
    void OnSkinItemClicked(int skinID);
    Ref<HeroAwakeCtrl> AwakePage() const { return _awakeCtrl; }
    Ref<HeroSkinCtrl> SkinPage() const { return _skinCtrl; }

protected:
    void OnInitialize() override;
    void OnOpen() override;

private:
    /// What every opening and every step through the roster start from; one boot's worth.
    struct Shared {
        int showRoleId = 0;
        bool showSkinOnOpen = false;
        int showSkinIDOnOpen = 0;
        int showSkinId = 0;
    };
    static Shared& State();

    void UpdateUI();
    void UpdateRole();
    void UpdateButton();
    void UpdateBtnSelectHero();
    void UpdateBtnSkinLvUp();
    void UpdateSkinHaveProperty(int skinID);
    void UpdateSkinGetWayButton(const cfg::TCharacter_Skin& skin);
    void OnBtnGetSkinClicked();
    void OnBtnSelect();
    void OnBtnSkinLvUp();
    void updateFightNumber();
    void SetSkinPageIsOn(bool isOn);
    void Step(bool isLast);
    void ClickRightLeftBtnShow();
    void showResidentEffect(int level);
    void showUpgradeEffect(const std::string& name);
    void ShowHaveProperty(int skinID);
    void RebuildName();

    // The guide bubbles of this window.
    void RefreshUnLockRevuzStep2();
    void RefreshUnLockRevuzStep3();
    void RefreshStrengthHeroStep3Guide();

    float speedRotation = 1;
    int mOldFight = -1;  // -1: nothing seen yet for this hero
    int mNewFight = 0;

    Ref<Text> _txtName;
    Ref<Image> _positioning;
    Ref<CharUIHeroCtrl> _heroCtrl;
    Ref<HeroAwakeCtrl> _awakeCtrl;
    Ref<HeroSkinCtrl> _skinCtrl;
    Ref<SceneObject> _BuyPrice, _haveProperty;
    Ref<SceneObject> _btnSelect, _btnUnlock, _btnGetSkin, _btnSkinLvUp;
    Ref<Text> _txtBtnSelect, _txtUnlockCondi, textSkinLvUp, _txtBtnGetSkin;
    Ref<Image> _imgBtnSelect;
    Ref<CButtonQel> _btnUnlockButton;
    Ref<SceneObject> _btnRight;
    Ref<SceneObject> FightNum;
    Ref<Text> _txtFightNum;
    Ref<SceneObject> _UpgradeEffect, _ResidentEffect;
};
