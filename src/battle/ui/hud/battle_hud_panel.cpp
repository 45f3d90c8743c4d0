/*
 * Runs the HUD of a battle from opening to settlement: counters, boss bar, level-up choices,
 * warnings and the game-over request. Most input arrives as notifications; the shared panel
 * handles them first and the chapter and timed panels then add their own reactions, so one
 * notification may act in both. Level-ups are queued and offered one window at a time. The
 * game-over request is repeated on a timer until a reply or OnClose cancels it. OnOpen calls
 * InitUI, which the derived panels extend after the shared setup, and OnClose undoes that setup
 * and releases the battle.
 */
#include "battle/ui/hud/battle_hud_panel.h"

#include "assets/helpers/creator_resource_ui.h"
#include "assets/pools/game_object_pool.h"
#include "base/format.h"
#include "base/log.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/battle_cfg.h"
#include "battle/session/boss/boss_kill_director.h"
#include "battle/session/boss/soldier_catch_mgr.h"
#include "battle/session/camera_manager.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/game_battle_module.h"
#include "battle/session/lobby_links.h"
#include "battle/session/rooms/create_room_base.h"
#include "battle/session/rooms/level_play_mgr.h"
#include "battle/session/rooms/map_effect_mgr.h"
#include "battle/session/session_links.h"
#include "battle/ui/boss/buff_boss_ui.h"
#include "battle/ui/counters/battle_boss_hp_panel.h"
#include "battle/ui/counters/battle_exp_panel.h"
#include "battle/ui/counters/battle_task_ui.h"
#include "battle/ui/counters/hud_banners.h"
#include "battle/ui/counters/real_time_particle.h"
#include "battle/ui/levelup/level_up.h"
#include "battle/ui/settlement/game_over.h"
#include "battle/ui/skill/skill_select.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/media_tables.h"
#include "config/facades/stage_tables.h"
#include "config/schema/all_game_cfg.h"
#include "core/env/build.h"
#include "core/env/channel.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/game/wallet_enum.h"
#include "core/sound/sound_manager.h"
#include "core/util/common_function.h"
#include "core/util/game_common_funs.h"
#include "engine/audio/audio_source.h"
#include "engine/render/screen.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "net/net_work_mgr.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/control_base.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/main_add_gold_panel.h"
#include "ui/widgets/effects/shader_effects.h"

REGISTER_COMPONENT(Battle_Gold_Panel);
REGISTER_COMPONENT(BattleUIPanel);
REGISTER_COMPONENT(BattleTimeLimitPanel);

namespace {

constexpr int kLevelUpSound = 5000007;
constexpr int kRoomIndexText = 300040;  // room {0} of {1}
// The one room type that does not put the boss bar away in OnRoomType.
constexpr int kBossRoom = 3;
constexpr char kWaveBanner[] = "Assets/DynamicAssets/uipanel/battleui/wave_container.prefab";

bool NeedGuide() {
    return session_links::NeedGuide();
}

/// The map's id over the HUD, for whoever builds rooms.
bool ShowsLevelName() {
    return RoDurir::Build::IsDev() || (RoDurir::Build::IsPrevView() &&
                                       ChannelState::Instance().s_channel == Channel::eDefault);
}

bool InChiefMode() {
    return CGameBattleMgr::Instance().BattleData().GetMode() == EBattleModeType::eReward_Chief;
}

}  // namespace

void Battle_Gold_Panel::Describe(Fields& fields) {
    fields("Text_Gold", Text_Gold);
}

// A new amount first ends any count still running: the start becomes the previous target, even if
// the text had not reached it yet. The old step is killed so that two chains do not count at once.
void Battle_Gold_Panel::SetGold(int64_t gold) {
    mGoldShow = mGoldNew;
    mGoldNew = gold;
    mSubTotal = gold - mGoldShow;
    step.Kill();
    step = tween::Delay(kFirstStep, {this, &Battle_Gold_Panel::AddGold});
}

void Battle_Gold_Panel::AddGold() {
    // A loss is shown at once, without counting. mGoldShow may stay behind here, since the next
    // SetGold takes its start from mGoldNew.
    if (mSubTotal < 0) {
        Show(mGoldNew);
        return;
    }
    // Each step covers half of what is left. From 100 to 130 the text shows 115, 122, 126, 128 and
    // then 130.
    mGoldShow += (mGoldNew - mGoldShow) / 2;
    // Integer halving adds nothing once the gap is 1, so the count would not end by itself. The
    // last stretch is jumped when the gap is below 2, or below 8 for gains over 512.
    const int64_t close = mSubTotal > 512 ? 8 : 2;
    if (mGoldNew < mGoldShow || mGoldNew - mGoldShow < close) mGoldShow = mGoldNew;
    Show(mGoldShow);
    if (mGoldShow < mGoldNew) step = tween::Delay(kStep, {this, &Battle_Gold_Panel::AddGold});
}

// Ends the count on the final amount, for the settlement, and leaves mGoldShow equal to the
// target.
void Battle_Gold_Panel::SetShowForce() {
    step.Kill();
    if (shown != mGoldNew) Show(mGoldNew);
    mGoldShow = mGoldNew;
}

void Battle_Gold_Panel::Show(int64_t gold) {
    shown = gold;
    if (Text_Gold) Text_Gold->SetText(Format("{0}", gold));
}

