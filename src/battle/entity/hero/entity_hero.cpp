/*
 * Runs a hero through a battle: setting up, taking pick-ups and skills, walking, charging attacks,
 * falling and coming back. The frame update drives the attack control, and the fixed step applies
 * knock-back and then the walk. A fall goes through Reborn_Dead, which stops the hero, and ends in
 * Revive or in Reborn_DeadEnd, which reports the run as over and disposes of the hero. Several
 * paths lead to these steps, so the flags fallen, runEnded and left keep them from running twice.
 * StartInit makes the skill randomiser, which is why the skill methods test for it first.
 */
#include "battle/entity/entity_hero.h"

#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/entity/attack_data.h"
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/hero/hero_skill_random.h"
#include "battle/entity/skill_agent.h"
#include "battle/session/battle_game.h"
#include "battle/session/c_layer_mgr.h"
#include "battle/session/camera_manager.h"
#include "battle/session/controls/attack_control.h"
#include "battle/session/controls/joy_data.h"
#include "battle/session/controls/walk_ctrl.h"
#include "battle/session/drops/rich_pickups.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/game_battle_module.h"
#include "battle/session/game_data_save.h"
#include "battle/session/lobby_links.h"
#include "battle/session/rooms/create_room_base.h"
#include "battle/session/session_links.h"
#include "battle/spell/spell.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"
#include "config/facades/media_tables.h"
#include "config/game/game_state.h"
#include "config/schema/all_game_cfg.h"
#include "config/schema/goods.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/sound/sound_manager.h"
#include "core/timing/c_action.h"
#include "core/timing/game_updater.h"
#include "engine/physics/collider.h"
#include "engine/render/effects/particle_system.h"
#include "tools/gm_tool_proxy.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"

REGISTER_COMPONENT(CEntityHero);

namespace {

using Ko::Util::CGameUpdater;
using KoMvc::QEMode::CUIFrame;

constexpr int FX_ID_LEVUP = 4000018;
constexpr int kLevelUpShow = 3000012;
constexpr int kFallSound = 9500005;
constexpr int kReviveBuff = 1003;
constexpr int kDeathDataPoint = 71;
constexpr int kNoRevivesLeft = 300041;  // why a fall ends the run without an offer
constexpr int kNoRevivesInDungeons = 300042;
constexpr float kDoorCameraSpeed = 5;
constexpr int kRevivePhase = 2;  // E_PHASE_STATE_REVIVE
// Seconds that must pass before the same key shows its pick-up effect again, so that a heap of
// equal goods does not pile up effects.
constexpr float mAbsorbInterval = 0.3f;
constexpr int kAbsorbEffect = 1200001;  // gold and experience, and what has no effect of its own
constexpr int kAbsorbEquipEffect = 1200003;
constexpr int kLootKey = 9999;  // items and equipment share one effect clock
/// The pick-up effect of each food.
const std::map<int, int> kAbsorbDic = {
    {3001, 1200001}, {3002, 1200001}, {2001, 1200004}, {2002, 1200004},
    {2003, 1200004}, {2004, 1200004}, {1001, 1200002},
};
constexpr const char* kAbsorbEquipsEffect = "Assets/DynamicAssets/effect/AbsorbExp.prefab";
// Distance covered between two run bubbles.
constexpr float kBubbleStride = 2;
constexpr float kHittedInterval = 0.5f;
constexpr int kPushSteps = 5;  // knock-back steps for each unit of back ratio
constexpr float kPush = -15;

CGameBattleMgr& Battle() {
    return CGameBattleMgr::Instance();
}

std::string CurrentMapId() {
    // Gives an empty id while there is no room creator, so the round-over request can still be
    // built.
    const Ptr<CreateRoomBase>& rooms = Battle().CreateRoomInst();
    return rooms ? rooms->GetCurrentRoomMapID() : std::string();
}

}  // namespace

CEntityHero::CEntityHero() = default;
CEntityHero::~CEntityHero() = default;

void CEntityHero::Describe(Fields& fields) {
    fields("IsPlayerSelf", IsPlayerSelf);
}

// The folder ends in a slash, so callers append the bare prefab name: an IDEntity of 1001 gives
// "Assets/DynamicAssets/effect/Player/1001/".
std::string CEntityHero::GetHeroEffectPath() const {
    return fmt::format("Assets/DynamicAssets/effect/Player/{}/", IDEntity);
}

// Creation.

