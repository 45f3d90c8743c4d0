// The trees of chapter 6's monsters and of its minor bosses 106404 and 106405. The great bosses
// have files of their own.
#include "battle/ai_trees/chapter6_trees.h"

#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/ai/move/aim_leaves.h"
#include "battle/ai/move/flight_leaves.h"
#include "battle/ai/move/jump_leaves.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "battle/session/battle_game.h"
#include "battle/session/controls/attack_control.h"
#include "core/math/utils.h"
#include "core/timing/game_updater.h"

namespace {

// The name of an object below the body's LeftBullet. ChargedShot finds the glow by this name, so
// it has to match the model.
constexpr char kChargeGlow[] = "106101_Xuli";
constexpr int kSniperShot = 10610101;
constexpr int kLancerFan = 10610402;
constexpr int kBeamShot = 10610301;
constexpr int kFanSmall = 10640401;
constexpr int kFanLayers = 10640402;

using Ko::Util::CGameUpdater;

}  // namespace

// The charged shot and the turn into a clip.

AINode AIBehaviorTree_frost::ChargedShot(int weapon) {
    // If the body, the muzzle or the glow is missing, _charge stays null and ShowCharge does
    // nothing. The shot itself works without it.
    const Ref<SceneObject> muzzle =
        Entity && Entity->BodyObj ? Entity->BodyObj->LeftBullet : nullptr;
    _charge = muzzle ? muzzle->Find(kChargeGlow) : nullptr;
    // Put out while the tree is built, so the monster does not glow before its first Aim.
    ShowCharge(false);
    // The turning stops after 500 ms and before the attack, so the shot leaves in the direction
    // reached by then and a target that keeps moving can dodge it. The glow burns on through the
    // attack and for 300 ms more.
    const AINode shot = Sequence(Do({this, &AIBehaviorTree_frost::Aim}), GetActionWait(500),
                                 Do({this, &AIBehaviorTree_frost::StopAiming}), Attack(weapon),
                                 GetActionWait(300), Do({this, [this] { ShowCharge(false); }}));
    // Stunned or killed while it aims, it would go on turning after the target for good.
    return UndoOnAbort(shot, {this, [this] {
                                  StopAiming();
                                  ShowCharge(false);
                              }});
}

void AIBehaviorTree_frost::Aim() {
    ForceState(AniFSMName::s_Idle);
    // The flag keeps the updater entry single: Aim called twice still registers TimerRotate once,
    // and one removal is enough.
    if (!std::exchange(_aiming, true))
        CGameUpdater::AddToUpdater({this, &AIBehaviorTree_frost::TimerRotate});
    ShowCharge(true);
}

// Called from the shot, from its abort and from Terminate. The first call removes the updater
// entry and the later ones do nothing.
void AIBehaviorTree_frost::StopAiming() {
    if (std::exchange(_aiming, false))
        CGameUpdater::RemoveFromUpdater({this, &AIBehaviorTree_frost::TimerRotate});
}

void AIBehaviorTree_frost::ShowCharge(bool show) {
    if (_charge) _charge->SetActive(show);
}

// Runs at each update between Aim and StopAiming. The target is looked up afresh each time, so the
// monster follows one that moves, or a new one, and holds its direction while it has none.
void AIBehaviorTree_frost::TimerRotate(float) {
    const Ref<CEntityBase> target = Entity ? Entity->AttackTarget() : nullptr;
    if (!target || !Entity->AttackCtrl) return;
    Entity->AttackCtrl->RotateHero(Utils::getAngle(target->Position() - Entity->Position()));
}

void AIBehaviorTree_frost::RotateToHero(const std::string& animationName) {
    const Ref<CEntityBase> target = Entity ? Entity->AttackTarget() : nullptr;
    if (!target || !IsEntityAlive()) return;
    const Vec3 to = target->Position() - Entity->Position();
    // The angle is made from x and z alone, so a target standing higher or lower does not affect
    // the turn.
    if (Entity->AttackCtrl) Entity->AttackCtrl->RotateHero(Utils::getAngle(to.x, to.z));
    if (animationName.empty() || !Entity->AniFSMMachine) return;
    // The clip is changed before the state is forced, so that the Call state starts with the new
    // clip and not with the one it held before.
    Entity->AniFSMMachine->ChangeAni(AniFSMName::s_Call, animationName);
    Entity->AniFSMMachine->ForceState(AniFSMName::s_Call);
}

void AIBehaviorTree_frost::Terminate() {
    AIBehaviorTree_table::Terminate();
    // The updater holds a delegate to this tree. Left registered, it would go on calling
    // TimerRotate after the tree has ended.
    StopAiming();
}

// The monsters.