void GameBattleUI_PanelBase::Describe(Fields& fields) {
    CPanelBase::Describe(fields);
    fields("mGoldCtrl", mGoldCtrl)("Button_Pause", Button_Pause)("copyitems", copyitems);
    fields("mHPCtrl", mHPCtrl)("mExpCtrl", mExpCtrl)("mBuffUI", mBuffUI);
    fields("mBestTips", mBestTips)("mTaskParent", mTaskParent)("VFXFirework", VFXFirework);
    fields("Image_Gold", Image_Gold)("Text_txt_levelName", Text_txt_levelName);
    fields("Text_LevelIdx", Text_LevelIdx)("Badge_LevelIdx", Badge_LevelIdx)("copyGold", copyGold);
    fields("challenge_parent", challenge_parent);
}

void GameBattleUI_PanelBase::OnInitialize() {
    if (copyGold) {
        mObjPool = GameObjectPool::Create(Node());
        // The gold label serves as the template that the pool copies, and without it there is no
        // pool, which CacheGoldText and OnClose check for.
        mObjPool->CreateCache<MainAddGold_Panel>(copyGold);
    }
    if (copyitems) copyitems->SetActive(false);
}

void GameBattleUI_PanelBase::OnOpen() {
    // A choice still queued when the last battle ended died with its step.
    levelupCount = 0;
    InitUI();
    const Ref<CEntityHero> hero = CGameBattleMgr::Instance().EntSelf();
    const int level = hero && hero->DataEntity ? hero->DataEntity->GetLevel() : 0;
    // The level of the last choice offered, which can lag behind the hero's own level while
    // choices are queued. It starts at 1 when there is no hero or no level yet.
    currentShowLevel = level > 0 ? level : 1;
}

void GameBattleUI_PanelBase::InitUI() {
    App_Panel::CloseCurrency();
    // OnClose disposes of this object but keeps the pointer, so a reopened panel replaces it with
    // a fresh one here.
    if (mActionUpdateCtrl) mActionUpdateCtrl->Dispose();
    mActionUpdateCtrl = New<CActionUI>(nullptr);
    mActionUpdateCtrl->Initialize(false);
    UpdateGold(true);
    if (Button_Pause) {
        Button_Pause->Node()->SetActive(!NeedGuide());
        Button_Pause->onClick = {this, &GameBattleUI_PanelBase::OnClickPause};
    }
    // The lobby's music ends where the battle begins.
    if (const Ref<AudioSource> music = CGameMgr::ObjNode().BackgroundMusic()) music->Stop();
    // The manager is used only when the scene holds its object, so a scene without one skips the
    // opening camera move.
    if (SceneObject::FindInScene("CameraManager")) CameraManager::Instance().PlayStartAnimate();
    if (mExpCtrl) mExpCtrl->Init();
    if (mHPCtrl) mHPCtrl->Initialize();
    if (mBuffUI) mBuffUI->Init();
    // Starts the battle with the experience bar in view and the boss bar away.
    ShowBossHP(false);
    if (mBestTips) mBestTips->resetSelf();
    if (Text_txt_levelName) Text_txt_levelName->Node()->SetActive(ShowsLevelName());
}

// The boss bar and the experience bar take turns: one is told to show as the other is told to
// hide. During the tutorial a request for the boss leaves the experience bar in place.
void GameBattleUI_PanelBase::ShowBossHP(bool show) {
    // The tutorial shows neither bar's boss.
    const bool boss = show && !NeedGuide();
    if (mHPCtrl) mHPCtrl->Show(boss);
    if (mExpCtrl) mExpCtrl->Show(!boss);
}

void GameBattleUI_PanelBase::OnBossHP(float fraction) {
    if (!mHPCtrl) return;
    ShowBossHP(true);
    mHPCtrl->UpdateBossHP(fraction);
    // The boss bar may not be showing after the update, and during the tutorial it was not shown
    // at all. The experience bar then comes back, so that the place is not left empty.
    if (!mHPCtrl->IsShow() && mExpCtrl) mExpCtrl->Show(true);
}

void GameBattleUI_PanelBase::OnRoundRoom(const CRoundBattleUIData& data) {
    // The banner is made when the first round arrives and starts hidden, then serves for the rest
    // of the battle. OnClose destroys it and clears the pointer, so that the next battle makes its
    // own.
    if (!mLevelWaveCtrl) {
        const Ref<SceneObject> made = CreatorResourceUI::Create(kWaveBanner, Child("Top"));
        GameCommonFuns::SetParentNormal(made, Child("Top"));
        mLevelWaveCtrl = made->GetComponent<BattleWaveUIPanel>();
        if (mLevelWaveCtrl) mLevelWaveCtrl->SetActive(false);
    }
    if (mLevelWaveCtrl) mLevelWaveCtrl->SetInfo(data);
}

void GameBattleUI_PanelBase::OnExpUp(const AnyValue& animation) {
    // A body of another type gives null here, and the notification is then ignored.
    const auto* model = animation.If<Ref<ProgressAnimationControl>>();
    if (mExpCtrl && model) mExpCtrl->ExpUP(*model);
}

