/*
 * Stages the scripted moments of the tutorial fight: the finger on the joystick, the dialogs, the
 * summoned monsters, and the guide hero who is netted and carried off by a boss. The Check methods
 * tell callers whether a moment is due, and the Play methods start chains of delayed calls. The
 * longest chain runs from PlayGuide3 through ShootNet, OnNetHit and CallBoss; once
 * CheckMonsDisappear has set the watch, OnTick waits for the boss to leave and leads to ShowGuide4
 * and OnGuide4End. The player is locked in ShootNet and released in OnGuide4End, so a break in the
 * chain leaves the controls off.
 */
#include "battle/session/rooms/level_play_mgr.h"

#include <algorithm>
#include <array>

#include "assets/resource_manager.h"
#include "battle/ai_trees/tree_101407.h"
#include "battle/entity/entity_ai_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/session/battle_game.h"
#include "battle/session/camera_manager.h"
#include "battle/session/controls/walk_ctrl.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/lobby_links.h"
#include "battle/session/rooms/create_room_base.h"
#include "battle/session/rooms/map_effect_mgr.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/ui/boss/boss_dialog.h"
#include "battle/ui/joystick/scroll_ball.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "config/cdt_mgr.h"
#include "config/facades/dialog_tables.h"
#include "config/game/game_state.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/timing/game_updater.h"
#include "core/util/common_function.h"
#include "core/util/game_common_funs.h"
#include "engine/physics/rigid_body.h"
#include "engine/render/renderer.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/app_panel.h"

namespace {

constexpr int ROOM_ID1 = 101000;
constexpr int ROOM_ID2 = 101002;
// The order matters: a map's place in this list is its index, and index 2 selects the stronger
// weakening and the guide camera position.
constexpr std::array<const char*, 3> GuideMapList = {"Level_M_0_9900", "Level_M_0_9901",
                                                     "Level_M_0_9902"};
constexpr std::array<const char*, 2> ModifyAttrs = {"Attack% - 100", "BodyHit% - 59"};
constexpr std::array<const char*, 2> ModifyAttrs3 = {"Attack% - 200", "BodyHit% - 120"};

bool NeedsGuide() {
    return GameState::Current().NeedsTutorial();
}

int RoomKey() {
    return RoDurir::Utility::CommonFunction::GetCurRoomID();
}

std::string CurrentMapName() {
    const Ptr<CreateRoomBase>& rooms = CGameBattleMgr::Instance().CreateRoomInst();
    // Before a room builder exists the name is empty, which matches no tutorial map.
    return rooms ? rooms->GetCurrentRoomMapID() : std::string();
}

/// Which of the tutorial's maps it is, or -1.
int GuideMapIndex(const std::string& sMapID) {
    const auto found = std::ranges::find(GuideMapList, sMapID);
    return found == GuideMapList.end() ? -1 : static_cast<int>(found - GuideMapList.begin());
}

}  // namespace

// ---- Checks ---------------------------------------------------------------------------------

bool LevelPlayMgr::CheckGuide1() {
    // Unlike the other steps this one does not ask whether the tutorial is still needed; the room
    // and a configured dialog decide.
    return RoomKey() == ROOM_ID1 && CDTMgr::Instance().DT_BossDialog.CheckExistCfg(
                                        ROOM_ID1, DialogAppearTimeEvent::GuideFightBegin);
}

bool LevelPlayMgr::CheckGuideJoy(int heroID) {
    return heroID == 1001 && NeedsGuide() && RoomKey() == ROOM_ID1;
}

bool LevelPlayMgr::CheckGuide2(int dieIndex) {
    // Deaths are counted from 0, so 2 stands for the third.
    return NeedsGuide() && dieIndex == 2 && RoomKey() == ROOM_ID2 &&
           CheckNeedModifyMonsAttr(CurrentMapName());
}

bool LevelPlayMgr::CheckGuide3() const {
    // True before the scene has played and for as long as it runs. ShootNet sets the played flag
    // while the running flag is still up, so there is no gap until OnGuide4End lowers it.
    return NeedsGuide() && RoomKey() == ROOM_ID2 && (!mGuide3Played || mGuide3Running) &&
           CheckNeedModifyMonsAttr(CurrentMapName());
}

bool LevelPlayMgr::CheckLevelTick() {
    return NeedsGuide() && RoomKey() == ROOM_ID2;
}

bool LevelPlayMgr::CheckNeedCacheWater() {
    return CheckLevelTick();
}

