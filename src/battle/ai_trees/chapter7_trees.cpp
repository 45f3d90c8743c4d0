// The trees of the Clockwork Keep: its swordsmen, rolling gears, guards, gunners and turrets, and
// its smaller bosses 107402 to 107405. The storm mage 107401 has a file of its own.
#include "battle/ai_trees/chapter7_trees.h"

#include <algorithm>

#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/ai/nodes/call_manager.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_ai_base.h"
#include "battle/entity/entity_base.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_effect_mgr.h"
#include "battle/weapon/area_bullets.h"
#include "config/cdt_mgr.h"
#include "config/facades/media_tables.h"
#include "core/game/game_mgr.h"
#include "core/sound/sound_manager.h"
#include "core/util/game_common_funs.h"
#include "engine/animation/animator.h"
#include "engine/scene/scene_object.h"

using namespace AIBehaviorUtility;

namespace {

constexpr int kThunderBullet = 10740402;
constexpr int kThunderFx = 4000075;
constexpr float kThunderFxDelay = 0.2f;

// Gives the Skill state its clip first and enters it second, so the state starts with the right
// clip. PlaySkillClip forwards here, while the gunner, the turret and the drill engine call it
// directly.
void SkillClipOf(const Ref<CEntityBase>& entity, std::string clip, bool force) {
    if (!entity || !entity->AniFSMMachine) return;
    entity->AniFSMMachine->ChangeAni(AniFSMName::s_Skill, std::move(clip));
    if (force) {
        entity->AniFSMMachine->ForceState(AniFSMName::s_Skill);
    } else {
        entity->AniFSMMachine->ChangeState(AniFSMName::s_Skill);
    }
}

// Gives the target of the moment of the call. The trees call it while they are being built, so the
// turn nodes made from it keep that entity even if the target changes later.
Ref<CEntityBase> BuiltTarget(const Ref<CEntityBase>& entity) {
    return entity ? entity->AttackTarget() : nullptr;
}

}  // namespace

// The words of the keep.

std::string AIBehaviorTree_keep::FxPath(int fxRow) {
    return CDTMgr::Instance().DT_Fx_Fx.GetFxPath(fxRow);
}

void AIBehaviorTree_keep::PlaySkillClip(std::string clip, bool force) {
    SkillClipOf(Entity, std::move(clip), force);
}

AINode AIBehaviorTree_keep::SkillClip(std::string clip, bool force) {
    // The clip's name is copied into the step, which runs long after the caller's string has gone.
    return Do({this, [this, clip, force] { PlaySkillClip(clip, force); }});
}

void AIBehaviorTree_keep::ChangeState(std::string_view state) {
    if (Entity && Entity->AniFSMMachine) Entity->AniFSMMachine->ChangeState(state);
}

AINode AIBehaviorTree_keep::NearWaitAttack(float nearDistance, const char* line, float timeExtend,
                                           float distMax, bool isThroughWall) {
    // Brings the entity near, aims and shows the warning line, but does not strike. The caller
    // adds its own clip and rush behind it.
    return Sequence(
        GetNearTarget(Entity, nearDistance), GetAim(Entity, 0.1f),
        GetRedLine(Entity, line, {0, 0.2f, 0}, timeExtend, 0.15f, distMax, isThroughWall, 0));
}

void AIBehaviorTree_keep::HandCharge(size_t node) {
    // The old glow goes back before a new one is taken, so one slot is enough and no glow is lost.
    ReturnHandCharge();
    if (!Entity) return;
    _VFXHandXuli = Entity->GetEffect(4000083);
    if (!_VFXHandXuli) return;
    _VFXHandXuli->SetLocalPosition({});
    const Ref<ModelMask>& body = Entity->BodyObj;
    // Hung on the mount only if the body has that many: node 1 needs at least two entries.
    // Otherwise the glow stays where it is, but is still held and given back later.
    if (body && body->maskPos_Extra.size() > node && body->maskPos_Extra[node])
        GameCommonFuns::SetParentNormal(_VFXHandXuli, body->maskPos_Extra[node]);
}

void AIBehaviorTree_keep::ReturnHandCharge() {
    ReturnEffect(_VFXHandXuli);
}

// Empties the caller's slot as well, so a second call on it does nothing. That is why a skill's
// normal end, its abort and Terminate can each call it without knowing which came first.
void AIBehaviorTree_keep::ReturnEffect(Ref<SceneObject>& effect) {
    if (effect) CGameMgr::EffectCache(effect);
    effect = nullptr;
}

