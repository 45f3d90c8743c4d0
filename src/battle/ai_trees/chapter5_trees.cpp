// The trees of chapter 5's monsters, of the shards and homies that its monsters and bosses make,
// and of its smaller bosses 105402 to 105407. The three great bosses have files of their own.
#include "battle/ai_trees/chapter5_trees.h"

#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/ai/nodes/call_manager.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_ai_base.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_manager.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/weapon/attack_script.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/math/utils.h"
#include "core/util/game_common_funs.h"
#include "engine/render/effects/particle_system.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

using namespace AIBehaviorUtility;

namespace {

constexpr char kChargeUp[] = "Assets/DynamicAssets/effect/monster/Xiqi.tpl";
constexpr int kJavelin = 10510301;
constexpr int kRing105104 = 10510401;
// 105407 breaks into two of these at death. The tree registered for this number derives from
// 105407's own and switches the splitting off.
constexpr int kShards = 105301;
constexpr int kSplit105402 = 101302;
constexpr int kHomieDeath = 4000060;

}  // namespace

void AttachStillEffect(const Ref<CEntityBase>& entity, const std::string& path,
                       Ref<SceneObject>& effect, Ref<ParticleSystem>& particles) {
    // An `effect` that is already filled ends the call, so initializing the same tree again keeps
    // the first effect and does not draw a second one over it.
    if (effect || !entity) return;
    effect = CGameMgr::EffectGet(path);
    if (!effect) return;
    const Ref<ModelMask>& body = entity->BodyObj;
    // Without a body or an effect mount, the effect hangs from the entity's own node instead.
    GameCommonFuns::SetParentNormal(effect,
                                    body && body->EffectMask ? body->EffectMask : entity->Node());
    // From here on the caller holds the effect even if no particle system is found in it, so it
    // can still give the effect back to the pool.
    particles = effect->GetComponentInChildren<ParticleSystem>(Search::IncludeInactive);
    if (!particles) return;
    particles->Clear();
    particles->Stop();
}

void PlayParticles(const Ref<ParticleSystem>& particles) {
    if (particles) particles->Play();
}

// The charger: rams its target with a hit bullet when near, runs up to it when not.
template <>
AINode AIBehaviorTree_of<105101>::Build() {
    // Read once, while the tree is built: the turn below is made for this entity, and Build does
    // not look the target up again.
    const Ref<CEntityBase> target = Entity ? Entity->AttackTarget() : nullptr;
    // A selector goes on to its second branch when the first one fails, so FartherThanHalf decides
    // between the impact and the plain wait and move.
    return Selector(
        Guarded({FartherThanHalf()}, GetMove10510501(Entity),
                Guarded({HasTarget()}, GetActionRotateToEntity(target)),
                Ani(std::string(AniFSMName::s_AttackPrev), true, true), GetActionWait(1000),
                GetImpact(Entity, 1800, 2500), GetActionWait(1500)),
        Sequence(WaitMs(300, 600), GetMove10510501(Entity)));
}

// The frost caller.

void AIBehaviorTree_105102::Initialize(const Ref<CEntityBase>& entity) {
    // The base goes first because the lines below build their nodes from the member Entity, not
    // from the parameter.
    AIBehaviorTree_table::Initialize(entity);
    // The two waits round the strikes always make up the same 4 s.
    const int lead = CGameMgr::Random(500, 1500);
    // With a lead of 700 the strikes start 900 ms into the pass, the fixed 200 included, and 3300
    // ms of waiting follow them. The nodes take `lead` as a plain number, so later passes reuse
    // the same draw.
    root = Sequence(Do({this,
                        [this] {
                            if (Entity && Entity->AniFSMMachine)
                                Entity->AniFSMMachine->ChangeState(AniFSMName::s_Skill);
                        }}),
                    GetActionWait(lead), GetActionWait(200),
                    Do({this, &AIBehaviorTree_105102::Thunder}), GetActionWait(4000 - lead),
                    GetMove1018(Entity, 500, 1500), WaitMs(200, 400));
}

