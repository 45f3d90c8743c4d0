/*
 * Runs one battle from set-up to teardown around a single lasting instance. `Init` clears the
 * state of the previous battle, creates the hero, then picks a room builder by mode and starts the
 * hero's entrance. From there `EnterDoor` moves the hero from room to room, usually after a round
 * trip to the server, and the next-room event lets the drops and other listeners follow. `Release`
 * undoes the battle in a fixed order and swaps in an empty set of managers, while the objects in
 * `Lasting` stay and are reset instead. The manager accessors create on demand, so code that must
 * not bring a manager into being tests the pointer itself.
 */
#include "battle/session/game_battle_mgr.h"

#include <algorithm>
#include <optional>

#include "battle/session/controls/attack_control.h"

#include "assets/pools/effect_manager.h"
#include "assets/pools/entity_pool_mgr.h"
#include "assets/resource_manager.h"
#include "base/log.h"
#include "battle/entity/attributes/hero_attribute.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/session/battle_pre_load.h"
#include "battle/session/boss/boss_kill_director.h"
#include "battle/session/camera_manager.h"
#include "battle/session/controls/walk_ctrl.h"
#include "battle/session/debut/hero_debut.h"
#include "battle/session/drops/fall_manager.h"
#include "battle/session/drops/monster_drop_manager.h"
#include "battle/session/events/game_form_manager.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_module.h"
#include "battle/session/goods/goods_objects.h"
#include "battle/session/lobby_links.h"
#include "battle/session/map_attr_add.h"
#include "battle/session/rooms/create_room_base.h"
#include "battle/session/rooms/create_room_reward.h"
#include "battle/session/rooms/level_play_mgr.h"
#include "battle/session/rooms/map_effect_mgr.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/session/rooms/room_badge.h"
#include "battle/session/session_links.h"
#include "battle/spell/trig_goods.h"
#include "battle/ui/joystick/scroll_ball.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "config/cdt_mgr.h"
#include "config/facades/drop_tables.h"
#include "config/facades/stage_tables.h"
#include "config/game/game_state.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/sound/sound_manager.h"
#include "core/timing/game_updater.h"
#include "core/timing/time_clock.h"
#include "core/timing/timer_service.h"
#include "engine/loop/time.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"

namespace {

constexpr int kDefaultHero = 1001;
constexpr int kFirstChapter = 101;
constexpr char kCreateSound[] = "sfx_doda/doda9400002";
constexpr Vec3 kSoundPoint{100, 100, 100};
// `CreatePlayer` parks the hero here, 1000 units up, until the entrance show takes over.
constexpr Vec3 kWaitingHigh{0, 1000, 0};
// Completed with the hero's id, so hero 1001 loads "PlayerNode_1001.prefab" from this folder.
constexpr char kPlayerNode[] = "Assets/DynamicAssets/Resource/player/PlayerNode_";
constexpr char kJoystick[] = "Resource/OperationUI/role_move_koy.prefab";

int CurrentHeroId() {
    // Without an id from the lobby the default hero is played, so callers always have a number to
    // build paths and look-ups from.
    return lobby_links::CurrentHero().id.value_or(kDefaultHero);
}

/// The room of the battle that the server holds, from the enter-game reply.
int ResumedRoom() {
    // The last two digits are the room: 1207 gives room 7. Chapter digits are dropped, so this
    // alone does not tell two chapters apart.
    return lobby_links::CurLevel() % 100;
}

bool PlayerInBattle() {
    return lobby_links::HeroInBattle();
}

/// The rig belongs to the boot scene, which a test may go without.
template <class Use>
void WithCamera(Use use) {
    // The node is looked for before `Instance()` is touched; without it the callback is skipped
    // silently.
    if (SceneObject::FindInScene("CameraManager")) use(CameraManager::Instance());
}

/// The id of the current hero's entrance at its break level, or "Default".
std::string DebutSkin() {
    const GameClient::THeroInfo* hero = lobby_links::CurrentHero().info;
    // With no hero record the break level counts as 0, and the look-up below still runs with the
    // default or current id.
    const int breakLevel = hero ? hero->iBreakLvl : 0;
    const auto debut =
        lobby_links::BreakLook(lobby_links::Look::Debut, breakLevel, CurrentHeroId());
    return debut ? std::to_string(debut->id) : "Default";
}

int MaxLevelReached() {
    return lobby_links::MaxLevel();
}

}  // namespace