void CEntityHero::OnInitializeBefore() {
    // IsPlayerSelf has to be settled by now, since it decides here who becomes the manager's own
    // hero and, in OnInitialize, which walk control is made.
    if (IsPlayerSelf) Battle().Entity().SetSelf(this);
}

void CEntityHero::OnInitialize() {
    CEntityBase::OnInitialize();
    if (IsPlayerSelf) {
        WalkCtrl = New<CWalkCtrlHero>();
    } else {
        // A hero that is not the player's own gets the plain walk control and starts out at rest.
        WalkCtrl = New<CWalkCtrl>();
        WalkCtrl->bMoveing = false;
    }
    WalkCtrl->Init(this);
    AttackCtrl = New<HeroAttackControl>();
    AttackCtrl->Init(this);
    DataEntity->HittedInterval = kHittedInterval;
    SetSuperArmor(true);
    // The model may lack this node, so SetAbsorb tests it before use.
    Coin_Absorb = Node()->Find("Coin_Absorb");
    AttackCtrl->SetRotate(0);
    AddEvent(EntityEvent::LevelUp, {this, &CEntityHero::OnLevelUpEvent});
}

void CEntityHero::OnCreateModel() {
    const std::string folder = GetHeroEffectPath();
    const Ref<SceneObject> guide = CGameMgr::EffectGet(folder + "RunningGuideEff.prefab");
    if (!guide) {
        // The hero goes on without the guide: FootDirection stays null, and both the fall and the
        // revival test for that.
        logging::Error("EntityHero CreateFootDirection error: {}RunningGuideEff", folder);
        return;
    }
    guide->SetParent(Node(), Keep::LocalPose);
    guide->SetLocalPosition({});
    guide->SetLocalRotation({});
    guide->SetLocalScale(Vec3::One());
    FootDirection = guide;
}

// Readies the hero's experience, skills, weapon and reliques. It relies on OnInitialize having
// run, and until it has made _skillRondom the getters below answer with an empty list or 0.
void CEntityHero::StartInit() {
    DataEntity->InitExp();
    // Feeds the attack speed back in as an attribute gain, scaled to whole ten-thousandths: 0.5
    // goes in as 5000. The cast drops whatever is finer than that.
    DataEntity->ExcuteAttributes(
        "AttackSpeed%", static_cast<int64_t>(DataEntity->attribute->AttackSpeed.Value() * 10000));
    for (const int skill : equipskills) AddSkillOverLying(skill);
    _skillRondom = New<CHeroSkillRandom>(Ref<CEntityHero>(this));
    if (Battle().BattleData().IsRewardGold())
        _skillRondom->InitSkillList_RewardMode();
    else
        _skillRondom->InitSkillList();
    if (Data_table) InitWeapon(Data_table->iWeaponID);
    InitReliques();
}

// Each frame and step.

void CEntityHero::UpdateProcess(float delta) {
    CEntityBase::UpdateProcess(delta);
    if (AttackCtrl) AttackCtrl->UpdateProgress();
}

void CEntityHero::StartHittedBack(float backRatio) {
    // Only a hero in the Normal state can be thrown, so a second hit does not restart a knock-back
    // under way and a dead hero is not moved.
    if (EntityState != EEntityState::Normal) return;
    const float real = backRatio * 30;
    // Counts the fixed steps of the push, cut down to a whole number: a ratio of 1 gives 5 steps,
    // and 0.5 gives 2.5, hence 2.
    HittedBackIndex = static_cast<int>(real / 30.0f * static_cast<float>(kPushSteps));
    // A hero whose own BackRatio() is 0 still enters Hitted, but with -1 in place of the step
    // count.
    if (BackRatio() == 0) HittedBackIndex = -1;
    EntityState = EEntityState::Hitted;
}

void CEntityHero::UpdateFixed() {
    StepKnockBack(kPush);
    if (WalkCtrl) WalkCtrl->UpdateProgress();
}

// Hits.

void CEntityHero::OnHittedData(CAttackedData& data, bool bulletthrough, float bulletangle) {
    const bool bFrontShield = DataEntity && DataEntity->GetFrontShield();
    // The shield only matters against a bullet that does not pass through; in the other cases the
    // hit data stays untouched.
    if (!bFrontShield || bulletthrough) return;
    DefendFront(data, bulletangle);
}

// Pickups.