// Called from the tree once in a pass. `receive` keeps just the newest series, while an older one
// is told to finish by itself.
void AIBehaviorTree_105102::Thunder() {
    // The series it replaces strikes on, and gives its markers back after its last strike.
    if (receive) receive->DisposeAfterLastStrike();
    receive = ActionThunder::GetThunderContinue({.entity = Entity,
                                                 .bulletid = bulletid,
                                                 .count = count,
                                                 .delay = delay,
                                                 .prev_scale = prev_scale,
                                                 .prev_effect = prev_effect});
}

void AIBehaviorTree_105102::Terminate() {
    AIBehaviorTree_table::Terminate();
    // The tree ends here, so the series is disposed of outright, not after its last strike as in
    // Thunder. With `receive` cleared, a second call finds nothing to dispose of.
    if (receive) receive->Dispose();
    receive = nullptr;
}

// The javelin thrower.

void AIBehaviorTree_105103::Initialize(const Ref<CEntityBase>& entity) {
    AIBehaviorTree_table::Initialize(entity);
    root = GetSkillJavelin();
}

AINode AIBehaviorTree_105103::GetSkillJavelin() {
    // The three WaitMs steps add 500 to 1100 ms to a pass, on top of the throw and the wander. New
    // nodes are made at each call, so a derived tree can ask for a throw of its own.
    return Sequence(WaitMs(200, 400), Attack(kJavelin), WaitMs(100, 300),
                    GetMove1018(Entity, 500, 1500), WaitMs(200, 400));
}

// The frost bomber, whose shards of ice fly out of the spot where it fell.

template <>
AINode AIBehaviorTree_of<105104>::Build() {
    // Here 10510401 is the weapon given to Attack; the ring at the bomber's death passes the same
    // number to CreateBullet.
    return Sequence(GetActionWait(2000), Attack(10510401), GetMove1018(Entity, 500, 1500),
                    WaitMs(200, 400));
}

namespace {

/// Rids the room of the stand-in that fired a fallen bomber's ring, as the battle leaves it.
class RingKeeperCleanup final : public Component {
public:
    void Watch(const Ref<CEntityBase>& keeper) {
        proxy = keeper;
        CGameBattleMgr::Instance().Action_OnGotoNextRoomBefore +=
            {this, &RingKeeperCleanup::OnGotoNextRoomBefore};
    }

private:
    void OnGotoNextRoomBefore() {
        CGameBattleMgr::Instance().Action_OnGotoNextRoomBefore -=
            {this, &RingKeeperCleanup::OnGotoNextRoomBefore};
        if (!proxy || !proxy->Node()) return;
        // The node is fetched while the entity is still registered, then the entity leaves the
        // manager, and the node goes last because it carries this very component.
        const Ref<SceneObject> node = proxy->Node();
        CGameBattleMgr::Instance().Entity().Remove(proxy);
        node->Destroy();
    }

    Ref<CEntityBase> proxy;
};

}  // namespace

template <>
void AIBehaviorTree_of<105104>::OnEntityEvent_WillDead(const EventArgs& args) {
    AIBehaviorTree_table::OnEntityEvent_WillDead(args);
    if (!Entity) return;
    // A stand-in of its kind, out of sight at the origin, owns the ring once the bomber is gone.
    const Ref<CEntityBase> proxy =
        CGameBattleMgr::Instance().MapMgr().CreateEntity({.entityid = Entity->IDEntity});
    if (!proxy) return;
    proxy->ShowHP(false);
    proxy->Node()->SetParent(CGameMgr::ObjNode().m_Battle());
    proxy->Node()->SetActive(false);
    // Watched from its creation and not from the moment it fires, so a room change within the 1.7
    // s removes it too.
    proxy->Node()->AddComponent<RingKeeperCleanup>()->Watch(proxy);

    // Copied now, since the callback runs after the bomber has gone. For the same reason the
    // callback captures neither `this` nor Entity and is bound as Unowned.
    const Vec3 at = Entity->Position();
    tween::Delay(1.7f, Delegate<>::Unowned([proxy, at] {
                     if (!proxy) return;
                     // Six bullets, 60 degrees apart, at 0, 60, 120, 180, 240 and 300 close the
                     // circle. They start at height 1 whatever the height of the fall, and have no
                     // target.
                     for (int i = 0; i < 6; ++i) {
                         CBattleGame::CreateBullet(kRing105104, {at.x, 1, at.z}, proxy, nullptr,
                                                   static_cast<float>(60 * i), i == 0);
                     }
                 }));
}