/// What one battle makes and `Release` drops.
struct CGameBattleMgr::Managers {
    // Each pointer stays empty until its accessor is first called. `Release` replaces the whole
    // struct, so a reference taken from an accessor must not be kept past the end of the battle.
    Ptr<CEntityManager> entity;
    Ptr<CBulletMgr> bullet;
    Ptr<CBulletMgr> playerBullet;
    Ptr<EffectManager> effect;
    Ptr<GameFormManager> form;
    Ptr<EntityPoolMgr> entityCache;
};

/// What outlives the battles.
struct CGameBattleMgr::Lasting {
    // Held by value, unlike its neighbours, so it exists from the start and a reference to it
    // stays valid as long as the session does.
    GameBattleData battleData;
    Ptr<CMapAttrAdd> mapAttrAdd;
    Ptr<CBossKillDirector> bossKillDirector;
    Ptr<CMonsterDropManager> dropMgr;
};

// Both holders are made here, so the accessors can dereference them without a check. The marks
// start out empty, so the first chapter named, whichever it is, loses nothing.
CGameBattleMgr::CGameBattleMgr()
    : managers(std::make_unique<Managers>()),
      lasting(std::make_unique<Lasting>()),
      stagePlay(kFirstChapter) {}

// Defined here because `Managers` and `Lasting` are complete types in this file, which
// `unique_ptr` needs in order to destroy them.
CGameBattleMgr::~CGameBattleMgr() = default;

CEntityManager& CGameBattleMgr::Entity() {
    if (!managers->entity) managers->entity = New<CEntityManager>();
    return *managers->entity;
}

CBulletMgr& CGameBattleMgr::Bullet() {
    // The parent node is read once, when the manager is made. After `Release` the next use reads
    // it again and so picks up the new battle's node.
    if (!managers->bullet) {
        managers->bullet =
            New<CBulletMgr>(CBulletMgr::kShared, CGameMgr::ObjNode().m_BulletParent());
    }
    return *managers->bullet;
}

CBulletMgr& CGameBattleMgr::PlayerBullet() {
    if (!managers->playerBullet) {
        managers->playerBullet =
            New<CBulletMgr>(CBulletMgr::kPlayer, CGameMgr::ObjNode().m_PlayerBullet());
    }
    return *managers->playerBullet;
}

EffectManager& CGameBattleMgr::Effect() {
    if (!managers->effect) managers->effect = New<EffectManager>();
    return *managers->effect;
}

GameFormManager& CGameBattleMgr::Form() {
    if (!managers->form) managers->form = New<GameFormManager>();
    return *managers->form;
}

EntityPoolMgr& CGameBattleMgr::EntityCache() {
    if (!managers->entityCache) managers->entityCache = New<EntityPoolMgr>();
    return *managers->entityCache;
}

CMonsterDropManager& CGameBattleMgr::DropMgr() {
    // Disposed at each room change and in `Release`, but the object itself is kept and used again.
    if (!lasting->dropMgr) lasting->dropMgr = New<CMonsterDropManager>();
    return *lasting->dropMgr;
}

CMapAttrAdd& CGameBattleMgr::MapAttrAdd() {
    if (!lasting->mapAttrAdd) lasting->mapAttrAdd = New<CMapAttrAdd>();
    return *lasting->mapAttrAdd;
}

CBossKillDirector& CGameBattleMgr::BossKillDirector() {
    if (!lasting->bossKillDirector) lasting->bossKillDirector = New<CBossKillDirector>();
    return *lasting->bossKillDirector;
}

GameBattleData& CGameBattleMgr::BattleData() {
    return lasting->battleData;
}

Ref<CEntityHero> CGameBattleMgr::EntSelf() {
    // Goes through `Entity()`, so merely asking for the hero creates an entity manager if there is
    // none, even after `Release`.
    return Entity().Self();
}

