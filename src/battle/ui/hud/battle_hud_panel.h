#pragma once

#include <optional>

#include "core/timing/c_action.h"
#include "engine/tween/tween.h"
#include "net/protocol/battle.h"
#include "ui/frame/windows/panel_base.h"

class BattleBossHP_Panel;
class BattleTaskUI;
class Battle_Materials_Panel;
class Battle_Time_Panel;
class RealTimeParticle;
class BattleWaveUIPanel;
class Battle_BestTips_Panel;
struct CRoundBattleUIData;
class BuffBossUI;
class Battle_Exp_Panel;
class CButtonQel;
class GameObjectPool;
class MainAddGold_Panel;
class CRoomInfo;
class Text;
namespace KoMvc::QEMode {
struct Notification;
}
using KoMvc::QEMode::Notification;

/// The battle's gold counter on the HUD. A gain counts up, halving the gap every tenth of a
/// second; a loss shows at once.
class Battle_Gold_Panel final : public Component {
public:
    static constexpr float kFirstStep = 0.2f;
    static constexpr float kStep = 0.1f;

    void Describe(Fields& fields) override;
    void OnDestroyed() override { mGoldNew = mGoldShow = mSubTotal = 0; }
    void SetGold(int64_t gold);
    void AddGold();
    /// Shows the last amount at once.
    void SetShowForce();

private:
    void Show(int64_t gold);

    Ref<Text> Text_Gold;
    int64_t mGoldNew = 0;
    int64_t mGoldShow = 0;
    int64_t mSubTotal = 0;
    int64_t shown = 0;
    Tween step;
};

/// The view of the battle window, one layout for each kind of battle. It queues the skill choices
/// of level-ups and resends the settlement until the server answers.
class GameBattleUI_PanelBase : public CPanelBase {
public:
    static constexpr int FXID_RED_SCREEN = 4000032;
    static constexpr float kLevelUpGap = 0.8f;  // seconds between queued skill choices
    // The names under which the settlement's resend routines run.
    static constexpr char _funcNameGameover[] = "ForceGameOver";
    static constexpr char _funcNameGameoverReward[] = "ForceRewardModeGameOver";

    void Describe(Fields& fields) override;
    void OnControlNotify(const Notification& notification) override;
    void SwitchLanguage() override {}
    AnyValue OnGetEvent(std::string_view eventName) override;

    virtual void InitUI();
    virtual void ShowBossHP(bool show);

    void UpdateGold(bool init);
    void OnClickPause();
    void OpenLevelUpUI();
    void OnCloseLevelUpUI();
    void ForceGameOver();
    void ForceRewardModeGameOver();
    void OnGameOver(const GameClient::TGameOverAwardClearingRsp& rsp);
    void OnRewardModeGameOver(const std::vector<GameClient::TDropItem>& drops);
    void ShowGameOverWindow();
    /// Takes a "+gold" label back into the pool.
    void CacheGoldText(const Ref<MainAddGold_Panel>& ctrl);
    /// The red warning over the screen's edges: a fresh one pulsing, or the one shown fading out.
    void ShowRedScreenEff(bool show);
    /// Grows the warning on a screen taller than the design's, so that it still reaches the
    /// top and the bottom.
    void SetEffScale();

    int LevelUpCount() const { return levelupCount; }
    int CurrentShowLevel() const { return currentShowLevel; }
    float GameOverPeriod() const { return _waitTimeGameOver; }
    const Ref<GameObjectPool>& GoldTextPool() const { return mObjPool; }
    const Ref<SceneObject>& RedScreenEff() const { return mRedScreenEff; }

protected:
    void OnInitialize() override;
    void OnOpen() override;
    void OnClose() override;
    void OnFrame() override;