void AIBehaviorTree_106101::Initialize(const Ref<CEntityBase>& entity) {
    AIBehaviorTree_frost::Initialize(entity);
    // The walk comes first, then the shot, then a rest of 1 to 1.5 s. ChargedShot also looks up
    // the glow, so it has to be called after the base has set up the entity.
    root = Guarded({Alive()},
                   Sequence(AIBehaviorUtility::GetMove1018(Entity, 500, 1500), WaitMs(200, 400)),
                   ChargedShot(kSniperShot), WaitMs(1000, 1500));
}

template <>
AINode AIBehaviorTree_of<106102>::Build() {
    return Guarded({Alive()},
                   Sequence(AIBehaviorUtility::GetMove1018(Entity, 500, 1500), WaitMs(200, 400)),
                   WaitMs(1000, 1500), AIBehaviorUtility::GetMove100108(Entity, 1, 1000));
}

void AIBehaviorTree_106103::Initialize(const Ref<CEntityBase>& entity) {
    AIBehaviorTree_frost::Initialize(entity);
    // RotateToHero runs as a step, so it turns to the target of that moment and not to the one
    // held when the tree was built. The clip has 200 ms to play before the jump.
    root = Guarded({Alive()}, AIBehaviorUtility::GetMove1011(Entity, 1500, 2500),
                   Do({this, [this] { RotateToHero("Attack2"); }}), GetActionWait(200),
                   Move<AIBehavior_move10640501>(10.f), WaitMs(1500, 2600));
}

template <>
AINode AIBehaviorTree_of<106104>::Build() {
    const Ptr<AIBehavior_condiSequence> node = Guarded({Alive()});
    // The turn is added only if there is a target while the tree is built. Without one the lancer
    // still fires, in whatever direction it faces.
    if (const Ref<CEntityBase> target = Entity ? Entity->AttackTarget() : nullptr)
        node->AddChild(GetActionRotateToEntity(target));
    node->AddChild(AttackWait(kLancerFan, 4500));
    return node;
}

void AIBehaviorTree_106105::Initialize(const Ref<CEntityBase>& entity) {
    AIBehaviorTree_table::Initialize(entity);
    root = Guarded({Alive()}, GetSkillShoot());
}

AINode AIBehaviorTree_106105::GetSkillShoot() {
    // Builds new nodes at each call. That lets 106405 place a shot of its own in its root beside
    // the one its base has made.
    return Sequence(Sequence(AIBehaviorUtility::GetMove1018(Entity, 500, 1500), WaitMs(200, 400)),
                    Attack(kBeamShot), WaitMs(1300, 1800));
}

// The minor bosses.

template <>
AINode AIBehaviorTree_of<106404>::Build() {
    const Ref<CEntityBase> target = Entity ? Entity->AttackTarget() : nullptr;
    // Puts the turn before a skill and, if given, a pause after it. It captures `target` by
    // reference, which holds because it is called within Build and not stored in a node.
    const auto turned = [this, &target](AINode skill, AINode after = nullptr) {
        const Ptr<AIBehavior_sequence> node = Sequence();
        if (target) node->AddChild(GetActionRotateToEntity(target));
        node->AddChild(skill);
        if (after) node->AddChild(after);
        return node;
    };
    // The three skills are equally likely. The two fans bring their rest with them through
    // AttackWait, while the laser is given a second of waiting behind it.
    return Guarded(
        {Alive()},
        Random({{1, turned(AttackWait(kFanSmall, 1500, 2500))},
                {1, turned(AttackWait(kFanLayers, 2500, 3500))},
                {1, turned(AIBehaviorUtility::GetRoundLaser(Entity), GetActionWait(1000))}}));
}

void AIBehaviorTree_106405::Initialize(const Ref<CEntityBase>& entity) {
    AIBehaviorTree_106105::Initialize(entity);
    // Has to be read before GetSkillRound is called below, which copies the value into the node
    // that brings the boss down.
    _heightOrigin = Entity && Entity->BodyObj ? Entity->BodyObj->Node()->Position().y : 0;
    root = Guarded({Alive()},
                   Random({{1, GetSkillShoot()}, {1, GetSkillRound()}, {1, GetSkillTrack()}}));
}

