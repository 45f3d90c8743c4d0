/*
 * Runs a boss that, while alive, draws with equal weight a breath attack, waves of marked
 * fireballs or a spiral of flame. The fireballs are left to MarkedBallWaves, while Spiral
 * schedules its own rings: each is a delayed call to SpiralRing, which looks at the boss again
 * when it fires.
 */
#include "battle/ai_trees/tree_108404.h"

#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/ai_trees/marked_balls.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "core/game/game_mgr.h"
#include "core/sound/sound_manager.h"
#include "engine/tween/tween.h"

namespace {

constexpr int kBreath = 10840401;
constexpr int kFireball = 10840402;
constexpr int kSpiralFlame = 10840404;
constexpr int kSpiralSound = 3100098;
constexpr char kBallMark[] =
    "Assets/DynamicAssets/Resource/BulletTpl/main8/108401_HuoZhu_Pre_EF.tpl";

const bool registered = AITreeRegistry::Add<AIBehaviorTree_108404>(108404);

bool Standing(const Ref<CEntityBase>& boss) {
    return boss && !boss->GetIsDead();
}

/// One ring of the spiral from the wyrm's maw; a ring due after the wyrm, or its maw, is gone is
/// not fired.
void SpiralRing(const Ref<CEntityBase>& boss, int count, float offset) {
    if (!Standing(boss) || !boss->BodyObj || !boss->BodyObj->EffectMask) return;
    // The maw is read as each ring fires, so the spiral follows the boss if it moves.
    const Vec3 maw = boss->BodyObj->EffectMask->Position();
    // The step is in whole degrees: 12 shots stand 30 apart, but 7 stand 51 apart and leave 54
    // between the last and the first. The count must not be 0, as it divides.
    const int step = 360 / count;
    for (int k = 0; k < count; ++k) {
        CBulletCreater::GenerateBullet(boss, kSpiralFlame, maw,
                                       static_cast<float>(step * k) + offset);
    }
}

}  // namespace

void AIBehaviorTree_108404::Initialize(const Ref<CEntityBase>& entity) {
    AIBehaviorTree_table::Initialize(entity);
    root = Guarded({Alive()},
                   Random({{1, AttackWait(kBreath, 3200)}, {1, GetSkill2()}, {1, GetSkill3()}}));
}

AINode AIBehaviorTree_108404::GetSkill2() {
    *tracingOnce = true;
    return Sequence(Do({this, [this] { PlayClip("Attack1"); }}), GetActionWait(1000),
                    Do({this, &AIBehaviorTree_108404::Fireballs}), GetActionWait(3000));
}

void AIBehaviorTree_108404::Fireballs() {
    // The values are matched by position, so their order must stay that of MarkedBallWaves.
    const MarkedBallWaves balls{kBallMark, kFireball,      numWaves,    waveDelay,
                                numBalls,  createOneDelay, warningDelay};
    balls.Throw(Entity, tracingOnce);
}

AINode AIBehaviorTree_108404::GetSkill3() {
    // The target is read while the tree is built, not at each cast, and may be null.
    const Ref<CEntityBase> target = Entity ? Entity->AttackTarget() : nullptr;
    return Sequence(GetActionRotateToEntity(target), Do({this, [this] { PlayClip("Attack3"); }}),
                    GetActionWait(2000), Do({this, &AIBehaviorTree_108404::Spiral}),
                    GetActionWait(5000));
}

void AIBehaviorTree_108404::Spiral() {
    // The whole spiral turns one way, drawn again at each cast.
    const float sense = CGameMgr::Random(0, 2) == 1 ? 1.f : -1.f;
    SoundManager::Instance().PlayMonsterSkill(kSpiralSound);
    for (int i = 0; i < numSkill3Waves; ++i) {
        // With an AngleOffset of 10, the rings start at 0, 10, 20 and so on, or at 0, -10, -20.
        const float offset = sense * AngleOffset * static_cast<float>(i);
        // The calls capture the boss and plain values, not the tree, so rings already scheduled do
        // not depend on it.
        tween::Delay(waveInterval * static_cast<float>(i),
                     Delegate<>::Unowned([boss = Entity, n = numSkill3Bullets, offset] {
                         SpiralRing(boss, n, offset);
                     }));
    }
}