bool CEntityHero::IsAbsorbEffectDue(int key) const {
    // A key that has not been seen counts as last shown at time 0. The comparison is strict, so a
    // key shown at 10.0 seconds is due again only after 10.3.
    const auto last = mAbsorbTimes.find(key);
    const float since = last == mAbsorbTimes.end() ? 0 : last->second;
    return CGameUpdater::TimeAlive() - since > mAbsorbInterval;
}

// Credits the good at once and then decides on the show. The gain does not depend on the clock, so
// goods taken in quick succession all count even when just the first one flashes.
void CEntityHero::AbsorbFoods(CGameObjFoodBase& good) {
    int effect = kAbsorbEffect;
    int key = 0;
    GameBattleData& battle = Battle().BattleData();
    // The kinds are tried in turn and the first cast that fits wins, so a class must stand before
    // any class that it derives from.
    if (dynamic_cast<CGameObjEquipBase*>(&good)) {
        if (const BattleEquip* equip = good.GetData().If<BattleEquip>()) battle.AddEquip(*equip);
        effect = kAbsorbEquipEffect;
        key = kLootKey;
    } else if (dynamic_cast<CGameObjItemBase*>(&good)) {
        if (const BattleItem* item = good.GetData().If<BattleItem>()) battle.AddItem(*item);
        key = kLootKey;
    } else if (dynamic_cast<CGameObjSkill*>(&good)) {
        // A skill good carries its id as a plain int. Without one the id falls to 0, which is
        // still passed on to LearnSkill.
        key = good.GetData().If<int>() ? *good.GetData().If<int>() : 0;
        LearnSkill(key);
    } else if (const auto* coin = dynamic_cast<CGameObjFood2001*>(&good)) {
        // The amount doubles as the clock's key, so coins of 5 and of 10 keep separate clocks
        // while two coins of 5 share one.
        key = coin->Amount();
        battle.AddGold(static_cast<float>(key), true);
    } else {
        key = good.GetFoodID();
        if (const auto own = kAbsorbDic.find(key); own != kAbsorbDic.end()) effect = own->second;
        good.GetGoods(*this);
        const auto& row = good.m_Data();
        // The sound hangs on the same clock as the effect, so it has to be asked for before the
        // time is stamped below; after that the key would no longer be due.
        if (IsAbsorbEffectDue(key) && row && row->iGetSound != 0)
            SoundManager::Instance().PlayGetGoods(row->iGetSound);
    }
    if (!IsAbsorbEffectDue(key)) return;
    PlayEffect(effect);
    mAbsorbTimes[key] = CGameUpdater::TimeAlive();
}

// Unlike AbsorbFoods this keeps no clock, so every call asks for its effect and sound. A missing
// effect or body costs only the show, since GetGoods runs regardless.
void CEntityHero::AbsorbEquips(EquipBase& good) {
    const Ref<SceneObject> effect = CGameMgr::EffectGet(kAbsorbEquipsEffect);
    if (effect && BodyObj && BodyObj->EffectMask) {
        effect->SetParent(BodyObj->EffectMask, Keep::LocalPose);
        effect->SetLocalPosition({});
        effect->SetLocalScale(Vec3::One());
    }
    good.GetGoods(*this);
    const auto& row = good.m_Data();
    if (row && row->iGetSound != 0) SoundManager::Instance().PlayGetGoods(row->iGetSound);
}

void CEntityHero::SetAbsorb(bool enable) {
    mAbsorb += enable ? 1 : -1;
    if (Coin_Absorb) Coin_Absorb->SetActive(enable);
}

// Levels.

void CEntityHero::ExcuteLevelUpAttributes(std::string name, int64_t value) {
    // Nothing is applied yet: the gain is kept for OnLevelUpEvent, which applies the whole list at
    // every level. A name stored twice is applied twice.
    mLevelUps.push_back({std::move(name), value});
}

void CEntityHero::OnLevelUpEvent(const EventArgs& args) {
    if (args.Count() < 1) return;
    // The gains come before the effect is fetched, so that the early return for a missing effect
    // or body does not cost the hero any attributes.
    for (const LevelUpData& data : mLevelUps) DataEntity->ExcuteAttributes(data.name, data.value);
    const Ref<SceneObject> effect =
        CGameMgr::EffectGet(CDTMgr::Instance().DT_Fx_Fx.GetFxPath(FX_ID_LEVUP));
    if (!effect || !BodyObj || !BodyObj->FootMask) return;
    effect->SetParent(BodyObj->FootMask, Keep::LocalPose);
    effect->SetLocalPosition({});
    effect->SetLocalRotation(Quat::Euler(-90, 0, 0));
    effect->SetLocalScale(Vec3::One());
}