int CGameBattleMgr::GetCurrentRoomID() const {
    return createRoom ? createRoom->GetCurrentRoomID() : 0;
}

// ---- Set-up ---------------------------------------------------------------------------------

namespace {

/// How high a world point stands on screen, in the interface's design units above its middle.
std::optional<float> AboveTheMiddle(const std::optional<Vec3>& point) {
    // Pixels are measured from the middle of the screen and divided by the canvas scale. On a
    // screen 1920 high with a scale of 1.5, a point at y 1200 gives (1200 - 960) / 1.5 = 160; a
    // point below the middle gives a negative number. No point, no camera or an empty screen gives
    // nothing.
    const Ref<Camera> camera = CGameMgr::ObjNode().m_Camera();
    if (!point || !camera || Screen::Width() <= 0 || Screen::Height() <= 0) return std::nullopt;
    const float middle = static_cast<float>(Screen::Height()) / 2;
    return (camera->WorldToScreen(*point).y - middle) / Canvas::ScaleFactor();
}

/// Where the hero's feet are on screen, for the toasts to keep clear of him.
std::optional<float> HeroOnScreen() {
    // The in-game test comes first so that a toast shown in the lobby does not create an entity
    // manager through `EntSelf`.
    const Ref<CEntityHero> hero =
        CGameMgr::IsInGame() ? CGameBattleMgr::Instance().EntSelf() : nullptr;
    return hero ? AboveTheMiddle(hero->Position()) : std::nullopt;
}

/// Where the room's far wall meets its floor on screen, for the toasts to leave its door and badge
/// in sight.
std::optional<float> FarWallOnScreen() {
    return CGameMgr::IsInGame() ? AboveTheMiddle(room_badge::FarWallFoot()) : std::nullopt;
}

/// Where the top of the movement stick's ring stands, for the toasts to keep off it.
std::optional<float> StickOnScreen() {
    const Ref<SceneObject>& stick = CGameBattleMgr::Instance().GetMoveJoy();
    const Ref<SceneObject> ring = stick ? stick->Find("panel/bg") : nullptr;
    const Ref<ScrollBall> ball = stick ? stick->GetComponentInChildren<ScrollBall>() : nullptr;
    // A hidden ring counts as no ring, so toasts may use its space while the joystick is switched
    // off.
    if (!CGameMgr::IsInGame() || !ring || !ball || !ring->ActiveInHierarchy() ||
        Screen::Height() <= 0)
        return std::nullopt;
    // The interface's world is in design units from the screen's bottom left. A finger moves the
    // ring to where it pressed, up to the HUD, so the ring is taken where it rests.
    const float middle = static_cast<float>(Screen::Height()) / Canvas::ScaleFactor() / 2;
    // Both values are already in design units. With a height of 1920 and a scale of 1.5 the middle
    // is at 640, so a ring whose top rests at 500 gives -140.
    return ball->RingAtRest().Max().y - middle;
}

}  // namespace

// The order matters: state left by the last battle is cleared first, the listeners are connected
// next, and then the hero is made, since the steps after it work on him.
void CGameBattleMgr::Init() {
    CGameMgr::SetInGame(true);
    FloatTipsManager::Instance().heroOnScreen = &HeroOnScreen;
    FloatTipsManager::Instance().farWallOnScreen = &FarWallOnScreen;
    FloatTipsManager::Instance().stickOnScreen = &StickOnScreen;
    CGameUpdater::GetUpdater();
    SelfAttribute().ClearBattle();
    CBattlePreLoad::ResetMark();
    CBattlePreLoad::PreLoadAll(0);
    CFallManager::Instance().Reset();
    CPassiveSpellTrigGoodAttr::InitData();
    Form().InitData();
    BattleData().Reset();
    // The map bonuses start from nothing in each battle; within it "HPAdd%" adds up by room.
    MapAttrAdd().Reset();
    // Removing before adding keeps a single subscription even if `Init` runs again without a
    // `Release` between; otherwise each room change would be handled twice.
    Action_OnGotoNextRoom -=
        Delegate<void(const CRoomInfo&)>{this, &CGameBattleMgr::OnGotoNextRoomEvent};
    Action_OnGotoNextRoom += {this, &CGameBattleMgr::OnGotoNextRoomEvent};
    Action_OnGotoNextRoom -= &CPassiveSpellTrigGoodAttr::OnGotoNextRoom;
    Action_OnGotoNextRoom += &CPassiveSpellTrigGoodAttr::OnGotoNextRoom;
    CreatePlayer();
    // Restores the hero of a resumed battle, so it has to follow `CreatePlayer`, and also the
    // `Reset` above.
    BattleData().InitDataFromBattleTemp();
    if (GameState::Current().NeedsTutorial() && LevelPlayMgr::CheckGuide1()) {
        // The opening dialog is handed `StartHeroCome` to go on with. Returning here keeps the
        // room and the entrance from being started a second time below.
        LevelPlayMgr::PlayGuide1({this, &CGameBattleMgr::StartHeroCome});
        return;
    }
    StartHeroCome();
    DropMgr().Init();
}

