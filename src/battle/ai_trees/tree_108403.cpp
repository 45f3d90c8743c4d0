/*
 * Runs a boss that strolls, clears the glow of its last magma attack, pauses, and then picks by
 * weight a walk, an anchor throw, a leap or a magma block. Initialize builds the branches, and
 * Jump settles at that moment whether its slot leaps at all. The leap makes the boss untargetable
 * through SetTargetable, and the flag aloft records that; ComeDown undoes it when the branch is
 * aborted or a stun arrives, whichever is first.
 */
#include "battle/ai_trees/tree_108403.h"

#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/ai/move/jump_leaves.h"
#include "battle/ai_trees/chapter8_trees.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "battle/session/battle_game.h"
#include "battle/session/controls/attack_control.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_effect_mgr.h"
#include "core/game/game_mgr.h"
#include "core/math/utils.h"
#include "core/sound/sound_manager.h"

using namespace AIBehaviorUtility;

namespace {

constexpr int kAnchorFx = 4000091;
constexpr int kLeapStrike = 10840303;
constexpr int kMagmaBlock = 10840301;
constexpr int kLandingSound = 3100096;
// The titan's model is 2.7 times the brute's, whose glow and swing the effects are sized for.
constexpr float kModelScale = 2.7f;

const bool registered = AITreeRegistry::Add<AIBehaviorTree_108403>(108403);

}  // namespace

void AIBehaviorTree_108403::Initialize(const Ref<CEntityBase>& entity) {
    AIBehaviorTree_table::Initialize(entity);
    const auto pause = [this] { return WaitMs(deltaTimeArr[0], deltaTimeArr[1]); };
    root = Guarded({Alive()}, GetMove1011(Entity, 100, 150), HideAttackOneEffect(), pause(),
                   Random({{walkAIWeight, GetMove1011(Entity, 800, 1200)},
                           {hootWeight, GetSkillAnchor()},
                           {jumpCutWeight, Jump()},
                           {magmaBlockWeight, GetActionAttackOne()}}));
}

// GetActionAttackOne leaves its glow lit, and the next pass through the root puts it out here,
// before a new action is drawn.
AINode AIBehaviorTree_108403::HideAttackOneEffect() {
    return Guarded({Alive()}, Do({this, [this] { ForgeGlow::Hide(Entity); }}));
}

// The glow comes up a second before the throw and gives notice of it. Its scale is 2 / 2.7, about
// 0.74, which the model's 2.7 brings back to 2.
AINode AIBehaviorTree_108403::GetActionAttackOne() {
    return Guarded({Alive()}, GetActionWait(300),
                   Do({this, [this] { ForgeGlow::Show(Entity, 2 / kModelScale, 0); }}),
                   GetActionWait(1000), Attack(kMagmaBlock), GetActionWait(600));
}

AINode AIBehaviorTree_108403::GetSkillAnchor() {
    return Sequence(Do({this,
                        [this] {
                            if (Entity && Entity->AniFSMMachine)
                                Entity->AniFSMMachine->ChangeState(AniFSMName::s_Run);
                        }}),
                    GetApproach(Entity, _distAnchor, 1, 0.25f, 1, false), GetAim(Entity, 0.1f),
                    GetActionWait(1000),
                    Do({this,
                        [this] {
                            // The clip is set before the state is forced, so that the state starts
                            // with Attack1.
                            SetStateClip(AniFSMName::s_Skill, "Attack1");
                            ForceState(AniFSMName::s_Skill);
                        }}),
                    Do({this, &AIBehaviorTree_108403::AnchorEffect}), GetActionWait(500),
                    Do({this, &AIBehaviorTree_108403::AnchorBullet}), WaitMs(1000, 1500));
}

void AIBehaviorTree_108403::AnchorEffect() {
    // The effect of the throw before goes back to the cache first, because the field holds one at
    // a time and is about to be overwritten.
    if (_VFXAnchor) CGameBattleMgr::Instance().MapEffect().Cache(_VFXAnchor);
    _VFXAnchor = Entity ? Entity->PlayEffect(kAnchorFx) : nullptr;
    if (!_VFXAnchor) return;
    _VFXAnchor->SetLocalRotation({});
    _VFXAnchor->SetLocalPosition(_VFXAnchor->LocalPosition() / kModelScale);
}

