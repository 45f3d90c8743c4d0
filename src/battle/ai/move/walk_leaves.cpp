/*
 * Moves monsters on foot in several ways: along a found path, to a drawn cell, on a heading for a
 * while, or as far as a cast allows. Initialize picks the goal or heading and Update steers and
 * feeds the walk, returning SUCCESS once the leaf's own end condition holds; some leaves keep
 * running until they are ended from outside. Most go through StartWalk and FeedWalk, while
 * AIBehavior_move100104 shifts the entity itself. Whatever a leaf adds to the entity, such as run
 * speed or a collision handler, it must take back once.
 */
#include "battle/ai/move/walk_leaves.h"

#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/monster/entity_move_forward.h"
#include "battle/session/c_layer_mgr.h"
#include "battle/session/controls/attack_control.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/way_finding.h"
#include "core/math/utils.h"
#include "engine/loop/random.h"
#include "engine/physics/physics.h"
#include "engine/physics/volume.h"

namespace {

// An entity or attack control that is missing counts as not attacking.
bool Attacking(const Ref<CEntityBase>& entity) {
    return entity && entity->AttackCtrl && entity->AttackCtrl->GetAttacking();
}

float Speed(const Ref<CEntityBase>& entity) {
    return entity && entity->DataEntity ? entity->DataEntity->GetSpeed() : 0;
}

}  // namespace

AIBehavior_move1022::AIBehavior_move1022(const Ref<CEntityBase>& entity, float nearpos,
                                         float timeDelayAttack, float speedRunIncrease,
                                         bool needRotate2Target)
    : AIBehavior_move(entity),
      _attackDelaySeconds(timeDelayAttack),
      NearUnits(nearpos),
      _speedRunIncrease(speedRunIncrease),
      _needRotate2Target(needRotate2Target) {}

// Copies the fresh heading into _moveDirection, which UpdateMoveSpeed then lengthens, so direction
// itself stays unscaled.
void AIBehavior_move1022::Steer(Vec3 point) {
    SteerToward(point);
    m_MoveData._moveDirection = m_MoveData.direction;
}

void AIBehavior_move1022::Initialize() {
    bNear = false;
    moveSeconds = 0;
    nearDelaySeconds = _attackDelaySeconds;
    // Each run draws its own interval between path searches, so monsters that start together drift
    // apart in when they search.
    findDelaySeconds = Random::Float(0.5f, 0.7f);
    Find();
    lastFindSeconds = Now();
    // Added once for the walk. Either the arrival in Update or EndRun takes it back, with bNear
    // telling which.
    AddStateSpeed(AniFSMName::s_Run, _speedRunIncrease);
    UpdateMoveData();
    StartWalk();
}

// With no target the old path stays. An empty result is kept as well, and UpdateMoveData then
// heads straight for the target.
void AIBehavior_move1022::Find() {
    const Ref<CEntityBase> target = Target();
    if (!target) return;
    findpath = Paths().FindingPath(Entity->Position(), target->Position());
    if (findpath.empty()) return;
    nextpos = CellPosition(findpath.front());
    Steer(nextpos);
}

EAIBehaviorState AIBehavior_move1022::Update(float) {
    // Having arrived, the monster stands for the attack delay and at most turns; it does not walk
    // again in this run, even if the target moves off.
    if (bNear) {
        if (const Ref<CEntityBase> target = Target(); target && _needRotate2Target) Turn(target);
        nearDelaySeconds -= Delta();
        return nearDelaySeconds <= 0 ? SUCCESS : RUNNING;
    }
    if (IsNear()) {
        AddStateSpeed(AniFSMName::s_Run, -_speedRunIncrease);
        EndWalk();
        // Tells EndRun that the speed and the walk were already given back; without it the speed
        // would be subtracted twice.
        bNear = true;
        return RUNNING;
    }
    moveSeconds += Delta();
    if (Now() - lastFindSeconds > findDelaySeconds) {
        lastFindSeconds = Now();
        Find();
    }
    UpdateMoveData();
    // Must follow UpdateMoveData, which resets _moveDirection from the new heading, and come
    // before FeedWalk, so that the scaled heading is the one fed.
    UpdateMoveSpeed();
    FeedWalk();
    return RUNNING;
}

void AIBehavior_move1022::EndRun() {
    if (bNear) return;
    AddStateSpeed(AniFSMName::s_Run, -_speedRunIncrease);
    EndWalk();
}

