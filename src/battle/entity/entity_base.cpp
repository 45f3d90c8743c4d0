// An entity's life: its making, its tick, its HP, its death and its teardown.

#include "battle/entity/entity_base.h"
#include "battle/session/lobby_links.h"
#include "battle/session/rooms/map_effect_mgr.h"
#include "battle/weapon/weapon_base.h"

#include "assets/resource_manager.h"
#include "base/log.h"
#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/entity/attacked_control.h"
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/body/attacked_animate.h"
#include "battle/entity/body/attacked_mgr.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/buffs/buff_mgr.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/monster/bosses.h"
#include "battle/entity/satellites/entity_rotate_ball.h"
#include "battle/entity/satellites/planes.h"
#include "battle/entity/skill_agent.h"
#include "battle/session/battle_game.h"
#include "battle/session/boss/boss_kill_director.h"
#include "battle/session/controls/attack_control.h"
#include "battle/session/controls/walk_ctrl.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/create_room_base.h"
#include "battle/spell/drag_mark.h"
#include "battle/ui/hp/blood_slip_ui.h"
#include "config/cdt_mgr.h"
#include "config/facades/character_tables.h"
#include "config/facades/media_tables.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/sound/sound_manager.h"
#include "core/timing/c_action.h"
#include "core/timing/game_updater.h"
#include "engine/animation/clip_player.h"
#include "engine/physics/rigid_body.h"
#include "tools/gm_tool_proxy.h"
#include "ui/widgets/effects/shader_effects.h"

using Ko::Util::CGameUpdater;

namespace {

constexpr int kDeadPlayCount = 20;
constexpr float kDeadSlideStep = 0.02f;
constexpr int kMirrorEndEffect = 4000051;
constexpr float kMirrorFadeTime = 0.5f;
// Part of the death clip that plays before the body is removed: a clip of 2 seconds leaves 1.6.
constexpr float kDeadRemoveShare = 0.8f;

// A quality outside 1 to 4 weighs 100. Quality 4 is so heavy that pushes from the others hardly
// move it.
float MassOfQuality(int quality) {
    switch (quality) {
        case 1: return 300;
        case 2: return 500;
        case 3: return 1000;
        case 4: return 1e9f;
        default: return 100;
    }
}

}  // namespace

CEntityBase::CEntityBase()
    : _ActionEntity(New<CAction>(this)), planes(New<PlaneSquad>(Ref<CEntityBase>(this))) {}

CEntityBase::~CEntityBase() = default;

bool CEntityBase::IsFireRoleID(int id) {
    return id == 1003;
}

// The last three digits decide, within the id range: 101250 is an elite, 101300 is not.
bool CEntityBase::IsEliteByCharID(int charID) {
    return charID >= 100000 && charID <= 1000000 && charID % 1000 >= 200 && charID % 1000 <= 299;
}

bool CEntityBase::IsEliteEntity() const {
    return Data_table && IsEliteByCharID(Data_table->iID);
}

EEntityType CEntityBase::Type() const {
    if (EntityType == EEntityType::Invalid) {
        logging::Error("EntityBase error EntityType error: {}", Node() ? Node()->Name() : "");
        return EEntityType::Invalid;
    }
    return EntityType;
}

void CEntityBase::SetEntityType(EEntityType type) {
    EntityType = type;
    UpdateName();
}

bool CEntityBase::IsSelf() const {
    const Ref<CEntityBase> hero = CGameBattleMgr::Instance().EntSelf();
    return hero && hero.Get() == this;
}

void CEntityBase::UpdateName() {
    if (!Node()) return;
    const std::string id = Data_table ? std::to_string(Data_table->iID) : Node()->Name();
    Node()->SetName(
        fmt::format("Entity_{}_{}_{}", NameOf(EntityType), id, CGameMgr::Random(1000, 9999)));
}

