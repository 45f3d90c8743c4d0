/*
 * Three monster moves that each last many ticks: holding the aim on a target, growing a warning
 * line towards an obstacle, and sweeping a laser by turning the body. Each sets its deadline or
 * counter in Initialize, answers RUNNING from Update while time remains and SUCCESS afterwards.
 * The aim and the line compare Now() with stored end times, while the laser adds up Delta(). The
 * line and the laser take something for the run, a scene object or a flag on the boss, and give it
 * back in Terminate.
 */
#include "battle/ai/move/aim_leaves.h"

#include "assets/resource_manager.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/monster/bosses.h"
#include "battle/session/controls/attack_control.h"
#include "battle/weapon/bullet/bullet_line.h"
#include "core/math/ray_cast_manager.h"
#include "core/util/game_common_funs.h"

namespace {

constexpr int kRoundLaser = 10640403;

}  // namespace

EAIBehaviorState AIBehavior_aim::Update(float) {
    const Ref<CEntityBase> target = Target();
    // Losing the target ends the aim early with the same SUCCESS as running out the time, so the
    // parent cannot tell the two apart.
    if (!target || Now() >= _aimedAtSeconds) return SUCCESS;
    Turn(target);
    return RUNNING;
}

AIBehavior_redline::AIBehavior_redline(const Ref<CEntityBase>& entity,
                                       std::string nameBulletRedline, Vec3 offset, float timeExtend,
                                       float timeDelay, float distMax, bool isThroughWall,
                                       float /*degreeFromForward*/)
    : AIBehavior_move(entity),
      _nameBulletRedLine(std::move(nameBulletRedline)),
      _offset(offset),
      _maxUnits(distMax),
      _isThroughWall(isThroughWall),
      _extendSeconds(timeExtend),
      _delaySeconds(timeDelay) {}

void AIBehavior_redline::Initialize() {
    _isExtended = false;
    const Ref<SceneObject> body = Entity->Child() ? Entity->Child() : Entity->Node();
    const std::string path =
        "Assets/DynamicAssets/Resource/CreateBullet/CreateBullet_" + _nameBulletRedLine + ".tpl";
    // A template that does not load leaves the move to run its course without a line to show,
    // where making an instance of nothing would throw out of the tree in the middle of the
    // monster's attack and leave it standing.
    if (const Ptr<SceneObject> asset =
            ResourceManager::LoadAssetAsync<SceneObject>(path).WaitForCompletion()) {
        _redLine = asset->Instantiate();
        GameCommonFuns::SetParentNormal(_redLine, body);
        _redLine->SetPosition(body->Position() + body->Right() * _offset.x +
                              body->Up() * _offset.y + body->Forward() * _offset.z);
        _redLineCtrl =
            _redLine->GetComponentInChildren<CBulletWarningLineCtrl>(Search::IncludeInactive);
    }
    Show(0);
    // The length is measured once, at the start, and is not measured again if the body turns
    // later. With an obstacle at 12 units and a limit of 8, the line grows to 8.
    _redLineUnits = std::min(RayCastManager::CastMinDistance(
                                 body->Position(), Entity->eulerAngles().y, false, _isThroughWall)
                                 .distance,
                             _maxUnits);
    _extendedAtSeconds = Now() + _extendSeconds;
}

void AIBehavior_redline::Show(float length) {
    if (_redLineCtrl) _redLineCtrl->SetShowLine(true, length);
}

EAIBehaviorState AIBehavior_redline::Update(float) {
    // Second phase: the line stands at full length and only the delay is left to wait out.
    if (_isExtended) return Now() >= _delayEndSeconds ? SUCCESS : RUNNING;
    if (Now() < _extendedAtSeconds) {
        // With 2 s to extend and 0.5 s left, this shows 1 - 0.5 / 2 = 0.75 of the length. An
        // extend time of zero fails the test above, so the division is not reached.
        Show((1 - (_extendedAtSeconds - Now()) / _extendSeconds) * _redLineUnits);
        return RUNNING;
    }
    Show(_redLineUnits);
    _isExtended = true;
    _delayEndSeconds = Now() + _delaySeconds;
    // Runs once in a run, as the line reaches full length and before the delay has passed, even
    // when no line could be loaded.
    OnExtended();
    return RUNNING;
}

// Both references are cleared, so a later run whose template fails to load finds no controller in
// Show instead of one from the destroyed line.
void AIBehavior_redline::Terminate() {
    if (_redLine) _redLine->Destroy();
    _redLine = nullptr;
    _redLineCtrl = nullptr;
}

void AIBehavior_RoundLaser::Initialize() {
    passedSeconds = 0;
    started = false;
    FireWeapon(kRoundLaser);
    Transmitting(true);
}

void AIBehavior_RoundLaser::Transmitting(bool on) {
    // The lantern boss turns every hit aside while its laser is on.
    if (const Ref<EntityBoss106404> boss = Entity.As<EntityBoss106404>())
        boss->IsTransmitingLaser = on;
}

EAIBehaviorState AIBehavior_RoundLaser::Update(float) {
    passedSeconds += Delta();
    if (passedSeconds < warningSeconds) return RUNNING;
    // The walk starts once, on the first tick after the 1.2 s warning. The warning counts towards
    // the 7.5 s, which leaves about 6.3 s of turning.
    if (!started) {
        StartWalk();
        started = true;
    }
    if (passedSeconds > durationSeconds) return SUCCESS;
    // The step is per tick and not scaled by Delta(), so the tick rate sets the sweep: 30 ticks a
    // second for 6.3 s would turn about 189 degrees.
    Turn(Entity->eulerAngles().y - degreesPerTick);
    return RUNNING;
}

void AIBehavior_RoundLaser::Terminate() {
    EndWalk();
    // The flag has to fall with the run, or the boss would go on turning hits aside after the
    // laser.
    Transmitting(false);
}
