/*
 * Draws by weight among a walk with a charged shot, a missile barrage and a run-up, guarded by the
 * boss being alive. The barrage passes its aim through two fields: Mark fixes the spot and the yaw
 * and shows the marker, then Missiles drops both volleys there. From then on timers, not tree
 * steps, switch the hit boxes on and off and hide the marker. The marker has to load first, since
 * root is set only once it exists.
 */
#include "battle/ai_trees/tree_106402.h"

#include "assets/resource_manager.h"
#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/ai/move/runup_leaves.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "battle/spell/trig_goods.h"
#include "core/game/game_mgr.h"
#include "core/math/utils.h"
#include "core/sound/sound_manager.h"
#include "core/util/game_common_funs.h"
#include "engine/physics/collider.h"

namespace {

constexpr char kWarning[] = "Assets/DynamicAssets/Resource/preveffect/CreateMap_1060101.tpl";
constexpr char kMissiles[] =
    "Assets/DynamicAssets/Resource/BulletTpl/main6/106101_daodanlianfa.tpl";
constexpr char kLaunchFlash[] = "106101_daodanlianfa_fashe";
constexpr int kTripleShot = 10640201;
constexpr int kLaunchSound = 3100088;
// The missiles land this long after they are placed, and burst until the second time.
constexpr float kLandSeconds = 0.9f;
constexpr float kBurstEndSeconds = 1.5f;
constexpr float kWarningSeconds = 2;

const bool registered = AITreeRegistry::Add<AIBehaviorTree_106402>(106402);

}  // namespace

void AIBehaviorTree_106402::Initialize(const Ref<CEntityBase>& entity) {
    AIBehaviorTree_frost::Initialize(entity);
    if (!mWarning && !LoadWarning()) return;  // without its marker it stands idle
    root = Guarded({Alive()}, Random({{3, AttackRun()}, {2, MissileBarrage()}, {1, Advance()}}));
}

bool AIBehaviorTree_106402::LoadWarning() {
    if (!Entity) return false;
    const Ptr<SceneObject> asset =
        ResourceManager::LoadAssetAsync<SceneObject>(kWarning).WaitForCompletion();
    const Ref<SceneObject> warning = asset ? asset->Instantiate() : nullptr;
    if (!warning) return false;
    warning->SetName("Warning");
    GameCommonFuns::SetParentNormal(warning, Entity->Node());
    warning->SetLocalScale({0.75f, 1, 0.75f});
    warning->SetActive(false);
    // Set last, so a non-null mWarning is a marker already hung under the boss and hidden.
    // Initialize relies on that to skip a second load.
    mWarning = warning;
    return true;
}

AINode AIBehaviorTree_106402::AttackRun() {
    return Sequence(Sequence(AIBehaviorUtility::GetMove1018(Entity, 500, 800), WaitMs(200, 400)),
                    ChargedShot(kTripleShot), WaitMs(500, 800));
}

AINode AIBehaviorTree_106402::Advance() {
    // Tested while the node is built, not when it runs. The tree then holds either the run-up or,
    // in its place, a wait of 300 to 600 ms, so the draw never lands on an empty branch.
    if (GetCanMoveToHatred()) return Sequence(Move<AIBehavior_move10640203>());
    return Sequence(WaitMs(300, 600));
}

AINode AIBehaviorTree_106402::MissileBarrage() {
    const int settle = CGameMgr::Random(500, 1500);
    const Ref<SceneObject> muzzle = Entity->BodyObj ? Entity->BodyObj->LeftBullet : nullptr;
    _launch = muzzle ? muzzle->Find(kLaunchFlash) : nullptr;
    ShowLaunch(false);
    if (Entity->AniFSMMachine) {
        Entity->AniFSMMachine->ChangeAni(AniFSMName::s_Skill, "Attack2");
        Entity->AniFSMMachine->ForceState(AniFSMName::s_Skill);
    }
    SoundManager::Instance().PlayUI(kLaunchSound);
    // Mark fixes the spot before the boss turns, so the hero can leave it during the turn and the
    // fall; the missiles do not follow.
    return Sequence(GetActionWait(100), Do({this, [this] { ShowLaunch(true); }}),
                    GetActionWait(2000), Do({this, &AIBehaviorTree_106402::Mark}),
                    GetActionRotateToEntity(Hero()), Do({this, &AIBehaviorTree_106402::Missiles}),
                    GetActionWait(settle), GetActionWait(200));
}

void AIBehaviorTree_106402::ShowLaunch(bool show) {
    if (_launch) _launch->SetActive(show);
}

void AIBehaviorTree_106402::Mark() {
    if (const Ref<CEntityBase> hero = Hero()) {
        _markAt = hero->Position();
        const Vec3 from = Entity->Child() ? Entity->Child()->Position() : Entity->Position();
        // The volleys lie at this yaw and at 90 more, so they cross the line from boss to hero at
        // 45 degrees on either side: a bearing of 90 gives 45 and 135. With no hero, the previous
        // spot and yaw are used again.
        _markYaw = Utils::getAngle(_markAt - from) - 45;
    }
    if (mWarning) {
        mWarning->SetActive(true);
        mWarning->SetPosition(_markAt);
        mWarning->SetEulerAngles({0, _markYaw, 0});
    }
    ShowLaunch(false);
}

void AIBehaviorTree_106402::Missiles() {
    ForceState(AniFSMName::s_SkillEnd);
    for (const float extra : {0.f, 90.f}) {
        const Ref<SceneObject> volley = CGameMgr::EffectGet(kMissiles);
        if (!volley) continue;
        volley->SetPosition(_markAt);
        volley->SetEulerAngles({0, _markYaw + extra, 0});
        if (const Ref<CPassiveCtrlSphereHitBody> hit =
                volley->GetComponent<CPassiveCtrlSphereHitBody>())
            hit->Init(Entity, {1});
        const Ref<BoxCollider> box = volley->GetComponent<BoxCollider>();
        if (!box) continue;
        // Off until the missiles land, so the volley cannot hit through this box while it is still
        // falling. The box is then on from 0.9 to 1.5 s, a window of 0.6 s.
        box->SetEnabled(false);
        // The volley owns its bursts: they happen to the missiles, whatever became of the boss.
        tween::Delay(kLandSeconds, {box, [box] { box->SetEnabled(true); }});
        tween::Delay(kBurstEndSeconds, {box, [box] { box->SetEnabled(false); }});
    }
    // Owned by the tree, since it works on the tree's marker. It outlasts the bursts by half a
    // second. In an unbroken run the next Mark comes at least 500 + 200 + 100 + 2000 = 2800 ms
    // after this point, so the 2 s timer has fired by then; a delay longer than that gap could
    // hide a newer marker.
    tween::Delay(kWarningSeconds, {this, [this] {
                                       if (mWarning) mWarning->SetActive(false);
                                   }});
}