void AIBehaviorTree_keep::ShowPooled(Ref<SceneObject>& slot, const std::string& path,
                                     const Ref<SceneObject>& parent, Vec3 localPosition) {
    // A slot still filled from an earlier show is given back first, since the next line overwrites
    // it.
    HidePooled(slot);
    slot = CGameBattleMgr::Instance().MapEffect().Get(path, false);
    if (!slot) return;
    if (parent) GameCommonFuns::SetParentNormal(slot, parent);
    slot->SetLocalPosition(localPosition);
    // Switched on last, after the parent and the place are set, so it does not appear for a moment
    // where it was last used.
    slot->SetActive(true);
}

void AIBehaviorTree_keep::HidePooled(Ref<SceneObject>& slot) {
    if (!slot) return;
    if (const Ref<Animator> animator = slot->GetComponentInChildren<Animator>())
        animator->SetEnabled(false);
    // Slots filled by ShowPooled come from the map's effect pool and go back to it. ReturnEffect
    // serves the effects that go back through CGameMgr, so the two must not be mixed.
    CGameBattleMgr::Instance().MapEffect().Cache(slot);
    slot = nullptr;
}

// The handle belongs to the caller, which has to dispose of it when its tree ends, as 107404 does.
// The four angles are 90 degrees apart, so they point along the diagonals.
void AIBehaviorTree_keep::Thunder(std::shared_ptr<ActionThunder::ThunderPartDown>& handle,
                                  int count, float delay) {
    // The storm it replaces strikes on, and gives its markers back after its last strike.
    if (handle) handle->DisposeAfterLastStrike();
    handle = ActionThunder::GetThunderContinue({.entity = Entity,
                                                .bulletid = kThunderBullet,
                                                .count = count,
                                                .delay = delay,
                                                .prev_scale = 1,
                                                .AngelList = {45, 135, 225, 315},
                                                .fxid = kThunderFx,
                                                .fxDelay = kThunderFxDelay});
}

void AIBehaviorTree_keep::SlowdownLane(Vec3 at, const Quat& rotation) {
    const Ref<SceneObject> lane = CGameMgr::EffectGet(FxPath(_idVFXSlowdownArea));
    if (!lane) return;
    lane->SetPosition(at);
    lane->SetRotation(rotation);
    // The lane already has its place and direction here, and it is given its entity before it
    // creates its bullet, so the bullet starts from the right spot and with an owner.
    if (const auto area = lane->GetComponent<Bullet10740202_SlowdownArea>()) {
        area->SetEntity(Entity);
        area->CreateBullet();
    }
}

// The swordsman.

void AIBehaviorTree_107101::Initialize(const Ref<CEntityBase>& entity) {
    AIBehaviorTree_keep::Initialize(entity);
    // The path is looked up once. Later calls keep what the first one found.
    if (mFxBean.empty()) mFxBean = FxPath(FXID_DAOGUANG);
    root = Guarded({Alive()}, GetSeparateBulletSkill1());
}

AINode AIBehaviorTree_107101::GetSeparateBulletSkill1() {
    // The hand glows from the start of the clip, and the sword lights up after the first wait,
    // shortly before the rush. The sword goes out as soon as the rush ends, while the hand glows
    // through the closing wait.
    const AINode rush =
        Sequence(NearWaitAttack(ReadLineMaxDis, "10710101_RedLine", 1, ReadLineMaxDis, false),
                 SkillClip("Attack1"), Do({this, [this] { HandCharge(0); }}),
                 GetActionWait(AttackStartWaitTime), Do({this, [this] { ShowSwordEff(true); }}),
                 GetActionWait(AttackStartWaitTime2), GetMove10710101(Entity),
                 Do({this, [this] { ShowSwordEff(false); }}), GetActionWait(AttackEndWaitTime),
                 Do({this, &AIBehaviorTree_107101::ReturnHandCharge}));
    // Cut off in its rush, it would keep its sword lit and its hand aglow.
    return UndoOnAbort(rush, {this, [this] {
                                  ShowSwordEff(false);
                                  ReturnHandCharge();
                              }});
}