void AIBehaviorTree_108403::AnchorBullet() {
    if (!Entity) return;
    const Ref<SceneObject> body = Entity->BodyObj ? Entity->BodyObj->Node() : Entity->Node();
    // _distAnchor is also the distance given to the approach, so the anchor appears about where
    // the target stood: from the origin facing +z, at z = 5.
    CBattleGame::CreateBullet(_idBulletAnchor, body->Position() + body->Forward() * _distAnchor,
                              Entity, Entity->AttackTarget(), 0, true);
}

AINode AIBehaviorTree_108403::Jump() {
    // Too far off when the tree is built, the leap would cross the room: the slot walks instead.
    // With no target then, there is nothing to measure, and the slot leaps.
    const Ref<CEntityBase> target = Entity ? Entity->AttackTarget() : nullptr;
    jumpWalks = target && Distance(Entity->Position(), target->Position()) > jumpCutDistance;
    return Sequence(WaitMs(deltaTimeArr[0], deltaTimeArr[1]),
                    jumpWalks ? GetMove1011(Entity, 800, 1000) : GetActionJump());
}

AINode AIBehaviorTree_108403::GetActionJump() {
    const Ptr<AIBehavior_sequence> jump = Sequence(Do({this, [this] { SetTargetable(false); }}));
    const int leaps = CGameMgr::Random(1, 2);
    for (int i = 0; i < leaps; ++i) jump->AddChild(GetMove5048(Entity, kLeapStrike));
    jump->AddChild(Do({this, [this] { RotateToHero("Attack3"); }}));
    jump->AddChild(Do({this, [this] {
                           SoundManager::Instance().PlayMonsterSkill(kLandingSound);
                           if (Entity && Entity->AniFSMMachine)
                               Entity->AniFSMMachine->ChangeState(AniFSMName::s_Idle);
                       }}));
    // He can be targeted again before the last wait, which leaves a second of rest in which he can
    // be fought.
    jump->AddChild(Do({this, [this] { SetTargetable(true); }}));
    jump->AddChild(GetActionWait(1000));
    // Cut off in the leap, he would stay out of everyone's reach for good.
    return UndoOnAbort(jump, {this, &AIBehaviorTree_108403::ComeDown});
}

void AIBehaviorTree_108403::SetTargetable(bool on) {
    if (!Entity) return;
    // The floor height is taken only at the take-off: a second call with false while aloft would
    // otherwise store a height in mid-air.
    if (!on && !aloft) groundY = Entity->Position().y;
    aloft = !on;
    Entity->CanBeHatred = on;
}

void AIBehaviorTree_108403::ComeDown() {
    // The flag is cleared as it is read, so the stun and the abort can both call this and only the
    // first moves him. With groundY 0, a leap cut off at (3, 4, 6) puts him at (3, 0, 6); if he is
    // not aloft, nothing changes.
    if (!std::exchange(aloft, false) || !Entity) return;
    const Vec3 at = Entity->Position();
    Entity->SetPosition({at.x, groundY, at.z});
    Entity->CanBeHatred = true;
}

void AIBehaviorTree_108403::OnEntityEvent_BeDizzy(const EventArgs& args) {
    AIBehaviorTree_table::OnEntityEvent_BeDizzy(args);
    // The leap is ended only when the first argument is held as an integer and reads as true.
    if (args.Holds<int64_t>(0) && args.Get<bool>(0)) ComeDown();
}

void AIBehaviorTree_108403::RotateToHero(std::string animationName) {
    if (!IsEntityAlive()) return;
    const Ref<CEntityBase> target = Entity->AttackTarget();
    if (!target) return;
    const Vec3 to = target->Position() - Entity->Position();
    // Only x and z go into the angle, so a difference in height does not alter the turn.
    if (Entity->AttackCtrl) Entity->AttackCtrl->RotateHero(Ko::Util::Utils::getAngle(to.x, to.z));
    if (Entity->AniFSMMachine)
        Entity->AniFSMMachine->PlayAni(std::move(animationName), 1, false, {}, {}, {}, true);
}
