/*
 * Builds a weighted choice of five skills, with the two bullet patterns, the rings and the fan,
 * weighted highest at 3 each. Both patterns are laid out as sequences of small steps when the tree
 * is built, while their angles and muzzle positions are taken as each step runs. Ring sends a
 * whole circle at once, whereas FanBullet sends a single beam per step, so that the fan sweeps
 * round over time.
 */
#include "battle/ai_trees/tree_104403.h"

#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/ai/move/walk_leaves.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "battle/session/battle_game.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "core/game/game_mgr.h"
#include "engine/render/effects/particle_system.h"

namespace {

constexpr int kBuffedShot = 10440301;
constexpr int kRingBullet = 10440302;
constexpr int kFanBullet = 10440303;
constexpr int kShotBuff = 5003;

const bool registered = AITreeRegistry::Add<AIBehaviorTree_104403>(104403);

}  // namespace

void AIBehaviorTree_104403::Initialize(const Ref<CEntityBase>& entity) {
    AIBehaviorTree_table::Initialize(entity);
    root = Random({{2, Run()}, {1, BuffedShot()}, {3, SpinningRings()}, {2, Summon()}, {3, Fan()}});
}

AINode AIBehaviorTree_104403::Run() {
    return Sequence(WaitMs(500, 800), Guarded({Alive()}, Move<AIBehavior_move100104>("Run")));
}

AINode AIBehaviorTree_104403::BuffedShot() {
    const auto shoot = [this] {
        ForceState(AniFSMName::s_Skill);
        FireWeapon(kBuffedShot);
        CBattleGame::SendBuff(Entity, kShotBuff);
    };
    // The shot and its buff come 2.5 to 3.2 s after the skill is picked: a random 1500 to 2200 ms
    // and then a fixed 1000 ms.
    return Sequence(WaitMs(1500, 2200), Sequence(GetActionWait(1000), Do({this, shoot})),
                    WaitMs(1000, 1500));
}

AINode AIBehaviorTree_104403::SpinningRings() {
    const Ptr<AIBehavior_sequence> rings =
        Sequence(Do({this, [this] { ForceState(AniFSMName::s_Skill); }}));
    for (int i = 0; i < 4; ++i) {
        // Waits stand between rings and not before the first, so four rings go out at 0, 600, 1200
        // and 1800 ms.
        if (i > 0) rings->AddChild(GetActionWait(600));
        rings->AddChild(Do({this, &AIBehaviorTree_104403::Ring}));
    }
    rings->AddChild(GetActionWait(500));
    return rings;
}

void AIBehaviorTree_104403::Ring() {
    // A new start for each ring turns its gaps to other places, so a spot that was clear of one
    // ring need not be clear of the next.
    const float start = CGameMgr::Random(0.f, 360.f);
    const Vec3 at = Mount(&ModelMask::LeftBullet);
    for (int i = 0; i < red_count; ++i) {
        // The index is a float before the division, so the step keeps its fraction: 360 / 14 is
        // about 25.7 degrees and the circle closes evenly.
        CBulletCreater::GenerateBullet(Entity, kRingBullet, at,
                                       start + static_cast<float>(i) * 360 / red_count);
    }
}

AINode AIBehaviorTree_104403::Summon() {
    return Guarded({},
                   Move<AIBehavior_call>(callid, 3, kNoLimit, 2, 2, 3, CallData::Placement{}, true),
                   GetActionWait(1000));
}

AINode AIBehaviorTree_104403::Fan() {
    const Ref<CEntityBase> target = Entity ? Entity->AttackTarget() : nullptr;
    // The target check is the first child, so without a target the sequence stops there, before
    // the clip and the beams.
    const Ptr<AIBehavior_sequence> fan =
        Sequence(HasTarget(), GetActionRotateToEntity(target),
                 Do({this, [this] { ForceState(AniFSMName::s_Skill); }}));
    for (int m = 0; m < NUM_10440303; ++m) {
        // Captures m by value, since the loop is long over when the step runs. Six beams with 400
        // ms after each take 2.4 s.
        fan->AddChild(Do({this, [this, m] { FanBullet(m); }}));
        fan->AddChild(GetActionWait(400));
    }
    fan->AddChild(GetActionWait(1500));
    return fan;
}

void AIBehaviorTree_104403::FanBullet(int m) {
    const float facing = Entity->Child() ? Entity->Child()->LocalEulerAngles().y : 0;
    // Starts behind the boss and turns by 60 degrees a beam: with a facing of 0 the yaws are 180,
    // 240, 300, 360, 420 and 480, so the fourth points straight ahead. 360 / NUM_10440303 is a
    // whole-number division, exact for 6; a count of 7 would step by 51 and leave a wider last
    // gap.
    const float yaw = facing + 180 + static_cast<float>(360 / NUM_10440303 * m);
    const Ref<CBulletObjBase> bullet =
        CBulletCreater::GenerateBullet(Entity, kFanBullet, Mount(&ModelMask::FootMask), yaw);
    if (!bullet) return;
    for (const Ref<ParticleSystem>& particles :
         bullet->Node()->GetComponentsInChildren<ParticleSystem>())
        particles->Play();
}
