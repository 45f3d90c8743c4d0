/*
 * Drives a boss that draws evenly among three skills. The nodes are built in Initialize, so random
 * values drawn in the builders hold for every cast, while the callbacks read positions and the
 * boss's state as they run. Nodes pace each skill, but the mouth glow and the hand blow run on
 * tweens beside them. The marker, the glow and the last thunder series are fields that outlive a
 * single cast and are released in Terminate.
 */
#include "battle/ai_trees/tree_102401.h"

#include <cmath>

#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/ai/nodes/call_manager.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_ai_base.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/spell/trig_goods.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "battle/weapon/weapon_base.h"
#include "config/schema/weapon.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/math/utils.h"
#include "core/sound/sound_manager.h"
#include "core/util/game_common_funs.h"
#include "engine/animation/clip_player.h"
#include "engine/render/effects/particle_system.h"
#include "engine/tween/tween.h"

namespace {

constexpr const char* kWarning = "Assets/DynamicAssets/Resource/preveffect/CommonPrev_001.tpl";
constexpr const char* kMouth = "Assets/DynamicAssets/effect/boss/102/IcePen_102401.tpl";
constexpr const char* kHand = "Assets/DynamicAssets/effect/boss/102/HandEff_102401.tpl";
constexpr int kColumnBullet = 10240101;
constexpr int kHandWeapon = 10240102;
constexpr int kHandSound = 3100025;
constexpr float kHandDelay = 1.25f;  // from the strike's wind-up to the blow
constexpr float kWarningReach = 7;   // how far ahead of the boss the marker lies

const bool registered = AITreeRegistry::Add<AIBehaviorTree_102401>(102401);

CMapManager& Map() {
    return CGameBattleMgr::Instance().MapMgr();
}

// The search already gathers the systems below the object, so each is told to play itself alone
// and none is started twice through its parent. The object must not be null.
void PlayParticlesIn(const Ref<SceneObject>& object) {
    for (const Ref<ParticleSystem>& particle : object->GetComponentsInChildren<ParticleSystem>())
        particle->Play(ParticleSystem::Reach::Self);
}

}  // namespace

void AIBehaviorTree_102401::Initialize(const Ref<CEntityBase>& entity) {
    AIBehaviorTree_table::Initialize(entity);
    if (!Entity) return;
    // Set before the skills are built, because GetSkill1 and GetSkill2 hand it to their turning
    // nodes during the build.
    forward = Entity->Child() ? Entity->Child()->Forward() : Vec3::Forward();
    root = Random({{10, GetSkill1()}, {10, GetSkill2()}, {10, GetSkill3()}});
    if (Entity->BodyObj && Entity->BodyObj->ani) Entity->BodyObj->ani->Play("Eff_body_loop");
    if (!mWarning) {
        mWarning = CGameMgr::EffectGet(kWarning);
        if (mWarning) {
            mWarning->SetName("Warning");
            // Hung under the boss's node, though ShowWarning places it in world space at each
            // cast.
            GameCommonFuns::SetParentNormal(mWarning, Entity->Node());
            mWarning->SetLocalScale({0.75f, 1, 0.75f});
            mWarning->SetActive(false);
        }
    }
    if (!mMouseEff) {
        mMouseEff = CGameMgr::EffectGet(kMouth);
        if (mMouseEff) {
            // A model without a head mount carries the glow on the boss's own node.
            const Ref<SceneObject> head = Entity->BodyObj && Entity->BodyObj->HeadTopEffect
                                              ? Entity->BodyObj->HeadTopEffect
                                              : Entity->Node();
            mMouseEff->SetParent(head);
            // The local transform is reset after parenting, so the glow sits exactly on the mount
            // whatever transform it arrived with.
            mMouseEff->SetLocalPosition({});
            mMouseEff->SetLocalScale(Vec3::One());
            mMouseEff->SetLocalRotation({});
            mMouseEff->SetActive(false);
        }
    }
}

void AIBehaviorTree_102401::Terminate() {
    AIBehaviorTree_table::Terminate();
    if (receive3) receive3->Dispose();
    receive3 = nullptr;
    // The marker is destroyed, while the mouth glow goes back through EffectCache. Both fields are
    // then cleared, which is what the delayed callbacks test before touching them.
    if (mWarning) mWarning->Destroy();
    mWarning = nullptr;
    if (mMouseEff) CGameMgr::EffectCache(mMouseEff);
    mMouseEff = nullptr;
}

