// The trees of chapter 2's monsters, its elites, what its bosses call, and its minor bosses. The
// last boss, 102401, has a file of its own.
#include "battle/ai_trees/chapter2_trees.h"
#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/ai/move/chase_leaves.h"
#include "battle/ai/move/walk_leaves.h"
#include "battle/entity/entity_base.h"
#include "core/game/game_mgr.h"

namespace {

/// Adds to the extra speed of both attack states, or takes it back with a negative amount.
void SpeedUpAttack(const Ref<CEntityBase>& entity, float prev, float end) {
    // Does nothing without an entity or a state machine, so callers need not check for either.
    if (!entity || !entity->AniFSMMachine) return;
    // The two states are looked up apart, so a missing one does not keep the other from its share.
    if (const auto state = entity->AniFSMMachine->GetState(AniFSMName::s_AttackPrev))
        state->SpeedExtraAddBy(prev);
    if (const auto state = entity->AniFSMMachine->GetState(AniFSMName::s_AttackEnd))
        state->SpeedExtraAddBy(end);
}

}  // namespace

// The monsters.

template <>
AINode AIBehaviorTree_of<102101>::Build() {
    // The attacks come first, and the single-entry draw then has one outcome: a wait of 1000 to
    // 1500 ms and a move.
    return Guarded({AliveWithTarget()}, GetActionAttacks(ConfiguredWeapon(), 400, 700),
                   Random({{10, Sequence(WaitMs(1000, 1500), GetActionMoveOne(500, 1500))}}));
}

template <>
AINode AIBehaviorTree_of<102102>::Build() {
    // The tree of 102107 but for the first argument, 6 here against 3.3 there. The elite 102202
    // runs it too.
    return Sequence(Move<AIBehavior_move1022>(6.f, 1.f, 1.3f),
                    AttackWait(ConfiguredWeapon(), 1000));
}

template <>
AINode AIBehaviorTree_of<102103>::Build() {
    // Here the move comes before the attack, and the 500 ms after the shot closes the pass. Serves
    // 102203 as well.
    return Sequence(Move<AIBehavior_move1018>(500, 1500), AttackWait(ConfiguredWeapon(), 500));
}

template <>
AINode AIBehaviorTree_of<102104>::Build() {
    return Sequence(Repeat(4, Move<AIBehavior_move1034>()), GetActionWait(1000));
}

template <>
AINode AIBehaviorTree_of<102106>::Build() {
    // Waits add up to 4000 to 5500 ms a pass: 1000 to 1500 after the attack and 3000 to 4000 after
    // the move. Serves 102206 as well.
    return Guarded(
        {AliveWithTarget()},
        Random(
            {{10, Sequence(Attack(ConfiguredWeapon()), WaitMs(1000, 1500),
                           Sequence(Move<AIBehavior_move1018>(1000, 1500), WaitMs(3000, 4000)))}}));
}

template <>
AINode AIBehaviorTree_of<102107>::Build() {
    return Sequence(Move<AIBehavior_move1022>(3.3f, 1.f, 1.3f),
                    AttackWait(ConfiguredWeapon(), 1000));
}

template <>
AINode AIBehaviorTree_of<102108>::Build() {
    // One pass in three only moves. The other two attack and then move as well, so each pass ends
    // with a move and 400 ms of rest. Serves 102208 as well.
    return Guarded(
        {AliveWithTarget()},
        Random({{10, Sequence(Move<AIBehavior_move100102>(600, -1), GetActionWait(400))},
                {20, Sequence(Attack(ConfiguredWeapon()), WaitMs(200, 600),
                              Move<AIBehavior_move100102>(400, 800), GetActionWait(400))}}));
}

template <>
AINode AIBehaviorTree_of<102109>::Build() {
    return Guarded({AliveWithTarget()},
                   Random({{10, Sequence(Attack(ConfiguredWeapon()), WaitMs(1000, 1500),
                                         GetActionMoveOne(500, 1500))}}));
}

// The elites.

template <>
AINode AIBehaviorTree_of<102201>::Build() {
    // Has no guard of its own, unlike 102101, whose attacks wait on life and a target.
    return Sequence(GetActionAttacks(ConfiguredWeapon(), 1000, 1000), WaitMs(1000, 1500),
                    GetActionMoveOne(500, 1500));
}

template <>
AINode AIBehaviorTree_of<102204>::Build() {
    // Its special attack fires the way it already faces.
    return Sequence(Repeat(4, Move<AIBehavior_move1034>()), GetActionWait(500),
                    AttackSpecial(ConfiguredWeapon(), false));
}