AINode AIBehaviorTree_106405::GetSkillRound() {
    const Ref<CEntityBase> target = Entity ? Entity->AttackTarget() : nullptr;
    // An empty sequence keeps the skill's place in the random table. The test covers a missing
    // Entity too, since the target is then null as well.
    if (!target) return Sequence();
    // It always rises over, and comes back down to, where it stood when it was made.
    const Vec3 stand = Entity->Position();
    // _aloft is set before the rise, so an abort halfway up still brings the boss down. The blade
    // and the untouchable state begin at the top and end after the descent.
    const AINode circle =
        Sequence(GetActionRotateToEntity(target), Do({this, [this] { _aloft = true; }}),
                 Move<AIBehavior_move10640301>(stand.x, stand.y + _height, stand.z, 0.5f),
                 Do({this, &AIBehaviorTree_106405::CirclingBullet}),
                 Do({this, &AIBehaviorTree_106405::Untouchable}), Move<AIBehavior_move10640302>(),
                 GetActionRotateToEntity(target),
                 Move<AIBehavior_move10640301>(stand.x, _heightOrigin, stand.z, 0.5f),
                 Do({this, &AIBehaviorTree_106405::Touchable}),
                 Do({this, &AIBehaviorTree_106405::EndCirclingBullet}), GetActionWait(5000));
    return UndoOnAbort(circle, {this, &AIBehaviorTree_106405::ComeDown});
}

void AIBehaviorTree_106405::CirclingBullet() {
    // Gives back a blade left from an earlier flight, so the one reference does not lose it when
    // the new blade is stored.
    if (_bulletRound) CBattleGame::BulletCache(_idBulletRound, _bulletRound);
    _bulletRound = CBattleGame::CreateBullet(_idBulletRound, Entity->Position(), Entity,
                                             Entity->AttackTarget(), 0, true);
}

void AIBehaviorTree_106405::EndCirclingBullet() {
    if (_bulletRound) CBattleGame::BulletCache(_idBulletRound, _bulletRound);
    _bulletRound = nullptr;
}

void AIBehaviorTree_106405::Untouchable() {
    Entity->CanBeHatred = false;
    // The flag lets one request to switch the collider off stand at a time, which Touchable takes
    // back once. A repeated call does not add a second.
    if (!std::exchange(_untouchable, true)) Entity->SetCollider(false);
}

void AIBehaviorTree_106405::Touchable() {
    _aloft = false;
    if (!Entity) return;
    Entity->CanBeHatred = true;
    if (std::exchange(_untouchable, false)) Entity->SetCollider(true);
}

// Works from whatever point the flight has reached, or with no flight at all. Just the height is
// put back: from (3, 5, -2) with an origin of 0 the boss lands at (3, 0, -2).
void AIBehaviorTree_106405::ComeDown() {
    EndCirclingBullet();
    if (Entity && _aloft) {
        const Vec3 at = Entity->Position();
        Entity->SetPosition({at.x, _heightOrigin, at.z});
    }
    // Comes last because it clears _aloft, which the test above still needs.
    Touchable();
}

AINode AIBehaviorTree_106405::GetSkillTrack() {
    const Ref<CEntityBase> target = Entity ? Entity->AttackTarget() : nullptr;
    if (!target) return Sequence();
    // Both clips are set before the state is forced, so the pose starts with its own clip and
    // finds its ending in place.
    const auto pose = [this] {
        if (!Entity->AniFSMMachine) return;
        Entity->AniFSMMachine->ChangeAni(AniFSMName::s_SkillEnd, "SkillEnd");
        Entity->AniFSMMachine->ChangeAni(AniFSMName::s_Skill, "Attack1");
        Entity->AniFSMMachine->ForceState(AniFSMName::s_Skill);
    };
    // Takes the target again at the moment of firing. If it has gone since the turn, the tracker
    // still leaves, with no target and at angle 0.
    const auto track = [this] {
        const Vec3 at = Entity->Position();
        const Ref<CEntityBase> aim = Entity->AttackTarget();
        const float yaw = aim ? Utils::getAngle(aim->Position() - at) : 0;
        CBattleGame::CreateBullet(_idBulletTrack, {at.x, 1, at.z}, Entity, aim, yaw, true);
    };
    return Sequence(GetActionRotateToEntity(target), Do({this, pose}), Do({this, track}),
                    GetActionWait(1500));
}

void AIBehaviorTree_106405::Terminate() {
    AIBehaviorTree_106105::Terminate();
    // Covers a tree that ends in mid-flight: the blade goes back, and the boss is on the ground
    // and can be hit again. On the ground it changes no height.
    ComeDown();
}

namespace {

// Trees without a class of their own go through RegisterTrees; the others are added one by one
// under the number that matches their class.
const bool registered = RegisterTrees<106102, 106104, 106404>() &&
                        AITreeRegistry::Add<AIBehaviorTree_106101>(106101) &&
                        AITreeRegistry::Add<AIBehaviorTree_106103>(106103) &&
                        AITreeRegistry::Add<AIBehaviorTree_106105>(106105) &&
                        AITreeRegistry::Add<AIBehaviorTree_106405>(106405);

}  // namespace