void CEntityHero::LevelUp() {
    CGameMgr::ObjNode().CameraShake(CameraShakeTypes::Crit);
    PlayEffect(kLevelUpShow);
}

void CEntityHero::ShowLevelRecoverEff(const Ref<SceneObject>& eff, bool show) {
    if (!eff) return;
    eff->SetActive(show);
    if (!show) return;
    // An effect can be built of several particle systems, so each one found in the children is
    // started.
    for (const Ref<ParticleSystem>& particles : eff->GetComponentsInChildren<ParticleSystem>())
        particles->Play();
}

// Moving.

template <class... Args, class... Values>
void CEntityHero::RunMoveEvents(std::vector<MoveEvent<Args...>> events, const Values&... values) {
    // The list was taken by value, so a callback may add or remove move events without upsetting
    // this loop.
    for (const MoveEvent<Args...>& entry : events) {
        if (entry.delay <= 0) {
            entry.mEvent(values...);
            continue;
        }
        const Delegate<void(Args...)> call = entry.mEvent;
        // A delayed call runs after this method has returned, when the references in values may be
        // gone, so it carries copies of its own.
        const std::tuple<std::decay_t<Values>...> copies{values...};
        mSequenceList.Get().Interval(entry.delay).Call({this, [call, copies] {
                                                            std::apply(call, copies);
                                                        }});
    }
}

void CEntityHero::DoMoveStart() {
    RunMoveEvents(mMoveStartList);
}
void CEntityHero::DoMoving(const JoyData& data) {
    RunMoveEvents(mMovingList, data);
}
void CEntityHero::DoMoveEnd() {
    RunMoveEvents(mMoveEndList);
}

// Adds up the distance and keeps what is left over: 1.5 and then 0.8 make 2.3, which shows one
// bubble and leaves 0.3. A single call shows one bubble at most, so a long step of 5 leaves 3 for
// the calls that follow.
void CEntityHero::DoRunBubble(float dis) {
    mBubbleDistance += dis;
    if (mBubbleDistance < kBubbleStride) return;
    mBubbleDistance -= kBubbleStride;
    ShowRunBubble();
}

void CEntityHero::ShowRunBubble() {
    const std::string folder = GetHeroEffectPath();
    const Ref<SceneObject> bubble = CGameMgr::EffectGet(folder + "RunBubble.prefab");
    if (!bubble) {
        logging::Error("EntityHero showRunBubble error: {}RunBubble", folder);
        return;
    }
    const Ref<SceneObject> foot = BodyObj && BodyObj->FootMask ? BodyObj->FootMask : Node();
    bubble->SetParent(foot, Keep::LocalPose);
    bubble->SetLocalPosition({});
    bubble->SetLocalScale(Vec3::One());
    bubble->SetLocalRotation(Quat::Euler(0, CGameMgr::Random(0.0f, 360.0f), 0));
    // The foot only served to place the bubble. Under the pool's node it no longer follows the
    // hero and stays behind on the ground.
    bubble->SetParent(CGameMgr::ObjNode().m_PoolParent());
}

// Doors.

void CEntityHero::OnTriggerEnterExtra(const Ref<Collider>& other) {
    if (!other || !other->Node()) return;
    // Both the layer and the tag must match, so other colliders on the map layer do not open the
    // door.
    if (other->Node()->Layer() == CLayerMgr::Map && other->Node()->Tag() == "Map_Door")
        TriggerDoor();
}

void CEntityHero::TriggerDoor() {
    const Ptr<CreateRoomBase>& rooms = Battle().CreateRoomInst();
    // A door does nothing until the battle has loaded, since there would be no room to go on to.
    if (!rooms || !rooms->IsBattleLoad()) return;
    // The curtain covers the screen while the battle enters the door without the server; as it
    // lifts the camera has jumped to the hero, and once it has lifted the room runs.
    const Delegate<> covered{this, [] {
                                 // The room stays in Throughing from here until the curtain has
                                 // lifted, when the player's own hero sets it to Runing.
                                 Battle().SetRoomState(ECreateRoomState::Throughing);
                                 Battle().EnterDoor(false);
                             }};
    const Delegate<> lifting{this, [this] {
                                 if (!IsPlayerSelf) return;
                                 Battle().JoyEnable(false);
                                 if (!SceneObject::FindInScene("CameraManager")) return;
                                 CameraManager& camera = CameraManager::Instance();
                                 // Placed first and slowed after, so that the camera starts a
                                 // little behind the hero on the z axis and keeps the door's speed
                                 // until ResetCameraSpeed.
                                 camera.SetCameraPosition(Position() + Vec3{0, 0, -1.2f});
                                 camera.SetCameraSpeed(kDoorCameraSpeed);
                             }};
    const Delegate<> lifted{this, [this] {
                                if (!IsPlayerSelf) return;
                                Battle().JoyEnable(true);
                                if (SceneObject::FindInScene("CameraManager"))
                                    CameraManager::Instance().ResetCameraSpeed();
                                Battle().SetRoomState(ECreateRoomState::Runing);
                            }};
    App_Panel::ShowLoading(covered, lifting, lifted, BattleLoading_Module::LoadingType::eMiss);
}