bool LevelPlayMgr::CheckNeedModifyMonsAttr(const std::string& sMapID) {
    return GuideMapIndex(sMapID) >= 0;
}

void LevelPlayMgr::CheckAndModifyMonsAttr(const std::string& sMapID,
                                          const Ref<CEntityBase>& entMons) {
    const int index = GuideMapIndex(sMapID);
    // Monsters on other maps, or without their data, keep their attributes.
    if (index < 0 || !entMons || !entMons->DataEntity) return;
    // The last room's monsters are weakened further.
    const auto& attrs = index == 2 ? ModifyAttrs3 : ModifyAttrs;
    for (const char* attr : attrs) entMons->DataEntity->ExcuteAttributes(attr);
}

bool LevelPlayMgr::NeedShowHeroGuideTip() {
    // The tip promises a hero for a room: once that hero is held or may be claimed, it would
    // contradict the heroes window.
    return lobby_links::MaxStage() <= 1 && !NeedsGuide() && lobby_links::HeroAwaitsRoom();
}

void LevelPlayMgr::ShowHeroGuideTip(bool bShow) {
    CUIFrame::SendNotification(NotifyStrings::BattleUI::BATTLE_GUIDE_HERO_TIP_SHOW, bShow);
}

// ---- The player's controls ------------------------------------------------------------------

void LevelPlayMgr::SetPlayerEnable(bool bEnable) {
    CGameBattleMgr& battle = CGameBattleMgr::Instance();
    battle.BattleData().AttackEnable = bEnable;
    const Ref<SceneObject>& joystick = battle.GetMoveJoy();
    if (!bEnable) {
        // A walk in progress is ended by hand, because a hidden joystick sends no release and the
        // hero could keep moving.
        if (const Ref<CEntityHero> hero = battle.EntSelf(); hero && hero->WalkCtrl)
            hero->WalkCtrl->OnMoveEnd();
        // The stick is reset as well, so it does not come back still pushed to one side.
        if (const Ref<SceneObject> node = CGameMgr::ObjNode().m_Joy()) {
            if (const Ref<ScrollBall> ball = node->GetComponentInChildren<ScrollBall>())
                ball->Reset();
        }
    }
    if (joystick) joystick->SetActive(bEnable);
}

// ---- The steps ------------------------------------------------------------------------------