template <>
AINode AIBehaviorTree_of<102207>::Build() {
    // The first attack of a pass is played faster. A stun between the two callbacks keeps the
    // added speed for good: the next pass adds and takes back only its own share.
    const int weapon = ConfiguredWeapon();
    // The added speed covers the first attack alone: the wind-up gets +1 and then -1, the
    // follow-through +2 and then -2, so a full pass nets zero. The first attack's wait of 0 puts
    // the second, at normal speed, right behind it. The callbacks read Entity when they run, not
    // when the tree is built.
    return Sequence(Move<AIBehavior_move1022>(3.3f, 1.f, 1.3f),
                    GetActionDelegate({this, [this] { SpeedUpAttack(Entity, 1, 2); }}),
                    AttackWait(weapon, 0),
                    GetActionDelegate({this, [this] { SpeedUpAttack(Entity, -1, -2); }}),
                    AttackWait(weapon, 500, 1000));
}

// Minor bosses.

namespace {

constexpr int kSkills102402[] = {10240201, 10240202};
constexpr int kSkills102403[] = {10240302, 10240304};
// In order: the weapon of skill 0, that of skill 1, and the one GetSkill2() repeats.
constexpr int kSkills102405[] = {10240502, 10240503, 10240504};

}  // namespace

template <>
AINode AIBehaviorTree_of<102402>::Build() {
    const AINode skill0 = Sequence(Attack(kSkills102402[0]), WaitMs(500, 1000));
    // Only this skill asks for a target, and it has by far the longest rest, a fixed 4500 ms.
    const AINode skill1 = Guarded({HasTarget()}, Attack(kSkills102402[1]), GetActionWait(4500));
    const AINode skill2 = GetActionMoveOne(500, 1500);
    return Random({{10, skill0}, {10, skill1}, {10, skill2}});
}

template <>
AINode AIBehaviorTree_of<102403>::Build() {
    // Used in both skills, so it builds new nodes at each call instead of placing one node under
    // two parents.
    const auto moveOne = [this] {
        return Sequence(Move<AIBehavior_move100102>(600, -1), GetActionWait(400));
    };
    const AINode skill0 = Guarded(
        {Alive()},
        Random({{10, moveOne()},
                {20, Sequence(Attack(kSkills102403[0]), WaitMs(200, 600),
                              Move<AIBehavior_move100102>(400, 800), GetActionWait(400))}}));
    const AINode skill1 = Guarded(
        {Alive()}, Random({{10, moveOne()},
                           {10, Sequence(AttackWait(kSkills102403[1], 1000),
                                         Move<AIBehavior_move1052>(2), GetActionWait(300))}}));
    // Two draws are made, one inside the other. The plain move comes up in 1/2 x 1/3 + 1/2 x 1/2 =
    // 5/12 of the passes, the first weapon in 1/3 and the second in 1/4.
    return Random({{10, skill0}, {10, skill1}});
}

template <>
AINode AIBehaviorTree_of<102404>::Build() {
    constexpr int kCalled = 102302;
    // The middle branch moves before it calls. Its 2 and kNoLimit stand in swapped places compared
    // with 101403's call, so the two bosses' calls are limited in different ways.
    return Random(
        {{10, GetActionMoveOne(500, 1000)},
         {10, Sequence(
                  Move<AIBehavior_move1018>(1200, 2200),
                  Move<AIBehavior_call>(kCalled, 2, kNoLimit, 1, 1, 1, CallData::Placement{}, true),
                  GetActionWait(500))},
         {10, Sequence(GetActionWait(100), Attack(ConfiguredWeapon()), GetActionWait(200))}});
}

AINode AIBehaviorTree_102405::Build() {
    const AINode skill0 = Sequence(Attack(kSkills102405[0]), WaitMs(1500, 2000));
    // The callbacks read attackadd when they run. By then GetSkill2() has set it to 2, so both
    // states gain and lose 2, not the 0.3 of its initializer. It must not change between the two
    // callbacks, or the speed taken back would differ from the speed added.
    const AINode skill1 = Sequence(
        GetActionDelegate({this, [this] { SpeedUpAttack(Entity, attackadd, attackadd); }}),
        Attack(kSkills102405[1]),
        GetActionDelegate({this, [this] { SpeedUpAttack(Entity, -attackadd, -attackadd); }}),
        WaitMs(1500, 2000));
    const AINode skill2 = GetSkill2();
    const AINode skill3 = Move<AIBehavior_move100102>(500, 1000);
    return Random({{10, skill0}, {10, skill1}, {10, skill2}, {10, skill3}});
}

AINode AIBehaviorTree_102405::GetSkill2() {
    // Building it sets the speed that both skills add, before any of their callbacks runs.
    attackadd = 2;
    const auto skill = Sequence(GetActionDelegate({this, [this] {
                                                       // Drawn anew, though the attacks were
                                                       // counted at build.
                                                       randomNumSkill2Attacks =
                                                           CGameMgr::Random(2, 3);
                                                       SpeedUpAttack(Entity, attackadd, attackadd);
                                                   }}));
    // Runs while the tree is built. On a first Initialize() the count still holds its initial 1,
    // so the skill gets one attack.
    for (int i = 0; i < randomNumSkill2Attacks; ++i) skill->AddChild(Attack(kSkills102405[2]));
    // Has to be added after the attacks, since children run in the order they were added and each
    // attack should have the extra speed.
    skill->AddChild(
        GetActionDelegate({this, [this] { SpeedUpAttack(Entity, -attackadd, -attackadd); }}));
    skill->AddChild(WaitMs(1500, 2000));
    return skill;
}

