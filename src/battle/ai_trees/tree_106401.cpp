/*
 * Draws by weight among three laser skills and a vortex, and carries the lasers along with the
 * animated body. Each skill is a sequence that plays a clip, waits, then runs a step that creates
 * the bullets. The single-hand and chest steps set the two ends of their line once, while Update
 * keeps moving its start to the bone. The sweeping pair hangs on the hands instead, and StopSkills
 * takes it back.
 */
#include "battle/ai_trees/tree_106401.h"

#include <cmath>

#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/ai/move/flight_leaves.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "battle/session/battle_game.h"
#include "battle/weapon/bullet/bullet_kinds.h"
#include "core/game/game_mgr.h"
#include "core/math/utils.h"
#include "core/util/game_common_funs.h"

namespace {

const bool registered = AITreeRegistry::Add<AIBehaviorTree_106401>(106401);

/// Zero for a vector of at most 0.00001.
Vec3 Unit(Vec3 v) {
    const float length = v.Length();
    return length <= 0.00001f ? Vec3{} : v / length;
}

Vec3 Flat(Vec3 v) {
    return {v.x, 0, v.z};
}

}  // namespace

void AIBehaviorTree_106401::Initialize(const Ref<CEntityBase>& entity) {
    AIBehaviorTree_table::Initialize(entity);
    root = Random({{5, LaserHand()}, {5, LaserChest()}, {4, LaserHands()}, {2, Suck()}});
    // Looked up after root is built; the steps read these fields when they run, so none of them
    // holds an empty bone from before.
    _boneHandR = Bone(_boneNameHandR);
    _boneChest = Bone(_boneNameChest);
    _boneHandL = Bone(_boneNameHandL);
}

Ref<SceneObject> AIBehaviorTree_106401::Bone(std::string_view path) const {
    const Ref<SceneObject> model =
        Entity && Entity->BodyObj ? Entity->BodyObj->AnimatorBodyObj : nullptr;
    // Null when the body, the model or the path is missing. Update then skips that laser, and Fire
    // starts from the boss's own position.
    return model ? model->Find(path) : nullptr;
}

void AIBehaviorTree_106401::Update(float deltaTime) {
    // The lasers start at their bones wherever the clips take them.
    if (_bulletLaserChest && _boneChest) _bulletLaserChest->posiBegin = _boneChest->Position();
    if (_bulletLaserHand && _boneHandR) _bulletLaserHand->posiBegin = _boneHandR->Position();
    // The tree runs after the starts are set, so a laser fired during this call first gets its
    // posiBegin on the next Update.
    AIBehaviorTree_table::Update(deltaTime);
}

void AIBehaviorTree_106401::OnEntityEvent_BeDizzy(const EventArgs& args) {
    AIBehaviorTree_table::OnEntityEvent_BeDizzy(args);
    StopSkills();
}

void AIBehaviorTree_106401::OnEntityEvent_WillDead(const EventArgs& args) {
    AIBehaviorTree_table::OnEntityEvent_WillDead(args);
    StopSkills();
}

// Runs at the end of a sweep, on a stun and on death. Each field is emptied as its laser goes
// back, so a repeated call does nothing. The single-hand and chest lasers are not touched.
void AIBehaviorTree_106401::StopSkills() {
    for (Ref<SceneObject>* laser : {&_objBulletL, &_objBulletR}) {
        if (*laser) CBattleGame::BulletCache(_idBulletLaserHands, *laser);
        *laser = nullptr;
    }
}

Ref<SceneObject> AIBehaviorTree_106401::Fire(int bulletId, const Ref<SceneObject>& bone) const {
    const Vec3 at = bone ? bone->Position() : Entity->Position();
    const Ref<SceneObject> bullet =
        CBattleGame::CreateBullet(bulletId, at, Entity, Entity->AttackTarget(), 0, true);
    if (bullet && bone) {
        // Hung on the bone with no offset, the bullet moves with it; without a bone it stays loose
        // at the boss's position.
        GameCommonFuns::SetParentNormal(bullet, bone);
        bullet->SetLocalPosition({});
    }
    return bullet;
}

AINode AIBehaviorTree_106401::LaserHand() {
    // The turn is given the target known when the tree is built; HandLaser asks for the current
    // one when it fires. The clip is started with 1 + 0.75 = 1.75, where LaserChest passes 1.
    const Ref<CEntityBase> target = Entity ? Entity->AttackTarget() : nullptr;
    return Guarded(
        {HasTarget()}, GetActionRotateToEntity(target),
        New<AIBehavior_ani>(Entity, "Skill2", 0.f, true, 1 + _accelerationAniChest, false),
        GetActionWait(500), Do({this, &AIBehaviorTree_106401::HandLaser}), GetActionWait(2000));
}

void AIBehaviorTree_106401::HandLaser() {
    const Ref<SceneObject> bullet = Fire(_idBulletLaserHand, _boneHandR);
    if (!bullet) return;
    _bulletLaserHand = bullet->GetComponent<BulletLaser>();
    const Ref<CEntityBase> target = Entity->AttackTarget();
    if (!_bulletLaserHand || !target) return;
    // A cut across the target, square to the line of fire.
    const Vec3 aim = target->Position();
    const Vec3 d = Unit(aim - Entity->Position());
    const Vec3 n = Unit({-d.z, 0, d.x});
    // With the boss at the origin and the target at (0, 0, 6), d is (0, 0, 1) and n is (-1, 0, 0),
    // so the far end is (6, 0, 6) and the near end (-6, 0, 6). A target on the boss's own spot
    // gives a zero n, and both ends fall on the target.
    _bulletLaserHand->posiEndFar = aim - n * (_lengthHand / 2);
    _bulletLaserHand->posiEndNear = aim + n * (_lengthHand / 2);
    _bulletLaserHand->offsetBegin = _offsetHandR;
}