void GameBattleUI_PanelBase::OnClose() {
    if (mHPCtrl) mHPCtrl->Dispose();
    if (mExpCtrl) mExpCtrl->Dispose();
    if (mBuffUI) mBuffUI->Dispose();
    // A level-up window still waiting for its gap must not open once the panel is closed.
    seq_levelup.Kill();
    if (mObjPool) mObjPool->Collect<MainAddGold_Panel>();
    if (mActionUpdateCtrl) mActionUpdateCtrl->Dispose();
    if (mLevelWaveCtrl) mLevelWaveCtrl->Node()->Destroy();
    mLevelWaveCtrl = nullptr;
    CGameMgr::SetGameState(CGameMgr::EGameState::Over);
    // Gains still in the air end with the battle.
    lobby_links::StopCurrencyFlights();
    CGameBattleMgr::Instance().Release();
    // Without this the settlement request would go on repeating after the panel has closed.
    CancelGameOver();
}

AnyValue GameBattleUI_PanelBase::OnGetEvent(std::string_view eventName) {
    // Answers with the gold icon's position. Any other event, or a missing icon, gets an empty
    // value.
    if (eventName == "Event_GetGoldPosition" && Image_Gold) return AnyValue(Image_Gold->Position());
    return {};
}

void GameBattleUI_PanelBase::UpdateGold(bool /*init*/) {
    if (!mGoldCtrl) return;
    const GameBattleData& data = CGameBattleMgr::Instance().BattleData();
    // The stage's gold drop is added to what was collected, and it depends on whether the battle
    // is won, so the total can change without a pickup.
    const float gold =
        data.GetGold() +
        static_cast<float>(
            CDTMgr::Instance().DT_Stage_Level_StageChapter.GetGoldDrop(data.IsWinTheGame));
    mGoldCtrl->SetGold(static_cast<int64_t>(gold));  // truncated, as the counter shows it
}

void GameBattleUI_PanelBase::OnFrame() {
    KeepBossBelowCurrencyBar();
}

// Lowers the boss bar and the boss's buffs just far enough to clear an open currency bar, and
// raises them again when it closes. It runs each frame, so it also follows bars that open, close
// or move.
void GameBattleUI_PanelBase::KeepBossBelowCurrencyBar() {
    const Ref<UiRect> boss = mHPCtrl ? UiRect::Of(mHPCtrl->Node()) : nullptr;
    if (!boss) return;
    float drop = 0;
    for (const PanelType id : {WindowID_Currency, WindowID_CurrencyBattleKey}) {
        const Ptr<CControlBase> bar =
            App_Panel::IsWindowOpened(id) ? App_Panel::ControlOf(id) : nullptr;
        const Ref<UiRect> band = bar && bar->ViewObj() ? UiRect::Of(bar->ViewObj()) : nullptr;
        if (!band || !band->Node()->ActiveInHierarchy()) continue;
        // Adding the present drop gives the top the bar would have at rest. Measured from the
        // lowered position, the drop would come out as 0 in the next frame and the bar would jump
        // up and down.
        const float restingTop = boss->WorldBounds().Max().y + bossDrop;
        // The largest overlap counts. A resting top of 1000 over a band whose lower edge is at 960
        // gives 40; a band wholly above the boss bar gives a negative value and changes nothing.
        drop = std::max(drop, restingTop - band->WorldBounds().y);
    }
    if (drop == bossDrop) return;
    const float scale = boss->Node()->WorldScale().y;
    for (const Ref<SceneObject>& part : {mHPCtrl->Node(), mBuffUI ? mBuffUI->Node() : nullptr}) {
        const Ref<UiRect> rect = part ? UiRect::Of(part) : nullptr;
        if (!rect) continue;
        // Moves by the difference from the drop already applied, turned from world units into
        // local ones: going from 0 to 40 at a scale of 0.5 shifts by -80, and closing the bar
        // shifts by +80.
        rect->SetAnchoredPosition(rect->AnchoredPosition() + Vec2(0, (bossDrop - drop) / scale));
    }
    bossDrop = drop;
}

void GameBattleUI_PanelBase::OnClickPause() {
    App_Panel::ShowWindow(WindowID_Pause);
}