// Builds the entity in order of need: row, body and type first, then data, state machine and
// controllers, then the model, and last the hooks that use them all.
void CEntityBase::Initialize(int id) {
    IDEntity = id;
    SkillAgent = New<CSkillAgent>(Ref<CEntityBase>(this));
    Data_table = CDTMgr::Instance().DT_Character_Char.GetItemByID(id);
    UpdateName();
    InitRigidBody();
    // A type set before this call wins over the row's. The node is named again because its name
    // carries the type.
    if (EntityType == EEntityType::Invalid && Data_table) {
        EntityType = static_cast<EEntityType>(Data_table->iTypeID);
        UpdateName();
    }
    OnInitializeBefore();
    HittedAnim = Node()->GetComponent<CAttackedAnimate>();
    DataEntity = New<CEntityData>();
    // Needs the final type, which selects the machine, and must precede CreateModel, which gives
    // the machine its clip player.
    CreateAniFSM();
    _AttackMgr = New<CAttackedMgr>();
    _AttackMgr->Init(this);
    AddController(New<CAttackedControl>());
    AddController(New<CBuffMgr>());
    _ActionEntity->Initialize(false);
    SetPosition(Node()->Position());
    DataEntity->Init(this, IDEntity);
    CreateModel();
    OnInitialize();
    OnInitAfter();
    // Must follow CreateModel, since hiding the bar has an effect only once the slider exists.
    MissBossHP();
    planes->ClearPlanes();
}

void CEntityBase::InitRigidBody() {
    const Ref<RigidBody> body = rigid();
    if (!body || !Data_table) return;
    // A row with speed 0 describes something that stands still, so its body is frozen against
    // pushes too.
    if (Data_table->iSpeed == 0) body->Freeze();
    body->SetMass(MassOfQuality(Data_table->iQuality));
}

Ref<RigidBody> CEntityBase::rigid() const {
    return Node() ? Node()->GetComponent<RigidBody>() : nullptr;
}

void CEntityBase::CreateAniFSM() {
    if (EntityType == EEntityType::Hero && Data_table && IsFireRoleID(Data_table->iID)) {
        AniFSMMachine = New<AniFSMMachine_roleFire>(this);
    } else {
        AniFSMMachine = New<AniFSMMachine_entity>(this);
    }
}

void CEntityBase::CreateModel() {
    if (Data_table && !Data_table->sModelID.empty()) {
        std::string path = Data_table->sModelID;
        if (EntityType == EEntityType::Hero) {
            // Only heroes can wear a skin; its path replaces the row's model, and without one the
            // row's path stays.
            if (const auto skin =
                    lobby_links::WornLook(lobby_links::Look::ModelRole, Data_table->iID)) {
                path = skin->path;
            }
        }
        // If the asset does not load, _child and BodyObj stay empty and the entity goes on without
        // a body, which is why later code tests both.
        if (const Ptr<SceneObject> model = ResourceManager::LoadAsset<SceneObject>(path)) {
            _child = model->Instantiate(Node());
            _child->SetLocalPosition({});
            _child->SetLocalRotation({});
            _child->SetLocalScale(Vec3::One());
            BodyObj = _child->GetComponent<ModelMask>();
        }
    }
    CreateHPSlider();
    // The clip player is set before the machine is initialised and sent to idle. With no model the
    // machine still starts, just without a player.
    if (AniFSMMachine) {
        if (_child) AniFSMMachine->SetAni(_child->GetComponentInChildren<ClipPlayer>());
        AniFSMMachine->Initialize();
        AniFSMMachine->SetInitState(AniFSMName::s_Idle);
    }
    OnCreateModel();
}

void CEntityBase::CreateHPSlider() {
    const Ptr<SceneObject> source =
        ResourceManager::LoadAsset<SceneObject>("Resource/OperationUI/" + HP_Name + ".prefab");
    // Without the prefab HPSliderObj stays empty, and the bar methods below then do nothing.
    if (!source) return;
    HPSliderObj = source->Instantiate(CGameMgr::ObjNode().m_HP())->GetComponent<BloodSlipUI>();
}