void AIBehaviorTree_107101::ShowSwordEff(bool show) {
    if (!show) {
        HidePooled(mEffGo);
        return;
    }
    const Ref<ModelMask>& body = Entity ? Entity->BodyObj : nullptr;
    // Hung on the effect mount, 0.7 back along the mount's own z axis, so it follows the body
    // through the rush. Without a body it is shown with no parent.
    ShowPooled(mEffGo, mFxBean, body ? body->EffectMask : nullptr, {0, 0, -0.7f});
}

void AIBehaviorTree_107101::Terminate() {
    AIBehaviorTree_keep::Terminate();
    // Both calls find empty slots when the rush has already ended or was aborted, and then do
    // nothing.
    ShowSwordEff(false);
    ReturnHandCharge();
}

// The rolling gear, whose rush the engineer shares.

void AIBehaviorTree_107102::Initialize(const Ref<CEntityBase>& entity) {
    AIBehaviorTree_keep::Initialize(entity);
    // The engineer sets bChild before it calls this method, so the gear's root is not built and
    // the engineer gives its own.
    if (bChild) return;
    // Rush and wander are equally likely.
    root = Guarded({Alive(), HasTarget()},
                   Random({{1, GetSkillRush()}, {1, GetMove1018(Entity, 1000, 1500)}}));
}

AINode AIBehaviorTree_107102::GetSkillRush() {
    // Read while the tree is built, before WindUp changes the state's clip and speed, so both
    // waits stay the same in later passes. A time of 0.5 s makes the wind-up last 0.75 s, and one
    // of 1.2 s is kept as it is.
    const float skill = StateTime(AniFSMName::s_Skill);
    const AINode rush =
        Sequence(GetActionRotateToEntity(BuiltTarget(Entity)),
                 Do({this,
                     [this] {
                         Entity->PlayEffect(4000084);
                         const Ref<ModelMask>& body = Entity->BodyObj;
                         // HandCharge(1) uses the second mount. With fewer than two it would take
                         // the glow from the pool and have nowhere to hang it, so it is not
                         // called.
                         if (body && body->maskPos_Extra.size() >= 2) HandCharge(1);
                     }}),
                 Do({this, [this] { WindUp(true); }}), WaitSeconds(std::max(skill, 0.75f)),
                 Do({this, [this] { WindUp(false); }}), WaitSeconds(skill),
                 Do({this, &AIBehaviorTree_107102::RushBullet}),
                 Do({this, [this] { Entity->PlaySound(_idSound); }}),
                 GetMove10710201(Entity, _numRebound, _speedRatio, _timeRound),
                 Do({this, [this] { PlaySkillClip("Skill1End", true); }}),
                 Do({this, &AIBehaviorTree_107102::ReturnRushBullet}),
                 Do({this, &AIBehaviorTree_107102::ReturnHandCharge}),
                 Do({this, [this] { SoundManager::Instance().StopUI(_idSound); }}),
                 GetActionWait(500), GetMove1018(Entity, 500, 700));
    // Cut off in its rush, it would keep the slowed wind-up for good, and its rider and its glow.
    return UndoOnAbort(rush, {this, &AIBehaviorTree_107102::RushCutOff});
}

// The speed is changed by adding and taking away the same amount, and _woundUp makes sure that
// each addition is taken back once. Were -0.5 added twice to a speed of 1 and taken back once, the
// clip would stay at 0.5.
void AIBehaviorTree_107102::WindUp(bool on) {
    if (on) {
        SetStateClip(AniFSMName::s_Skill, "Skill1Begin");
        if (!std::exchange(_woundUp, true)) AddStateSpeed(AniFSMName::s_Skill, _acceAniRushPrev);
        SetStateClip(AniFSMName::s_SkillEnd, "");
    } else {
        // The run pose.
        if (std::exchange(_woundUp, false)) AddStateSpeed(AniFSMName::s_Skill, -_acceAniRushPrev);
        SetStateClip(AniFSMName::s_Skill, "Skill1");
    }
    // Forced in both directions, because the state is already Skill when the wind-up changes into
    // the run pose.
    ForceState(AniFSMName::s_Skill);
}

void AIBehaviorTree_107102::RushBullet() {
    // One rider at a time: the slot is cleared before the new bullet goes into it.
    ReturnRushBullet();
    const Ref<ModelMask>& body = Entity->BodyObj;
    // Starts at the body's node, or at the entity's position if there is no body.
    const Vec3 at = body ? body->Node()->Position() : Entity->Position();
    _bulletRush =
        CBattleGame::CreateBullet(_idBulletRush, at, Entity, Entity->AttackTarget(), 0, true);
}