void GameBattleUI_PanelBase::OnControlNotify(const Notification& notification) {
    const std::string_view name = notification.Name;
    // This starts the repeated settlement request, and the response notification below stops both
    // of its kinds.
    if (name == NotifyStrings::BattleUI::BATTLE_GAMEOVER) {
        StartGameOver();
    } else if (name == NotifyStrings::BattleUI::BATTLE_GAMEOVER_RSP) {
        logging::Info("【战场结算】已经收到战场结算回包，停止发送战场结算请求");
        CancelGameOver();
    } else if (name == NotifyStrings::BattleUI::BATTLE_CHOOSESKILL_TO_BATTLE_CLOSE) {
        OnCloseLevelUpUI();
    } else if (name == NotifyStrings::BattleUI::BATTLE_ROOM_TYPE) {
        OnRoomType(notification.Body.As<int>());
    } else if (name == NotifyStrings::BattleUI::Currency_BattleKey) {
        if (notification.Body.As<bool>())
            App_Panel::ShowCurrency(WindowID_CurrencyBattleKey);
        else
            App_Panel::CloseCurrency();
    } else if (name == NotifyStrings::BattleUI::BATTLE_GET_GOLD) {
        UpdateGold(false);
    } else if (name == NotifyStrings::BattleUI::BATTLE_UI_BOSSHP_UPDATE) {
        OnBossHP(notification.Body.As<float>());
    } else if (name == NotifyStrings::BattleUI::BATTLE_UI_BOSSHP_PER_UPDATE) {
        if (mHPCtrl) mHPCtrl->UpdateBossHPPer(notification.Body.As<int>());
    } else if (name == NotifyStrings::BattleUI::BATTLE_BOSS_BUFF_SHOW) {
        const Ref<CEntityBase>* boss = notification.Body.If<Ref<CEntityBase>>();
        if (mBuffUI && boss && *boss) mBuffUI->OnBossShow(*boss);
        if (mHPCtrl && boss && *boss && (*boss)->Data_table)
            mHPCtrl->SetType((*boss)->Data_table->iBoiType);
    } else if (name == NotifyStrings::BattleUI::BATTLE_BOSS_BUFF_HIDE) {
        if (mBuffUI) mBuffUI->OnBossHide();
    } else if (name == NotifyStrings::BattleUI::BATTLE_BOSS_HPBAR_SHOW) {
        // The entrance plays again only if the bar was hidden while it was in view. The flag is
        // cleared even without a bar, so one hide gives at most one replay.
        if (mNeedReplayHpAnim && mHPCtrl) mHPCtrl->PlayAnim(true);
        mNeedReplayHpAnim = false;
    } else if (name == NotifyStrings::BattleUI::BATTLE_UI_ROUND_ROOM_UPDATE) {
        if (const auto* data = notification.Body.If<CRoundBattleUIData>()) OnRoundRoom(*data);
    } else if (name == NotifyStrings::BattleUI::EVENT_BREAK_BESTGRADE) {
        if (const auto* value = notification.Body.If<int>(); value && mBestTips)
            mBestTips->SetMaxLevel(*value);
    } else if (name == NotifyStrings::BattleUI::BATTLE_BOSS_HPBAR_HIDE) {
        // Hiding a bar that was not in view asks for no replay.
        if (mHPCtrl && mHPCtrl->Node()->ActiveInHierarchy()) mNeedReplayHpAnim = true;
    } else if (name == NotifyStrings::BattleUI::BATTLE_RED_SCREEN_EFF_SHOW) {
        if (const bool* show = notification.Body.If<bool>()) ShowRedScreenEff(*show);
    } else if (name == NotifyStrings::BattleUI::BATTLE_LEVEL_UI_EFF_SHOW) {
        LevelPlayMgr::Instance().ShowUIEff(Node());
    }
}

void GameBattleUI_PanelBase::CacheGoldText(const Ref<MainAddGold_Panel>& ctrl) {
    // A label parked when the battle ended may still finish its rise: it is in the pool already.
    if (!ctrl || !mObjPool || !ctrl->Node()->ActiveSelf()) return;
    // The running sequence is stopped first, or it would go on moving a label that the pool may
    // already have handed out again.
    ctrl->KillSequence();
    mObjPool->EnQueue<MainAddGold_Panel>(ctrl->Node());
}

void GameBattleUI_PanelBase::ShowRedScreenEff(bool show) {
    const auto fader = [](const Ref<SceneObject>& effect) {
        return effect ? effect->GetComponent<FadeInOut>() : Ref<FadeInOut>();
    };
    // Hiding only starts the fade. The effect stays in mRedScreenEff until the next show gives it
    // back to the pool.
    if (!show) {
        if (const Ref<FadeInOut> fade = fader(mRedScreenEff)) fade->FadeOut();
        return;
    }
    CMapEffectMgr& pool = CGameBattleMgr::Instance().MapEffect();
    // The former effect goes back before another is taken, so repeated warnings do not stack on
    // the HUD.
    if (mRedScreenEff) pool.Cache(mRedScreenEff);
    mRedScreenEff = pool.Get(CDTMgr::Instance().DT_Fx_Fx.GetFxPath(FXID_RED_SCREEN), false);
    if (!mRedScreenEff) return;
    // A pooled effect may still carry the end of its last fade, so it is reset before it is
    // attached.
    if (const Ref<FadeInOut> fade = fader(mRedScreenEff)) fade->Reset();
    GameCommonFuns::SetParentNormal(mRedScreenEff, Node());
    // The warning is made at the design's size. A screen shorter than the design lays the HUD out
    // shorter, at the same width, and the scale below never shrinks it, so its top and bottom
    // edges would fall off that screen: there it is only as tall as the HUD.
    const Ref<UiRect> hud = UiRect::Of(Node());
    const Ref<UiRect> warning = UiRect::Of(mRedScreenEff);
    if (hud && warning) {
        const float design = CGameMgr::DesignHeight;
        warning->SetSizeDelta({warning->SizeDelta().x, std::min(design, hud->Size().y)});
    }
    SetEffScale();
}

void GameBattleUI_PanelBase::SetEffScale() {
    if (!mRedScreenEff) return;
    // The casts come before the division, as whole numbers would lose the fraction of the ratio.
    const float screen = static_cast<float>(Screen::Height()) / static_cast<float>(Screen::Width());
    const float design =
        static_cast<float>(CGameMgr::DesignHeight) / static_cast<float>(CGameMgr::DesignWidth);
    // A screen with height over width of 2.0 against a design of 1.6 scales the effect by 1.25.
    // One of 1.5 would give about 0.94, which is raised to 1.
    const float scale = std::max(screen / design, 1.0f);
    mRedScreenEff->SetLocalScale({scale, scale, scale});
}