// Second stage of initialisation: the model, bar and data already exist, so controls and
// components can be started against them.
void CEntityBase::OnInitAfter() {
    if (WalkCtrl) WalkCtrl->Start();
    if (AttackCtrl) AttackCtrl->Start();
    if (HittedAnim) HittedAnim->Init(*this);
    if (HPSliderObj) HPSliderObj->Init(this);
    if (SkillAgent) SkillAgent->AddInitSkills();
    TimeAlive = 0;
    InitBossHP();
    if (BodyObj) BodyObj->SetEntity(this);
    DataEntity->InitAfter();
    StartInit();
}

void CEntityBase::InitBossHP() {
    // Bosses made by dividing or by a call are left out, so they add nothing to the battle's boss
    // maximum here.
    if (EntityType != EEntityType::Boss || bDivide || bCall) return;
    const int64_t hp = GetBossHP();
    GameBattleData& battle = CGameBattleMgr::Instance().BattleData();
    // A boss whose soldier row drops something as its bar falls marks that point on the bar.
    if (const Ref<EntityBossBase> boss = Ref<CEntityBase>(this).As<EntityBossBase>()) {
        if (const int per = boss->GetHpDropPer(); per > 0) battle.SetBossHpPer(per);
    }
    battle.AddBossMaxHP(hp);
}

// InitBossHP calls this for a Boss that is neither divided nor called, so such a class must
// override it or its initialisation ends in this exception.
int64_t CEntityBase::GetBossHP() const {
    throw std::logic_error(fmt::format("Entity {} not achieve [GetBossHP]", IDEntity));
}

int CEntityBase::GetCatchCondition() const {
    throw std::logic_error(fmt::format("BOSS {} not achieve [CatchCondition]", IDEntity));
}

// Takes back one show request for the bar of a boss that does not divide: its row has iDivide 0,
// _DivideID is empty and it is not itself a divided part.
void CEntityBase::MissBossHP() {
    if (EntityType != EEntityType::Boss || !Data_table || Data_table->iDivide != 0 ||
        !_DivideID.empty() || bDivide) {
        return;
    }
    ShowHP(false);
    logging::Info("EntityBase MissBossHP:{}", _nShowCountHP);
}

void CEntityBase::OnFrame() {
    if (!CGameMgr::Paused()) UpdateProcess(CGameUpdater::DeltaTime());
}

void CEntityBase::OnPhysicsStep() {
    if (!CGameMgr::Paused()) UpdateFixed();
}

// HittedBackIndex counts down the steps left, with 0 still a push. Starting at 3 it pushes on four
// calls (3, 2, 1, 0), and the fifth finds -1 and returns the entity to Normal.
void CEntityBase::StepKnockBack(float push) {
    if (EntityState != EEntityState::Hitted) return;
    if (HittedBackIndex < 0) {
        // The walk stops with the push; the last hit's direction stays for the death slide and
        // for whoever hears of the kill.
        Hitted_Dis = 0;
        if (WalkCtrl) WalkCtrl->ResetRigidBody();
        EntityState = EEntityState::Normal;
    } else {
        Hitted_Dis = push;
        HittedBackIndex -= 1;
    }
}

void CEntityBase::UpdateProcess(float) {
    if (!DataEntity) return;
    // The time alive stands still while DizzyCount is 1 or more, but the death slide below goes
    // on.
    if (DataEntity->DizzyCount < 1 && !CGameMgr::Paused()) TimeAlive += CGameUpdater::DeltaTime();
    UpdateDead();
}