namespace {

constexpr int kGuideHeroSkills[] = {9000010, 9000040, 9000041, 9000050, 9000070, 9000081, 9000082,
                                    9100201, 9100202, 9100203, 9100204, 9100205, 9100207};
constexpr int CallMonsList[] = {100102, 100103, 101102, 101109, 101111};
constexpr int mCallListCnt = static_cast<int>(std::size(CallMonsList));
constexpr float CALL_MONS_INTEVAL = 2;
constexpr int CALL_MONS_NUM_MIN = 2;
// Inclusive; CallOneRound adds 1 because the upper bound of Random is not drawn.
constexpr int CALL_MONS_NUM_MAX = 5;
constexpr float GUIDE_HERO_START_Z = -4;
constexpr float kGuideHeroLearns = 1.6f;
constexpr float BULLET_EFF_CREATE_DELAY = 2;
constexpr float MONS_APPEAR_DELAY = 1.5f;
constexpr float kShakeAfterBoss = 0.5f;
constexpr float MONS_START_Z = -30;
// Must stay below kBossDestZ: the boss walks towards 15 and counts as gone once past 13, so the
// scene does not depend on its exact stopping point.
constexpr float kBossGone = 13;
constexpr float kBossDestZ = 15;
constexpr int kFingerDataPoint = 3;
constexpr int kSummonEffect = 3100008;
constexpr int kNetSound = 3100048;
constexpr float kFingerDelay = 2;
constexpr char kFinger[] = "Assets/DynamicAssets/Resource/map/guide_prefab/fingergo.prefab";
constexpr char EFF_PATH_FLY_BULLET[] =
    "Assets/DynamicAssets/Resource/BulletPrefab/main4/104401_EF_02_Fly.prefab";
constexpr char EFF_PATH_HIT_BULLET[] =
    "Assets/DynamicAssets/effect/boss/104/104401_EF_02_Hit.prefab";
constexpr char EFF_PATH_WATER_BOMD[] = "Assets/DynamicAssets/effect/Start/JuQing.prefab";
constexpr char EFF_PATH_BAIPING[] = "Assets/DynamicAssets/effect/Start/Baiping.prefab";
constexpr char EFF_GANTAN_GO_NAME[] = "Assets/DynamicAssets/effect/Start/GanTaoHao.prefab";
constexpr char EFF_LUOHUI_GO_NAME[] = "Assets/DynamicAssets/effect/Start/Luohui.prefab";
constexpr char EFF_CHONGZHUANG_GO_NAME[] = "Assets/DynamicAssets/effect/Start/ChongZhuang.prefab";
constexpr float WATER_BOMB_EFF_POSZ = -3;
constexpr int kCallBullet = 1010101;  // the net flies as the hero's dart
constexpr char kCallBulletKind[] = "Bullet1010101";

CGameBattleMgr& Battle() {
    return CGameBattleMgr::Instance();
}

/// The net flies as a bullet on its own effect.
Ref<CBulletObjBase> NetBullet(const Ref<SceneObject>& net) {
    // An effect that already carries a bullet keeps it, so no second one is added.
    if (const Ref<CBulletObjBase> bullet = net->GetComponent<CBulletObjBase>()) return bullet;
    const Ptr<Component> made = ComponentRegistry::Make(kCallBulletKind);
    // Without a bullet of this kind the caller gets null, and ShootNet then plays the hit at once.
    if (!made) return nullptr;
    net->AddComponent(made);
    return net->GetComponent<CBulletObjBase>();
}

/// The dialog of the moment, and what to do when it ends.
void ShowDialog(DialogAppearTimeEvent timeEvent, const Delegate<>& finishCb) {
    // The module is filled before the window opens, so the window finds this moment's dialog and
    // its end callback.
    BossDialog_Module::GetModule().ResetModuleData(timeEvent, true, finishCb);
    App_Panel::ShowWindow(WindowID_BossDialog);
}

Ref<SceneObject> MapEffect(const std::string& path) {
    return Battle().MapEffect().Get(path, false);
}

void CacheMapEffect(const Ref<SceneObject>& effect) {
    if (effect) Battle().MapEffect().Cache(effect);
}

/// An effect placed under `parent` at a local position, or at a world position without one.
Ref<SceneObject> PlaceEffect(const char* path, const Ref<SceneObject>& parent, Vec3 at) {
    const Ref<SceneObject> effect = MapEffect(path);
    // A missing effect is skipped, and the rest of the scene goes on without it.
    if (!effect) return nullptr;
    if (parent) {
        // The parent is set first, since the local position counts from it.
        effect->SetParent(parent, Keep::LocalPose);
        effect->SetLocalPosition(at);
    } else {
        effect->SetPosition(at);
    }
    effect->SetLocalRotation({});
    return effect;
}

}  // namespace

void LevelPlayMgr::PlayGuide1(const Delegate<>& finishCb) {
    App_Panel::ShowMask(false);
    ShowDialog(DialogAppearTimeEvent::GuideFightBegin, finishCb);
}

void LevelPlayMgr::PlayJoyGuide() {
    tween::Sequence().Interval(kFingerDelay).Call({this, &LevelPlayMgr::ShowFinger});
}

void LevelPlayMgr::ShowFinger() {
    // The point is reported even if the knob or the finger prefab is missing and nothing can be
    // shown.
    lobby_links::ReportDataPoint(kFingerDataPoint, -1, -1, 0, -1, -1);
    const Ref<SceneObject>& joystick = Battle().GetMoveJoy();
    // The stick's knob, under the stick's own root or its node "Joy".
    Ref<SceneObject> touch;
    if (joystick) touch = joystick->Find("Joy/panel/bg/touch");
    if (joystick && !touch) touch = joystick->Find("panel/bg/touch");
    const Ptr<SceneObject> finger = ResourceManager::LoadAsset<SceneObject>(kFinger);
    if (!touch || !finger) return;
    // The finger hangs under the knob, so it follows the knob until RemoveJoyGuide destroys it.
    mFingerGo = finger->Instantiate(touch);
    mFingerGo->SetLocalPosition({});
}

void LevelPlayMgr::RemoveJoyGuide() {
    if (mFingerGo) mFingerGo->Destroy();
    mFingerGo = nullptr;
}

// The summoning of the last room.

void LevelPlayMgr::StartLevelTick() {
    // RemoveLevelTick must name the same object and method, as that pair is how the updater finds
    // the entry.
    CGameUpdater::AddToUpdater({this, &LevelPlayMgr::OnLevelTick});
}

void LevelPlayMgr::RemoveLevelTick() {
    CGameUpdater::RemoveFromUpdater({this, &LevelPlayMgr::OnLevelTick});
}

