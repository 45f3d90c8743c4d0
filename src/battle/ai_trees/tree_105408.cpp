#include "battle/ai_trees/tree_105408.h"

#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/ai_trees/chapter5_trees.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "core/game/game_mgr.h"
#include "core/math/utils.h"
#include "engine/tween/tween.h"

using namespace AIBehaviorUtility;

namespace {

constexpr char kCasting[] = "Assets/DynamicAssets/effect/monster/105102_01_ShiFa.tpl";
constexpr char kBallMark[] = "Resource/PrevEffect/BulletPrev_10510201";
constexpr int kSnowBall = 10540801;
constexpr int kIceBlock = 10540802;
constexpr int kIceWind = 10540803;

const bool registered = AITreeRegistry::Add<AIBehaviorTree_105408>(105408);

bool Standing(const Ref<CEntityBase>& boss) {
    return boss && !boss->GetIsDead();
}

/// A mark where the ball will fall, and the ball once the mark has shown long enough.
void Ball(const Ref<CEntityBase>& boss, const std::shared_ptr<bool>& tracingOnce,
          float warningDelay) {
    Vec3 at;
    const Ref<CEntityBase> target = boss->AttackTarget();
    if (*tracingOnce && target) {
        at = target->Position();
        *tracingOnce = false;
    } else {
        const Vec2 spot = CGameBattleMgr::Instance().MapMgr().RandomPosition(4);
        at = {spot.x, 0, spot.y};
    }
    const Ref<SceneObject> mark = CGameMgr::EffectGet(kBallMark);
    if (mark) mark->SetPosition(at);
    tween::Delay(warningDelay, Delegate<>::Unowned([boss, mark, at] {
                     if (mark) CGameMgr::EffectCache(mark);
                     if (Standing(boss)) CBulletCreater::GenerateBullet(boss, kSnowBall, at, 0);
                 }));
}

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
    if (CGameMgr::Random(0, 3) == 1) skill->AddChild(Move(500, 1000));
    return skill;
}

AINode AIBehaviorTree_105408::SnowBall() {
    const auto tracingOnce = std::make_shared<bool>(true);
    return EndsWithMove(Sequence(Do({this, &AIBehaviorTree_105408::Cast}), GetActionWait(2000),
                                 Do({this, [this, tracingOnce] { ScheduleWaves(tracingOnce); }}),
                                 GetActionWait(6000)));
}

void AIBehaviorTree_105408::Cast() {
    SetStateClip(AniFSMName::s_Skill, "Skill2");
    ForceState(AniFSMName::s_Skill);
    SetStateClip(AniFSMName::s_Skill, std::string(AniFSMName::s_Skill));
    PlayParticles(effParticle);
}

void AIBehaviorTree_105408::ScheduleWaves(const std::shared_ptr<bool>& tracingOnce) {
    // The waves and their balls run on their own clock; a ball due after the boss has fallen
    // is not thrown, and a mark already down still goes back.
    const Ref<CEntityBase> boss = Entity;
    const int balls = numBalls;
    const float between = createOneDelay;
    const float warning = warningDelay;
    for (int w = 0; w < numWaves; ++w) {
        tween::Delay(waveDelay * static_cast<float>(w),
                     Delegate<>::Unowned([boss, tracingOnce, balls, between, warning] {
                         for (int b = 0; b < balls; ++b) {
                             tween::Delay(between * static_cast<float>(b),
                                          Delegate<>::Unowned([boss, tracingOnce, warning] {
                                              if (Standing(boss)) Ball(boss, tracingOnce, warning);
                                          }));
                         }
                         *tracingOnce = true;
                     }));
    }
}

AINode AIBehaviorTree_105408::IceBlock() {
    return EndsWithMove(Sequence(GetActionRotateToEntity(Hero()),
                                 Do({this, &AIBehaviorTree_105408::IceBlocks}),
                                 GetActionWait(3000)));
}

void AIBehaviorTree_105408::IceBlocks() {
    ForceState(AniFSMName::s_Skill);
    PlayParticles(effParticle);
    const Ref<CEntityBase> hero = Hero();
    if (!Entity || !hero) return;
    const Vec3 from = Entity->Position();
    const Ref<SceneObject> foot =
        Entity->BodyObj && Entity->BodyObj->FootMask ? Entity->BodyObj->FootMask : Entity->Node();
    const float facing = Ko::Util::Utils::getAngle(foot->Forward());
    const float reach = Distance(hero->Position(), from);
    // On the circle through the hero, the first toward where the boss faces.
    for (int i = 0; i < numBlocks; ++i) {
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
    prepareEff = nullptr;
    effParticle = nullptr;
}