// Slides the body along the last hit's direction, slowing each frame. The factor n runs 19, 18 and
// so on down to 0, a sum of 190, so at 0.02 a step the whole slide is 3.8 times Vec_Hitted_Dir.
void CEntityBase::UpdateDead() {
    if (!_isDead_Play) return;
    _nDead_CurrentCount += 1;
    if (_nDead_CurrentCount >= kDeadPlayCount) _isDead_Play = false;
    const float n = static_cast<float>(kDeadPlayCount - _nDead_CurrentCount);
    const Vec3 back = Vec_Hitted_Dir;
    // The height is left out, so the body stays on its level whatever the hit's direction.
    if (Node()) Node()->Translate({back.x * n * kDeadSlideStep, 0, back.z * n * kDeadSlideStep});
}

// HP.

int64_t CEntityBase::AfterCheats(int64_t HP) const {
    // Gives either 0 or the value untouched, so running it in ChangeHP and again in ChangeHPMust
    // has the same result as running it once.
    const GMToolProxy::ModuleData& cheats = GMToolProxy::GetModule().GetModuleData();
    return (IsSelf() ? cheats.mHeroDamageReduct : cheats.mMonsterDamageReduct) ? 0 : HP;
}

void CEntityBase::ChangeHP(const Ref<CEntityBase>& source, int64_t HP) {
    HP = AfterCheats(HP);
    // An entity already at 0 HP is left alone here. ChangeHPMust has no such test, so a caller
    // that must reach a dead entity uses that one.
    if (!DataEntity || DataEntity->CurrentHP <= 0) return;
    ChangeHPMust(source, HP);
    // Healing, or damage that a cheat turned into 0, does not count as being hit.
    if (HP < 0) UpdateHittedTime();
}

// Applies the change, then tells the others in a fixed order: boss total, death handling, own
// hook, the source's listeners, and last the sound and the kill count.
void CEntityBase::ChangeHPMust(const Ref<CEntityBase>& source, int64_t HP) {
    HP = AfterCheats(HP);
    if (!DataEntity) return;
    // Holds the data for the length of the call, so it outlives hooks that might drop DataEntity.
    const Ptr<CEntityData> data = DataEntity;
    // The hook needs the share of HP from before the change, so it runs ahead of it.
    OnBeforeChangeHP(data->GetHPPercent());
    // Everything after this reports the amount the data returns, not the amount asked for.
    const int64_t change = data->ChangeHP(source, HP);
    if (EntityType == EEntityType::Boss)
        CGameBattleMgr::Instance().BattleData().BossChangeHP(change);
    // Read once, so that both death blocks agree even if a callback in between alters the HP.
    const bool dead = GetIsDead();
    if (dead) {
        CGameBattleMgr::Instance().BossKillDirector().CheckProtagonist(this);
        DeadCallBack();
    }
    OnChangeHP(source, change);
    if (source) source->DispatchEvent(EntityEvent::Hitted, {Ref<CEntityBase>(this), change});
    if (dead) {
        if (Data_table && Data_table->iDeadSoundID != 0) {
            SoundManager::Instance().PlayEntityDead(Data_table->iDeadSoundID);
        }
        SetCollider(false);
        // A source that is dead by now gets no kill, which also covers an entity that killed
        // itself.
        if (source && source->DataEntity && !source->GetIsDead()) {
            source->DataEntity->ExcuteKillAdd();
        }
    }
}

// An entity without data counts as dead, so callers need no separate test for it.
bool CEntityBase::GetIsDead() const {
    return !DataEntity || DataEntity->CurrentHP < 1;
}

void CEntityBase::UpdateHittedTime() {
    LastHittedTime = CGameUpdater::TimeAlive();
}

// Death and teardown.

void CEntityBase::OnDeadBefore() {
    RemoveController<CBuffMgr>();
    RemoveMove();
}

void CEntityBase::DeadCallBack() {
    // Death is handled once: a further lethal change must not report the monster to the room again
    // or start a second teardown routine.
    if (dying) return;
    dying = true;
    DisposeHPSlider();
    if (WalkCtrl) WalkCtrl->ResetRigidBody();
    if (CBossKillDirector::CanDeadAni(this)) ChangeAnimation("Dead");
    if (const Ptr<CreateRoomBase>& rooms = CGameBattleMgr::Instance().CreateRoomInst()) {
        rooms->MonsterDead(this);
    }
    StartRoutine(DelayDispose());
}