// Death.

void CEntityHero::DeadCallBack() {
    ChangeAnimation("Dead");
    mDeadSeq.Kill();
    mDeadSeq = {};
    // For other heroes the death ends with the animation; the server report, the revive offer and
    // the end of the run belong to the player's own.
    if (!IsPlayerSelf) return;
    GameBattleData& battle = Battle().BattleData();
    GameBattle_Module::GetModule().SendBattle_HeroStateReq(kRevivePhase, battle.ChapterStage(),
                                                           Battle().GetCurrentRoomID());
    if (!battle.IsRewardMode()) {
        // With an offer open the run is left undecided: nothing is disposed of here, and DoReborn
        // later either revives the hero or ends the run.
        if (GameBattle_Module::GetModule().IsCanReborn()) {
            App_Panel::ShowWindow(PanelType::WindowID_BattleReborn);
            return;
        }
        if (battle.IsChapter()) {
            lobby_links::ReportDataPoint(kDeathDataPoint, 2, -1, 0, -1, -1);
        }
        // The run's revives are spent: the player is told so, rather than left to wonder why
        // no offer came. A dungeon never offers one, and says that instead.
        if (GameBattle_Module::GetModule().GetModuleData().rebornState)
            FloatTipsManager::Instance().Show(CommonText(kNoRevivesLeft));
    } else {
        FloatTipsManager::Instance().Show(CommonText(kNoRevivesInDungeons));
    }
    // OnChangeHP may have run this already when the HP gave out, in which case the fallen flag
    // makes the call do nothing.
    Reborn_Dead();
    Reborn_DeadEnd();
}

void CEntityHero::OnChangeHP(const Ref<CEntityBase>& /*source*/, int64_t HP) {
    // The fall begins with the HP change itself, without waiting for DeadCallBack. The room hears
    // of the change either way.
    if (GetIsDead()) Reborn_Dead();
    if (const Ptr<CreateRoomBase>& rooms = Battle().CreateRoomInst()) rooms->PlayerHitted(HP);
}

void CEntityHero::Reborn_Dead() {
    // Holds for one fall: Revive clears the flag, so that the next death stops the hero again.
    if (fallen) return;
    fallen = true;
    SetAbsorb(false);
    ShowHP(false);
    ChangeAnimation("Dead");
    // Clearing has to come first, or it would also drop the fall sound that is queued next.
    _ActionEntity->ClearActions();
    _ActionEntity->AddActionWaitDelegate(
        0.5f, [] { SoundManager::Instance().PlayMonsterSkill(kFallSound); });
    if (BodyObj) BodyObj->DeadDown();
    if (IsPlayerSelf) Battle().JoyEnable(false);
    SoundManager::Instance().StopWalk();
    if (FootDirection) FootDirection->SetActive(false);
    Battle().PlayerDead();
    // Ends the walk as well as stopping it, so that a revived hero does not come back flagged
    // as walking; the fall's pose outranks the idle that this asks for.
    if (WalkCtrl) WalkCtrl->MoveEnd();
}

void CEntityHero::Reborn_DeadEnd() {
    // Revive does not clear this flag, so once the run has ended a second refusal or a late
    // callback sends no further round-over request.
    if (runEnded) return;
    runEnded = true;
    Reborn_DeadEndInternal();
    logging::Info("Reborn_DeadEnd Reborn_DeadEnd");
    GameBattleData& battle = Battle().BattleData();
    if (battle.IsChapter()) {
        // The request takes the level plus one: a ChapterLevel() of 4 is sent as 5. A battle that
        // is neither chapter nor reward mode sends no request, yet the game-over notice below
        // still goes out.
        GameBattle_Module::GetModule().SendRoundOverReq(
            battle.ChapterStage(), battle.ChapterLevel() + 1, 2, CurrentMapId(), {});
    } else if (battle.IsRewardMode()) {
        GameBattle_Module::GetModule().Send_RoundOver_Reward_req(2, {});
    }
    CUIFrame::SendNotification(NotifyStrings::BattleUI::BATTLE_GAMEOVER);
    if (GameState::Current().NeedsTutorial()) session_links::SendGuideDone();
}