void AIBehaviorTree_102405::Initialize(const Ref<CEntityBase>& entity) {
    // The base goes first and root is set after it, so the tree built here is the one that stays.
    AIBehaviorTree_table::Initialize(entity);
    root = Build();
}

// The lightning callers.

void AIBehaviorTree_102105::Initialize(const Ref<CEntityBase>& entity) {
    AIBehaviorTree_table::Initialize(entity);
    // The lead is taken off the last wait again, so a pass lasts lead + 200 + (4000 - lead) = 4200
    // ms whatever was drawn. With a lead of 700 the series starts at 900 ms and 3300 ms follow.
    // Equal passes keep two monsters as far apart as their leads put them.
    const int lead = CGameMgr::Random(500, 1500);
    root = Sequence(
        GetActionDelegate({this,
                           [this] {
                               // Tested at each pass, since the callback runs long after the
                               // build. The skill state begins here, ahead of the strikes by the
                               // lead and 200 ms.
                               if (Entity && Entity->AniFSMMachine)
                                   Entity->AniFSMMachine->ForceState(AniFSMName::s_Skill);
                           }}),
        GetActionWait(lead), GetActionWait(200),
        GetActionDelegate({this, &AIBehaviorTree_102105::StartSeries}), GetActionWait(4000 - lead));
}

void AIBehaviorTree_102105::Terminate() {
    AIBehaviorTree_table::Terminate();
    // The series left behind strikes on, and gives its markers back after its last strike.
    if (receive) receive->DisposeAfterLastStrike();
    // Gives up this tree's share of the series only; a holder of a copy from Series() keeps it
    // alive. A second Terminate() then finds nothing to end.
    receive = nullptr;
}

void AIBehaviorTree_102105::StartSeries() {
    // The pointer is about to be replaced, so the earlier series is told to clean up after itself
    // first. Eight strikes 0.15 s apart span about a second of the 4.2 s pass, so it has normally
    // struck its last by now.
    if (receive) receive->DisposeAfterLastStrike();
    // SeriesBullet() is virtual and delay is set by the constructor, so the elite changes its
    // lightning without a StartSeries() of its own.
    receive = ActionThunder::GetThunderContinue({.entity = Entity,
                                                 .bulletid = SeriesBullet(),
                                                 .count = count,
                                                 .delay = delay,
                                                 .prev_scale = prev_scale});
}

int AIBehaviorTree_102105::SeriesBullet() const {
    return ConfiguredWeapon();
}

int AIBehaviorTree_102205::SeriesBullet() const {
    // A fixed bullet, so the weapon configured for the elite plays no part in its strikes.
    return bulletid;
}

// The burrower, and what the last boss calls.

void AIBehaviorTree_102110::Initialize(const Ref<CEntityBase>& entity) {
    AIBehaviorTree_floor::Initialize(entity);
    // Both tests come after the base's Initialize(), which they depend on. When either fails, root
    // stays as the base left it.
    if (!Entity || !MayBuild()) return;
    // Waits of 1300 to 1800 ms on each side of the attacks leave 2600 to 3600 ms of a pass without
    // fire.
    root = Sequence(WaitMs(1300, 1800), GetActionAttacks(ConfiguredWeapon(), 1000, 1000),
                    WaitMs(1300, 1800));
}

namespace {

// The elites that fight as a monster of the chapter does, and the summons of the last boss,
// which burrow as 102110 does, share their trees.
const bool registered =
    RegisterTrees<102101, 102104, 102107, 102201, 102204, 102207, 102402, 102403, 102404>() &&
    AITreeRegistry::Add<AIBehaviorTree_of<102102>>({102102, 102202}) &&
    AITreeRegistry::Add<AIBehaviorTree_of<102103>>({102103, 102203}) &&
    AITreeRegistry::Add<AIBehaviorTree_of<102106>>({102106, 102206}) &&
    AITreeRegistry::Add<AIBehaviorTree_of<102108>>({102108, 102208}) &&
    AITreeRegistry::Add<AIBehaviorTree_of<102109>>({102109, 102209}) &&
    AITreeRegistry::Add<AIBehaviorTree_102110>({102110, 102301}) &&
    AITreeRegistry::Add<AIBehaviorTree_102105>(102105) &&
    AITreeRegistry::Add<AIBehaviorTree_102205>(102205) &&
    AITreeRegistry::Add<AIBehaviorTree_102405>(102405);

}  // namespace
