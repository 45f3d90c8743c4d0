/*
 * Runs a caster that picks by weight between walking, a bolt in timed stages and three attacks
 * with cooldowns. The bolt's steps share currentSelfPos: MarkHero and Warn write it, Blast and
 * SlowdownRing read it, so the order of the stages matters. The bolt also holds an effect, a
 * hidden weapon and a floor marker, which its later steps give back, or BoltCutOff when it is
 * aborted. Update counts the cooldowns down, and each of the three attacks tests its own before
 * setting it again.
 */
#include "battle/ai_trees/tree_107401.h"

#include "assets/resource_manager.h"
#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "battle/spell/trig_goods.h"
#include "core/game/game_mgr.h"
#include "core/sound/sound_manager.h"
#include "core/util/game_common_funs.h"
#include "engine/physics/collider.h"
#include "engine/scene/scene_object.h"
#include "engine/tween/tween.h"

using namespace AIBehaviorUtility;

namespace {

constexpr char kWarning[] = "Assets/DynamicAssets/Resource/BulletTpl/main7/107401_Pev.tpl";
constexpr char kBlast[] = "Assets/DynamicAssets/Resource/BulletTpl/main7/107401_Bom.tpl";
constexpr int kMarkSound = 3100070;
constexpr int kLaunchFx = 4000095;
constexpr int kFan = 10740102;
constexpr int kBarrage = 10740104;
constexpr float kBlastOpens = 0.4f;
constexpr float kBlastCloses = 0.7f;

const bool registered = AITreeRegistry::Add<AIBehaviorTree_107401>(107401);

}  // namespace

void AIBehaviorTree_107401::Initialize(const Ref<CEntityBase>& entity) {
    AIBehaviorTree_keep::Initialize(entity);
    if (!Entity) return;
    // The marker is made once and reused by each bolt; a second Initialize without a Terminate
    // between finds it and makes no other.
    if (!mWarningObj1) {
        if (const Ptr<SceneObject> asset = ResourceManager::LoadAsset<SceneObject>(kWarning)) {
            mWarningObj1 = asset->Instantiate();
            mWarningObj1->SetName("mWarningObj1");
            GameCommonFuns::SetParentNormal(mWarningObj1, Entity->Node());
            mWarningObj1->SetLocalScale({0.75f, 1, 0.75f});
            mWarningObj1->SetActive(false);
        }
    }
    if (Entity->AniFSMMachine) Entity->AniFSMMachine->RemoveState(AniFSMName::s_SkillEnd);
    root = Guarded({Alive(), HasTarget()}, Random({{5, GetMove1018(Entity, 500, 1000)},
                                                   {2, GetActionSeq1()},
                                                   {4, GetActionSeq2()},
                                                   {5, GetActionSeq3()},
                                                   {4, GetActionSeq4()}}));
}

void AIBehaviorTree_107401::Update(float delta) {
    AIBehaviorTree_keep::Update(delta);
    // The counters start at 0, so each attack is ready at once, and they run on below zero, which
    // is why readiness is tested with <= 0.
    mCDSkill2 -= delta;
    mCDSkill3 -= delta;
    mCDSkill4 -= delta;
}

void AIBehaviorTree_107401::Terminate() {
    AIBehaviorTree_keep::Terminate();
    if (receive3) receive3->Dispose();
    receive3 = nullptr;
    ReturnEffect(_skill1FasheEffect);
    if (mWarningObj1) mWarningObj1->Destroy();
    mWarningObj1 = nullptr;
}

// The bolt.

AINode AIBehaviorTree_107401::GetActionSeq1() {
    // Without counting the turn, the waits put the launch at 0.5 s, the warning at 2.5 s, the
    // blast at 4.1 s and the lanes at 4.5 s. The lanes thus come as the blast's collider opens,
    // 0.4 s after it is placed; changing _timeBeforeSlowDown or kBlastOpens alone parts the two.
    const AINode bolt =
        Guarded({HasTarget()}, Do({this, &AIBehaviorTree_107401::MarkHero}), GetActionWait(500),
                Do({this, &AIBehaviorTree_107401::Launch}), GetActionWait(_timeBeforeYuJing),
                Do({this, &AIBehaviorTree_107401::Warn}), GetActionWait(_timeBeforeAttack),
                Parallel({ALL, ALL}, GetActionRotateToEntity(Hero()),
                         Do({this, &AIBehaviorTree_107401::Blast})),
                GetActionWait(_timeBeforeSlowDown),
                Do({this, &AIBehaviorTree_107401::SlowdownRing}), GetActionWait(500));
    // Cut off before the burst, she would keep the bolt in a hand without its weapon, and the
    // marker would stand on the floor until the next bolt.
    return UndoOnAbort(bolt, {this, &AIBehaviorTree_107401::BoltCutOff});
}