void GameBattleUI_PanelBase::OnRoomType(int roomType) {
    if (roomType != kBossRoom) ShowBossHP(false);
    const Ptr<CreateRoomBase>& rooms = CGameBattleMgr::Instance().CreateRoomInst();
    if (Text_txt_levelName && rooms) Text_txt_levelName->SetText(rooms->GetCurrentRoomMapID());
    if (!Text_LevelIdx) return;
    const int room = rooms ? rooms->GetCurrentRoomID() : 0;
    // A room number below 1, or no room creator, hides the label and its badge together. The text
    // is set only for a numbered room, where rooms is known to exist.
    Text_LevelIdx->Node()->SetActive(room >= 1);
    if (Badge_LevelIdx) Badge_LevelIdx->SetActive(room >= 1);
    if (room >= 1)
        Text_LevelIdx->SetText(Format(CommonText(kRoomIndexText), room, rooms->maxRoomID()));
}

void GameBattleUI_PanelBase::OnLevelUp() {
    SoundManager::Instance().PlayUI(kLevelUpSound);
    // Counts the choices still owed, including the one on the screen. Three level-ups in a row
    // open one window at once and leave two waiting, which OnCloseLevelUpUI brings up in turn.
    ++levelupCount;
    const Ref<CEntityHero> hero = CGameBattleMgr::Instance().EntSelf();
    // The experience bar shows the hero's real level at once, even while the windows for earlier
    // levels are still to come.
    if (mExpCtrl && hero && hero->DataEntity) mExpCtrl->SetLevel(hero->DataEntity->GetLevel());
    if (levelupCount == 1) OpenLevelUpUI();
}

void GameBattleUI_PanelBase::OpenLevelUpUI() {
    if (!CGameMgr::IsInGame()) return;
    SkillSelect_Module::GetModule().ResetModuleData(SkillSelect_Module::ChooseSkillType::eLevel);
    // Each window takes the next level in order and not the hero's current one: two level-ups from
    // level 3 open windows for 4 and then 5. The level and the module's state are set before the
    // window opens.
    SkillSelectPanel::CurrentShowLevel() = ++currentShowLevel;
    App_Panel::ShowWindow(WindowID_ChooseSkill);
}

void GameBattleUI_PanelBase::OnCloseLevelUpUI() {
    // Held at 0, so that a close with no choice owed does not make the count negative and swallow
    // the next level-up.
    levelupCount = std::max(levelupCount - 1, 0);
    if (levelupCount < 1) return;
    if (const Ref<CEntityHero> hero = CGameBattleMgr::Instance().EntSelf()) hero->LevelUp();
    // The next window opens after a gap. Killing the earlier delay keeps two closes in quick
    // succession from opening it twice.
    seq_levelup.Kill();
    seq_levelup = tween::Delay(kLevelUpGap, {this, &GameBattleUI_PanelBase::OpenLevelUpUI});
}

void GameBattleUI_PanelBase::StartGameOver() {
    GameBattle_Module::GetModule().SetShowLevelUpState(true);
    // A second game-over notification replaces the running repeat and does not add another beside
    // it.
    CancelGameOver();
    CGameBattleMgr& battle = CGameBattleMgr::Instance();
    // The coins left are counted before the first request goes out, which Repeat does immediately
    // below.
    if (const Ptr<CreateRoomBase>& rooms = battle.CreateRoomInst()) rooms->CountCoinsLeft();
    // Chapters and the other modes use different requests, each with its own timer name, so each
    // reply can cancel its own.
    if (battle.BattleData().GetMode() == EBattleModeType::eChapter)
        Repeat(_funcNameGameover, &GameBattleUI_PanelBase::ForceGameOver);
    else
        Repeat(_funcNameGameoverReward, &GameBattleUI_PanelBase::ForceRewardModeGameOver);
    // A battle that ends during the boss's scene ends the scene too: input comes back and no
    // further step of it runs over the settlement.
    battle.BossKillDirector().Close();
    battle.DisposeHeroDebut();
}

void GameBattleUI_PanelBase::CancelGameOver() {
    CancelCalls(_funcNameGameover);
    CancelCalls(_funcNameGameoverReward);
}

void GameBattleUI_PanelBase::Repeat(const char* name, void (GameBattleUI_PanelBase::*tick)()) {
    // The timer is set before the first direct call, so that a cancel made during that call finds
    // it. The direct call spares the player the first waiting time.
    CallEvery(name, _waitTimeGameOver, _waitTimeGameOver, {this, tick});
    (this->*tick)();
}

namespace {

// With no connection this attempt is skipped, but the timer goes on, so a later tick sends the
// request once the connection is back.
bool Offline() {
    if (NetWorkMgr::IsConnected()) return false;
    logging::Info("【战场结算】开始战场结算ForceGameOver，但是无本地连接，下次再来");
    return true;
}

}  // namespace

void GameBattleUI_PanelBase::ForceGameOver() {
    if (Offline()) return;
    logging::Info("【战场结算】开始战场结算ForceGameOver，每{}秒发送一次直到收到回包",
                  _waitTimeGameOver);
    GameBattle_Module& module = GameBattle_Module::GetModule();
    // Finished event tasks are checked on each attempt before the request is sent.
    module.CheckFinishEventTask(true);
    module.SendGameOverReq({this, &GameBattleUI_PanelBase::OnGameOver}, {});
    lobby_links::SendUserBaseInfoReq();
}