void CGameBattleMgr::CreatePlayer() {
    SoundManager::Instance().PlayAtPoint(kCreateSound, 0, 1, false, 0);
    const int heroId = CurrentHeroId();
    const std::string path = std::string(kPlayerNode) + std::to_string(heroId) + ".prefab";
    const Ptr<SceneObject> source = ResourceManager::LoadAsset<SceneObject>(path);
    // `Init` carries on without a hero in this case, which is why users of `EntSelf`, such as
    // `JoyEnable`, test for an empty one.
    if (!source) {
        logging::Error("The hero's template {} did not load", path);
        return;
    }
    const Ref<SceneObject> node = source->Instantiate(CGameMgr::ObjNode().m_Battle());
    logging::Info("【角色系统】当前角色id = {}", heroId);
    // The attributes are set up first and the player flag is set next, so both are in place when
    // the hero's `Initialize` runs.
    SelfAttribute().InitInBattle();
    if (const Ref<CEntityHero> hero = node->GetComponent<CEntityHero>()) {
        hero->IsPlayerSelf = true;
        hero->Initialize(heroId);
    }
    node->SetPosition(kWaitingHigh);
    WithCamera([](CameraManager& camera) { camera.ResetCameraPosition(); });
}

// The room builder is made and started before the entrance, so the show has a room session to play
// in.
void CGameBattleMgr::StartHeroCome() {
    SwitchMode();
    OnHeroDebut();
    if (LevelPlayMgr::CheckGuideJoy(CurrentHeroId())) LevelPlayMgr::Instance().PlayJoyGuide();
}

void CGameBattleMgr::SwitchMode() {
    if (GameState::Current().NeedsTutorial()) {
        createRoom = New<CreateRoomLevelGuide>();
    } else {
        createRoom = SwitchModeNotGuide();
    }
    // Empty when the mode has no builder and there was none before.
    if (!createRoom) return;
    createRoom->Initialize();
    createRoom->StartGame();
    // When the tutorial builder reports its end, `GuideEndAction` replaces it with the builder of
    // the chosen mode.
    createRoom->SetGuideEndAction({this, &CGameBattleMgr::GuideEndAction});
}

Ptr<CreateRoomBase> CGameBattleMgr::SwitchModeNotGuide() {
    switch (BattleData().GetMode()) {
        case EBattleModeType::eChapter: return New<CreateRoomLevel>();
        case EBattleModeType::eReward_Gold:
        case EBattleModeType::eReward_Dust:
        case EBattleModeType::eReward_Chief: return New<CreateRoomReward>();
        // A mode outside the four above, such as `eNone`, is logged and the current builder is
        // handed back. That may be empty, so callers check the result.
        default: logging::Error("error in Cbattlemode mgr"); return createRoom;
    }
}

// Swaps builders in mid-battle: the tutorial's is disposed first, then the new one is started. No
// door is involved here, so the map is entered directly instead of through `EnterDoor`.
void CGameBattleMgr::GuideEndAction() {
    if (createRoom) createRoom->Dispose();
    createRoom = SwitchModeNotGuide();
    if (!createRoom) return;
    createRoom->Initialize();
    createRoom->StartGame();
    createRoom->EnterToMap(true);
}