void AIBehaviorTree_107401::MarkHero() {
    if (const Ref<CEntityBase> hero = Hero()) currentSelfPos = hero->Position();
    PlaySkillClip("Attack1", true);
    SoundManager::Instance().PlayUI(kMarkSound);
}

void AIBehaviorTree_107401::Launch() {
    ReturnEffect(_skill1FasheEffect);
    _skill1FasheEffect = Entity->PlayEffect(kLaunchFx);
    const Ref<ModelMask>& body = Entity->BodyObj;
    if (_skill1FasheEffect && body && body->LeftBullet) {
        GameCommonFuns::SetParentNormal(_skill1FasheEffect, body->LeftBullet);
        _skill1FasheEffect->SetLocalPosition({});
    }
    Entity->WeaponHandShow(false);
}

void AIBehaviorTree_107401::Warn() {
    // The aim is taken anew here and then stays fixed, so the hero has 1.6 s to leave the spot
    // before the blast is placed. With no hero, the position from MarkHero stands.
    if (const Ref<CEntityBase> hero = Hero()) currentSelfPos = hero->Position();
    if (mWarningObj1) {
        mWarningObj1->SetActive(true);
        mWarningObj1->SetPosition(currentSelfPos);
        _blastDue = true;
    }
    Entity->WeaponHandShow(true);
    ReturnEffect(_skill1FasheEffect);
}

void AIBehaviorTree_107401::Blast() {
    _blastDue = false;
    const Ref<SceneObject> blast = CGameMgr::EffectGet(kBlast);
    if (!blast) return;
    blast->SetPosition(currentSelfPos);
    if (const auto trigger = blast->GetComponent<CPassiveCtrlSphereHitBody>())
        trigger->Init(Entity, {1});
    const Ref<CapsuleCollider> capsule = blast->GetComponent<CapsuleCollider>();
    if (capsule) capsule->SetEnabled(false);
    // It hurts from 0.4 s to 0.7 s after it is placed.
    tween::Delay(kBlastOpens, Delegate<>::Unowned([capsule] {
                     if (capsule) capsule->SetEnabled(true);
                 }));
    const Ref<SceneObject> marker = mWarningObj1;
    tween::Delay(kBlastCloses, Delegate<>::Unowned([capsule, marker] {
                     if (capsule) capsule->SetEnabled(false);
                     if (marker) marker->SetActive(false);
                 }));
}

void AIBehaviorTree_107401::SlowdownRing() {
    for (const float yaw : {0.f, 90.f, 180.f, 270.f})
        SlowdownLane(currentSelfPos, Quat::Euler(0, yaw, 0));
}

void AIBehaviorTree_107401::BoltCutOff() {
    // The effect is tested because Launch takes it and hides the weapon in one step, and Warn
    // undoes both.
    if (_skill1FasheEffect) {
        ReturnEffect(_skill1FasheEffect);
        if (Entity) Entity->WeaponHandShow(true);
    }
    // Once Blast has placed its effect the flag is down, and an abort leaves the marker to the
    // delayed call, which hides it at 0.7 s as the collider closes.
    if (std::exchange(_blastDue, false) && mWarningObj1) mWarningObj1->SetActive(false);
}

// The fan, the storm and the barrage.

AINode AIBehaviorTree_107401::GetActionSeq2() {
    // The 6000 ms are split around the walk: 3 s, the walk, then 3 s more, so the branch lasts
    // longer than _timeSkille2Continue.
    const int half = _timeSkille2Continue / 2;
    return Guarded({If({this, [this] { return mCDSkill2 <= 0; }})},
                   Do({this, [this] { mCDSkill2 = CDSkill2; }}), Attack(kFan), GetActionWait(half),
                   Do({this, [this] { ForceState(AniFSMName::s_Idle); }}),
                   GetMove1018(Entity, 500, 1000), GetActionWait(half));
}

// The cooldown starts before the wind-up, so at least 1.2 s of its 15 have passed when the storm
// is called.
AINode AIBehaviorTree_107401::GetActionSeq3() {
    return Guarded({If({this, [this] { return mCDSkill3 <= 0; }})},
                   Do({this, [this] { mCDSkill3 = CDSkill3; }}), GetActionWait(300),
                   SkillClip("Attack3"), GetActionWait(900),
                   Do({this, [this] { Thunder(receive3, 10, delay); }}), GetActionWait(1000));
}

// The barrage is given 5.5 s before the walk begins, and that time counts against its 10 s
// cooldown.
AINode AIBehaviorTree_107401::GetActionSeq4() {
    return Guarded({If({this, [this] { return mCDSkill4 <= 0; }})},
                   Do({this, [this] { mCDSkill4 = CDSkill4; }}), Attack(kBarrage),
                   GetActionWait(5500), GetMove1018(Entity, 1000, 1500));
}
