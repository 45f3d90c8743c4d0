/*
 * Builds a tree that picks between four equally weighted skills and registers it under the boss's
 * id. The spiral is unrolled into one shot node and one wait node per bullet, and the shots share
 * a running index that carries the angle from cast to cast. The two digging skills lean on shared
 * move nodes and add the effects, turns and pauses around them.
 */
#include "battle/ai_trees/tree_103404.h"

#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "core/math/ko_math.h"

namespace {

constexpr int kVolley = 10340403;
constexpr int kSpiralBullet = 10340404;
constexpr float kSpiralTurn = 85;       // degrees between shots
constexpr float kSpiralOffset = 0.25f;  // from the muzzle, along the shot
constexpr int kUpEffect = 3100027;
constexpr int kDownEffect = 3100028;
constexpr int kBurrowRange = 4;

const bool registered = AITreeRegistry::Add<AIBehaviorTree_103404>(103404);

}  // namespace

void AIBehaviorTree_103404::Initialize(const Ref<CEntityBase>& entity) {
    AIBehaviorTree_floor::Initialize(entity);
    root = Random(
        {{1, GetSkill1()}, {1, GetSkillKateR()}, {1, GetSkillBurrow()}, {1, GetSkillUnderground()}},
        3);
}

AINode AIBehaviorTree_103404::GetSkill1() {
    return Sequence(Attack(kVolley), WaitMs(1000, 1500));
}

AINode AIBehaviorTree_103404::GetSkillKateR() {
    // Runs while the tree is built, not at each cast, so it zeroes the count once. After that only
    // SpiralShot moves it on.
    index = 0;
    const auto spiral = Sequence();
    // 0.05 s becomes 50 ms, so the 64 shots and their waits take about 3.2 s before the closing
    // rest.
    const int gap = static_cast<int>(_intervalKateRbullet * 1000);
    for (int i = 0; i < _numKateRbullet; ++i) {
        spiral->AddChild(GetActionDelegate({this, &AIBehaviorTree_103404::SpiralShot}));
        spiral->AddChild(GetActionWait(gap));
    }
    spiral->AddChild(WaitMs(2000, 2500));
    return spiral;
}

void AIBehaviorTree_103404::SpiralShot() {
    if (!Entity) return;
    if (Entity->AniFSMMachine) Entity->AniFSMMachine->ChangeState(AniFSMName::s_Call);
    // Successive shots go out at 0, 85, 170, 255, 340 and 425 degrees, the last being 65 after a
    // full turn. A full cast of 64 ends with the index at 64, and 64 * 85 = 5440 is 40 past
    // fifteen turns, so the next cast opens at 40 and not at 0.
    const float a = startangle + static_cast<float>(index) * kSpiralTurn;
    const Ref<ModelMask>& body = Entity->BodyObj;
    // A body without a left muzzle fires from the entity's own position.
    const Vec3 muzzle =
        body && body->LeftBullet ? body->LeftBullet->Position() : Entity->Position();
    // Angle 0 points along +z and 90 along +x, and y is left alone, so the orb starts a quarter
    // unit out from the muzzle at the same height.
    const Vec3 at =
        muzzle + Vec3{Ko::Util::KoMath::Sin(a), 0, Ko::Util::KoMath::Cos(a)} * kSpiralOffset;
    CBulletCreater::GenerateBullet(Entity, kSpiralBullet, at, a);
    ++index;
}

AINode AIBehaviorTree_103404::GetSkillBurrow() {
    const auto effect = [this](int fx) {
        return Delegate<>{this, [this, fx] { Entity->PlayEffect(fx); }};
    };
    const auto heroThere = [] { return static_cast<bool>(CGameBattleMgr::Instance().EntSelf()); };
    return Sequence(AIBehaviorUtility::GetMove103104(Entity, kBurrowRange, effect(kUpEffect),
                                                     effect(kDownEffect)),
                    Guarded({If({this, heroThere})},
                            GetActionRotateToEntity(CGameBattleMgr::Instance().EntSelf())),
                    GetActionWait(1000));
}

AINode AIBehaviorTree_103404::GetSkillUnderground() {
    const Ref<CEntityBase> target = Entity ? Entity->AttackTarget() : nullptr;
    const Ref<AniFSMState_base> windUp =
        Entity && Entity->AniFSMMachine ? Entity->AniFSMMachine->GetState(AniFSMName::s_AttackPrev)
                                        : nullptr;
    const int windUpMs = windUp ? static_cast<int>(windUp->Time() * 1000) : 0;
    // Makes a new node per call, because the clip stands in the sequence twice, before the dive
    // and after it, and each place needs a node of its own.
    const auto skillClip = [this] {
        return New<AIBehavior_ani>(Entity, std::string(AniFSMName::s_Skill), 0.f, true, 1.f, true);
    };
    return Guarded({HasTarget()}, GetActionRotateToEntity(target), skillClip(),
                   GetActionDelegate(
                       {this, [this] { _vfxUnderground = Entity->PlayEffect(_vfxBeforeUnder); }}),
                   GetActionWait(windUpMs), AIBehaviorUtility::GetMove10340401(Entity), skillClip(),
                   GetActionRotateToEntity(target), WaitMs(1000, 1500));
}
