/*
 * Takes a heading at the start and moves along it without aiming again, until a time runs out or a
 * wall is hit. AIBehavior_dash runs a slow phase and a sprint off one clock and leaves the look of
 * each to hooks that its derived classes fill in; the other behaviors run their own Update. What a
 * run takes on, such as super armour, an effect, a warning line, clip speed or a collision
 * handler, is given back in EndRun, so each start needs its matching end.
 */
#include "battle/ai/move/dash_leaves.h"

#include "assets/resource_manager.h"
#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/c_layer_mgr.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/weapon/bullet/bullet_line.h"
#include "core/game/game_mgr.h"
#include "core/math/ray_cast_manager.h"
#include "core/math/utils.h"
#include "core/util/game_common_funs.h"
#include "engine/loop/random.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_listener.h"

namespace {

constexpr const char* kRunUpLine =
    "Assets/DynamicAssets/Resource/CreateBullet/CreateBullet_10140703_RedLine.tpl";

/// The heading at the target, a little off, or at random when that is nowhere.
Vec2 Jittered(const Ref<CEntityBase>& entity, const Ref<CEntityBase>& target) {
    // The offset is in units, not degrees, so it matters more at close range. An offset of 2 to
    // the side turns the heading by about 18 degrees for a target 6 units away, but by 45 degrees
    // for one 2 units away.
    const float r1 = Random::Float(-2, 2);
    const float r2 = Random::Float(-2, 2);
    const Vec3 to = target->Position() - entity->Position();
    Vec3 aim{to.x + r1, 0, to.z + r2};
    const float length = aim.Length();
    aim = length <= 0.00001f ? Vec3{} : aim / length;
    if (aim == Vec3{}) {
        const float x = Random::Float(-1, 1);
        const float z = Random::Float(-1, 1);
        const Vec3 random{x, 0, z};
        aim = random.Length() <= 0.00001f ? Vec3{} : random / random.Length();
    }
    return aim.XZ();
}

/// Shows the line's first sprite at a length.
void ShowLine(const Ref<SceneObject>& line, float length) {
    if (!line) return;
    // Inactive children are searched too, so a line that is still hidden is found. A missing line
    // or control is ignored.
    if (const auto ctrl =
            line->GetComponentInChildren<CBulletWarningLineCtrl>(Search::IncludeInactive)) {
        ctrl->SetShowLine(true, length);
    }
}

}  // namespace

void AIBehavior_dash::Initialize() {
    bBack = false;
    startSeconds = Now();
    // Prepare comes before the new heading, so an override must not rely on `Move_NextX` and
    // `Move_NextY`.
    Prepare();
    if (const Ref<CEntityBase> target = Target()) {
        const Vec2 aim = Jittered(Entity, target);
        Move_NextX = aim.x;
        Move_NextY = aim.y;
    }
}

EAIBehaviorState AIBehavior_dash::Update(float) {
    if (!Target()) return SUCCESS;
    const float t = Now() - startSeconds;
    if (t < Move_BackTime) {
        // Walking() tells whether the slow walk has begun: the first tick sets it up and the
        // following ones go to WhileFacing. A run that starts while already walking skips
        // StartFacing.
        if (Walking()) {
            WhileFacing();
            return RUNNING;
        }
        StartFacing();
        m_MoveData.angle = Utils::getAngle(Move_NextX, Move_NextY);
        Turn(m_MoveData.angle);
        StartWalk();
        return RUNNING;
    }
    // Both limits count from the start, so the sprint lasts for their difference: with 1.0 and 1.7
    // it takes 0.7 s.
    if (t < Move_NextDurationTime) {
        // The exchange lets this block run once per run. Clearing `_moveDirection` keeps the slow
        // phase's value out of the sprint.
        if (!std::exchange(bBack, true)) {
            m_MoveData.direction = Vec3{Move_NextX, 0, Move_NextY} * sprintRatio;
            m_MoveData._moveDirection = {};
            StartSprint();
        }
        FeedWalk();
        WhileSprinting();
        return RUNNING;
    }
    return SUCCESS;
}