void LevelPlayMgr::OnLevelTick(float delta) {
    mPastTime += delta;
    if (mPastTime < CALL_MONS_INTEVAL) return;
    // The overshoot is dropped: at 1.99 seconds a frame of 0.05 triggers a round, and the count
    // restarts at 0 and not at 0.04. Rounds are thus at least 2 seconds apart.
    mPastTime = 0;
    CallOneRound();
}

void LevelPlayMgr::CallOneRound() {
    const int count = CGameMgr::Random(CALL_MONS_NUM_MIN, CALL_MONS_NUM_MAX + 1);
    // No cell and no monster has the value -1, so the first pick of a round is free.
    mRandX = mRandY = mMonsIdx = -1;
    for (int i = 0; i < count; ++i) CallOneMons();
    // After the last round the tick removes itself, so no caller has to stop it.
    if (++mCallRound >= CALL_MONS_MAX_ROUND) RemoveLevelTick();
}

void LevelPlayMgr::CallOneMons() {
    int x = 0;
    int y = 0;
    // Only the cell just before is avoided. The third monster of a round may land on the first
    // one's cell, but never on the second's.
    do {
        x = CGameMgr::Random(0, 11);
        y = CGameMgr::Random(0, 7);
    } while (x == mRandX && y == mRandY);
    mRandX = x;
    mRandY = y;
    int index = 0;
    // Two monsters in a row within a round are of different kinds. The loop can end only because
    // the list has more than one entry.
    do {
        index = CGameMgr::Random(0, mCallListCnt);
    } while (index == mMonsIdx);
    mMonsIdx = index;
    CMapManager& map = Battle().MapMgr();
    const Vec3 at = map.GetWorldPosition(x, y);
    map.CreateEntityCall(CallMonsList[index], at.x, at.z);
    CBattleGame::PlayEffect(kSummonEffect, at);
}

// The guide hero.

void LevelPlayMgr::PlayGuide2() {
    // If the hero cannot be made, the introduction is not scheduled.
    if (!Battle().MapMgr().CreateHero(GUIDE_HERO_ID, GUIDE_HERO_START_Z)) return;
    tween::Sequence().Interval(kGuideHeroLearns).Call({this, &LevelPlayMgr::IntroduceGuideHero});
}

void LevelPlayMgr::IntroduceGuideHero() {
    // The hero is looked up anew after the delay and may have gone in the meantime.
    const Ref<CEntityHero> guide = Battle().Entity().GetOtherHero();
    if (!guide) return;
    for (const int skill : kGuideHeroSkills) guide->AddSkill(skill);
    const Vec3 at = guide->Position();
    guide->SetPosition({0, at.y, at.z});
    // The guide is held along z too while it fights; CallBoss calls this again with false to let
    // it move that way.
    FreezeGuideHeroPos(guide, true);
    // The dialog's end does what it did before.
    BossDialog_Module::ModuleData& dialog = BossDialog_Module::GetModule().GetModuleData();
    // Only these fields are written. Going through ShowDialog would reset the module and replace
    // the callback stored there.
    dialog.mAppearTime = DialogAppearTimeEvent::GuideFightBegin;
    dialog.isShowDialog = true;
    App_Panel::ShowWindow(WindowID_BossDialog);
}

void LevelPlayMgr::FreezeGuideHeroPos(const Ref<CEntityHero>& hero, bool alongZ) {
    if (!hero) return;
    // Without a rigid body there is nothing to hold, and the hero is left as it is.
    if (const Ref<RigidBody> body = hero->Node()->GetComponent<RigidBody>())
        body->Freeze(true, alongZ);
}

// The net, and the boss that carries the guide hero off.

void LevelPlayMgr::PlayGuide3() {
    // The flag is raised before the delay, so repeated calls in those 2 seconds do not shoot a
    // second net.
    if (std::exchange(mGuide3Running, true)) return;
    tween::Sequence().Interval(BULLET_EFF_CREATE_DELAY).Call({this, &LevelPlayMgr::ShootNet});
}