// The hound.

void AIBehaviorTree_105105::Initialize(const Ref<CEntityBase>& entity) {
    AIBehaviorTree_table::Initialize(entity);
    root = GetSkillJump(GetMove105105(Entity, 99));
}

// Both entries weigh 15, so wander and jump are equally likely. The move comes from the caller,
// which lets 105406 reuse the skill with a jump of its own.
AINode AIBehaviorTree_105105::GetSkillJump(const AINode& move) {
    return Random({{15, GetMove1011(Entity, 1500, 2500)},
                   {15, Sequence(GetAim(Entity, 0.7f), move,
                                 Do({this,
                                     [this] {
                                         // The sequence gets here once the move has ended, so the
                                         // wait that follows passes in the resumed state and not
                                         // in the jump's.
                                         if (Entity && Entity->AniFSMMachine)
                                             Entity->AniFSMMachine->ResumeHistory();
                                     }}),
                                 WaitMs(1200, 2600))}});
}

// The shards, and the homies.

void AIBehaviorTree_105301::Initialize(const Ref<CEntityBase>& entity) {
    // The rest of 105407's tree is kept. With the flag left true, shards would break into shards
    // of the same number: two, then four, then eight, without end.
    _canDivide = false;
    AIBehaviorTree_105407::Initialize(entity);
}

void AIBehaviorTree_105309::Initialize(const Ref<CEntityBase>& entity) {
    // Goes straight to the table's Initialize and passes over that of 105103, which would make the
    // throw the root.
    AIBehaviorTree_table::Initialize(entity);
    GetSkillJavelin();  // built as its kin's, and never run: its chief makes it throw
    if (!Entity) return;
    // Its death only times its clip: it bursts into frost instead.
    if (Entity->AniFSMMachine) Entity->AniFSMMachine->CancelAni(AniFSMName::s_Dead, true);
    Entity->CanBeHatred = false;
    const Ref<CEntityBase> target = Entity->AttackTarget();
    // The turn is the whole root, and it is made for the target held at this moment. Without an
    // entity the method has already returned and sets no root.
    root = Guarded({HasTarget()}, GetActionRotateToEntity(target));
}

void AIBehaviorTree_105309::OnEntityEvent_WillDead(const EventArgs& args) {
    AIBehaviorTree_105103::OnEntityEvent_WillDead(args);
    if (!Entity) return;
    Entity->PlayEffect(kHomieDeath);
    // Just the animator's object is switched off. The entity and its node stay, so the rest of its
    // death runs on as usual.
    if (Entity->BodyObj && Entity->BodyObj->AnimatorBodyObj)
        Entity->BodyObj->AnimatorBodyObj->SetActive(false);
}

// The smaller bosses.

template <>
AINode AIBehaviorTree_of<105402>::Build() {
    return GetMove1011(Entity, 0, 0);
}
// Names the tree, what it breaks into and how many: 105402 leaves two of 101302.
SPLITS_AT_DEATH(105402, kSplit105402, 2)

template <>
AINode AIBehaviorTree_of<105403>::Build() {
    // The tree runs this after the special attack and a wait of 1 to 1.5 s. The manager is
    // unloaded while it can still be reached, and then the reference is dropped.
    const auto dropAttackManager = [this] {
        const Ref<CEntityAIBase> ai = EntityAI();
        if (!ai) return;
        if (ai->AttackManager) ai->AttackManager->UnLoad();
        ai->AttackManager = nullptr;
    };
    return Guarded({Alive()}, Sequence(AttackSpecial(10110801), WaitMs(1000, 1500),
                                       Do({this, dropAttackManager}),
                                       Sequence(GetMove1018(Entity, 500, 1500), WaitMs(200, 400))));
}

// 105404 and 105405 stand as they are: they have no root.
template <>
AINode AIBehaviorTree_of<105404>::Build() {
    return nullptr;
}

template <>
AINode AIBehaviorTree_of<105405>::Build() {
    return nullptr;
}