void CGameBattleMgr::OnHeroDebut() {
    CreateJoy();
    // Lets go of an earlier show before the next one is made; assigning straight away would create
    // the new one while the old was still held.
    heroDebut = nullptr;
    // The show is chosen by name: a look with id 1201 gives "HeroDebut1201", and a hero without
    // one gives "HeroDebutDefault".
    heroDebut = HeroDebutBase::Create("HeroDebut" + DebutSkin());
    heroDebut->Init();
    heroDebut->StartDrop();
}

void CGameBattleMgr::DisposeHeroDebut() {
    if (heroDebut) heroDebut->Dispose();
    heroDebut = nullptr;
}

void CGameBattleMgr::CreateJoy() {
    Ptr<SceneObject> joystick;
    if (!ResourceManager::TryLoad(kJoystick, joystick)) return;
    moveJoy = joystick->Instantiate(CGameMgr::ObjNode().m_Joy());
    moveJoy->SetLocalPosition({});
    moveJoy->SetLocalScale({1, 1, 1});
    // The stick starts hidden and appears through `ShowJoy` or `JoyEnable`.
    moveJoy->SetActive(false);
}

void CGameBattleMgr::ShowJoy(bool show) {
    if (moveJoy) moveJoy->SetActive(show);
}

void CGameBattleMgr::RemoveJoy() {
    if (moveJoy) moveJoy->Destroy();
    moveJoy = nullptr;
}

void CGameBattleMgr::JoyEnable(bool enable) {
    const Ref<CEntityHero> hero = EntSelf();
    // Without a hero nothing changes, not even whether the stick is visible.
    if (!hero) return;
    if (hero->WalkCtrl) {
        if (enable) {
            hero->WalkCtrl->RegisterJoyEvent();
        } else {
            hero->WalkCtrl->RemoveJoyEvent();
            // Once the events are disconnected, no release of the stick can reach the walk
            // control, so a move in progress is ended by hand. Otherwise the hero could keep
            // walking.
            hero->WalkCtrl->OnMoveEnd();
        }
    }
    if (hero->AttackCtrl) {
        if (enable)
            hero->AttackCtrl->RegisterJoyEvent();
        else
            hero->AttackCtrl->RemoveJoyEvent();
    }
    ShowJoy(enable);
}

// ---- Doors ----------------------------------------------------------------------------------

bool CGameBattleMgr::IsResumedRoom(int roomId) {
    // All three must hold: the server has the hero in a battle, this is the room it stopped in,
    // and the one free pass is still unused. `EnterDoor` spends that pass.
    return PlayerInBattle() && roomId == ResumedRoom() && BattleData().RegainBattleRoom;
}

// Works in two passes. The first, with false, sends the round's result and returns with the hero
// still in the old room; the server's reply calls this again with true, and that pass enters the
// map.
void CGameBattleMgr::EnterDoor(bool bServerVerify) {
    if (!createRoom) return;
    const int room = createRoom->GetCurrentRoomID();
    // Four cases need no question: the start, where the room is still 0, a confirmed round, the
    // resumed room, and the tutorial.
    if (room == 0 || bServerVerify || IsResumedRoom(room) || GameState::Current().NeedsTutorial()) {
        createRoom->EnterToMap(true);
        GameBattleData& data = BattleData();
        if (data.RegainBattleRoom) {
            logging::Info(
                "EnterDoor GameLogic.Hold.BattleData.RegainBattleRoom is true nCurrRoomId: {}",
                room);
            // Cleared by whichever entry comes first, so a later door in the same battle asks the
            // server again.
            data.RegainBattleRoom = false;
        }
        return;
    }
    GameBattleData& data = BattleData();
    if (data.IsChapter()) {
        // The reply may arrive much later, so the callback captures nothing and goes back through
        // `Instance()`. If the battle was released meanwhile, the builder check at the top ends
        // the call.
        GameBattle_Module::GetModule().SendRoundOverReq(
            data.ChapterStage(), room, GameClient::E_GAME_RESULT_WIN, session_links::CurrentMapID(),
            [](const GameClient::TBattleOverRsp&) { Instance().EnterDoor(true); });
    } else if (data.IsRewardMode()) {
        // Reward rounds have a request of their own, without chapter or room. In any other mode
        // the door sends nothing and the hero stays.
        GameBattle_Module::GetModule().Send_RoundOver_Reward_req(
            GameClient::E_GAME_RESULT_WIN,
            [](const GameClient::TRewardStageCheckPointRsp&) { Instance().EnterDoor(true); });
    }
}