void GameBattleUI_PanelBase::ForceRewardModeGameOver() {
    if (Offline()) return;
    logging::Info("【战场结算】开始战场结算ForceRewardModeGameOver，每{}秒发送一次直到收到回包",
                  _waitTimeGameOver);
    GameBattle_Module::GetModule().Send_GameOver_Reward_req(
        CGameBattleMgr::Instance().BattleData().MultiModeID(),
        {this, &GameBattleUI_PanelBase::OnRewardModeGameOver});
}

void GameBattleUI_PanelBase::OnGameOver(const GameClient::TGameOverAwardClearingRsp& rsp) {
    logging::Info("【战场结算】已经收到战场结算回包iRet = 0，停止发送战场结算请求");
    CancelCalls(_funcNameGameover);
    // The reply is stored before any window opens, and also when the window is delayed, as the
    // settlement panel is handed its data through this shared value.
    GameOverLv_Panel::s_GameOverRsp() = rsp;
    logging::Info("【OnGameOver】正常战场结算");
    GameBattle_Module& module = GameBattle_Module::GetModule();
    // When a delay is asked for, only a notification goes out and this panel does not open the
    // settlement itself.
    if (module.needDelayGameoverUI)
        CUIFrame::SendNotification(NotifyStrings::BattleUI::BATTLE_GAMEOVER_AFTER_TASK);
    else
        ShowGameOverWindow();
    // The counter jumps to its final amount, so it does not go on counting beside the settlement.
    if (mGoldCtrl) mGoldCtrl->SetShowForce();
}

void GameBattleUI_PanelBase::OnRewardModeGameOver(const std::vector<GameClient::TDropItem>& drops) {
    logging::Info("【战场结算】已经收到战场结算回包，停止发送战场结算请求");
    CancelCalls(_funcNameGameoverReward);
    // This mode's reply holds only drops, so they are wrapped in a chapter's reply to let the same
    // settlement window show them. The other fields keep their defaults.
    GameClient::TGameOverAwardClearingRsp rsp;
    rsp.reptShowAwardList = drops;
    GameOverLv_Panel::s_GameOverRsp() = std::move(rsp);
    logging::Info("【OnRewardModeGameOver】正常战场结算");
    ShowGameOverWindow();
    if (mGoldCtrl) mGoldCtrl->SetShowForce();
}

void GameBattleUI_PanelBase::ShowGameOverWindow() {
    // An open level-up window is not covered. The settlement is left to it as a flag.
    if (App_Panel::IsWindowOpened(WindowID_LevelUp)) {
        LevelUp_Module::GetModule().SetShowGameOverState(true);  // it opens it when it closes
        return;
    }
    App_Panel::ShowWindow(WindowID_GameOver);
}

void BattleUIPanel::Describe(Fields& fields) {
    GameBattleUI_PanelBase::Describe(fields);
    fields("catchCondition", catchCondition)("txtCatchCondition", txtCatchCondition);
    fields("GuideGetHeroGo", GuideGetHeroGo)("GuideHeroTxt", GuideHeroTxt);
}

void BattleUIPanel::InitUI() {
    GameBattleUI_PanelBase::InitUI();
    if (mGoldCtrl) mGoldCtrl->Node()->SetActive(true);
    // Paired with the removal in OnClose. InitUI runs at each opening, so without that pairing one
    // change of room would be handled several times.
    CGameBattleMgr::Instance().Action_OnGotoNextRoom += {this, &BattleUIPanel::OnGotoNextRoom};
    catchCountDownCoroutine.Kill();
    if (catchCondition) catchCondition->SetActive(false);
    if (GuideGetHeroGo) GuideGetHeroGo->SetActive(LevelPlayMgr::NeedShowHeroGuideTip());
    // Where gold pickups fly to.
    GameBattle_Module::GetModule().BattleGoldPos = Child("gold/bg/Image_Gold")->Position();
}

void BattleUIPanel::OnClose() {
    GameBattleUI_PanelBase::OnClose();
    CGameBattleMgr::Instance().Action_OnGotoNextRoom -= {this, &BattleUIPanel::OnGotoNextRoom};
    // The countdown belongs to the battle that ended.
    catchCountDownCoroutine.Kill();
}

void BattleUIPanel::SetCatchText(int textID, int value) {
    if (txtCatchCondition) txtCatchCondition->SetText(Format(CommonText(textID), value));
}

// Prepares the catch text for the new room while the condition is hidden; startCatchCountDown or
// showCatchCondition reveals it later. A boss that can be caught gets the time limit, if that is
// its condition, and otherwise the needed power is shown while it is not reached.
void BattleUIPanel::OnGotoNextRoom(const CRoomInfo& /*room*/) {
    if (catchCondition) catchCondition->SetActive(false);
    SoldierCatchMgr& catchMgr = SoldierCatchMgr::Instance();
    if (catchMgr.CheckBossCanCatch()) {
        if (catchMgr.catchCondType == ECatchCondType::eKillInLimitTime)
            SetCatchText(kCatchInTimeText, catchMgr.lastLimitTime);
    } else if (!catchMgr.reachPowerThreshold) {
        SetCatchText(kCatchPowerText, catchMgr.powerThresholdNum);
    }
    // Checked again in each room, as the tutorial's state may have changed since the panel opened.
    if (Button_Pause) Button_Pause->Node()->SetActive(!NeedGuide());
}