void AIBehavior_move1022::UpdateMoveData() {
    const Ref<CEntityBase> target = Target();
    if (!target) return;
    if (findpath.empty()) {
        nextpos = target->Position();
        Steer(nextpos);
        return;
    }
    nextpos = CellPosition(findpath.front());
    Steer(nextpos);
    // A point counts as reached within half a unit. It is only removed here; the next point, or
    // the target itself after the last one, is steered to on the next call.
    if (Distance(Entity->Position(), nextpos) < 0.5f) findpath.erase(findpath.begin());
}

// The factor starts at 1 and rises with the time walked up to maxspeed. Taking the unit vector
// first keeps it from piling up over frames when a lost target leaves the old heading in place.
void AIBehavior_move1022::UpdateMoveSpeed() {
    const float factor = std::min(1 + speedGainPerSecond * moveSeconds, maxspeed);
    m_MoveData._moveDirection = Unit(m_MoveData._moveDirection) * factor;
}

// Being in range is not enough: with something between the two, the monster keeps walking.
bool AIBehavior_move1022::IsNear() {
    const Ref<CEntityBase> target = Target();
    if (!target) return false;
    dir = target->Position() - Entity->Position();
    return dir.Length() < NearUnits && NothingBetween(target);
}

void AIBehavior_move1023::Initialize() {
    const Vec2 end = Map().RandomItem(Entity, range);
    endpos = {end.x, 0, end.y};
    if (!Target()) return;
    findpath = Paths().FindingPath(Entity->Position(), endpos);
    if (!findpath.empty()) {
        nextpos = CellPosition(findpath.front());
        SteerToward(nextpos);
    }
    StartWalk();
}

EAIBehaviorState AIBehavior_move1023::Update(float) {
    // Also ends a run whose search found no path. After the last point is removed, one more update
    // passes before this returns SUCCESS.
    if (!Target() || findpath.empty()) return SUCCESS;
    SteerToward(nextpos);
    if (Distance(Entity->Position(), nextpos) < 0.5f) {
        findpath.erase(findpath.begin());
        if (!findpath.empty()) {
            nextpos = CellPosition(findpath.front());
            SteerToward(nextpos);
        }
    }
    FeedWalk();
    return RUNNING;
}

// Picks a neighbouring cell, by chance or toward the target, and stretches the walk by up to two
// more cells the same way while they are free. From (4, 4) with (5, 4) chosen, it goes on to (6,
// 4) and (7, 4), or stops before the first blocked one.
void AIBehavior_move1034::Initialize() {
    movedUnits = 0;
    CMapManager& map = Map();
    const MapCell at = map.GetRoomXY(Entity->Position());
    MapCell c = map.RandomItemSide(Entity);
    if (Random::Int(0, 100) < move2player) c = UpdateMove2Player(at);
    const MapCell offset{c.x - at.x, c.y - at.y};
    for (int step = 0; step < 2; ++step) {
        const MapCell further{c.x + offset.x, c.y + offset.y};
        if (!map.IsMapPosNothing(further)) break;
        c = further;
    }
    endpos = CellPosition(c);
    SteerToward(endpos);
    allUnits = Distance(Entity->Position(), endpos);
    StartWalk();
}

MapCell AIBehavior_move1034::UpdateMove2Player(MapCell at) const {
    const Ref<CEntityBase> target = Target();
    if (target) {
        const Vec3 to = target->Position() - Entity->Position();
        // The angle is matched against eight sectors of 45 degrees. The first one spans 0, so its
        // start is greater than its end and either bound is enough: 350 passes by being at least
        // 337.5. An angle right on a border fits two sectors, so the second is tried if the first
        // one's cell is blocked.
        const float a = Utils::getAngle(to.x, to.z);
        struct Sector {
            float from, to;
            int dx, dy;
        };
        constexpr Sector kSectors[] = {
            {337.5f, 22.5f, 0, -1},  {22.5f, 67.5f, 1, -1},    {67.5f, 112.5f, 1, 0},
            {112.5f, 157.5f, 1, 1},  {157.5f, 202.5f, 0, 1},   {202.5f, 247.5f, -1, 1},
            {247.5f, 292.5f, -1, 0}, {292.5f, 337.5f, -1, -1},
        };
        for (const Sector& sector : kSectors) {
            const bool inside = sector.from > sector.to ? a >= sector.from || a <= sector.to
                                                        : a >= sector.from && a <= sector.to;
            const MapCell cell{at.x + sector.dx, at.y + sector.dy};
            if (inside && Map().IsMapPosNothing(cell)) return cell;
        }
    }
    return Map().RandomItemSide(Entity);
}

