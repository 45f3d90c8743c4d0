/*
 * Runs a boss in one of two modes, chosen in Initialize by NeedGuide. In guide mode the root does
 * nothing and movement comes from GuideMove, which stores a destination and a callback, and
 * OnGuideUpdate, which steps towards it. Otherwise the root draws among three skills, two of them
 * gated by cooldowns that Update runs down. The rush effect is held from Initialize to Terminate
 * and moved to the boss on each Update.
 */
#include "battle/ai_trees/tree_101407.h"
#include "battle/session/rooms/level_play_mgr.h"

#include "base/log.h"
#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/ai/move/chase_leaves.h"
#include "battle/ai/move/dash_leaves.h"
#include "battle/ai/move/jump_leaves.h"
#include "battle/entity/entity_base.h"
#include "battle/session/session_links.h"
#include "core/game/game_mgr.h"
#include "core/timing/game_updater.h"
#include "engine/math/quat.h"

namespace {

constexpr const char* kRushEffect = "Assets/DynamicAssets/effect/boss/101/101407_foot.tpl";
constexpr int kVolleys[] = {10140701, 10140702};
constexpr int kJumpWeapon = 10140703;
constexpr float kGuideStep = 45;  // world units a second at speed 1, on unscaled frames

const bool registered = AITreeRegistry::Add<AIBehaviorTree_101407>(101407);

}  // namespace

void AIBehaviorTree_101407::Initialize(const Ref<CEntityBase>& entity) {
    AIBehaviorTree_table::Initialize(entity);
    // Fetched just when none is held, so a repeated Initialize doesn't take a second effect and
    // lose the first.
    if (!mRushEff) {
        mRushEff = CGameMgr::EffectGet(kRushEffect);
        if (mRushEff) mRushEff->SetActive(false);
    }
    if (session_links::NeedGuide()) {
        ShowRush(true);
        if (Entity && Entity->AniFSMMachine)
            Entity->AniFSMMachine->ForceState(AniFSMName::s_SkillEnd);
        root = GetActionDelegate({});
        return;
    }
    // The weights add up to 40, so the draw gives 25% to the first skill and 37.5% to each of the
    // others.
    root = Random({{10, GetSkill1()}, {15, GetSkill2()}, {15, GetSkill3()}});
}

AINode AIBehaviorTree_101407::GetSkill1() {
    const auto volley = [this](int weapon) {
        return Weighted{
            50, Sequence(Attack(weapon), GetActionWait(1500), Move<AIBehavior_move1018>(1000, 0))};
    };
    return Sequence(Random({volley(kVolleys[0]), volley(kVolleys[1])}));
}

AINode AIBehaviorTree_101407::GetSkill2() {
    logging::Info("getSkill2");
    // The cooldown starts at 0, so the skill is ready at once. It is set to 8 before the jump
    // begins and so counts from the start of the skill: a jump of 3 seconds leaves 5 to wait.
    return Guarded({If({this, [this] { return mCDSkill2 <= 0; }})},
                   GetActionDelegate({this, [this] { mCDSkill2 = CDSkill2; }}),
                   Sequence(Move<AIBehavior_move5048>(kJumpWeapon)));
}

AINode AIBehaviorTree_101407::GetSkill3() {
    logging::Info("getSkill3");
    return Guarded({If({this, [this] { return mCDSkill3 <= 0; }})},
                   GetActionDelegate({this, [this] { mCDSkill3 = CDSkill3; }}), GetActionSeq3());
}

AINode AIBehaviorTree_101407::GetActionSeq3() {
    const Ref<CEntityBase> target = Entity ? Entity->AttackTarget() : nullptr;
    // The selector falls back to a plain wait when the target is missing or too near to charge, so
    // the sequence still reaches the step that puts the glow out.
    return Sequence(GetActionDelegate({this, [this] { ShowRush(true); }}),
                    Selector(Guarded({FartherThanHalf()}, Sequence(GetActionRotateToEntity(target),
                                                                   Move<AIBehavior_move5049>())),
                             Sequence(WaitMs(500, 1000))),
                    GetActionDelegate({this, [this] { ShowRush(false); }}));
}

void AIBehaviorTree_101407::Update(float delta) {
    AIBehaviorTree_table::Update(delta);
    mCDSkill2 -= delta;
    mCDSkill3 -= delta;
    UpdateRushEff();
}

void AIBehaviorTree_101407::Terminate() {
    AIBehaviorTree_table::Terminate();
    if (mRushEff) CGameMgr::EffectCache(mRushEff);
    // Cleared so that ShowRush and UpdateRushEff skip the returned effect and a later Initialize
    // can fetch one again.
    mRushEff = nullptr;
}

void AIBehaviorTree_101407::ShowRush(bool show) {
    if (mRushEff) mRushEff->SetActive(show);
}

void AIBehaviorTree_101407::UpdateRushEff() {
    if (mRushEff && Entity) mRushEff->SetPosition(Entity->Position());
}

void AIBehaviorTree_101407::GuideMove(Vec3 destPos, const Delegate<>& monsFinishCb) {
    mMonsFinishCb = monsFinishCb;
    mDestPos = destPos;
    if (!Entity) return;
    // The body carries the facing; the root never turns.
    if (Entity->Child()) Entity->Child()->SetLocalRotation(Quat::Euler({0, 180, 0}));
    if (Entity->AniFSMMachine) Entity->AniFSMMachine->ForceState(AniFSMName::s_SkillEnd);
    // The collider is off for the walk; OnLeaveWall, passed to the wall collider below, turns it
    // on again.
    Entity->SetCollider(false);
    Entity->SetWaterColider(true);
    Entity->SetWallColider(true, {this, &AIBehaviorTree_101407::OnLeaveWall});
    bGuiding = true;
}

void AIBehaviorTree_101407::OnLeaveWall() {
    if (Entity) Entity->SetCollider(true);
}

void AIBehaviorTree_101407::SetForceStop(bool bStop) {
    mForceStop = bStop;
    if (bStop || !Entity) return;
    Entity->SetCollider(false);
    // The guide hero rides along from here.
    LevelPlayMgr::SetGuideHeroFollowMons(Entity);
}

void AIBehaviorTree_101407::OnGuideUpdate(float dt) {
    if (mForceStop) {
        // The lowered speed stays after the stop is lifted, so the walk goes on at 0.1 × 45 = 4.5
        // units a second until SetMoveSpeed changes it.
        mMoveSpeed = 0.1f;
        return;
    }
    AIBehaviorTree_table::OnGuideUpdate(dt);
    if (!Entity) return;
    const Vec3 p = Entity->Position();
    const Vec3 to = mDestPos - p;
    const float distance = to.Length();
    // A boss already on its destination gets a zero direction instead of a division by zero.
    const Vec3 direction = distance <= 0.00001f ? Vec3{} : to / distance;
    Entity->SetPosition(p + direction * mMoveSpeed * CGameUpdater::DeltaFixedTime() * kGuideStep);
    if (distance <= 0.5f && mMonsFinishCb) {
        // The member is emptied before the call, so the callback runs once, and a GuideMove made
        // inside it can store a new callback that isn't wiped afterwards.
        const Delegate<> finished = std::exchange(mMonsFinishCb, {});
        finished();
    }
}