void AIBehaviorTree_107102::ReturnRushBullet() {
    // A bullet that is no longer active is just forgotten here. Returning it as well could put it
    // in the pool a second time.
    if (_bulletRush && _bulletRush->ActiveSelf())
        CBattleGame::BulletCache(_idBulletRush, _bulletRush);
    _bulletRush = nullptr;
}

// The abort can come at any step, so each line acts on what is really held: the speed is restored
// only during the wind-up, and the bullet and the glow are returned only if they exist.
void AIBehaviorTree_107102::RushCutOff() {
    if (std::exchange(_woundUp, false)) AddStateSpeed(AniFSMName::s_Skill, -_acceAniRushPrev);
    ReturnRushBullet();
    ReturnHandCharge();
    SoundManager::Instance().StopUI(_idSound);
}

void AIBehaviorTree_107102::Terminate() {
    // The rush's sound is stopped here as well, since a tree that ends in mid-rush does not reach
    // the step that stops it.
    SoundManager::Instance().StopUI(_idSound);
    ReturnRushBullet();
    ReturnHandCharge();
    AIBehaviorTree_keep::Terminate();
}

// The guard.

void AIBehaviorTree_107103::Initialize(const Ref<CEntityBase>& entity) {
    AIBehaviorTree_keep::Initialize(entity);
    // The guard comes within 4 of its target before it warns. Its line is drawn through walls,
    // while the swordsman's is not.
    root = Guarded({Alive()},
                   Sequence(NearWaitAttack(4, "10740301_RedLine", 1, ReadLineMaxDis, true),
                            SkillClip("Attack1"), GetMove10710301(Entity), GetActionWait(500)));
}

// The gunner, and the turret.

template <>
AINode AIBehaviorTree_of<107104>::Build() {
    const Ref<CEntityBase> target = BuiltTarget(Entity);
    // The shot leaves 900 ms after the clip begins, to fall in with the movement. The fixed waits
    // come to 500 + 900 + 1000 = 2400 ms before the gunner moves on.
    return Guarded({Alive(), HasTarget()}, GetActionRotateToEntity(target), GetActionWait(500),
                   Do({this, [this] { SkillClipOf(Entity, "Attack1", false); }}),
                   GetActionWait(900), Do({this, [this] { FireWeapon(10710401); }}),
                   GetActionWait(1000), GetMove1011(Entity, 500, 1000));
}

template <>
AINode AIBehaviorTree_of<107105>::Build() {
    const Ref<CEntityBase> target = BuiltTarget(Entity);
    // There is no move in this tree, so the turret turns and fires where it stands. Its fixed
    // waits come to 500 + 500 + 900 + 700 = 2600 ms, with the aiming on top.
    return Guarded(
        {Alive(), HasTarget()},
        Sequence(GetActionWait(500), GetAim(Entity, 1.5f), GetActionRotateToEntity(target),
                 GetActionWait(500), Do({this, [this] { SkillClipOf(Entity, "Attack1", true); }}),
                 GetActionWait(900), Do({this, [this] { FireWeapon(10710501); }}),
                 GetActionWait(700)));
}

// The brass engineer.

void AIBehaviorTree_107402::Initialize(const Ref<CEntityBase>& entity) {
    // Has to come before the base's Initialize, which reads it to decide whether to build the
    // gear's root.
    bChild = true;
    AIBehaviorTree_107102::Initialize(entity);
    if (Entity && Entity->AniFSMMachine) Entity->AniFSMMachine->RemoveState(AniFSMName::s_SkillEnd);
    // The weights add up to 9: the rush comes in 2 draws of 9, the slowdown and the bullets in 3
    // each, and the wander in 1.
    root = Guarded({Alive(), HasTarget()}, Random({{2, GetSkillRush()},
                                                   {3, GetSkillSlowdown()},
                                                   {3, GetSkillBullets()},
                                                   {1, GetMove1018(Entity, 1000, 1500)}}));
}

