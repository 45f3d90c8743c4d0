#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/scene/routine.h"
#include "ui/frame/windows/panel_base.h"

class CButtonQel;
class Golds_Panel;
class Image;
class LimitTime_Panel;
class MainFightHierarchy_Panel;
class MainPanelLvItem;
class PlayerHeadCtrl;
class RoleNoticeCtrl;
class RedPointCtrl;
class ScrollRecttransformtBase;
class Text;
class UiRect;

/// The lobby's battle page: the chosen chapter with its best room and chest progress, the
/// vitality that a run costs, and the play button behind the chapter's entry condition.
class MainFightSection_Penal final : public CPanelBase {
public:
    /// The sections, one above the other.
    enum BattleType { DailyState = 0, LimitTimeState = 1, LimitLessState = 2, ExpendState = 3 };

    /// The page's state, kept in the stored preferences; the play block shows while it is 0.
    static int BattleState();
    static void SetBattleState(int state);

    void Describe(Fields& fields) override;
    void OnControlNotify(const Notification& notification) override;
    void SwitchLanguage() override;

    void UpdateLayer();
    void UpdateBest();
    void OnStageUpdate();
    void UpdateButtonStart();
    void OnClickPlay();
    /// Plays the chosen chapter, which the server has already been told of.
    void PlayInternal();
    /// The first visit after a new chapter opened: choose it and announce it.
    void CheckUnlockStage();
    /// Shows the play block while the stored state is 0.
    void OnChangeState();
    /// The device-specific shift of the right-hand buttons and the hero's notice.
    void UpdatePos();
    void update_harvest_show();
    void InitLayerRedNode();
    /// The chest's dot and glow while a reached chest waits.
    void UpdateAwardEffect(bool show);
    /// The badge of the settlements still paid several times over today.
    void UpdateMultRewardUI();

    /// The side buttons' red points: unread mails as a number up to 99, and a dot for welfare
    /// (a prize wheel draw or today's sign-in), the battle order and achievements.
    void UpdateMailRedPoint(int count);
    void SetRedPointTip();
    void UpdateWelfareRedPoint();
    void UpdateBattleOrderRedPoint();
    void UpdateAchievementRedPoint();
    /// The first-charge button, shown while its offer or the special offer runs, with the
    /// special offer's countdown.
    void UpdateFirstChargeBtn();
    /// The current hero's line: skin and hero name.
    void UpdateRole();
    /// The text `format` with the current hero's skin and name; empty without them.
    static std::string HeroLine(int format);
    /// Shows section `index`: 0 the chapters, 1 the reward dungeons. `pointPos` jumps there.
    void UpdateSelectState(int index, bool pointPos);
    /// The reward dungeons, once their function is unlocked.
    void GotoClickLimitTimePos(bool pointPos);
    /// The reward dungeons' button: locked below its level, with a dot while one is open.
    void UpdateLimitTimeLockState();
    /// Greys the catch button while the camp, whose page shows the catches, is locked.
    void DrawCatchLock(bool locked);
    void InitLimitTimeLockState();
    void UpdateLimitTimeRedPoin();
    /// Shown only early in the first chapter.
    void UpdateRoleNotice();
    void RefreshUnLockRevuzGuide();
    void BtnClickCurRole();
    /// The channel's activity state, as its SDK reports it.
    void OnUpdateActivity(const std::string& json);
    /// Parses the activity state into `mGiftActivityMap`; false for no object.
    bool JsonToData(const std::string& json);
    void RegisterActivity();
    void UnRegisterActivity();
    /// The activity view has opened or closed; a closed one has the state asked for again.
    void UpdateOpenGiftActivity(bool openState);
    void UpdateGiftActivityRedPoint();
    bool CheckGiftActivity() const;
    int GiftActivityCount() const { return mGiftActivityRedNum; }

protected:
    void OnInitialize() override;
    void OnSetParams(const AnyValue& params) override;
    void OnOpen() override;
    void OnClose() override;

private:
    void OnRecServerGameStart();
    void WireSideButtons();
    /// Hides the gift button and follows the channel's activities, which light its mark.
    void FollowGiftActivity();
    Routine SpecialOfferCountdown();
    void ShowSpecialOfferTime();

    /// Draws the reward dungeons' button locked or open.
    void DrawLimitTimeLock(bool locked);

    int mKeyCount = 0;
    float offsetHeight = 0;  // the page's height, and the distance between two sections
    Ref<ScrollRecttransformtBase> mainUIScrollView;
    int currentStage = 0;
    bool bOpened = false;
    bool canPlay = true;
    std::string lockedTip;

    Ref<SceneObject> battleui;  // the play block
    Ref<UiRect> ButtonParent;   // stands a share of the screen's height above the page's bottom
    Ref<CButtonQel> Button_Start;
    Ref<Text> Text_Start;
    Ref<Text> Text_BattleEntryLimit;
    Ref<Golds_Panel> mKeyCtrl;
    Ref<Text> Text_BestStage;
    Ref<Text> Text_BestScore;
    Ref<Text> Text_ChapterIndex;
    Ref<SceneObject> imgMultRewardBg;
    Ref<Text> txtMultReward;
    Ref<MainPanelLvItem> mStageItem;           // opens the chapter list
    Ref<MainFightHierarchy_Panel> mLayerCtrl;  // opens the chapter awards
    Ref<LimitTime_Panel> limitTimePanel;
    std::vector<Ref<SceneObject>> imgSelectArr;  // one a section, shown while it is
    Ref<UiRect> Content;                         // the sections, one above the other
    Ref<UiRect> objBg;                           // behind the reward dungeons
    Ref<CButtonQel> btnDaily;
    Ref<Text> txtDaily;
    Ref<CButtonQel> btnLimitTime;
    Ref<Text> txtLimitTime;
    Ref<CButtonQel> btnLimitLess;
    Ref<Text> txtLimitLess;
    Ref<CButtonQel> btnExpend;
    Ref<Text> txtExpend;
    Ref<Image> imgLimitTimeBg;
    Ref<SceneObject> imgLimitTimeIcon;
    Ref<SceneObject> imgLimitTimeLock;
    Ref<RedPointCtrl> mLimitTimeRedPointCtrl;

    Ref<CButtonQel> Button_CatchSoldier;
    Ref<CButtonQel> Button_Harvest;
    Ref<SceneObject> RightGrid;
    Ref<PlayerHeadCtrl> mPlayerHead;
    Ref<RoleNoticeCtrl> mRoleNoticeCtrl;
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
    Ref<CButtonQel> Button_Gift;
    Ref<Text> txtGift;
    Ref<RedPointCtrl> GiftActivityRedPointCtrl;
    Ref<CButtonQel> btnFirstCharge;
    Ref<Text> txtFirstCharge;
    Ref<RedPointCtrl> FirstChargeRedPointCtrl;
    Ref<Text> _txtSpecialOfferCDTimer;
    Ref<SceneObject> curRole;
    Ref<Text> txtCurRole;
    Ref<CButtonQel> btnCurRole;
    int _SpecialOfferLastTime = 0;  // seconds
    RoutineHandle _SpecialOfferCDTimer;
    int mGiftActivityRedNum = 0;
    std::map<std::string, std::string> mGiftActivityMap;  // the last activity state, as text
};
