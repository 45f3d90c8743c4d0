#pragma once

#include <string>

#include "ui/frame/windows/panel_base.h"

class CButtonQel;
class ClipPlayer;
class Image;
class Slider;
class Text;
struct ReliqueDrawVo;
struct ReliqueVo;

/// The result of a relique draw: each drawn relique revealed in turn with its level and what it
/// adds, its progress toward the next level or the coins it gave back, and the pool's draws left
/// with the price of another.
class ReliqueDraw_Panel final : public CPanelBase {
public:
    void Describe(Fields& fields) override;
    void OnControlNotify(const Notification& notification) override;
    void SwitchLanguage() override;

    void RefreshUI(int drawId);
    void BtnClickAgain();
    void OnBtnStopShowDraw();
    void OnBtnAllIn();

    /// What a draw costs here: the pool's price, discounted when the last draw was paid for.
    static int Price(const ReliqueDrawVo& pool);

protected:
    void OnInitialize() override;
    void OnOpen() override;

private:
    void ShowLevelPart(const ReliqueDrawVo& pool, const ReliqueVo& relique);
    void ShowAttributes(const ReliqueVo& relique);
    void ShowPrice(const ReliqueDrawVo& pool);
    void ShowImgIconUI();
    void RefreshBtnAgain();
    void ShowNextDrawID();
    void HideImgIcon();
    void GrowButton(const Ref<CButtonQel>& button, bool enableAtEnd);
    /// The again and draw-all buttons grow in, pressable at once or once grown.
    void ShowDrawButtons(bool enableAtEnd);
    void SendDraw(bool once);
    void UpdateBtnAgainEnableState();
    void SetSlider(float value);
    void TweenSlider(float to, const Delegate<>& done = {});

    Ref<CButtonQel> btnBack, btnAgain, BtnStopDrawShow, BtnAllIn;
    Ref<Text> txtName, txtLevel, txtOldLv, txtNewLv, txtAttribute, txtFreeNum, txtAgain, txtLeftNum;
    Ref<Text> txtBuyNum, txtLine, txtDiscount, txtFirstAttribute, txtOldAttribute, txtNewAttribute;
    Ref<Text> txtCurLevel, txtNextLevel, txtProgress;
    Ref<SceneObject> reliqueArea, reliqueAnimator, objLevel, ObjConsume, imgIconRoot, boomEffect;
    Ref<SceneObject> objAttribute1, baseEffectRoot, iconEffectRoot;
    Ref<Image> imgBase, imgIcon, imgBuyIcon, imgReliqueIcon;
    Ref<Slider> slider;
    int curId = 0;
    int reliqueCoinNum = 0;
};
