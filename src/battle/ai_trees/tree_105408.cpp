/*
 * Draws by weight among three casts and a short walk, and supplies the steps those casts run. The
 * sequences are built in Initialize; their steps call back into the tree to force the skill
 * animation, play the hand effect and spawn bullets. The casts share one animation state, so a
 * step that changes its clip has to put the old one back. The hand effect is attached at the start
 * and handed back when the boss dies.
 */
#include "battle/ai_trees/tree_105408.h"

#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/ai_trees/chapter5_trees.h"
#include "battle/ai_trees/marked_balls.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "core/game/game_mgr.h"
#include "core/math/utils.h"

using namespace AIBehaviorUtility;

namespace {

constexpr char kCasting[] = "Assets/DynamicAssets/effect/monster/105102_01_ShiFa.tpl";
constexpr char kBallMark[] = "Resource/PrevEffect/BulletPrev_10510201";
constexpr int kSnowBall = 10540801;
constexpr int kIceBlock = 10540802;
constexpr int kIceWind = 10540803;

const bool registered = AITreeRegistry::Add<AIBehaviorTree_105408>(105408);

}  // namespace

void AIBehaviorTree_105408::Initialize(const Ref<CEntityBase>& entity) {
    AIBehaviorTree_table::Initialize(entity);
    root = Random({{3, SnowBall()}, {3, IceBlock()}, {3, IceWind()}, {1, Move(500, 1000)}});
    AttachStillEffect(Entity, kCasting, prepareEff, effParticle);
}

AINode AIBehaviorTree_105408::Move(int waittime, int waitmaxtime) {
    return Sequence(GetMove1018(Entity, waittime, waitmaxtime), WaitMs(0, 200));
}

AINode AIBehaviorTree_105408::EndsWithMove(Ptr<AIBehavior_sequence> skill) {
    // The draw falls while the tree is built, once for each of the three skills, so a skill keeps
    // its closing move, or goes without it, on every later run.
    if (CGameMgr::Random(0, 3) == 1) skill->AddChild(Move(500, 1000));
    return skill;
}

AINode AIBehaviorTree_105408::SnowBall() {
    // Made with the node, not with the cast: the step holds the shared pointer, so repeated casts
    // pass the same bool to Throw.
    const auto tracingOnce = std::make_shared<bool>(true);
    return EndsWithMove(Sequence(Do({this, &AIBehaviorTree_105408::Cast}), GetActionWait(2000),
                                 Do({this, [this, tracingOnce] { ScheduleWaves(tracingOnce); }}),
                                 GetActionWait(6000)));
}

void AIBehaviorTree_105408::Cast() {
    SetStateClip(AniFSMName::s_Skill, "Skill2");
    ForceState(AniFSMName::s_Skill);
    // IceBlocks and IceWind force the same state without choosing a clip, so the clip named like
    // the state is put back here; left on Skill2, the state would play the snowball cast for them
    // too.
    SetStateClip(AniFSMName::s_Skill, std::string(AniFSMName::s_Skill));
    PlayParticles(effParticle);
}

void AIBehaviorTree_105408::ScheduleWaves(const std::shared_ptr<bool>& tracingOnce) {
    const MarkedBallWaves balls{kBallMark, kSnowBall,      numWaves,    waveDelay,
                                numBalls,  createOneDelay, warningDelay};
    balls.Throw(Entity, tracingOnce);
}

AINode AIBehaviorTree_105408::IceBlock() {
    return EndsWithMove(Sequence(GetActionRotateToEntity(Hero()),
                                 Do({this, &AIBehaviorTree_105408::IceBlocks}),
                                 GetActionWait(3000)));
}

void AIBehaviorTree_105408::IceBlocks() {
    ForceState(AniFSMName::s_Skill);
    PlayParticles(effParticle);
    // Asked for again at the cast; the turn in IceBlock was given the hero known when the tree was
    // built.
    const Ref<CEntityBase> hero = Hero();
    if (!Entity || !hero) return;
    const Vec3 from = Entity->Position();
    const Ref<SceneObject> foot =
        Entity->BodyObj && Entity->BodyObj->FootMask ? Entity->BodyObj->FootMask : Entity->Node();
    const float facing = Ko::Util::Utils::getAngle(foot->Forward());
    const float reach = Distance(hero->Position(), from);
    // On the circle through the hero, the first toward where the boss faces.
    for (int i = 0; i < numBlocks; ++i) {
        // Whole-number division gives 120 degrees a step for three blocks. Facing 90 with a reach
        // of 5, the yaws are 90, 210 and 330, and the first block lands 5 units along x. A count
        // that does not divide 360, such as 7, steps by 51 and leaves a wider last gap.
        const float yaw = facing + static_cast<float>(360 / numBlocks * i);
        const float rad = yaw * kDegToRad;
        CBulletCreater::GenerateBullet(Entity, kIceBlock,
                                       from + Vec3{std::sin(rad), 0, std::cos(rad)} * reach, yaw);
    }
}

AINode AIBehaviorTree_105408::IceWind() {
    return EndsWithMove(Sequence(GetActionRotateToEntity(Hero()),
                                 Do({this,
                                     [this] {
                                         ForceState(AniFSMName::s_Skill);
                                         PlayParticles(effParticle);
                                     }}),
                                 GetActionWait(1000), Do({this, [this] { FireWeapon(kIceWind); }}),
                                 GetActionWait(6000)));
}

void AIBehaviorTree_105408::OnEntityEvent_WillDead(const EventArgs& args) {
    AIBehaviorTree_table::OnEntityEvent_WillDead(args);
    if (prepareEff) CGameMgr::EffectCache(prepareEff);
    // Cleared once the effect has gone back, so a second call does not return it twice and this
    // tree no longer reaches particles it gave up.
    prepareEff = nullptr;
    effParticle = nullptr;
}