void BattleUIPanel::startCatchCountDown() {
    const SoldierCatchMgr& catchMgr = SoldierCatchMgr::Instance();
    if (catchMgr.currentBossCanCatch) {
        if (catchMgr.catchCondType != ECatchCondType::eKillInLimitTime) return;
        catchCountDownCoroutine.Kill();
        // The first tick comes after a second, so the full limit set on entering the room stays
        // readable. With no time left the countdown runs once directly and goes straight to the
        // time-out text.
        if (catchMgr.lastLimitTime > 0)
            catchCountDownCoroutine =
                tween::Every(1, {this, &BattleUIPanel::CatchCoundDown}).Target(Ref<Object>(this));
        else
            CatchCoundDown();
    } else if (!catchMgr.reachPowerThreshold && catchCondition) {
        catchCondition->SetActive(true);
    }
}

void BattleUIPanel::CatchCoundDown() {
    SoldierCatchMgr& catchMgr = SoldierCatchMgr::Instance();
    // From 2, the first tick shows 1 and returns. The second reaches 0, and the time-out text
    // replaces it in the same call.
    if (catchMgr.lastLimitTime > 0) SetCatchText(kCatchInTimeText, --catchMgr.lastLimitTime);
    if (catchMgr.lastLimitTime > 0) return;
    // Left below 0, so a later start takes the direct path and does not count again.
    catchMgr.lastLimitTime = -1;
    if (txtCatchCondition) txtCatchCondition->SetText(CommonText(kCatchTimeOutText));
    catchCountDownCoroutine.Kill();
}

void BattleUIPanel::showCatchCondition(const std::string& state) {
    if (state == "Failed") {
        if (catchCondition) catchCondition->SetActive(false);
    } else if (state == "show") {
        if (catchCondition) catchCondition->SetActive(true);
        SoundManager::Instance().PlayUI(kCatchShowSound);
    } else if (state == "Success" || state == "RandomFail") {
        if (catchCondition) catchCondition->SetActive(false);
        // The result is settled, so the countdown stops before the title is written. A tick after
        // that would overwrite it.
        catchCountDownCoroutine.Kill();
        const std::string title =
            CommonText(state == "Success" ? kCatchSuccessText : kCatchRandomFailText);
        if (txtCatchCondition) txtCatchCondition->SetText(title);
        if (const Ref<SceneObject> result = Child("CatchResult")) {
            result->SetActive(true);
            if (const Ref<BossCatchResult> panel = result->GetComponent<BossCatchResult>())
                panel->showSelfWithLiHuiID(title);
        }
    }
}

void BattleUIPanel::OnControlNotify(const Notification& notification) {
    // The shared handling comes first: for a boss bar that appears, the entrance replays there
    // before the countdown starts here.
    GameBattleUI_PanelBase::OnControlNotify(notification);
    const std::string_view name = notification.Name;
    if (name == NotifyStrings::BattleUI::BATTLE_LEVEL_UP) OnLevelUp();
    if (name == NotifyStrings::BattleUI::BATTLE_EXP_UP) OnExpUp(notification.Body);
    if (name == NotifyStrings::BattleUI::EVENT_TASK_SHOW) {
        if (const bool* show = notification.Body.If<bool>()) PlayTaskUIShow(*show);
    } else if (name == NotifyStrings::BattleUI::EVENT_TASK_UPDATE) {
        // The first update builds the task widget. The exchange reads and clears the request for
        // the entrance animation in one step, so it plays for one widget only.
        if (!mBattleTaskUI) {
            GameBattle_Module& module = GameBattle_Module::GetModule();
            if (std::exchange(module.PlayTaskAnim, false))
                PlayTaskUIShow(true);
            else
                InitTaskUI();
        }
        // Tested again, because without a task parent InitTaskUI makes nothing.
        if (mBattleTaskUI) mBattleTaskUI->UpdateUI();
    } else if (name == NotifyStrings::BattleUI::BATTLE_VFX_FIREWORK) {
        if (VFXFirework && CGameBattleMgr::Instance().BattleData().IsChapter())
            VFXFirework->SetCanPlay(true);
    } else if (name == NotifyStrings::BattleUI::BATTLE_BOSS_HPBAR_SHOW) {
        startCatchCountDown();
    } else if (name == NotifyStrings::BattleUI::BATTLE_BOSS_HPBAR_HIDE) {
        if (!SoldierCatchMgr::Instance().reachPowerThreshold && catchCondition)
            catchCondition->SetActive(false);
    } else if (name == NotifyStrings::Mode_OfflineAward::ShowCatchCondition) {
        if (const auto* state = notification.Body.If<std::string>()) showCatchCondition(*state);
    } else if (name == NotifyStrings::BattleUI::BATTLE_GUIDE_HERO_TIP_SHOW) {
        if (const bool* show = notification.Body.If<bool>(); show && GuideGetHeroGo)
            GuideGetHeroGo->SetActive(*show);
    } else if (name == NotifyStrings::BattleUI::EVENT_TASK_SET_SHOW) {
        const bool* show = notification.Body.If<bool>();
        // Unlike an update, this does not build the widget; it acts on one that exists, and only
        // in a chapter.
        if (show && mBattleTaskUI && CGameBattleMgr::Instance().BattleData().IsChapter())
            mBattleTaskUI->SetShow(*show);
    }
}

void BattleUIPanel::SwitchLanguage() {
    GameBattleUI_PanelBase::SwitchLanguage();
    // This text is written here and not in InitUI, so it changes together with the language.
    if (GuideHeroTxt) GuideHeroTxt->SetText(CommonText(kGuideHeroText));
    if (mBattleTaskUI) mBattleTaskUI->SwitchLanguage();
}

