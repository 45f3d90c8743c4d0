#pragma once

#include "ui/frame/windows/panel_base.h"

class CButtonQel;
class Golds_Panel;
class MainFightHierarchy_Panel;
class MainPanelLvItem;
class PlayerHeadCtrl;
class RedPointCtrl;
class Text;

/// The lobby's battle page: the chosen chapter with its best room and chest progress, the
/// vitality that a run costs, and the play button behind the chapter's entry condition.
class MainFightSection_Penal final : public CPanelBase {
public:
    void Describe(Fields& fields) override;
    void OnControlNotify(const Notification& notification) override;
    void SwitchLanguage() override;

    void UpdateLayer();
    void UpdateBest();
    void UpdateButtonStart();
    void OnClickPlay();
    void InitLayerRedNode();
    /// The chest's dot and glow while a reached chest waits.
    void UpdateAwardEffect(bool show);

    /// The side buttons' red points: unread mails as a number up to 99, and a dot for welfare
    /// (a prize wheel draw or today's sign-in), the battle order and achievements.
    void UpdateMailRedPoint(int count);
    void SetRedPointTip();
    void UpdateWelfareRedPoint();
    void UpdateBattleOrderRedPoint();
    void UpdateAchievementRedPoint();

protected:
    void OnInitialize() override;
    void OnOpen() override;
    void OnClose() override { bOpened = false; }

private:
    void OnRecServerGameStart();
    void WireSideButtons();

    int mKeyCount = 0;
    int currentStage = 0;
    bool bOpened = false;
    bool canPlay = true;
    std::string lockedTip;

    Ref<CButtonQel> Button_Start;
    Ref<Text> Text_Start;
    Ref<Text> Text_BattleEntryLimit;
    Ref<Golds_Panel> mKeyCtrl;
    Ref<Text> Text_BestStage;
    Ref<Text> Text_ChapterIndex;
    Ref<MainPanelLvItem> mStageItem;           // opens the chapter list
    Ref<MainFightHierarchy_Panel> mLayerCtrl;  // opens the chapter awards

    Ref<PlayerHeadCtrl> mPlayerHead;
    Ref<CButtonQel> Button_Setting;
    Ref<Text> txtSetting;
    Ref<CButtonQel> Button_Mail;
    Ref<Text> txtMail;
    Ref<RedPointCtrl> MailRedPointCtrl;
    Ref<CButtonQel> btnWelfare;
    Ref<Text> txtWelfare;
    Ref<RedPointCtrl> WelfareRedPointCtrl;
    Ref<CButtonQel> btnWarOrder;
    Ref<Text> txtWarOrder;
    Ref<RedPointCtrl> BattleOrderRedPointCtrl;
    Ref<CButtonQel> btnAchieve;
    Ref<Text> txtAchieve;
    Ref<RedPointCtrl> AchievementRedPointCtrl;
};