AINode AIBehaviorTree_106401::LaserChest() {
    return Guarded({HasTarget()}, New<AIBehavior_ani>(Entity, "Skill1", 0.f, true, 1.f, false),
                   GetActionWait(500), Do({this, &AIBehaviorTree_106401::ChestLaser}),
                   GetActionWait(2000));
}

void AIBehaviorTree_106401::ChestLaser() {
    if (_bulletChest) CBattleGame::BulletCache(_idBulletLaserChest, _bulletChest);
    _bulletChest = nullptr;
    _bulletChest = Fire(_idBulletLaserChest, _boneChest);
    if (!_bulletChest) return;
    _bulletLaserChest = _bulletChest->GetComponent<BulletLaser>();
    const Ref<CEntityBase> target = Entity->AttackTarget();
    if (!_bulletLaserChest || !target) return;
    // The line follows the body's facing, not the direction of the target. This skill has no
    // turning step, so the two can differ.
    const Vec3 forward = Entity->BodyObj ? Entity->BodyObj->Node()->Forward() : Vec3::Forward();
    const Vec3 f = Unit(Flat(forward));
    const Vec3 e = Entity->Position();
    const Vec3 g = Unit(Flat(e - target->Position()));
    const Ref<ModelMask>& body = target->BodyObj;
    // A point 6 units from the target on the boss's side. Facing a target 10 away on level ground,
    // b is 4 away and the line runs from 4 to 16. With the target 4 away, b falls 2 behind the
    // boss, but a distance has no sign, so the line starts 2 ahead.
    const Vec3 b = (body ? body->Node()->Position() : target->Position()) + g * _distBegin;
    // Never nearer than a unit ahead, and on the ground.
    const float d = std::max(Distance(e, b), _distNearChest);
    _bulletLaserChest->posiEndNear = {e.x + f.x * d, 0, e.z + f.z * d};
    _bulletLaserChest->posiEndFar = _bulletLaserChest->posiEndNear + f * _lengthChest;
    _bulletLaserChest->offsetBegin = _offsetChest;
}

bool AIBehaviorTree_106401::TargetNotToTheSide() {
    const Ref<CEntityBase> target = Entity ? Entity->AttackTarget() : nullptr;
    if (!target) return false;
    const float a = Utils::getAngle(target->Position() - Entity->Position());
    // An angle of 90 or 270 is 90 off and bars the sweep; 200 is 20 off and lets it run. Both
    // limits, 30 and 150, belong to the barred band. The angle comes from the two positions alone,
    // so the boss's facing plays no part.
    const float off = std::abs(a - 180);
    return !(_degreesCancel.x <= off && off <= _degreesCancel.y);
}

AINode AIBehaviorTree_106401::LaserHands() {
    const Ref<CEntityBase> target = Entity ? Entity->AttackTarget() : nullptr;
    const Ptr<AIBehavior_move10640103> sweep =
        New<AIBehavior_move10640103>(Entity, 0.f, _timeHands);
    const Ref<AIBehavior_move10640103> turn = sweep;
    // The sweep node is built with zero degrees and reused, so each run draws its side here, just
    // before the sweep starts.
    const auto direction = [this, turn] {
        turn->SetDegree(CGameMgr::Random(-1, 1) == -1 ? -_degree : _degree);
    };
    const auto resume = [this] {
        if (Entity && Entity->AniFSMMachine) Entity->AniFSMMachine->ResumeHistory();
    };
    return Guarded({HasTarget(), If({this, &AIBehaviorTree_106401::TargetNotToTheSide})},
                   GetActionRotateToEntity(target),
                   New<AIBehavior_ani>(Entity, "Skill4Begin", 0.f, false, 1.f, false),
                   GetActionWait(700), Do({this, &AIBehaviorTree_106401::TwoHandLasers}),
                   Do({this, direction}), sweep, Do({this, &AIBehaviorTree_106401::StopSkills}),
                   Do({this, resume}), GetActionWait(1500));
}

void AIBehaviorTree_106401::TwoHandLasers() {
    for (const auto& [field, bone] :
         {std::pair{&_objBulletL, _boneHandL}, {&_objBulletR, _boneHandR}}) {
        if (*field) CBattleGame::BulletCache(_idBulletLaserHands, *field);
        *field = Fire(_idBulletLaserHands, bone);
        // Only a bullet hung on a hand gets this turn, which is relative to that hand; a loose one
        // keeps the rotation it was created with.
        if (*field && bone) (*field)->SetLocalEulerAngles({0, 90, 0});
    }
}

AINode AIBehaviorTree_106401::Suck() {
    // The vortex opens where the boss stands at that moment and is not hung on it. No field keeps
    // the bullet, so its life does not depend on StopSkills.
    const auto suction = [this] {
        CBattleGame::CreateBullet(_idBulletSuck, Entity->Position(), Entity, Entity->AttackTarget(),
                                  0, true);
    };
    return Guarded({HasTarget()}, AIBehaviorUtility::GetApproach(Entity, 3.5f, 2, 0.25f, 1, true),
                   New<AIBehavior_ani>(Entity, "Skill3", 0.f, true, 0.8f, false),
                   GetActionWait(700), Do({this, suction}), GetActionWait(3500),
                   GetActionWait(800));
}