void AIBehavior_sprint::AddRunSpeed(float value) {
    AddStateSpeed(AniFSMName::s_Run, value);
    heldRunSpeed += value;
}

void AIBehavior_move1009::StartFacing() {
    // When it really backs off, `_moveDirection` is the reverse of the heading while the body is
    // turned along it. Otherwise tiny values hold it nearly still without making the direction
    // zero.
    const float k = isBackReallyMove ? 2 : 0.0001f;
    m_MoveData.direction = {Move_NextX * k, 0, Move_NextY * k};
    m_MoveData._moveDirection =
        isBackReallyMove ? Vec3{-Move_NextX, 0, -Move_NextY} : Vec3{-0.0001f, 0, -0.0001f};
    RunClip(std::string(AniFSMName::s_Skill));
    AddRunSpeed(-runAniSpeed);
}

void AIBehavior_sprint::StartSprint() {
    RunClip(runString);
    AddRunSpeed(runAniSpeed);
    ForceState(AniFSMName::s_Run);
    // Called last, so an override finds the clip, speed and state already set.
    OnBackEvent();
}

void AIBehavior_sprint::EndRun() {
    EndWalk();
    RunClip(std::string(AniFSMName::s_Run));
    if (heldRunSpeed != 0) AddStateSpeed(AniFSMName::s_Run, -heldRunSpeed);
    heldRunSpeed = 0;
}

void AIBehavior_move5049::Prepare() {
    // A restart would otherwise leave the previous line in the scene.
    DropLine();
    // Waits for the load to finish. If it yields nothing, `_redline` stays null and the dash runs
    // without a line.
    if (const Ptr<SceneObject> asset =
            ResourceManager::LoadAssetAsync<SceneObject>(kRunUpLine).WaitForCompletion()) {
        const Ref<SceneObject> body = Entity->Child() ? Entity->Child() : Entity->Node();
        _redline = asset->Instantiate();
        GameCommonFuns::SetParentNormal(_redline, body);
        _redline->SetPosition(_redline->Position() + Vec3{0, 1, 0});
        ShowLine(_redline, 0);
    }
    _startSeconds = Now();
    const Ref<SceneObject> body = Entity->Child() ? Entity->Child() : Entity->Node();
    _lineUnits =
        RayCastManager::CastMinDistance(body->Position(), Entity->eulerAngles().y, false, true)
            .distance;
}

void AIBehavior_move5049::StartFacing() {
    m_MoveData.direction = Vec3{Move_NextX, 0, Move_NextY} * 0.01f;
    m_MoveData._moveDirection = {Move_NextX, 0, Move_NextY};
}

void AIBehavior_move5049::WhileFacing() {
    // The line reaches full length after 1.5 s, just as the slow phase ends. With 9 units to
    // cover, it shows 3 after 0.5 s.
    ShowLine(_redline, _lineUnits * std::clamp(Now() - _startSeconds, 0.f, 1.5f) / 1.5f);
}

void AIBehavior_move5049::StartSprint() {
    ForceState(AniFSMName::s_SkillEnd);
    DropLine();
}

void AIBehavior_move5049::EndRun() {
    EndWalk();
    // A run stopped before its sprint still has its line; after a sprint this does nothing, as
    // DropLine has cleared the reference.
    DropLine();
}

void AIBehavior_move5049::DropLine() {
    if (_redline) _redline->Destroy();
    _redline = nullptr;
}

void AIBehavior_move100108::Initialize() {
    Entity->SetSuperArmor(true);
    isStart = false;
    const Ref<CEntityBase> target = TargetOrHero();
    Vec3 v = target ? Unit(Flat(target->Position() - Entity->Position())) : Vec3{};
    // `move2playertatio` is the chance of keeping the aim: at 0.7, about three runs in ten take a
    // random heading instead.
    if (Random::Float(0, 1) > move2playertatio) v = Vec3::FromHeading(Random::Float(0, 360));
    // Covers a missing target as well as one on the same spot, where there is no direction to
    // take.
    if (v == Vec3{}) v = RandomHeading();
    Move_NextX = v.x;
    Move_NextY = v.z;
    Move_NextStartSeconds = Now();
    RunClip("Attack1");
}