void CEntityHero::Reborn_DeadEndInternal() {
    // Guards the disposal by itself, apart from runEnded, so that the HP bar, logic and mesh are
    // not taken down twice by a caller that comes straight here.
    if (left) return;
    left = true;
    CEntityBase::OnDeadBefore();
    if (IsPlayerSelf) {
        // The saved battle, the joystick and the result belong to the player, so another hero's
        // end must leave them alone.
        CGameDataSave::Instance().BattleIn_Dispose();
        Battle().RemoveJoy();
        Battle().BattleData().SetWin(false);
    }
    DisposeHPSlider();
    DisposeLogic();
    DisposeMesh(false, 0);
}

void CEntityHero::DoReborn(bool bSuc) {
    // A refused or failed revival ends the run just as a fall without an offer does.
    if (!bSuc) return Reborn_DeadEnd();
    Revive();
}

void CEntityHero::Revive() {
    // Cleared before anything else, so that a death during or after the revival goes through
    // Reborn_Dead again.
    fallen = false;
    if (FootDirection) FootDirection->SetActive(true);
    Battle().JoyEnable(true);
    SoundManager::Instance().PlayWalk();
    // The amount is a change and not a target, so a hero at 0 gains the whole of MaxHP. There is
    // no source, hence the null.
    ChangeHPMust(nullptr, DataEntity->MaxHP);
    // The state is forced, because the fall's pose would otherwise outrank the idle.
    if (AniFSMMachine) AniFSMMachine->ForceState("Idle");
    if (WalkCtrl) WalkCtrl->OnMoveEnd();
    if (AttackCtrl) AttackCtrl->Reset();
    ShowHP(true);
    SetCollider(true);
    CBattleGame::SendBuff(this, this, kReviveBuff);
    if (BodyObj) BodyObj->PlayVFXReborn();
    lobby_links::TrackRevive(lobby_links::PlayerLevel(), Battle().GetCurrentRoomID());
}

// The charged attack.

void CEntityHero::PlayAttack() {
    // The tool's switch is read before the base call, so a blocked attack adds no charge either.
    if (GMToolProxy::GetModule().GetModuleData().mHeroNoAttack) return;
    CEntityBase::PlayAttack();
    AddAttackStoreNum(1);
}

void CEntityHero::AddAttackStoreNum(int addNum) {
    // While a burst is under way its own shots do not count, or they would fill the store for the
    // next one.
    if (!mAttackStoreData.IsEnabled() || IsInContinus) return;
    // The level is not capped here: with mMaxLev at 5 a further attack makes it 6, and IsFull
    // still holds because it compares with >=.
    mAttackStoreData.mCurLev += addNum;
    Action_OnAttackStoreUpdate(mAttackStoreData.mMaxLev, mAttackStoreData.mCurLev);
}

void CEntityHero::SetAttackBack() {
    CAttackedData record{.backtatio = mAttackStoreData.mAttackBackRatio,
                         .hittype = EAttackType::Normal};
    const Ref<CEntityBase> target = AttackTarget();
    if (!target) return;
    const Vec3 toward = target->Position() - Position();
    // Dividing by a length near zero would spoil the vector, so a target on the very same spot
    // gives no direction. Otherwise a target 3 along x and 4 along z, at equal height, gives 0.6
    // and 0.8.
    const Vec3 direction = toward.Length() < 0.00001f ? Vec3{} : toward.Normalized();
    SetAttackBackData(record, true, direction.x, direction.z);
    // It is the hero that is thrown here and not the target, and only if its state is still
    // Normal.
    StartHittedBack(record.backtatio);
}

void AttackStoreData::Log() const {
    logging::Info(
        "[AttackStoreData] log start =>\nmTrigEvent = {}, mCurLev = {}, mMaxLev = {}, mOffsetMin = "
        "{}, mOffsetMax = {}, mBulletNum = {}, mFactor = {}, mContinus = {}, mAttackBackRatio = "
        "{}, mEnable = {}\n[AttackStoreData] log end =>",
        static_cast<int>(mTrigEvent), mCurLev, mMaxLev, mOffsetMin, mOffsetMax, mBulletNum, mFactor,
        mContinus, mAttackBackRatio, mEnable);
}