// Spreads the teardown over frames: logic first, then the body's fall, then the death effect, and
// last a timer for the mesh. The mesh must outlast the logic so that the death clip can be seen.
Routine CEntityBase::DelayDispose() {
    co_await NextFrame();
    DisposeLogic();
    co_await NextFrame();
    if (BodyObj) BodyObj->DeadDown();
    const Ref<AniFSMState_base> dead =
        AniFSMMachine ? AniFSMMachine->GetState(AniFSMName::s_Dead) : nullptr;
    // Without a machine or a dead state the length is 0, and the mesh goes with no wait for a
    // clip.
    const float deadLength = dead ? dead->Time() : 0;
    co_await NextFrame();
    ShowDieEff(true, -1);
    co_await NextFrame();
    // Kept in a member so that DisposeMesh can cancel it if the entity is disposed of sooner.
    mDeadSeq =
        tween::Sequence().Interval(kDeadRemoveShare * deadLength).Call({this, [this] {
                                                                            DisposeMesh(false, -1);
                                                                        }});
}

void CEntityBase::ShowDieEff(bool showeffect, int effID) {
    if (!showeffect || !BodyObj) return;
    // An id below 1 asks for the row's own death effect: DelayDispose passes -1 and gets
    // iDeadEffectID.
    const int id = effID < 1 && Data_table ? Data_table->iDeadEffectID : effID;
    const Ref<SceneObject> effect = CGameBattleMgr::Instance().MapEffect().Get(
        CDTMgr::Instance().DT_Fx_Fx.GetFxPath(id), false);
    if (!effect) return;
    const Vec3 at = BodyObj->DeadNode()->Position();
    // Placed at height 0 under the dead node, so the effect lies on the ground even if the body is
    // above it.
    effect->SetPosition({at.x, 0, at.z});
}

// The immediate way out. It may cut into the delayed one at any point, because logic and mesh each
// have a flag that makes their teardown run once.
void CEntityBase::Dispose() {
    if (disposed) return;
    disposed = true;
    DisposeLogic();
    DisposeMesh(false, -1);
    OnDispose();
}

void CEntityBase::DisposeLogic() {
    // Set before any work, so a callback that comes back here during the teardown returns at once.
    if (logicDisposed) return;
    logicDisposed = true;
    Action_OnDispose();
    if (mDragMark) mDragMark->LeaveEntity(this);
    mDragMark = nullptr;
    EndBeDrag();
    if (IsSelf()) CEntityManager::Current().RemoveLogic(this);
    if (AttackCtrl) AttackCtrl->Dispose();
    if (WalkCtrl) WalkCtrl->Dispose();
    if (HittedAnim) HittedAnim->Dispose();
    _ActionEntity->Dispose();
    if (BodyObj) BodyObj->Dispose();
    DisposeHPSlider();
    if (WeaponObj) {
        WeaponObj->UnLoad();
        WeaponObj = nullptr;
    }
    if (DataEntity) DataEntity->Dispose();
    if (WalkCtrl) WalkCtrl->ResetRigidBody();
    if (mRotateAttribute) mRotateAttribute->Dispose();
    SetCollider(false);
    if (_AttackMgr) _AttackMgr->RemoveColliders();
    // Controllers go only after the entity's data, controls and colliders have been shut down.
    RemoveControllers();
    if (SkillAgent) SkillAgent->UnLoadAllSkills();
    RemoveDivideUpdate();
    // The hook of derived classes comes last; CEntityAIBase ends its behaviour tree and drops its
    // managers there.
    OnDisposeLogic();
}