AINode AIBehaviorTree_107402::GetSkillSlowdown() {
    const float skill = StateTime(AniFSMName::s_Skill);
    // Makes a step that sets a clip and starts it. The step keeps the bare pointer, so `name` has
    // to be a string literal or something else that outlives the tree.
    const auto clip = [this](const char* name) {
        return Do({this, [this, name] {
                       SetStateClip(AniFSMName::s_Skill, name);
                       AddStateSpeed(AniFSMName::s_Skill, _acceAniSkill2Begin);
                       ForceState(AniFSMName::s_Skill);
                   }});
    };
    // The flash and the slowing lane come in the same moment, right after the sound. Both effects
    // then stay for the 1500 ms of rest before they go back together.
    const AINode slowdown = Sequence(
        GetActionRotateToEntity(BuiltTarget(Entity)), Do({this, [this] { ReadyEffect(4000082); }}),
        clip("Skill3Begin"), WaitSeconds(std::max(skill, _timeSkill2Begin)), clip("Skill3End"),
        WaitSeconds(skill * 0), Do({this, [this] { Entity->PlaySound(3100073); }}),
        Do({this, &AIBehaviorTree_107402::ThunderEffect}),
        Do({this, &AIBehaviorTree_107402::SlowdownArea}),
        Do({this, [this] { ForceState(AniFSMName::s_Idle); }}), GetActionWait(1500),
        Do({this, &AIBehaviorTree_107402::ReturnEffects}));
    // Cut off before its last step, the skill would keep the effects it has taken so far. A slot
    // not yet filled is skipped.
    return UndoOnAbort(slowdown, {this, &AIBehaviorTree_107402::ReturnEffects});
}

AINode AIBehaviorTree_107402::GetSkillBullets() {
    const float skill = StateTime(AniFSMName::s_Skill);
    // The two effects end at different times: the ready effect goes when the closing clip is over,
    // and the flash a second later, after the rest.
    const AINode bullets =
        Sequence(GetActionRotateToEntity(BuiltTarget(Entity)),
                 Do({this, [this] { ReadyEffect(4000093); }}), SkillClip("Skill2Begin", true),
                 WaitSeconds(std::max(skill, _timeSkill3Begin)), SkillClip("Skill2", true),
                 GetActionWait(100), Do({this, &AIBehaviorTree_107402::ThunderEffect}),
                 GetActionWait(150), GetMove10740202(Entity), SkillClip("Skill3Begin", true),
                 WaitSeconds(skill), Do({this, [this] { ReturnEffect(_VFXReady); }}),
                 Do({this, [this] { ForceState(AniFSMName::s_Idle); }}), GetActionWait(1000),
                 Do({this, [this] { ReturnEffect(_VFXThunder); }}));
    return UndoOnAbort(bullets, {this, &AIBehaviorTree_107402::ReturnEffects});
}

void AIBehaviorTree_107402::ReadyEffect(int fxId) {
    const Ref<ModelMask>& body = Entity->BodyObj;
    // Tested before the effect is played, so none is started that has no mount to hang from.
    if (!body || body->maskPos_Extra.empty() || !body->maskPos_Extra[0]) return;
    ReturnEffect(_VFXReady);
    _VFXReady = Entity->PlayEffect(fxId);
    if (!_VFXReady) return;
    GameCommonFuns::SetParentNormal(_VFXReady, body->maskPos_Extra[0]);
    // Set after the parent, because the offset counts from the mount.
    _VFXReady->SetLocalPosition(_offsetVFXReady);
}

void AIBehaviorTree_107402::ThunderEffect() {
    ReturnEffect(_VFXThunder);
    _VFXThunder = Entity->PlayEffect(4000085);
    if (!_VFXThunder) return;
    const Ref<ModelMask>& body = Entity->BodyObj;
    const Vec3 forward = body ? body->Node()->Forward() : Vec3::Forward();
    // Placed in the room and not hung on the body, so the flash stays where it struck even if the
    // engineer turns away.
    _VFXThunder->SetPosition(Entity->Position() + forward * _offset);
}

void AIBehaviorTree_107402::SlowdownArea() {
    const Ref<ModelMask>& body = Entity->BodyObj;
    const Ref<SceneObject> node = body ? body->Node() : Entity->Node();
    const Vec3 forward = node->Forward();
    // The lane begins 2 ahead of the body and runs the way it faces: from (1, 0, 1) facing (1, 0,
    // 0) it starts at (3, 0, 1).
    SlowdownLane(node->Position() + forward * 2, Quat::LookRotation(forward));
}

void AIBehaviorTree_107402::ReturnEffects() {
    ReturnEffect(_VFXReady);
    ReturnEffect(_VFXThunder);
}