// The drag bullet's charges.

void DragBulletData::StartCD() {
    // Starts the charge under way afresh, so calling this in the middle of a recharge loses the
    // progress made so far.
    mLastTime = CGameUpdater::TimeAlive();
    ReportProgress(0);
    CGameUpdater::AddToUpdater({this, &DragBulletData::OnUpdate});
}

void DragBulletData::OnUpdate(float /*delta*/) {
    // The callback takes itself off the updater once the store is full, so StartCD has to be
    // called again after charges are spent.
    if (mCurNum >= mMaxNum) {
        CGameUpdater::RemoveFromUpdater({this, &DragBulletData::OnUpdate});
        return;
    }
    const float now = CGameUpdater::TimeAlive();
    if (now - mLastTime >= static_cast<float>(mCD) / 1000.0f) {
        // Counts from now and not from the moment the charge fell due, so the lateness of a frame
        // is not carried over. With mCD at 2000 a charge takes 2 seconds, and one frame adds one
        // charge at most, however long it was.
        mLastTime = now;
        mCurNum += 1;
    } else {
        ReportProgress(GetProg());
    }
}

float DragBulletData::GetProg() const {
    // Keeps a charge without a cooldown from dividing by zero. Otherwise the milliseconds become
    // seconds: 0.5 seconds into an mCD of 2000 gives 0.25.
    if (mCD <= 0) return 0;
    const float share =
        (CGameUpdater::TimeAlive() - mLastTime) / (static_cast<float>(mCD) / 1000.0f);
    return std::clamp(share, 0.0f, 1.0f);
}

void DragBulletData::ReportProgress(float progress) const {
    if (mHero) mHero->Action_OnEnergyProgUpdate(progress);
}

// Clearing mEnable is what stops the shots, as CheckCanEmit tests it first. mCurNum, mCD and the
// other numbers keep their values.
void DragBulletData::Reset() {
    mEnable = false;
    mBuffList.clear();
    mMaxNum = 1;
}

// Skills.

std::vector<int> CEntityHero::GetSkill9() {
    return _skillRondom ? _skillRondom->GetSkill9() : std::vector<int>{};
}

std::vector<int> CEntityHero::GetFirstSkill9() {
    // Needs only the hero's id and not _skillRondom, so it can answer before StartInit.
    return CHeroSkillRandom::GetFirstSkill9(IDEntity);
}

void CEntityHero::LearnSkill(int skillid) {
    // In a chapter the first skills fill the extra slots: with ExtraSkill at 2 the first two go to
    // mExtraLearnSkillList and the third to mLearnSkillList. The list is the only difference, as
    // both kinds reach the agent and the randomiser.
    const bool extra =
        Battle().BattleData().IsChapter() && static_cast<int64_t>(mExtraLearnSkillList.size()) <
                                                 DataEntity->attribute->ExtraSkill.Value();
    (extra ? mExtraLearnSkillList : mLearnSkillList).push_back(skillid);
    if (SkillAgent) SkillAgent->AddSkillInternal(skillid);
    if (_skillRondom) _skillRondom->AddNewUnlockSkills(skillid);
}

int CEntityHero::GetDropSkill() {
    // A 0 means that there is no randomiser to draw from.
    return _skillRondom ? _skillRondom->GetDropSkill() : 0;
}

void CEntityHero::ExcludeSkillInRandList(int skillid) {
    if (_skillRondom) _skillRondom->Exclude(skillid);
}

// Reliques.

void CEntityHero::InitReliques() {
    // Gathers the skills of all active suits before installing any. A suit's text parts its levels
    // with '|', the gains of a level with ';' and the kind from the value with '*'. For
    // "0|10*501;3*20|10*502" a level of 2 yields skill 501, and a level of 3 yields 501 and 502.
    std::vector<int> skills;
    for (const lobby_links::ReliqueSuit& suit : lobby_links::ActiveSuits()) {
        const std::vector<std::string> levels = text::Split(suit.attributes, '|');
        // A suit whose text has fewer levels than it has reached is passed over whole, which also
        // keeps the index below in range.
        if (suit.level <= 0 || static_cast<int>(levels.size()) < suit.level) continue;
        for (int level = 0; level < suit.level; ++level) {
            if (levels[static_cast<size_t>(level)] == "0") continue;
            for (const std::string& item : text::Split(levels[static_cast<size_t>(level)], ';')) {
                const std::vector<std::string> parts = text::Split(item, '*');
                if (parts.size() != 2 || text::Trim(parts[0]) != "10") continue;
                // A skill, as a suit's tenth kind of gain.
                if (const int id = parse::TryInt(text::Trim(parts[1])).value_or(0))
                    skills.push_back(id);
            }
        }
    }
    InstallReliqueSkills(skills);
}

