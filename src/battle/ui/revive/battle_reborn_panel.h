#pragma once

#include "engine/tween/tween.h"
#include "ui/frame/windows/panel_base.h"

class CButtonQel;
class Golds_Panel;
class Text;

/// The offer to revive the fallen hero, for gems or a video, while five seconds run down in real
/// time. Closing it, or letting the time run out, gives the run up. The choice is made once: the
/// server's answer and giving up exclude each other.
class BattleReborn_Panel final : public CPanelBase {
public:
    static constexpr int kSeconds = 5;
    static constexpr float kShadeDelay = 0.5f;
    static constexpr float kDiamondX = -150;  // beside the video offer

    void Describe(Fields& fields) override;
    void OnControlNotify(const Notification& notification) override;
    void SwitchLanguage() override;
    void OnFrame() override;

    /// The whole seconds shown.
    int SecondsLeft() const { return second; }
    bool CountingDown() const { return bStart; }

protected:
    void OnInitialize() override;
    void OnOpen() override;
    void OnClose() override;

private:
    void InitUI();
    void ResetCountdown(bool run);
    void OnBuy();
    void onBtnAdsClicked();
    void OnAdWatched();
    /// Gives the run up.
    void CloseWindow();
    static void ReportData(int id);

    Ref<Text> Text_Content;
    Ref<Text> Text_Time;
    Ref<Text> Text_Count;
    Ref<Golds_Panel> mDiamondCtrl;
    Ref<SceneObject> DiamondParent;
    Ref<SceneObject> AdParent;
    Ref<SceneObject> RebornCoinParent;
    Ref<CButtonQel> Button_Buy;
    Ref<CButtonQel> Button_Ad;
    Ref<CButtonQel> Button_RebornCoin;
    Ref<CButtonQel> Button_Close;
    Ref<CButtonQel> Button_Shadow;
    Ref<Text> Text_AdLast;
    int64_t needdiamond = 0;
    bool bStart = false;
    float starttime = 0;
    int second = 0;
    bool bDealed = false;
    int nBattleRebornCount = 0;
    Tween seq;
};
