#pragma once

#include "features/reliques/relique_items.h"
#include "ui/frame/windows/panel_base.h"

class CButtonQel;
class Image;
class Slider;
class Text;

/// Announces a suit that can now be activated, or an activated suit that rose a star.
class ReliqueSuitChange_Panel final : public CPanelBase {
public:
    void Describe(Fields& fields) override;
    void OnControlNotify(const Notification& notification) override;
    void SwitchLanguage() override;

    void RefreshUI(int suitId, SuitChangeType type);
    void BtnClickActive();

protected:
    void OnInitialize() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void DelaySend();

    Ref<CButtonQel> btnClose, btnActiveSuit;
    Ref<Text> txtTitle, txtAttribute, txtSuitLevel, txtBtnName, txtBtnTip;
    Ref<ReliqueSuit_Item> item;
    Ref<SceneObject> objEffectAddLevel, objEffectAchieve, suitEffectAchieve, suitEffectGo;
    Ref<SceneObject> effectAddLevelUp;
    int curSuitId = 0;
};

/// A titled text: all the reliques' bonuses, or how draws work.
class ReliqueDetailInfo_Panel final : public CPanelBase {
public:
    void Describe(Fields& fields) override;
    void OnControlNotify(const Notification& notification) override;
    void SwitchLanguage() override;

protected:
    void OnInitialize() override;

private:
    Ref<CButtonQel> btnClose, btnSure;
    Ref<Text> txtTitle, txtSuitAttr, txtBtnSure;
};

/// A suit's summed attributes and the bonuses of each of its levels.
class ReliqueSuitAttr_Panel final : public CPanelBase {
public:
    void Describe(Fields& fields) override;
    void OnControlNotify(const Notification& notification) override;
    void SwitchLanguage() override;

protected:
    void OnInitialize() override;

private:
    Ref<CButtonQel> btnClose;
    Ref<Text> txtTitle, txtSuitAttr, txtSuitSkill, txtAttrTitle;
};

/// Tells of a relique chapter just opened, and closes itself after a moment.
class ReliqueChapterOpen_Panel final : public CPanelBase {
public:
    void Describe(Fields& fields) override;
    void OnControlNotify(const Notification& notification) override;
    void SwitchLanguage() override {}
    void BtnClickClose();

protected:
    void OnInitialize() override;

private:
    Ref<CButtonQel> btnClose;
    Ref<Text> txtTitle;
    int curChapterId = 0;
};

/// One relique with its attributes now and at the next level, its copies toward that level and a
/// copy for relique coins.
class ReliqueBuy_Panel final : public CPanelBase {
public:
    void Describe(Fields& fields) override;
    void OnControlNotify(const Notification& notification) override;
    void SwitchLanguage() override;

    void RefreshUI(int reliqueId, const std::string& openState);
    void BtnClickBuy();

protected:
    void OnInitialize() override;
    void OnOpen() override;

private:
    void SetProgress(int progress, int limit);
    void TweenBar(float from, float to, const Delegate<>& done);

    Ref<CButtonQel> btnClose, btnBuy;
    Ref<Text> txtTitle, txtAttr, txtBtn, txtNum, txtCurLevel, txtNextLevel, txtProgress;
    Ref<Image> imgIcon;
    Ref<Slider> slider;
    int curReliqueId = 0;
};