void LevelPlayMgr::ShootNet() {
    // Set only when the net is really due; during the delay the running flag alone stands for the
    // scene.
    mGuide3Played = true;
    SetPlayerEnable(false);
    const Ref<CEntityHero> guide = Battle().Entity().GetOtherHero();
    if (!guide) {
        // Cleared before the third death: no one to net, so the room closes as after the scene.
        OnGuide4End();
        return;
    }
    mNetBullet = CGameMgr::EffectGet(EFF_PATH_FLY_BULLET);
    const Ref<CBulletObjBase> bullet = mNetBullet ? NetBullet(mNetBullet) : nullptr;
    if (!bullet) {
        // Without the effect or its bullet there is no flight, so the hit is played at once and
        // the scene continues.
        OnNetHit(guide->Position());
        return;
    }
    mNetBullet->SetParent(CGameMgr::ObjNode().m_PoolParent());
    mNetBullet->SetPosition({0, 0.95f, -25});
    mNetBullet->SetLocalRotation({});
    for (const Ref<Renderer>& renderer : mNetBullet->GetComponentsInChildren<Renderer>())
        renderer->SetSortingLayer("BulletEffect");
    mNetBullet->SetLocalScale(Vec3::One());
    // The net is shot in the name of the player's own hero, although it flies at the guide.
    bullet->Initialize(Battle().EntSelf(), kCallBullet, true);
    bullet->DestZ = guide->Position().z;
    // The collision brings the scene to its next step. OnNetHit ignores the point it is given and
    // places its effects by the heroes' nodes.
    bullet->DataMgr()._ActionData.ActColidCb = {this, &LevelPlayMgr::OnNetHit};
}

void LevelPlayMgr::OnNetHit(Vec3) {
    if (mNetBullet) mNetBullet->Destroy();
    // Cleared so that a later hit does not destroy the same net again.
    mNetBullet = nullptr;
    const Ref<CEntityHero> guide = Battle().Entity().GetOtherHero();
    const Ref<CEntityHero> self = Battle().EntSelf();
    if (!guide || !self) return;
    // Kept so that HideNet can hand it back. The mark over the player's hero is kept too, for
    // ShowGuide4 to destroy.
    mNetEffGo = PlaceEffect(EFF_PATH_HIT_BULLET, guide->Node(), {});
    CGameMgr::ObjNode().CameraShake(CameraShakeTypes::Doudong);
    PlaceEffect(EFF_GANTAN_GO_NAME, guide->Node(), {0, 0, 3});
    mSelfGantanEff = PlaceEffect(EFF_GANTAN_GO_NAME, self->Node(), {0, 0, 3});
    // Without a parent the position is in the world, so these two stay in place whatever the
    // heroes do.
    PlaceEffect(EFF_LUOHUI_GO_NAME, nullptr, {0, 0, -10});
    PlaceEffect(EFF_CHONGZHUANG_GO_NAME, nullptr, {0, 0, -8});
    self->PlaySound(kNetSound);
    tween::Sequence().Interval(MONS_APPEAR_DELAY).Call({this, &LevelPlayMgr::CallBoss});
}

void LevelPlayMgr::CallBoss() {
    mEntityMonsterBase = Battle().MapMgr().CreateEntityCall(MONS_ID_CALL, 0, MONS_START_Z);
    tween::Sequence().Interval(kShakeAfterBoss).Call({this, [] {
                                                          CGameMgr::ObjNode().CameraShake(
                                                              CameraShakeTypes::Crit);
                                                      }});
    // Frees the guide along z, the direction in which the boss will carry it.
    FreezeGuideHeroPos(Battle().Entity().GetOtherHero(), false);
    if (!mEntityMonsterBase) return;
    const Ref<CEntityAIBase> boss = mEntityMonsterBase.As<CEntityAIBase>();
    const Ref<AIBehaviorTree_101407> tree =
        boss && boss->BehaviorTree
            ? Ref<AIBehaviorTree_entity>(boss->BehaviorTree).As<AIBehaviorTree_101407>()
            : nullptr;
    // Only this kind of behaviour tree can be steered by the script; another boss would move by
    // its own rules.
    if (tree) {
        const Vec3 at = mEntityMonsterBase->Position();
        // Only z changes, so the boss crosses the room in a straight line from -30 to 15.
        tree->GuideMove({at.x, at.y, kBossDestZ}, {});
    }
}

void LevelPlayMgr::ShowWaterBombEff() {
    PlaceEffect(EFF_PATH_WATER_BOMD, nullptr, {0, 0, WATER_BOMB_EFF_POSZ});
    CGameMgr::ObjNode().CameraShake(CameraShakeTypes::BridgeDown);
}

void LevelPlayMgr::HideNet() {
    // The net effect came from the map effect store and goes back there instead of being
    // destroyed. Clearing the field keeps a second call from storing it twice.
    CacheMapEffect(mNetEffGo);
    mNetEffGo = nullptr;
}