EAIBehaviorState AIBehavior_move1034::Update(float) {
    // Progress is reckoned from speed and time, not measured, so a monster held up by an obstacle
    // still finishes. The last step is cut to what remains: with 2.9 of 3 units done, a step of
    // 0.25 counts as 0.1.
    movedUnits += std::min(Speed(Entity) * Delta(), allUnits - movedUnits);
    FeedWalk();
    return movedUnits >= allUnits ? SUCCESS : RUNNING;
}

void AIBehavior_move1052::Initialize() {
    const Vec2 end = Map().RandomFly(Entity, range);
    endpos = {end.x, 0, end.y};
    closestUnits = Distance(Entity->Position(), endpos);
    closestSeconds = Now();
    SteerToward(endpos);
    StartWalk();
}

EAIBehaviorState AIBehavior_move1052::Update(float) {
    const float distance = Distance(Entity->Position(), endpos);
    if (distance <= 0.2f) return SUCCESS;
    // Only a gain of more than kHeadwayUnits restarts the stall clock, so jitter against a wall
    // does not. Slow progress still adds up, because closestUnits stays put until the gain is
    // large enough.
    if (distance < closestUnits - kHeadwayUnits) {
        closestUnits = distance;
        closestSeconds = Now();
    } else if (Now() - closestSeconds >= kStallSeconds) {
        return SUCCESS;  // blocked short of its cell
    }
    SteerToward(endpos);
    FeedWalk();
    return RUNNING;
}

void AIBehavior_randomMove::Initialize() {
    AIBehavior_move1052::Initialize();
    // Cleared before the handler is added, so a hit from an earlier run cannot end this one.
    isCollide = false;
    if (Entity)
        Entity->Action_OnEventCollisionEnter += {this, &AIBehavior_randomMove::EventCollision};
}

EAIBehaviorState AIBehavior_randomMove::Update(float) {
    if (Distance(Entity->Position(), endpos) <= 0.2f) return SUCCESS;
    SteerToward(endpos);
    FeedWalk();
    return isCollide ? SUCCESS : RUNNING;
}

void AIBehavior_randomMove::Terminate() {
    AIBehavior_move1052::Terminate();
    // Pairs with the subscription in Initialize and must name the same object and method to remove
    // it.
    if (Entity)
        Entity->Action_OnEventCollisionEnter -= {this, &AIBehavior_randomMove::EventCollision};
}

void AIBehavior_randomMove::EventCollision(const Collision&) {
    // Only sets a flag; the leaf ends from Update, not in the middle of the collision callback.
    isCollide = true;
}

void AIBehavior_move100102::Initialize() {
    // The limits are given in milliseconds: 1500 becomes 1.5 s.
    Move_NextDurationMinSeconds = static_cast<float>(minMs) / 1000;
    Move_NextDurationMaxSeconds = static_cast<float>(maxMs) / 1000;
    RandomNextMove();
}

void AIBehavior_move100102::RandomNextMove() {
    Move_NextStartSeconds = Now();
    Move_NextDurationSeconds =
        Random::Float(Move_NextDurationMinSeconds, Move_NextDurationMaxSeconds);
    const Vec3 heading = RandomHeading();
    Move_NextX = heading.x;
    Move_NextY = heading.z;
}

EAIBehaviorState AIBehavior_move100102::Update(float) {
    // Comes before the time check, so the leaf cannot end during an attack. The clock runs on
    // meanwhile, and an attack that outlasts the stretch makes the leaf end right after it.
    if (Attacking(Entity)) return RUNNING;
    if (Now() >= Move_NextStartSeconds + Move_NextDurationSeconds) return SUCCESS;
    if (Walking()) {
        FeedWalk();
    } else {
        SteerAlong({Move_NextX, 0, Move_NextY});
        StartWalk();
    }
    return RUNNING;
}

void AIBehavior_move100104::Initialize() {
    movedUnits = 0;
    randomcount = 5;
    ChangeState(_animatName);
    RandomNextMoveLoop();
}