void BattleUIPanel::InitTaskUI() {
    if (!mTaskParent) return;
    const Ref<SceneObject> made = CreatorResourceUI::Create(kTaskWidget, mTaskParent);
    GameCommonFuns::SetParentNormal(made, mTaskParent);
    mBattleTaskUI = made->GetComponent<BattleTaskUI>();
}

void BattleUIPanel::PlayTaskUIShow(bool show) {
    logging::Info("[BattleUIPanel] SetTaskUIShow bShow => {}", show ? "True" : "False");
    // A request to hide does not create a widget just to put it away.
    if (show && !mBattleTaskUI) InitTaskUI();
    if (!mBattleTaskUI) return;
    // The widget is switched on before it gets its task and plays. For a hide it is not switched
    // off here; PlayShow receives the wish.
    if (show) mBattleTaskUI->SetShow(true);
    mBattleTaskUI->SetTaskID(CGameBattleMgr::Instance().BattleData().TaskID);
    mBattleTaskUI->Init();
    mBattleTaskUI->PlayShow(show);
}

void BattleTimeLimitPanel::OnInitialize() {
    GameBattleUI_PanelBase::OnInitialize();
    // Inactive children are included because the panels may be off in the prefab, and InitUI can
    // switch on only those found here.
    mTimeCtrl = Node()->GetComponentInChildren<Battle_Time_Panel>(Search::IncludeInactive);
    mMaterialsCtrl =
        Node()->GetComponentInChildren<Battle_Materials_Panel>(Search::IncludeInactive);
}

void BattleTimeLimitPanel::InitUI() {
    GameBattleUI_PanelBase::InitUI();
    const EBattleModeType mode = CGameBattleMgr::Instance().BattleData().GetMode();
    // Set after the shared setup, which works on the same controls. The dust mode trades the gold
    // counter for the materials, and the chief mode trades the timer for the experience bar.
    if (mGoldCtrl) mGoldCtrl->Node()->SetActive(mode != EBattleModeType::eReward_Dust);
    if (mMaterialsCtrl) mMaterialsCtrl->Node()->SetActive(mode == EBattleModeType::eReward_Dust);
    if (mTimeCtrl) mTimeCtrl->Node()->SetActive(mode != EBattleModeType::eReward_Chief);
    if (mExpCtrl) mExpCtrl->Node()->SetActive(mode == EBattleModeType::eReward_Chief);
    if (mTimeCtrl) mTimeCtrl->Init();
    if (mMaterialsCtrl) mMaterialsCtrl->Init();
}

void BattleTimeLimitPanel::OnClose() {
    GameBattleUI_PanelBase::OnClose();
    if (mTimeCtrl) mTimeCtrl->Dispose();
}

void BattleTimeLimitPanel::OnControlNotify(const Notification& notification) {
    GameBattleUI_PanelBase::OnControlNotify(notification);
    const std::string_view name = notification.Name;
    // Level-ups and experience count only in the chief mode, the one in which InitUI leaves this
    // panel's experience bar on.
    if (name == NotifyStrings::BattleUI::BATTLE_LEVEL_UP && InChiefMode()) OnLevelUp();
    if (name == NotifyStrings::BattleUI::BATTLE_EXP_UP && InChiefMode()) OnExpUp(notification.Body);
    if (name == NotifyStrings::BattleUI::BATTLE_GET_MATERIALS && mMaterialsCtrl)
        mMaterialsCtrl->UpdateItems();
    if (name == NotifyStrings::BattleUI::BATTLE_GAME_WAVE_START && mTimeCtrl)
        mTimeCtrl->SetStartTimer(true);
    if (name == NotifyStrings::BattleUI::BATTLE_GAME_REWARD_DUST_GET_ITEM)
        if (const Vec3* from = notification.Body.If<Vec3>()) OnDustReward(*from);
}

// Sends each reward flying from the given point to its slot, and books all of them after a delay,
// so the totals do not run ahead of the picture.
void BattleTimeLimitPanel::OnDustReward(Vec3 from) {
    const std::vector<std::string> rewards =
        CGameBattleMgr::Instance().BattleData().ModeData().GetInitRewardStr();
    if (rewards.empty()) return;
    for (const std::string& reward : rewards) {
        const GameClient::TDropItem item =
            RoDurir::Utility::CommonFunction::ParseDropItemOne(reward);
        logging::Info("BattleTimeLimit BATTLE_GAME_REWARD_DUST_GET_ITEM id:{}, count:{}", item.iID,
                      item.iCount);
        // A reward without a slot has nowhere to fly to. It is still booked below, as the flight
        // is only for show.
        const Ref<SceneObject> slot =
            mMaterialsCtrl ? mMaterialsCtrl->GetItemByID(item.iID) : Ref<SceneObject>();
        // The kinds of the materials are their item ids.
        if (slot)
            lobby_links::FlyCurrencyTo(static_cast<WalletEnum>(item.iID), item.iCount, from,
                                       slot->Position(), /*showMask=*/false);
    }
    // The rewards are captured by copy, since the local list is gone when the delay ends. The
    // battle data is looked up at that time and not held meanwhile.
    tween::Delay(kDustRewardDelay, {this, [rewards] {
                                        GameBattleData& data =
                                            CGameBattleMgr::Instance().BattleData();
                                        for (const std::string& reward : rewards)
                                            data.AddAwardStr(reward);
                                    }});
}