void CGameBattleMgr::PlayerDead() {
    if (createRoom) createRoom->PlayerDead();
}

void CGameBattleMgr::OnGotoNextRoomEvent(const CRoomInfo&) {
    // The event fires once the hero is in the new room, so the drops disposed here are those left
    // from the room before.
    MapEffect().MapCache();
    DropMgr().Dispose();
}

// ---- Drops ----------------------------------------------------------------------------------

void CGameBattleMgr::SetGoodsParent(const Ref<SceneObject>& parent) {
    DropMgr().SetDropParent(parent);
}

void CGameBattleMgr::CreateGoods(Vec3 position, const std::vector<BattleDropObject>& drops,
                                 int radius) {
    DropMgr().StartDrop(position, drops, radius);
}

void CGameBattleMgr::RecordDieMonster(DieMonster& dieMonster) {
    DropMgr().RecordDieMonster(dieMonster);
}

void CGameBattleMgr::StartDrop(const GameClient::TMonsterDieEventRsp& reply, bool isForceDrop) {
    // The forced drop, then whatever the boss-kill scene lets through.
    if (isForceDrop) DropMgr().StartDrop(reply);
    // The boss-kill director decides about every reply, including one that was already forced.
    if (BossKillDirector().CanDropNet(reply)) DropMgr().StartDrop(reply);
}

// ---- Pass marks and chapter arithmetic ------------------------------------------------------

std::set<int>& CGameBattleMgr::PassMarks(int chapter) {
    // Naming another chapter throws the old marks away, and a mere question does so too. With
    // rooms 3 and 4 marked in chapter 101, `GetLayerCount(102, 1)` returns 0 and leaves both marks
    // gone.
    if (chapter != stagePlay) {
        listLevel.clear();
        stagePlay = chapter;
    }
    return listLevel;
}

void CGameBattleMgr::AddLayerCount(int chapter, int level) {
    PassMarks(chapter).insert(level);
}

int CGameBattleMgr::GetLayerCount(int chapter, int level) {
    return PassMarks(chapter).contains(level) ? 1 : 0;
}

void CGameBattleMgr::GetChapterBoxLevel(int currentlayer, int& stage, int& layer) {
    const auto& chapters = CDTMgr::Instance().DT_Stage_Level_StageChapter;
    const int maxChapter = chapters.GetMaxChapter();
    // The last room of the last chapter is filled in first and stands if the loop finds no chapter
    // that reaches the layer.
    stage = maxChapter;
    layer = chapters.GetStageMaxLevel(maxChapter);
    for (int k = 1; k <= maxChapter; ++k) {
        // `GetAllStageMaxLevel(k)` is the running total up to chapter k. With totals of 50 and
        // 100, layer 62 skips chapter 1 and becomes chapter 2, layer 12; layer 50 is not below the
        // first total, so it stays the last room of chapter 1.
        if (chapters.GetAllStageMaxLevel(k) < currentlayer) continue;
        stage = k;
        layer = k == 1 ? currentlayer : currentlayer - chapters.GetAllStageMaxLevel(k - 1);
        return;
    }
}

void CGameBattleMgr::GetStageLayer(int currentlayer, int& stage, int& layer) {
    GetChapterBoxLevel(currentlayer, stage, layer);
}

int CGameBattleMgr::GetCurrentMaxLevel() {
    int stage = 0;
    int layer = 0;
    GetStageLayer(MaxLevelReached(), stage, layer);
    return layer;
}

int CGameBattleMgr::GetCurRoomId() {
    const auto row = CDTMgr::Instance().DT_Stage_Level_StageChapter.GetCurrentStageLevel();
    // The chapter's id takes the thousands and the room the rest: id 3 and room 12 give 3012.
    // Without a row the id counts as 0, leaving the bare room number.
    return (row ? row->iID : 0) * 1000 + GetCurrentMaxLevel();
}