EAIBehaviorState AIBehavior_move100108::Update(float) {
    if (Now() < Move_NextStartSeconds + dashSeconds) {
        // The walk and the trail start once, on the first tick of the dash; an effect still held
        // goes back to the cache before a new one is fetched.
        if (!isStart) {
            m_MoveData.angle = Utils::getAngle(Move_NextX, Move_NextY);
            m_MoveData.direction = {Move_NextX * 2, 0, Move_NextY * 2};
            Turn(m_MoveData.angle);
            StartWalk();
            if (effect) CGameMgr::EffectCache(effect);
            effect = Entity->GetEffect(MoveEffectID());
            if (effect) effect->SetLocalRotation({});
            isStart = true;
        }
        FeedWalk();
        return RUNNING;
    }
    // Between the dash and this point the walk is no longer fed, but the run goes on for half a
    // second. A `time` of 800 dashes for 0.8 s and succeeds at 1.3 s.
    if (Now() >= Move_NextStartSeconds + dashSeconds + 0.5f) {
        RunClip(std::string(AniFSMName::s_Run));
        return SUCCESS;
    }
    return RUNNING;
}

void AIBehavior_move100108::EndRun() {
    if (effect) CGameMgr::EffectCache(effect);
    effect = nullptr;
    Entity->SetSuperArmor(false);
    EndWalk();
    ForceState(AniFSMName::s_Idle);
}

void AIBehavior_move101405::Initialize() {
    const Ref<CEntityBase> target = TargetOrHero();
    mMoveStartSeconds = Now();
    Vec3 aim = target ? Unit(Flat(target->Position() - Entity->Position())) : Vec3{};
    if (aim == Vec3{}) aim = RandomHeading();
    Move_NextX = aim.x;
    Move_NextY = aim.z;
    Start();
}

// Called at the start and again on each tick, so angle, direction and action are rewritten from
// the stored heading, which does not follow the target.
void AIBehavior_move101405::Start() {
    m_MoveData.angle = Utils::getAngle(Move_NextX, Move_NextY);
    m_MoveData.direction = {Move_NextX * 2, 0, Move_NextY * 2};
    Turn(m_MoveData.angle);
    m_MoveData.action = AniFSMName::s_Run;
    StartWalk();
}

EAIBehaviorState AIBehavior_move101405::Update(float) {
    if (Now() - mMoveStartSeconds > mMoveSeconds) return SUCCESS;
    Start();
    FeedWalk();
    return RUNNING;
}

void AIBehavior_impact::Initialize() {
    rushDir = Entity->Child() ? Entity->Child()->Forward() : Vec3::Forward();
    rushStop = false;
    // Subscribed before the target check, so EndRun has a handler to remove even when there is no
    // target.
    Entity->Action_OnEventCollisionEnter += {this, &AIBehavior_impact::OnCollision};
    // Comes before Target() is read, so an override can still influence which target is found.
    SetHatred();
    if (!Target()) return;
    RunClip(std::string(AniFSMName::s_AttackPrev));
    SteerAlong(rushDir * moveSpeed);
    StartWalk();
}

EAIBehaviorState AIBehavior_impact::Update(float) {
    if (!Target() || rushStop) return SUCCESS;
    SteerAlong(rushDir * moveSpeed);
    FeedWalk();
    return RUNNING;
}

void AIBehavior_impact::OnCollision(const Collision& collision) {
    if (collision.collider && collision.collider->Node() &&
        collision.collider->Node()->Layer() == CLayerMgr::MapOutWall) {
        // Only a flag is set in the callback; the next Update ends the run. Collisions with other
        // layers do not stop the rush.
        rushStop = true;
    }
}

void AIBehavior_impact::EndRun() {
    EndWalk();
    RunClip(std::string(AniFSMName::s_Run));
    // The same object and method as in Initialize are needed to remove the handler; if it stayed,
    // later collisions would still call into this behavior.
    Entity->Action_OnEventCollisionEnter -= {this, &AIBehavior_impact::OnCollision};
}