void AIBehaviorTree_107402::Terminate() {
    // The base goes first and ends the rush with its bullet, glow and sound; what remains are the
    // two effects that the engineer adds.
    AIBehaviorTree_107102::Terminate();
    ReturnEffects();
}

// The knight-captain.

void AIBehaviorTree_107403::Initialize(const Ref<CEntityBase>& entity) {
    AIBehaviorTree_keep::Initialize(entity);
    if (mFxBean2.empty()) mFxBean2 = FxPath(FXID_WHIP2);
    // The sword comes in 3 draws of 8 and the whip in 5. HasTarget stands in front of both, so the
    // sword skill has no test of its own.
    root =
        Guarded({Alive(), HasTarget()}, Random({{3, GetSwordSkill()}, {5, GetWindBulletSkill()}}));
}

AINode AIBehaviorTree_107403::GetSwordSkill() {
    // No undo is needed on an abort, unlike in the whip skill, because no step here lights the
    // blade.
    return Sequence(NearWaitAttack(7, "10740301_RedLine", 0.75f, ReadLineMaxDis, true),
                    SkillClip("Attack1"), GetMove10740301(Entity),
                    GetActionWait(AttackEndWaitTime));
}

AINode AIBehaviorTree_107403::GetWindBulletSkill() {
    // The blade lights up with the clip, the weapon fires 500 ms later, and the light stays for
    // another 800 ms so that it covers the whole stroke.
    const AINode whip = Guarded({HasTarget()}, GetMove1011(Entity, 500, 1000),
                                GetActionRotateToEntity(BuiltTarget(Entity)), SkillClip("Attack2"),
                                Do({this, [this] { ShowSwordEff(true); }}), GetActionWait(500),
                                Do({this, [this] { FireWeapon(attackid); }}), GetActionWait(800),
                                Do({this, [this] { ShowSwordEff(false); }}), GetActionWait(700));
    // Cut off in its whip, it would keep the light on its blade.
    return UndoOnAbort(whip, {this, [this] { ShowSwordEff(false); }});
}

void AIBehaviorTree_107403::ShowSwordEff(bool show) {
    if (!show) {
        HidePooled(mEffGo2);
        return;
    }
    const Ref<ModelMask>& body = Entity ? Entity->BodyObj : nullptr;
    // Hung at the very origin of the ZeroMask mount, with no offset, unlike the swordsman's light,
    // which sits behind its effect mount.
    ShowPooled(mEffGo2, mFxBean2, body ? body->ZeroMask : nullptr, {});
}

void AIBehaviorTree_107403::Terminate() {
    AIBehaviorTree_keep::Terminate();
    // An empty slot is skipped, so this also holds when the whip has already put its light out.
    ShowSwordEff(false);
}

// The gunner-marshal.

void AIBehaviorTree_107404::Initialize(const Ref<CEntityBase>& entity) {
    AIBehaviorTree_keep::Initialize(entity);
    // The weights add up to 10, so the three skills come in 50, 30 and 20 percent of the draws.
    // The guard tests just Alive, not the target.
    root = Guarded({Alive()}, Random({{5, GetSeparateBulletSkill1()},
                                      {3, GetSeparateBulletSkill2()},
                                      {2, GetSeparateBulletSkill3()}}));
}

AINode AIBehaviorTree_107404::GetSeparateBulletSkill1() {
    // Tests for a target itself, since the root does not. Without one the skill fails before it
    // moves or fires.
    return Guarded({HasTarget()}, GetMove1011(Entity, 1000, 2000),
                   GetActionRotateToEntity(BuiltTarget(Entity)), GetActionWait(500),
                   SkillClip("Attack1"), GetActionWait(900),
                   Do({this, [this] { FireWeapon(attackid); }}), GetActionWait(700));
}

AINode AIBehaviorTree_107404::GetSeparateBulletSkill2() {
    // Aims a second time, briefly, after the wander, because the walk may have turned it away from
    // the target since the first aim.
    return Sequence(GetActionWait(AttackStartWaitTime), GetAim(Entity, 1.5f),
                    GetMove1011(Entity, 1000, 2000), GetAim(Entity, 0.1f), SkillClip("Attack2"),
                    GetActionWait(900), Do({this, [this] { FireWeapon(attackid2); }}),
                    GetActionWait(AttackEndWaitTime));
}

