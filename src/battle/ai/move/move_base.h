#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "battle/ai/nodes/entity_leaves.h"
#include "battle/session/controls/joy_data.h"
#include "battle/session/rooms/map_manager.h"

class AniFSMMachine_entity;
class CMapManager;
class CWayFinding;

/// A leaf that moves its monster: it feeds move samples to the monster's walk control, whose
/// length is the speed over the monster's own, and stops the walk when the monster is stunned.
class AIBehavior_move : public AIBehavior_entity {
public:
    explicit AIBehavior_move(const Ref<CEntityBase>& entity);

    const JoyData& MoveData() const { return m_MoveData; }

protected:
    void OnEntityEvent_BeDizzy(const EventArgs& args) override;

    /// The target, or else the player's hero, which becomes the target.
    Ref<CEntityBase> TargetOrHero();

    // Game time, and the frame's share of it.
    static float Now();
    static float Delta();

    void StartWalk();
    void FeedWalk();
    void EndWalk();
    bool Walking() const;
    /// Faces the heading, through the aim control.
    void Turn(float angle);
    void Turn(const Ref<CEntityBase>& other);
    /// Heads for a point on the ground: `direction` a unit vector, `angle` its heading.
    void SteerToward(Vec3 point);
    /// Heads along a ground vector, of any length.
    void SteerAlong(Vec3 direction);

    /// The body model's node, or else the model, or else the entity's own.
    Ref<SceneObject> BodyNode() const;
    /// The body's facing; the entity's heading when it has no body model.
    Vec3 BodyForward() const;
    /// Takes back a bullet object: disposed when it is one, else handed to its pool.
    static void RemoveBullet(int bulletId, Ref<SceneObject>& bullet);

    AniFSMMachine_entity* Fsm() const;
    /// The "Run" state plays this clip from its next entry.
    void RunClip(std::string clip);
    void AddStateSpeed(std::string_view state, float value);
    void ChangeState(std::string_view state);
    void ForceState(std::string_view state);
    /// Takes up the weapon, and fires it at once at its target.
    void FireWeapon(int weaponId);

    static CMapManager& Map();
    static CWayFinding& Paths();
    /// The world position of a cell.
    static Vec3 CellPosition(MapCell cell);
    /// Clear of stones and water between the monster and the target.
    bool NothingBetween(const Ref<CEntityBase>& target) const;

    /// Zero for a vector of at most 0.00001.
    static Vec3 Unit(Vec3 v);
    static Vec3 Flat(Vec3 v) { return {v.x, 0, v.z}; }
    /// Two random numbers in [-1, 1], as a unit vector on the ground.
    static Vec3 RandomHeading();

    JoyData m_MoveData;
};

/// Builds the movement leaves, some of them beside a wait that bounds the move.
namespace AIBehaviorUtility {

AINode GetMove100101(const Ref<CEntityBase>& entity, float findRange);
AINode GetMove100102(const Ref<CEntityBase>& entity, int min, int max);
AINode GetMove100104(const Ref<CEntityBase>& entity, std::string animatName);
AINode GetMove100106(const Ref<CEntityBase>& entity, int min, int max);
AINode GetMove100108(const Ref<CEntityBase>& entity, float move2playertatio, int time);
AINode GetMove101101(const Ref<CEntityBase>& entity);
AINode GetMove101103(const Ref<CEntityBase>& entity, std::string sAnimate);
AINode GetMove1014(const Ref<CEntityBase>& entity, int time);
AINode GetMove1015(const Ref<CEntityBase>& entity);
AINode GetMove1016(const Ref<CEntityBase>& entity);
AINode GetMove1018(const Ref<CEntityBase>& entity, int min, int max);
AINode GetMove1019(const Ref<CEntityBase>& entity);
AINode GetMove1011(const Ref<CEntityBase>& entity, int min, int max);
AINode GetMove101405(const Ref<CEntityBase>& entity, float moveDuration);
AINode GetMove1022(const Ref<CEntityBase>& entity, float nearpos, float timeDelayAttack,
                   float speedRunIncrease, bool needRotate2Target);
AINode GetMove1023(const Ref<CEntityBase>& entity, int range);
AINode GetMove1024(const Ref<CEntityBase>& entity, int range);
AINode GetMove1052(const Ref<CEntityBase>& entity, int range);
AINode GetMove105105(const Ref<CEntityBase>& entity, float findrange);
AINode GetMove5048(const Ref<CEntityBase>& entity, int attackid);
AINode GetMove5049(const Ref<CEntityBase>& entity);
AINode GetMove10540101(const Ref<CEntityBase>& entity);
AINode GetMove10540602(const Ref<CEntityBase>& entity, float findrange);
AINode GetMove1033(const Ref<CEntityBase>& entity, float maxdis, int range, bool move2target);
AINode GetMove103104(const Ref<CEntityBase>& entity, int range, const Delegate<>& upCB,
                     const Delegate<>& downCB);
AINode GetMove103401(const Ref<CEntityBase>& entity, int range, const Delegate<>& upCB,
                     const Delegate<>& downCB);
AINode GetMove10740501(const Ref<CEntityBase>& entity, int range, const Delegate<>& upCB,
                       const Delegate<>& downCB);
AINode GetMove103402(const Ref<CEntityBase>& entity);
AINode GetMove1057(const Ref<CEntityBase>& entity);
AINode GetMove10340202(const Ref<CEntityBase>& entity);
AINode GetMove10340401(const Ref<CEntityBase>& entity);
AINode GetMove10440202(const Ref<CEntityBase>& entity);
AINode GetMove10510501(const Ref<CEntityBase>& entity);
AINode GetMove10540104(const Ref<CEntityBase>& entity);
AINode GetMove10710101(const Ref<CEntityBase>& entity);
AINode GetMove10710301(const Ref<CEntityBase>& entity);
AINode GeMove105407(const Ref<CEntityBase>& entity);
AINode GetMove10710201(const Ref<CEntityBase>& entity, int numRebound, float speedRatio,
                       float timeRoundMax);
AINode GetMove10740202(const Ref<CEntityBase>& entity);
AINode GetMove10740301(const Ref<CEntityBase>& entity);
AINode GetAroundTarget(const Ref<CEntityBase>& entity);
AINode GetAwayHero(const Ref<CEntityBase>& entity);
AINode GetApproach(const Ref<CEntityBase>& entity, float dist2Stop, int correctRatio,
                   float accelerationRatio, float speed, bool useSkill2Run);
AINode GetAim(const Ref<CEntityBase>& entity, float timeAim);
AINode GetImpact(const Ref<CEntityBase>& entity, int min, int max);
AINode GetNearTarget(const Ref<CEntityBase>& entity, float nearDistance);
AINode GetRandomMove(const Ref<CEntityBase>& entity, int range);
AINode GetRedLine(const Ref<CEntityBase>& entity, std::string nameBulletRedline, Vec3 offset,
                  float timeExtend, float timeDelay, float distMax, bool isThroughWall,
                  float degreeFromForward);
AINode GetRoundLaser(const Ref<CEntityBase>& entity);
AINode GeForward(const Ref<CEntityBase>& entity);

}  // namespace AIBehaviorUtility
