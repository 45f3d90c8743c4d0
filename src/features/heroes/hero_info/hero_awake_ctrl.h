#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <vector>

#include "engine/scene/component.h"
#include "engine/scene/routine.h"
#include "features/heroes/role_module.h"

class CButtonQel;
class Image;
class Text;

/// A sub-page of the training page over its own part of the window: a title, a scrolling text
/// and a button that closes it. The rules and the rewards are two of them.
class HeroTextPageCtrl : public Component {
public:
    void OnInit();
    void OnOpen();
    void SwitchLanguage();

protected:
    HeroTextPageCtrl(int title, int content) : titleText(title), contentText(content) {}

private:
    void Hide();

    int titleText, contentText;
    Ref<Text> txtTitle, txtContent, txtSure;
};

class HeroRuleCtrl final : public HeroTextPageCtrl {
public:
    HeroRuleCtrl();
};

class HeroAwakeRewardCtrl final : public HeroTextPageCtrl {
public:
    HeroAwakeRewardCtrl();
};

/// Asks before a hero's training is reset, with its diamond price when it is not free.
class HeroResetCtrl final : public Component {
public:
    void Describe(Fields& fields) override;
    void OnInit();
    void SwitchLanguage();
    void InitSelf(const std::string& title, const std::string& content, int cost,
                  Delegate<> okcallback);

private:
    void Hide();

    Ref<Text> txtTitle, txtContent, txtReset, txtCancel, txtCost;
    Ref<CButtonQel> btnReset, btnCancel;
    Delegate<> mOkcallback;
};

/// The training page of the hero window: the hero's level now and next, what the next step gives
/// and costs, and the buttons that train it, break it through, reset it, and tell how it works.
class HeroAwakeCtrl final : public Component {
public:
    struct Property {
        Ref<SceneObject> go;
        Ref<Text> text;
    };

    void Describe(Fields& fields) override;
    void OnInit();
    void OnOpen();
    void OnClose();
    /// Only while the page shows.
    void UpdateData();
    void ShowFightUpTips(int oldFight, int newFight);
    void SwitchLanguage();
    /// For the view: closes the window that says an item is short.
    void BuyNeedItemClicked();

    Ref<SceneObject> UpgradeButton() const;
    int64_t FreeResetCDTime() const { return _freeResetCDTime; }
    const std::vector<Property>& Properties() const { return _properties; }

private:
    void InitializeUI();
    void UpdateUI();
    void UpdateLockedRoleUI();
    void updateResetBtn();
    void UpdateProperties(const std::string& modifiers, const std::string& texts);
    Property& AddPropertyLine(const std::string& text);
    void ShowCost(int itemId, int needed, const char* enoughColour);
    Routine FreeResetCoundDown();
    void StopCountDown();
    void onBtnUpgradeClicked();
    void onBtnResetClicked();

    Ref<SceneObject> _prefabPorperty;
    Ref<SceneObject> _propertyPool;
    /// Found again by id at each use, since loading the heroes rebuilds their records.
    Role_Module::Role* ShownRole() const;

    int _roleId = 0;  // the shown hero; 0 for none
    Ref<Text> _txtCurrentLevel, _txtNextLevel;
    Ref<SceneObject> NextProperty, _transProperties;
    Ref<CButtonQel> _btnTips, _btnUpgrade, _btnReset, _btnReward;
    Ref<Text> _txtResetCdTime, _txtMaxLevel;
    Ref<Text> _txtCostName, _txtCostNum;
    Ref<Image> _imgCostIcon;
    Ref<SceneObject> ZhanliUpObject, ResetCost;
    int64_t _freeResetCDTime = 0;
    RoutineHandle FreeResetCountDownCoroutine;
    Ref<HeroRuleCtrl> _ruleCtrl;
    Ref<HeroResetCtrl> _resetCtrl;
    Ref<HeroAwakeRewardCtrl> _rewardCtrl;
    int _upgradeItemID = 0;
    int _upgradeItemNumber = 0;
    std::vector<Property> _properties;
    std::deque<Property> _poolQueue;
};
