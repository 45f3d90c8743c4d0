/*
 * Builds the boss's tree once, in Initialize, as a weighted random choice between three skills,
 * and registers the class under its id. Windups and targets are read while the tree is built,
 * whereas the fan's bullet count, facing and angles are worked out in Fan when its node runs.
 * Storm carries half of the total weight of 6.
 */
#include "battle/ai_trees/tree_103402.h"

#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/entity/entity_base.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "core/game/game_mgr.h"

namespace {

const bool registered = AITreeRegistry::Add<AIBehaviorTree_103402>(103402);

}  // namespace

void AIBehaviorTree_103402::Initialize(const Ref<CEntityBase>& entity) {
    AIBehaviorTree_table::Initialize(entity);
    root = Random({{3, GetSkillStorm()}, {1, GetSkillGuillotine()}, {2, GetSkillDegree60()}}, 3);
}

AINode AIBehaviorTree_103402::GetSkillStorm() {
    const auto chase = [this] { return IsEntityAlive() && GetCanMoveToHatred(); };
    return Selector(
        Guarded({If({this, chase})}, AIBehaviorUtility::GetMove103402(Entity),
                AIBehaviorUtility::GetMove100106(Entity, 1800, 2500)),
        Sequence(WaitMs(300, 600), AIBehaviorUtility::GetMove100102(Entity, 800, 1000)));
}

AINode AIBehaviorTree_103402::GetSkillGuillotine() {
    return Guarded({AliveWithTarget()}, AIBehaviorUtility::GetMove10340202(Entity),
                   WaitMs(2000, 2500));
}

AINode AIBehaviorTree_103402::GetSkillDegree60() {
    const Ref<AniFSMState_base> windUp =
        Entity && Entity->AniFSMMachine ? Entity->AniFSMMachine->GetState(AniFSMName::s_AttackPrev)
                                        : nullptr;
    // Whole milliseconds, so 0.8 s gives 800. With no wind-up state the wait is 0 and the fan
    // follows the clip's start at once.
    const int windUpMs = windUp ? static_cast<int>(windUp->Time() * 1000) : 0;
    return Guarded(
        {AliveWithTarget()}, GetActionRotateToEntity(Entity ? Entity->AttackTarget() : nullptr),
        New<AIBehavior_ani>(Entity, std::string(AniFSMName::s_AttackPrev), 0.f, true, 1.f, true),
        GetActionWait(windUpMs), GetActionDelegate({this, &AIBehaviorTree_103402::Fan}),
        GetActionWait(3000));
}

void AIBehaviorTree_103402::Fan() {
    if (!Entity) return;
    _numBullet60 = CGameMgr::Random(4, 6);
    const float facing = Entity->Child() ? Entity->Child()->EulerAngles().y : 0;
    const Vec3 at = BodyCentre();
    // The outer bullets sit on the edges of the fan, so n bullets leave n - 1 gaps. Four go out at
    // -30, -10, 10 and 30 degrees from the facing, five at 15-degree steps. The draw starts at 4,
    // which keeps the divisor above zero.
    const float step = _degreeBullet60 / static_cast<float>(_numBullet60 - 1);
    for (int i = 0; i < _numBullet60; ++i) {
        CBulletCreater::GenerateBullet(
            Entity, _idBullet60, at, -_degreeBullet60 / 2 + step * static_cast<float>(i) + facing);
    }
}