void AIBehaviorTree_105406::Initialize(const Ref<CEntityBase>& entity) {
    AIBehaviorTree_105105::Initialize(entity);
    // Replaces the root that the base has just built round GetMove105105. Bite, jump skill and
    // call get a third each, and the jump skill halves its share between a wander and a jump, so
    // one draw in six is a real jump.
    root = Random({{3, Bite()}, {3, GetSkillJump(GetMove10540602(Entity, 99))}, {3, Call()}});
}

AINode AIBehaviorTree_105406::Bite() {
    const Ref<CEntityBase> target = Entity ? Entity->AttackTarget() : nullptr;
    // The approach takes _distNear, 5, as its distance. The 650 ms between clip and bullet let the
    // jaws move before the bite lands.
    return Guarded({HasTarget()}, GetApproach(Entity, _distNear, 2, _speedAniRunIncrease, 1, false),
                   GetActionRotateToEntity(target),
                   Ani(std::string(AniFSMName::s_Skill), true, true), GetActionWait(650),
                   Do({this, &AIBehaviorTree_105406::BiteBullet}), GetActionWait(1000));
}

// Place and angle both come from the way the body faces, not from where the target is now. A body
// at (2, 0, 4) facing (0, 0, 1) bites at (2, 0, 7), so a target that has moved aside can be
// missed.
void AIBehaviorTree_105406::BiteBullet() {
    if (!Entity || !Entity->BodyObj) return;
    const Ref<SceneObject> body = Entity->BodyObj->Node();
    const Vec3 forward = body->Forward();
    CBattleGame::CreateBullet(_bulletIDBite, body->Position() + forward * _offsetVFX, Entity,
                              Entity->AttackTarget(), Ko::Util::Utils::getAngle(forward), true);
}

AINode AIBehaviorTree_105406::Call() {
    // Runs while the tree is built, not as a step of it: the Call state is given its clip once,
    // before the first call.
    if (Entity && Entity->AniFSMMachine)
        Entity->AniFSMMachine->ChangeAni(AniFSMName::s_Call, "Skill2");
    return New<AIBehavior_call>(Entity, _callID, _numAlive, kNoLimit, _numCallEvery, _callRadiusMin,
                                _callRadiusMax, CallData::Placement{}, true);
}

// The frost gatherer.

void AIBehaviorTree_105407::Initialize(const Ref<CEntityBase>& entity) {
    AIBehaviorTree_table::Initialize(entity);
    // Read from the configuration and not fixed here, so 105301, which runs this same Initialize,
    // can fire a weapon of its own.
    const int weapon = ConfiguredWeapon();
    root =
        Random({{1, Sequence(GetActionWait(1500),
                             Do({this, [this] { PlayParticles(effParticle); }}), Attack(weapon))},
                {1, Sequence(GetActionRotateToEntity(Hero()), GeMove105407(Entity),
                             GetActionWait(1500))}});
    // May come after the root, because the step above reads effParticle when it runs and not when
    // it is built. If there is no effect, PlayParticles does nothing and the shot still goes off.
    AttachStillEffect(Entity, kChargeUp, prepareEff, effParticle);
}

void AIBehaviorTree_105407::OnEntityEvent_WillDead(const EventArgs& args) {
    AIBehaviorTree_table::OnEntityEvent_WillDead(args);
    // The particle system belongs to the effect, so both references are dropped once the effect is
    // back in the pool, where another entity may take it.
    if (prepareEff) CGameMgr::EffectCache(prepareEff);
    prepareEff = nullptr;
    effParticle = nullptr;
    if (_canDivide) Split(kShards, 2);
}

namespace {

// Set at program start, which enters the trees in the registry under their numbers. The && chain
// stops at the first Add that returns false, and the trees after it would then stay out.
const bool registered = RegisterTrees<105101, 105104, 105402, 105403, 105404, 105405>() &&
                        AITreeRegistry::Add<AIBehaviorTree_105102>(105102) &&
                        AITreeRegistry::Add<AIBehaviorTree_105103>(105103) &&
                        AITreeRegistry::Add<AIBehaviorTree_105105>(105105) &&
                        AITreeRegistry::Add<AIBehaviorTree_105301>(105301) &&
                        AITreeRegistry::Add<AIBehaviorTree_105309>(105309) &&
                        AITreeRegistry::Add<AIBehaviorTree_105406>(105406) &&
                        AITreeRegistry::Add<AIBehaviorTree_105407>(105407);

}  // namespace