void CEntityHero::InstallReliqueSkills(const std::vector<int>& skills) {
    for (const int id : skills) AddSkill(id);
}

void CEntityHero::InstallReliqueBuffs(const std::string& sAddBuffs) {
    // The ids are parted with '|', so "12|15" sends two commands, one for each buff.
    for (const int id : CDTMgr::SpliteStrToInt(sAddBuffs, '|')) {
        ExeCmd(GameBattleActType::EBattle_Action_Add_Buff,
               GameBattleTransle::BuffStruct{.entity = this, .buffId = id});
    }
}

// Raises single arguments of passive spells by a relique's level. Entries are parted with ';' and
// read skill, passive, argument index, type and raise: "100|200|1|2|5" at level 3 raises argument
// 1 of passive 200 by 10. A bad entry is skipped and the rest still apply.
void CEntityHero::ModifyReliqueSkillAttrs(int reliqueLevel, const std::string& sAddSkillAttrs) {
    enum ModifyType { Attr = 1, Value = 2 };
    // The first level is the base and adds nothing; level 3 adds the raise twice.
    const int factor = reliqueLevel - 1;
    for (const std::string& entry : text::Split(sAddSkillAttrs, ';', text::Empties::Drop)) {
        const std::vector<std::string> fields = text::Split(entry, '|');
        if (fields.size() < 5) {
            logging::Warning("[EntityHero] ModifyReliqueSkillAttrs arrLen < 5");
            continue;
        }
        const int skillId = parse::TryInt(fields[0]).value_or(0);
        const int aloneId = parse::TryInt(fields[1]).value_or(0);
        // An unreadable index becomes -1, because 0 would be a real argument; the range check
        // below then drops the entry.
        const int index = parse::TryInt(fields[2]).value_or(-1);
        const int type = parse::TryInt(fields[3]).value_or(0);
        const int raise = parse::TryInt(fields[4]).value_or(0) * factor;
        // The skill must already be with the agent for its passive to be found, so this has to run
        // after the skills are installed.
        const Ref<CSpell> skill = SkillAgent ? SkillAgent->GetSkillByID(skillId) : nullptr;
        const Ref<CPassiveSpell> alone = skill ? skill->GetSpellEffByID(aloneId) : nullptr;
        if (!alone) {
            logging::Warning("[EntityHero] ModifyReliqueSkillAttrs alone == null, aloneID = {}",
                             aloneId);
            continue;
        }
        const std::vector<std::string> args =
            alone->Dat() ? text::Split(alone->Dat()->sArgs, '|') : std::vector<std::string>{};
        if (index < 0 || index >= static_cast<int>(args.size())) continue;
        const std::string& arg = args[static_cast<size_t>(index)];
        if (type == Value) {
            // Text that is not a whole number counts as 0, so the argument then becomes the raise
            // alone.
            alone->ModifyAttr(index, std::to_string(parse::TryInt(arg).value_or(0) + raise));
        } else if (type == Attr) {
            // Here the argument is a list of gains and each takes the same raise: with 10,
            // "Attack% + 20;MoveSpeed% + 10" becomes "Attack% + 30;MoveSpeed% + 20".
            std::vector<std::string> raised;
            for (const std::string& triple : text::Split(arg, ';')) {
                const std::vector<std::string> parts = text::Split(triple, ' ');
                if (parts.size() < 3) {
                    logging::Warning(
                        "[EntityHero] ModifyReliqueSkillAttrs SkillAttrModifyType.Attr strs.Length "
                        "< 3");
                    continue;
                }
                raised.push_back(Format("{0} {1} {2}", parts[0], parts[1],
                                        parse::TryInt(parts[2]).value_or(0) + raise));
            }
            // The argument is replaced as a whole, so a gain skipped above for having too few
            // parts is missing from the new text.
            alone->ModifyAttr(index, text::Join(raised, ";"));
        }
    }
}