void LevelPlayMgr::CheckMonsDisappear() {
    // Can be called before the boss exists, because OnTick simply waits while there is none.
    CGameUpdater::AddUpdateUI({this, &LevelPlayMgr::OnTick});
}

void LevelPlayMgr::SetGuideHeroFollowMons(const Ref<CEntityBase>& entMons) {
    const Ref<CEntityHero> guide = Battle().Entity().GetOtherHero();
    if (!guide || !entMons) return;
    // The collider goes off before the guide hangs on the boss, so the two do not push each other
    // on the way out.
    guide->SetCollider(false);
    guide->Node()->SetParent(entMons->Node());
}

void LevelPlayMgr::OnTick(float) {
    if (!mEntityMonsterBase || mEntityMonsterBase->Position().z <= kBossGone) return;
    // This also clears the boss field, so a further tick returns at its first line and cannot
    // schedule ShowGuide4 twice.
    GuideHeroMonsDisappear();
    tween::Sequence().Interval(MONS_APPEAR_DELAY).Call({this, &LevelPlayMgr::ShowGuide4});
    CGameUpdater::RemoveUpdateUI({this, &LevelPlayMgr::OnTick});
}

void LevelPlayMgr::GuideHeroMonsDisappear() {
    // The guide goes first: its node may hang under the boss's node, and disposing of the boss
    // could take it along.
    Battle().Entity().RemoveOtherHeros();
    if (!mEntityMonsterBase) return;
    // The health drops to 0 before the disposal, so whatever reads it on the way out finds a dead
    // monster.
    if (mEntityMonsterBase->DataEntity) mEntityMonsterBase->DataEntity->CurrentHP = 0;
    mEntityMonsterBase->Dispose();
    mEntityMonsterBase = nullptr;
}

void LevelPlayMgr::ShowGuide4() {
    if (mUIEffGo) mUIEffGo->Destroy();
    if (mSelfGantanEff) mSelfGantanEff->Destroy();
    mUIEffGo = mSelfGantanEff = nullptr;
    // The player stays locked while this dialog is open; its end calls OnGuide4End.
    ShowDialog(DialogAppearTimeEvent::GuideFightOver, {this, &LevelPlayMgr::OnGuide4End});
}

void LevelPlayMgr::OnGuide4End() {
    // Lowered before the door is checked below, so CheckGuide3 no longer holds at that moment.
    mGuide3Running = false;
    ShowHeroGuideTip(true);
    SetPlayerEnable(true);
    // The room may have been emptied during the scene, so the door is checked again now that the
    // scene is over.
    if (const Ptr<CreateRoomBase>& rooms = Battle().CreateRoomInst()) rooms->CheckOpenDoor();
}

Ref<SceneObject> LevelPlayMgr::ShowUIEff(const Ref<SceneObject>& parent) {
    mUIEffGo = MapEffect(EFF_PATH_BAIPING);
    if (!mUIEffGo) return nullptr;
    GameCommonFuns::SetParentNormal(mUIEffGo, parent);
    const float screen =
        static_cast<float>(CGameMgr::ScreenHeight()) / static_cast<float>(CGameMgr::ScreenWidth());
    const float design =
        static_cast<float>(CGameMgr::DesignHeight) / static_cast<float>(CGameMgr::DesignWidth);
    const float ratio = screen / design;
    // With a screen 2.0 times as high as wide and a design of 1.6, the ratio is 1.25 and the scale
    // 1.5. A screen less tall than the design keeps 1.2, so the effect never shrinks below that.
    const float scale = ratio > 1 ? ratio * 1.2f : 1.2f;
    mUIEffGo->SetLocalScale({scale, scale, scale});
    return mUIEffGo;
}

bool LevelPlayMgr::CheckShowGuideScene(int /*roomID*/) {
    const std::string map = CurrentMapName();
    const int index = GuideMapIndex(map);
    // Besides answering, this moves the camera. The flag lets that go on through the tutorial
    // maps, and the first other map restores the camera once and turns it off.
    if (mNeedCheckCamPos && SceneObject::FindInScene("CameraManager")) {
        CameraManager& camera = CameraManager::Instance();
        if (index < 0) {
            camera.SetSceneCamOriginPos();
            mNeedCheckCamPos = false;
        } else if (index == 2) {
            camera.SetSceneCamGuidePos();
        } else {
            camera.SetSceneCamOriginPos();
        }
    }
    return index >= 0;
}