void AIBehaviorTree_102401::ShowMouseEff(float delayTime) {
    // The effect is tested when the delay ends, not when it is queued, since Terminate may run in
    // between.
    tween::Delay(delayTime, {this, [this] {
                                 if (!mMouseEff) return;
                                 // PlayParticlesIn doesn't ask for inactive systems, so the object
                                 // is switched on first.
                                 mMouseEff->SetActive(true);
                                 PlayParticlesIn(mMouseEff);
                             }});
}

// Showing and hiding are separate timers and neither cancels the other here, so whichever fires
// last decides whether the mouth glows.
void AIBehaviorTree_102401::HideMouseEff(float delayTime) {
    tween::Delay(delayTime, {this, [this] {
                                 if (mMouseEff) mMouseEff->SetActive(false);
                             }});
}

// Skill 1: columns of lightning, the same columns and delays at every cast of one boss.

AINode AIBehaviorTree_102401::GetSkill1() {
    const int width = Map().MapWitdh();
    // The upper bound is exclusive, as the index drawn in CallPosition relies on, so 7, 8 or 9
    // columns are struck.
    const int struck = CGameMgr::Random(7, 10);
    // Starts with one true per strike, is padded with false up to the width and then shuffled, so
    // no column is drawn twice. A width of 12 with 8 strikes gives eight true and four false. In a
    // room 6 wide all eight entries are true and the loop reads the first six, so each column is
    // struck.
    std::vector<bool> columns(static_cast<size_t>(struck), true);
    while (columns.size() < static_cast<size_t>(width)) columns.push_back(false);
    GameCommonFuns::RandomSort(columns);
    const auto strikes = Parallel({ALL, ALL});
    for (int i = 0; i < width; ++i) {
        if (columns[static_cast<size_t>(i)]) strikes->AddChild(get_thunder(i));
    }
    return Sequence(GetActionRotateToPos(forward),
                    GetActionDelegate({this,
                                       [this] {
                                           if (Entity && Entity->AniFSMMachine)
                                               Entity->AniFSMMachine->PlayAni(
                                                   std::string(AniFSMName::s_Skill), 1, true, {},
                                                   {}, {}, false);
                                       }}),
                    GetActionWait(1000), strikes, GetActionWait(1500));
}

AINode AIBehaviorTree_102401::get_thunder(int row) {
    // Each column draws its own lead of 40 to 119 milliseconds, which staggers strikes that run
    // side by side.
    const int lead = CGameMgr::Random(40, 120);
    return Sequence(
        Sequence(GetActionWait(lead), GetActionDelegate({this,
                                                         [this, row] {
                                                             // The row parameter is the index across the room,
                                                             // passed as the first map coordinate; the second is
                                                             // fixed at 0, so the bullets start along one edge.
                                                             CBulletCreater::GenerateBullet(
                                                                 Entity, kColumnBullet,
                                                                 Map().GetWorldPosition(row, 0), 0);
                                                         }})),
        GetActionWait(80));
}

// Skill 2: two burrowers come up round the middle of the far row.

AINode AIBehaviorTree_102401::GetSkill2() {
    const auto call =
        New<AIBehavior_call>(Entity, callid, 3, kNoLimit, 2, 6, 10,
                             CallData::Placement([self = Ref<AIBehaviorTree_102401>(this)](int) {
                                 return self ? self->CallPosition() : Vec2{};
                             }),
                             true);
    // The id is taken at build and captured by value, so the guard asks CallManager about this
    // very call node. When the answer is no, the turn, the glow and the summon are all held back.
    const int64_t uid = call->CallUID();
    const AINode canCall = If({this, [this, uid] {
                                   const Ref<CEntityAIBase> ai = EntityAI();
                                   return ai && ai->CallManager && ai->CallManager->CanCall(uid);
                               }});
    // ShowMouseEff just queues its tween, so the sequence moves on to the summon at once and the
    // mouth lights a second later.
    return Guarded({canCall}, GetActionRotateToPos(forward),
                   GetActionDelegate({this, [this] { ShowMouseEff(1); }}), call,
                   GetActionDelegate({this, [this] { HideMouseEff(0); }}), GetActionWait(1500));
}