    Ref<BattleBossHP_Panel> mHPCtrl;  // may be absent
    Ref<Battle_Gold_Panel> mGoldCtrl;
    Ref<Battle_Exp_Panel> mExpCtrl;         // may be absent
    Ref<Battle_BestTips_Panel> mBestTips;   // may be absent
    Ref<BattleWaveUIPanel> mLevelWaveCtrl;  // made at the first wave room
    Ref<SceneObject> mTaskParent;           // of the side quest's widget
    Ref<RealTimeParticle> VFXFirework;      // the chapter's firework; may be absent
    Ref<BuffBossUI> mBuffUI;                // may be absent
    Ref<CButtonQel> Button_Pause;
    Ref<SceneObject> copyitems;
    Ref<SceneObject> copyGold;          // the "+gold" label that the pool copies
    Ref<SceneObject> challenge_parent;  // where challenge widgets hang; the HUD leaves it be
    Ref<SceneObject> Image_Gold;
    Ref<Text> Text_txt_levelName;
    Ref<Text> Text_LevelIdx;
    Ref<SceneObject> Badge_LevelIdx;  // the plate behind it, shown with it; may be absent

    /// A level gained: its skill choice opens now, or after the ones before it.
    void OnLevelUp();
    /// The hero's experience model, whose steps the bar now shows.
    void OnExpUp(const AnyValue& animation);

private:
    /// While a currency bar lies across the top of the screen, as the revive window shows one, the
    /// boss's bar and its buffs stand below it, where it hid the boss's name; then they go back.
    void KeepBossBelowCurrencyBar();

    void OnRoomType(int roomType);
    void OnBossHP(float fraction);
    void OnRoundRoom(const CRoundBattleUIData& data);
    void StartGameOver();
    void CancelGameOver();
    /// Calls at once, then every `_waitTimeGameOver` seconds until cancelled by its name.
    void Repeat(const char* name, void (GameBattleUI_PanelBase::*tick)());

    Ptr<CActionUI> mActionUpdateCtrl;  // made again at each opening
    Ref<GameObjectPool> mObjPool;      // of the "+gold" labels
    Ref<SceneObject> mRedScreenEff;    // the warning shown last, or none
    Tween seq_levelup;
    float bossDrop = 0;  // how far the boss's bar stands below its place, clear of a currency bar
    int levelupCount = 0;
    int currentShowLevel = 1;
    bool mNeedReplayHpAnim = false;  // the boss bar shows again with its animation
    float _waitTimeGameOver = 3;
};

/// The HUD of a chapter battle.
class BattleUIPanel final : public GameBattleUI_PanelBase {
public:
    static constexpr char kTaskWidget[] =
        "Assets/DynamicAssets/uipanel/battleui/BattleTaskUI.prefab";

    void OnControlNotify(const Notification& notification) override;
    void SwitchLanguage() override;
    void InitUI() override;

    static constexpr int kCatchInTimeText = 500001;  // kill it within {0} s to capture it
    static constexpr int kCatchSuccessText = 500002;
    static constexpr int kCatchTimeOutText = 500003;
    static constexpr int kCatchRandomFailText = 500004;
    static constexpr int kCatchPowerText = 1700180;  // {0} more fighting power to capture it
    static constexpr int kGuideHeroText = 1701004;
    static constexpr int kCatchShowSound = 3100034;

    void PlayTaskUIShow(bool show);
    const Ref<BattleTaskUI>& TaskWidget() const { return mBattleTaskUI; }

    /// "Failed", "show", "Success" or "RandomFail"; anything else is ignored.
    void showCatchCondition(const std::string& state);

protected:
    void Describe(Fields& fields) override;
    void OnClose() override;

private:
    void InitTaskUI();
    void OnGotoNextRoom(const CRoomInfo& room);
    void startCatchCountDown();
    /// One second of the capture's time limit gone.
    void CatchCoundDown();
    void SetCatchText(int textID, int value);

    Ref<BattleTaskUI> mBattleTaskUI;  // made at first use
    Ref<SceneObject> catchCondition;
    Ref<Text> txtCatchCondition;
    Ref<SceneObject> GuideGetHeroGo;
    Ref<Text> GuideHeroTxt;
    Tween catchCountDownCoroutine;
};

/// The HUD of the reward battles: gold, dust and chief.
class BattleTimeLimitPanel final : public GameBattleUI_PanelBase {
public:
    static constexpr float kDustRewardDelay = 1.5f;

    void OnControlNotify(const Notification& notification) override;
    void InitUI() override;

protected:
    void OnInitialize() override;
    void OnClose() override;

private:
    void OnDustReward(Vec3 from);

    Ref<Battle_Time_Panel> mTimeCtrl;
    Ref<Battle_Materials_Panel> mMaterialsCtrl;
};
