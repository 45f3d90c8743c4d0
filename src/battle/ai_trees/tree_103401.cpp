/*
 * Builds a boss whose root draws by weight among five skills. The builders only assemble nodes;
 * the callbacks in them later play clips and glows, switch weapons and fire. The glows are
 * particle systems looked up by node name after the tree is built, which works because the
 * callbacks read the fields when they run.
 */
#include "battle/ai_trees/tree_103401.h"

#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_ai_base.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/weapon/weapon_base.h"
#include "core/game/game_mgr.h"
#include "engine/render/effects/particle_system.h"

namespace {

constexpr int kCoffinWeapon = 10340102;
constexpr int kVenomWeapon = 10340103;
constexpr int kUpEffect = 3100029;
constexpr int kDownEffect = 3100030;
constexpr int kBurrowRange = 4;

const bool registered = AITreeRegistry::Add<AIBehaviorTree_103401>(103401);

}  // namespace

int AIBehaviorTree_103401::DrawCoffinCasts() {
    // The upper bound is exclusive, so this gives 3, 4 or 5.
    return CGameMgr::Random(3, 6);
}

void AIBehaviorTree_103401::Initialize(const Ref<CEntityBase>& entity) {
    AIBehaviorTree_floor::Initialize(entity);
    if (!MayBuild()) return;
    // The weights add up to 9, so venom is drawn a third of the time and the summon one time in
    // nine.
    root = Random({{1, GetSkillCall()},
                   {2, GetSkillCoffins()},
                   {3, GetSkillVenom()},
                   {1, GetSkillBurrow()},
                   {2, GetSkillRasengan()}});
    FindGlows();
}

void AIBehaviorTree_103401::FindGlows() {
    const Ref<ModelMask> body = Entity ? Entity->BodyObj : nullptr;
    if (!body || !body->AnimatorBodyObj) return;
    // Inactive systems are searched too. The names must match the model's nodes exactly: a renamed
    // node leaves its glow null, which Play skips, and of two with the same name the later one is
    // kept.
    for (const Ref<ParticleSystem>& glow :
         body->AnimatorBodyObj->GetComponentsInChildren<ParticleSystem>(Search::IncludeInactive)) {
        const std::string& name = glow->Node()->Name();
        if (name == "Bone001_103401_03") _vfxVenom = glow;
        if (name == "L_Finger11_103401_01") _vfxCall = glow;
        if (name == "R_Finger21_103401_02") _vfxCoffin = glow;
    }
}

void AIBehaviorTree_103401::Play(const Ref<ParticleSystem>& glow) {
    if (glow) glow->Play();
}

AINode AIBehaviorTree_103401::GetSkillCall() {
    // At most five raised alive, three in all, two a cast: in practice it raises once.
    const auto call =
        New<AIBehavior_call>(Entity, callid, 5, 3, 2, 2, 3, CallData::Placement{}, true);
    const int64_t record = call->CallUID();
    const auto canCall = [this, record] {
        const Ref<CEntityAIBase> ai = EntityAI();
        return ai && ai->CallManager && ai->CallManager->CanCall(record);
    };
    return Guarded({If({this, canCall})}, GetActionDelegate({this, [this] { Play(_vfxCall); }}),
                   AINode(call), GetActionWait(500));
}

AINode AIBehaviorTree_103401::GetSkillCoffins() {
    const auto casts = Sequence();
    // The rounds are laid out as nodes here, so changing _numCoffin after the build has no effect
    // on the tree.
    for (int i = 0; i < _numCoffin; ++i) {
        casts->AddChild(GetActionDelegate({this, &AIBehaviorTree_103401::CastCoffin}));
        // The wait lies between the clip and the drop, turning seconds into whole milliseconds. An
        // interval of 0.5 waits 500, and the next round begins right after the drop.
        casts->AddChild(GetActionWait(static_cast<int>(_intervalCoffin * 1000)));
        casts->AddChild(GetActionDelegate({this, &AIBehaviorTree_103401::DropCoffins}));
    }
    return casts;
}

void AIBehaviorTree_103401::CastCoffin() {
    if (Entity && Entity->AniFSMMachine) {
        Entity->AniFSMMachine->PlayAni(std::string(AniFSMName::s_Skill), 1, false, {}, {}, {},
                                       true);
    }
    Play(_vfxCoffin);
}

void AIBehaviorTree_103401::DropCoffins() {
    if (!Entity) return;
    // Other skills switch weapons as well, so the coffin weapon is taken up again before each
    // drop.
    Entity->ChangeWeapon(kCoffinWeapon);
    if (Entity->WeaponObj)
        Entity->WeaponObj->AttackHoldersTarget({_numCoffinTrace, _numCoffinRandom});
}

AINode AIBehaviorTree_103401::GetSkillVenom() {
    // The target is tested after the first wait, so one lost during it stops the glow and the
    // attack.
    return Sequence(
        WaitMs(200, 500),
        Guarded({HasTarget()}, Sequence(GetActionDelegate({this, [this] { Play(_vfxVenom); }}),
                                        Attack(kVenomWeapon), GetActionWait(1500))),
        WaitMs(600, 900));
}

AINode AIBehaviorTree_103401::GetSkillBurrow() {
    const auto effect = [this](int fx) {
        // The effect's id is captured by value, since the delegate runs long after this helper has
        // returned.
        return Delegate<>{this, [this, fx] { Entity->PlayEffect(fx); }};
    };
    // Wrapped in a sequence of its own so that the turn and the closing wait can be appended to
    // the movement.
    const auto burrow = Sequence(AIBehaviorUtility::GetMove103401(
        Entity, kBurrowRange, effect(kUpEffect), effect(kDownEffect)));
    // Turning to face the hero as it comes up needs a hero to have been there at the start.
    if (const Ref<CEntityBase> hero = CGameBattleMgr::Instance().EntSelf()) {
        burrow->AddChild(GetActionRotateToEntity(hero));
    }
    burrow->AddChild(GetActionWait(1200));
    return burrow;
}

AINode AIBehaviorTree_103401::GetSkillRasengan() {
    return Sequence(Attack(_rasenganBulletID), WaitMs(600, 900));
}