AINode AIBehaviorTree_107404::GetSeparateBulletSkill3() {
    // Uses the clip of the second skill, but calls down a storm of six strikes where that one
    // fires a weapon. The storm runs on its own, and `receive` holds it beyond the end of this
    // sequence.
    return Sequence(GetActionWait(AttackStartWaitTime), GetAim(Entity, 1.5f),
                    GetMove1011(Entity, 1000, 2000), SkillClip("Attack2"), GetActionWait(900),
                    Do({this, [this] { Thunder(receive, 6, delay); }}),
                    GetActionWait(AttackEndWaitTime));
}

void AIBehaviorTree_107404::Terminate() {
    AIBehaviorTree_keep::Terminate();
    // Storms replaced earlier were already told to end by themselves, so the newest is the one
    // left to dispose of.
    if (receive) receive->Dispose();
    receive = nullptr;
}

// The drill engine.

void AIBehaviorTree_107405::Initialize(const Ref<CEntityBase>& entity) {
    AIBehaviorTree_floor::Initialize(entity);
    // The move is handed two callbacks and plays the effects through them at moments it chooses
    // itself. The turn afterwards faces the target again from the new place.
    const AINode burrow =
        Sequence(GetMove10740501(Entity, 3, {this, [this] { Entity->PlayEffect(4000087); }},
                                 {this, [this] { Entity->PlayEffect(4000086); }}),
                 GetActionRotateToEntity(BuiltTarget(Entity)), GetActionWait(1200));
    // The weights add up to 6: the two weapons share 3 draws of 6, the burrow has 1 and the call
    // 2.
    root = Guarded({Alive()}, Random({{1, GetSeparateBulletSkill(attackid)},
                                      {2, GetSeparateBulletSkill(attackid2)},
                                      {1, burrow},
                                      {2, GetSkillCall()}}));
}

AINode AIBehaviorTree_107405::GetSeparateBulletSkill(int weapon) {
    // Both weapons run through this one sequence with the same clip and timing. The number is
    // copied into the firing step, so the two nodes built from it stay independent.
    return Guarded({HasTarget()}, GetActionWait(300), GetAim(Entity, 1.5f),
                   GetActionRotateToEntity(BuiltTarget(Entity)),
                   Do({this, [this] { SkillClipOf(Entity, "Attack1", true); }}), GetActionWait(900),
                   Do({this, [this, weapon] { FireWeapon(weapon); }}), GetActionWait(700));
}

AINode AIBehaviorTree_107405::GetSkillCall() {
    // CanCall is tested before the clip starts, so a call that cannot be made costs no time and
    // shows no gesture. When it can, the gesture has 700 ms before the helpers are called.
    return Guarded(
        {If({this, &AIBehaviorTree_107405::CanCall})},
        Do({this,
            [this] {
                if (!Entity->AniFSMMachine) return;
                Entity->AniFSMMachine->ChangeAni(AniFSMName::s_Call, "Attack2Prev");
                Entity->AniFSMMachine->ForceState(AniFSMName::s_Call);
            }}),
        GetActionWait(700),
        New<AIBehavior_call>(Entity, _callID, _numAlive, kNoLimit, _numCallEvery, _callRadiusMin,
                             _callRadiusMax, CallData::Placement{}, true));
}

// A missing entity, target, AI or call manager counts as a refusal. Otherwise the manager decides
// for this _callID.
bool AIBehaviorTree_107405::CanCall() {
    if (!Entity || !Entity->AttackTarget()) return false;
    const Ref<CEntityAIBase> ai = EntityAI();
    return ai && ai->CallManager && ai->CallManager->GetCanCall(_callID);
}

namespace {

// The gunner and the turret have no class of their own and go through RegisterTrees. A tree added
// to this file needs an entry here as well, or its number finds none.
const bool registered = RegisterTrees<107104, 107105>() &&
                        AITreeRegistry::Add<AIBehaviorTree_107101>(107101) &&
                        AITreeRegistry::Add<AIBehaviorTree_107102>(107102) &&
                        AITreeRegistry::Add<AIBehaviorTree_107103>(107103) &&
                        AITreeRegistry::Add<AIBehaviorTree_107402>(107402) &&
                        AITreeRegistry::Add<AIBehaviorTree_107403>(107403) &&
                        AITreeRegistry::Add<AIBehaviorTree_107404>(107404) &&
                        AITreeRegistry::Add<AIBehaviorTree_107405>(107405);

}  // namespace