// The flag is set only after the two early returns, so a body held by the boss-kill scene, or a
// decoy still fading, can be removed by a later call.
void CEntityBase::DisposeMesh(bool showeffect, int effID) {
    if (meshDisposed) return;
    // The boss-kill scene holds the last boss's body for itself.
    if (!CGameBattleMgr::Instance().BossKillDirector().OnDeinitMesh(this)) return;
    if (ForceHatredFlag) return FadeOutDecoy();
    meshDisposed = true;
    // The delayed death passes false here, as it has already shown its effect.
    ShowDieEff(showeffect, effID);
    if (AniFSMMachine) AniFSMMachine->Terminate();
    // Stops the pending removal, which would otherwise fire for a mesh that is already gone.
    mDeadSeq.Kill();
    mDeadSeq = {};
    if (BodyObj) BodyObj->CacheEffect();
    // The model is a child of the node, so it is handed to the cache before the node is destroyed.
    // Without a row there is no cache setting and it goes down with the node.
    if (_child && Data_table) {
        CBattleGame::EntityCache(_child, Data_table->iCache);
        _child = nullptr;
    }
    if (Node()) Node()->Destroy();
}

void CEntityBase::FadeOutDecoy() {
    // Further calls during the fade must not start a second timer.
    if (fadingOut) return;
    fadingOut = true;
    if (BodyObj) BodyObj->CacheEffect();
    if (Node()) {
        Ref<RenderFadeMask> fade = Node()->GetComponent<RenderFadeMask>();
        if (!fade) fade = Node()->AddComponent<RenderFadeMask>();
        fade->StartOut();
    }
    tween::Sequence().Interval(kMirrorFadeTime).Call({this, [this] {
                                                          // The flag has to be cleared first, or DisposeMesh
                                                          // would turn back to this method instead of removing
                                                          // the body.
                                                          ForceHatredFlag = false;
                                                          DisposeMesh(true, kMirrorEndEffect);
                                                      }});
}

// Clearing the pointer makes a second call harmless: death disposes of the bar at once, and
// DisposeLogic asks again later.
void CEntityBase::DisposeHPSlider() {
    if (HPSliderObj) HPSliderObj->Dispose();
    HPSliderObj = nullptr;
}

// The bar and the animation machine, which other files build.

void CEntityBase::UpdateHPSlider() {
    // A hidden bar is not refreshed.
    if (HPSliderObj && HPSliderObj->Node()->ActiveInHierarchy()) HPSliderObj->UpdateHP();
}

void CEntityBase::ShowRelifeNum(int n) {
    if (HPSliderObj) HPSliderObj->SetRelifeNum(n);
}

void CEntityBase::ShowHPSlider(bool show) {
    if (HPSliderObj) HPSliderObj->ShowHP(show);
}

void CEntityBase::ChangeAnimation(std::string_view state) {
    if (AniFSMMachine) AniFSMMachine->ChangeState(state);
}

void CEntityBase::ResumeAnimation() {
    if (AniFSMMachine) AniFSMMachine->ResumeHistory();
}

void CEntityBase::OnHittedAnimationEnd() {
    // Without the component that tunes it there is nothing to play.
    if (HittedAnim) HittedAnim->HittedAnimationCallBack();
}

void CEntityBase::PlayAttack() {
    // The fire role skips this state change, but its weapon still attacks.
    if (!IsFireRole()) ChangeAnimation("AttackEnd");
    if (WeaponObj) WeaponObj->Attack();
}

void CEntityBase::OnModelScaled() {
    if (SkillAgent) SkillAgent->OnEntityScaled();
}

// Counts requests, and the bar shows while the count is above 0. From 1, two calls with false lead
// to -1, so one call with true reaches only 0 and a second is needed to show it again.
void CEntityBase::ShowHP(bool show) {
    const bool shownBefore = _nShowCountHP > 0;
    _nShowCountHP += show ? 1 : -1;
    // The bar counts each call as a request of its own, so it hears only of a change.
    if (shownBefore != (_nShowCountHP > 0)) ShowHPSlider(_nShowCountHP > 0);
}