// Draws a heading and a length of 5 to 7 units, cut short at the first map obstacle. A way under 2
// units is drawn again up to five times, after which the next draw is taken however short it is.
void AIBehavior_move100104::RandomNextMoveLoop() {
    for (;;) {
        const float theta = Random::Float(0, 360);
        const Vec3 dir = Unit(Vec3::FromHeading(theta));
        m_MoveData.direction = dir;
        allUnits = Random::Float(5, 7);
        // Starts the cast 0.1 behind the entity, so that a wall it already touches lies ahead of
        // the sphere. The extra 0.1 is added to the reach and taken off the hit: a hit at 3.1
        // leaves 3 units to go.
        const Vec3 from = Entity->Position() - dir * 0.1f;
        const auto hit = physics::Cast(Volume::Sphere(from, Entity->GetCollidersSize()), dir,
                                       allUnits + 0.1f, CLayerMgr::MapAllInt);
        if (hit) {
            allUnits = hit->distance - 0.1f;
            if (allUnits < 2 && randomcount > 0) {
                --randomcount;
                continue;
            }
        }
        Turn(Utils::getAngle(dir.x, dir.z));
        return;
    }
}

EAIBehaviorState AIBehavior_move100104::Update(float) {
    // The last step is cut to the remaining length, so the entity stops where the cast allowed.
    const float step = std::min(Speed(Entity) * Delta(), allUnits - movedUnits);
    movedUnits += step;
    Entity->SetPositionBy(m_MoveData.direction * step);
    return movedUnits >= allUnits ? SUCCESS : RUNNING;
}

void AIBehavior_move100104::Terminate() {
    ChangeState(AniFSMName::s_Idle);
}

void AIBehavior_move100106::Initialize() {
    // Runs before the target is read, so a target chosen by the hook already counts.
    SetHatred();
    if (!Target()) return;
    Move2Player();
    StartWalk();
}

// Needs a target; both callers check for one first. A zero heading, as when the two stand on the
// same spot, is replaced by a random one so that the monster still moves.
void AIBehavior_move100106::Move2Player() {
    Vec3 heading = Unit(Flat(Target()->Position() - Entity->Position()));
    if (heading == Vec3{}) heading = RandomHeading();
    Move_NextX = heading.x;
    Move_NextY = heading.z;
    SteerAlong({Move_NextX, 0, Move_NextY});
}

EAIBehaviorState AIBehavior_move100106::Update(float) {
    if (!Target()) return SUCCESS;
    Move2Player();
    FeedWalk();
    return RUNNING;
}

// Aims once at the hero and keeps that heading. Without a hero, the angle already in m_MoveData is
// used.
void AIBehavior_move101101::Initialize() {
    const Ref<CEntityHero> hero = CGameBattleMgr::Instance().EntSelf();
    if (hero) {
        const Vec3 to = hero->Position() - Entity->Position();
        m_MoveData.angle = Utils::getAngle(to.x, to.z);
    }
    m_MoveData.direction = Vec3::FromHeading(m_MoveData.angle);
    Turn(m_MoveData.angle);
    StartWalk();
    startx = Entity->Node()->LocalPosition().x;
}

EAIBehaviorState AIBehavior_move101101::Update(float) {
    FeedWalk();
    const float x = Entity->Node()->LocalPosition().x;
    // Started at the end already, it stands.
    const float span = startx - endx;
    // Falls from 1 at startx to 0 at endx, slowing the walk as it nears the end. From 10 to 2, an
    // x of 6 gives (6 - 2) / 8 = 0.5. Past the end the max holds it at 0.
    const float f = span != 0 ? (std::max(x, endx) - endx) / span : 0;
    m_MoveData.direction = Unit(m_MoveData.direction) * f;
    // Never ends by itself, even when standing at the end.
    return RUNNING;
}

void AIBehavior_forward::Initialize() {
    // The cast gives null for other kinds of entity; such a monster does not walk, and the leaf
    // simply keeps running.
    entityForward = Entity.As<CEntityMoveForward>();
    if (entityForward) StartWalk();
}

EAIBehaviorState AIBehavior_forward::Update(float) {
    if (entityForward) {
        // Read anew on each update, so the walk and the facing follow changes that the entity
        // makes to its own heading.
        const Vec3 heading = entityForward->CurrentMoveDirection;
        m_MoveData.direction = heading;
        m_MoveData.angle = Utils::getAngle(heading.x, heading.z);
        Turn(m_MoveData.angle);
        FeedWalk();
    }
    return RUNNING;
}