// ---- The game's states ----------------------------------------------------------------------

void CGameBattleMgr::SetGameState(EGameSceneState state) {
    App_Panel::SetSceneState(state);
}

EGameSceneState CGameBattleMgr::ScenceState() {
    return App_Panel::SceneState();
}

void CGameBattleMgr::StartGame() {
    GameBattle_Module::GetModule().SendBattleRebornStateReq();
    lobby_links::ResetMaxLevelLast();
    // Drops every pause listener left from before, so whoever wants to hear of pauses in this
    // battle has to subscribe after this call.
    CGameMgr::OnGamePauseActions().Clear();
    ResourceManager::UnloadUnused();
}

// Leaves the battle's managers alone, since `Release` deals with those. The joystick is removed
// here and not there.
void CGameBattleMgr::EndGame() {
    WithCamera([](CameraManager& camera) {
        camera.CameraPositionZero();
        camera.StopEffectFilter();
    });
    RemoveJoy();
    CGameMgr::OnGamePauseActions().Clear();
    ResourceManager::UnloadUnused();
}

void CGameBattleMgr::Release() {
    // The time scale is global; a battle that ends slowed or paused would otherwise carry that
    // into what follows.
    Time::SetScale(1);
    // The pointers are tested directly because `Bullet()` would create a manager just to clear it.
    if (managers->bullet) managers->bullet->Clear();
    if (managers->playerBullet) managers->playerBullet->Clear();
    // The event belongs to the lasting instance, so a listener left on it would still be called in
    // the next battle.
    Action_OnGotoNextRoom -= &CPassiveSpellTrigGoodAttr::OnGotoNextRoom;
    CPassiveSpellTrigGoodAttr::DisposeData();  // back to the pool, which then lets go
    if (managers->effect) managers->effect->ReleaseAll();
    if (managers->form) managers->form->Release();
    // The path finder stays subscribed to the next room for the battles to come.
    DropMgr().Dispose();
    CDTMgr::Instance().DT_Drop_Drop.ClearGoldDrop();
    // Bound by reference so that setting it to null empties the shared pointer itself, not a local
    // copy.
    if (Ptr<CGameObjGoods1151::Door1151>& doors = CGameObjGoods1151::DoorData()) {
        doors->Dispose();
        doors = nullptr;
    }
    if (managers->entityCache) managers->entityCache->ReleaseAll();
    Entity().Dispose();
    Action_OnGotoNextRoom -=
        Delegate<void(const CRoomInfo&)>{this, &CGameBattleMgr::OnGotoNextRoomEvent};
    FloatTipsManager::Instance().Clear();
    CGameUpdater::UpdaterDispose();
    // The hero was instantiated under this node, so his object goes with it. That is why the
    // entities are disposed before.
    if (const Ref<SceneObject> battle = CGameMgr::ObjNode().m_Battle()) battle->Destroy();
    // The room nodes are destroyed one by one while the node that holds them stays for the next
    // battle.
    if (const Ref<SceneObject> rooms = CGameMgr::ObjNode().MapCacheNode())
        for (const Ptr<SceneObject>& room : rooms->Children()) room->Destroy();
    SoundManager::Instance().Dispose();
    MapMgr().Dispose();
    Ko::Util::Timer::Unregister();
    Ko::Util::TimeClock::Clear();
    MapEffect().Release();
    if (const Ref<SceneObject> bars = CGameMgr::ObjNode().m_HP())
        for (const Ptr<SceneObject>& child : bars->Children()) child->Destroy();
    if (createRoom) createRoom->Dispose();
    createRoom = nullptr;
    // Comes after every step that still uses the old managers. From here on each accessor starts
    // with a fresh object.
    managers = std::make_unique<Managers>();
    // This event can be emptied outright. `Action_OnGotoNextRoom` cannot, because the path
    // finder's subscription has to survive, so its battle listeners were removed singly above.
    Action_OnGotoNextRoomBefore.Clear();
    // Requested last, when the references above have been dropped and what they held can be
    // collected.
    Collector::RequestSweep();
}