Vec2 AIBehaviorTree_102401::CallPosition() const {
    const CMapManager& map = Map();
    const int height = map.MapHeight();
    // The middle is rounded up, so a width of 11 gives column 6. The second argument of
    // GetRoundEmpty grows with the room: a height of 20 gives 19 / 3, rounded up to 7.
    const Vec3 middle = map.GetWorldPosition(
        static_cast<int>(std::ceil(static_cast<float>(map.MapWitdh()) * 0.5f)), height - 1);
    const std::vector<Vec3> around =
        map.GetRoundEmpty(middle, static_cast<int>(std::ceil(static_cast<float>(height - 1) / 3)));
    // With no free cell the middle itself is used; this return also keeps the draw below from
    // indexing an empty list.
    if (around.empty()) return {middle.x, middle.z};
    const Vec3 cell =
        around[static_cast<size_t>(CGameMgr::Random(0, static_cast<int>(around.size())))];
    // The map's ground plane is x and z, so z travels in the second component.
    return {cell.x, cell.z};
}

// Skill 3: a hand strike where the marker shows, then a thunder series.

AINode AIBehaviorTree_102401::GetSkill3() {
    const int lead = CGameMgr::Random(500, 1500);
    const Ref<CEntityBase> hero = CGameBattleMgr::Instance().EntSelf();
    // The lead moves the thunder without changing the total: the waits add up to 4200
    // milliseconds. A lead of 700 starts it after 900, leaving 3300. HandStrike returns at once,
    // so its blow keeps its own time beside these waits.
    return Sequence(GetActionDelegate({this, &AIBehaviorTree_102401::ShowWarning}),
                    Parallel({ALL, ALL}, GetActionRotateToEntity(hero),
                             GetActionDelegate({this, &AIBehaviorTree_102401::HandStrike})),
                    GetActionWait(lead), GetActionWait(200),
                    GetActionDelegate({this, &AIBehaviorTree_102401::Thunder}),
                    GetActionWait(4000 - lead));
}

void AIBehaviorTree_102401::ShowWarning() {
    if (!mWarning || !Entity) return;
    mWarning->SetActive(true);
    const Ref<CEntityBase> hero = CGameBattleMgr::Instance().EntSelf();
    const Vec3 from = Entity->Position();
    // The angle is measured from the boss to the hero, with 0 along +z. At 90 degrees the marker
    // lies 7 units along +x; without a hero it lies 7 along +z.
    const float yaw = hero ? Ko::Util::Utils::getAngle(hero->Position() - from) : 0;
    const Vec3 base = Entity->Child() ? Entity->Child()->Position() : from;
    const float radians = yaw * kDegToRad;
    mWarning->SetPosition({base.x + std::sin(radians) * kWarningReach, 0,
                           base.z + std::cos(radians) * kWarningReach});
}

void AIBehaviorTree_102401::HandStrike() {
    if (Entity && Entity->AniFSMMachine)
        Entity->AniFSMMachine->PlayAni(std::string(AniFSMName::s_SkillEnd), 1, true, {}, {}, {},
                                       false);
    tween::Delay(kHandDelay,
                 {this, [this] {
                      // A boss that fell meanwhile strikes no more.
                      if (!IsEntityAlive()) return;
                      const Ref<SceneObject> hand = CGameMgr::EffectGet(kHand);
                      // Changed before the config is read, so iCreateNode below is that of the
                      // hand weapon.
                      Entity->ChangeWeapon(kHandWeapon);
                      if (hand) {
                          const int node = Entity->WeaponObj && Entity->WeaponObj->DataMgr().WeapCfg
                                               ? Entity->WeaponObj->DataMgr().WeapCfg->iCreateNode
                                               : 0;
                          // A missing node leaves the hand effect where it is, and its trigger is
                          // still set up.
                          if (const Ref<SceneObject> at = Entity->GetBulletCreateNode(node))
                              hand->SetPosition(at->Position());
                          if (const auto trigger = hand->GetComponent<CPassiveCtrlSphereHitBody>())
                              trigger->Init(Entity, {1});
                      }
                      SoundManager::Instance().PlayMonsterSkill(kHandSound);
                      // Outside the test for the hand effect, so the blow still lands when that
                      // effect could not be fetched.
                      if (Entity->WeaponObj) Entity->WeaponObj->AttackHoldersTarget();
                      CGameMgr::ObjNode().CameraShake(CameraShakeTypes::FirstDrop);
                      if (mWarning) mWarning->SetActive(false);
                  }});
}

void AIBehaviorTree_102401::Thunder() {
    // Just one series is held, so the previous one is disposed before its handle is overwritten.
    if (receive3) receive3->Dispose();
    receive3 = ActionThunder::GetThunderContinue({.entity = Entity,
                                                  .bulletid = bulletid,
                                                  .count = count,
                                                  .delay = delay,
                                                  .prev_scale = prev_scale});
}
