/*
 * Builds a weighted choice of five skills around shared approach, aim and red-line nodes, and ties
 * the boss to collisions, stuns and its own death. Effects and long-lived bullets sit in slots
 * that are emptied into their caches before they are filled again. The rush effect's slot doubles
 * as the sign that a rush is under way, and _aloft does the same for the titan leap. The event
 * handlers, the abort handler and Terminate read or clear these to wind up a skill that did not
 * reach its end.
 */
#include "battle/ai_trees/tree_105401.h"

#include <limits>
#include <vector>

#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_effect_mgr.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/session/rooms/map_obj_goods.h"
#include "battle/session/rooms/way_finding.h"
#include "engine/physics/contact_listener.h"

using namespace AIBehaviorUtility;

namespace {

constexpr int kFxRush = 4000058;
constexpr int kFxRushed = 4000059;
constexpr int kFxAnchor = 4000061;
constexpr float kTitanSeconds = 0.1666f;

const bool registered = AITreeRegistry::Add<AIBehaviorTree_105401>(105401);

}  // namespace

void AIBehaviorTree_105401::Initialize(const Ref<CEntityBase>& entity) {
    AIBehaviorTree_table::Initialize(entity);
    SetStateClip(AniFSMName::s_Run, _aniName_run);
    // The weights add up to 10, of which Ice holds 3 and the plain walk 1.
    root = Random({{2, Anchor()}, {3, Ice()}, {2, Rush()}, {2, Titan()}, {1, Walk()}});
    // OnCollision hears of contacts during all skills, so it has to tell for itself whether a rush
    // is on.
    if (Entity) Entity->Action_OnEventCollisionEnter += {this, &AIBehaviorTree_105401::OnCollision};
}

// Shows the red line first and drops the anchor afterwards through the same helper, so both are
// placed by one rule. The waits between them add up to 700 ms, the warning the target gets.
AINode AIBehaviorTree_105401::Anchor() {
    return Guarded(
        {Alive(), HasTarget()}, GetApproach(Entity, _distAnchor, 1, 0.25f, 1, false),
        GetAim(Entity, 0.1f), Do({this, [this] { AnchorBullet(_idBulletAnchorRedline); }}),
        GetActionWait(200), Ani("Attack3", true, false),
        Do({this, [this] { ShowVFX(_VFXAnchor, kFxAnchor, Entity, true); }}), GetActionWait(500),
        Do({this, [this] { AnchorBullet(_idBulletAnchor); }}), WaitMs(1000, 2000));
}

void AIBehaviorTree_105401::AnchorBullet(int idBullet) {
    const Ref<SceneObject> body = Entity->BodyObj ? Entity->BodyObj->Node() : Entity->Node();
    // The point lies _distAnchor ahead of the body along its facing at the time of the call, so it
    // does not follow the target's own position.
    CBattleGame::CreateBullet(idBullet, body->Position() + body->Forward() * _distAnchor, Entity,
                              Entity->AttackTarget(), 0, true);
}

AINode AIBehaviorTree_105401::Ice() {
    const Ref<CEntityBase> target = Entity ? Entity->AttackTarget() : nullptr;
    // The target check comes first, then the tower limit, then the cell, so a failed guard ends
    // the skill before the turn and the clip.
    return Guarded({HasTarget(), If({this, &AIBehaviorTree_105401::FewerIceTowers}),
                    If({this, &AIBehaviorTree_105401::TargetCellFree})},
                   GetActionRotateToEntity(target), Ani("Skill1", true, false),
                   Do({this, &AIBehaviorTree_105401::IceBullet}), WaitMs(2500, 3000));
}

bool AIBehaviorTree_105401::FewerIceTowers() {
    // Strictly below the limit, so at the limit no cast starts. The count goes by tower id over
    // the map, not by who raised the tower.
    return CGameBattleMgr::Instance().MapMgr().GetTowerCount(_idTowerIce) < _numTowerIceMax;
}

namespace {

// Takes the body's position where there is one, so the cell checks and the bullets work from the
// same point.
Vec3 BodyPosition(const Ref<CEntityBase>& entity) {
    return entity->BodyObj ? entity->BodyObj->Node()->Position() : entity->Position();
}

}  // namespace

bool AIBehaviorTree_105401::TargetCellFree() {
    const Ref<CEntityBase> target = Entity->AttackTarget();
    if (!target) return false;
    const MapCell cell = CGameBattleMgr::Instance().MapMgr().GetRoomXY(BodyPosition(target));
    // A target standing in a wall cell counts as not free, and so does a missing target above.
    return !CGameBattleMgr::Instance().WayFind().IsWall(cell);
}

void AIBehaviorTree_105401::IceBullet() {
    const Ref<CEntityBase> target = Entity->AttackTarget();
    if (!target) return;
    CMapManager& map = CGameBattleMgr::Instance().MapMgr();
    const MapCell cell = map.GetRoomXY(BodyPosition(target));
    // Going from position to cell and back places the ice at the cell's own position, not at the
    // exact spot where the target stands.
    CBattleGame::CreateBullet(_idBulletIce, map.GetWorldPosition(cell.x, cell.y), Entity, target, 0,
                              true);
}

AINode AIBehaviorTree_105401::Rush() {
    const Ref<CEntityBase> target = Entity ? Entity->AttackTarget() : nullptr;
    // The run state borrows the rush clip, so the approach already looks like the rush. The last
    // step puts the normal run clip back, and the stun handler does so for a rush that was cut
    // off. The rush effect is raised just before the move, because from then on a tower hit has to
    // count.
    return Guarded({HasTarget()}, Do({this, [this] { SetStateClip(AniFSMName::s_Run, "Skill2"); }}),
                   GetApproach(Entity, 99, 1, 0.15f, 0.05f, false), GetActionRotateToEntity(target),
                   Ani("Skill2", false, false),
                   GetRedLine(Entity, "10140703_RedLine", {0, 1, 0}, 0.3f, 0.6f,
                              std::numeric_limits<float>::max(), false, 0),
                   Do({this, [this] { ShowVFXRush(true); }}), GetMove10540104(Entity),
                   Do({this,
                       [this] {
                           if (Entity && Entity->AniFSMMachine)
                               Entity->AniFSMMachine->ResumeHistory();
                       }}),
                   Do({this,
                       [this] {
                           // It ran its course without meeting a tower: it crashes where it
                           // stopped.
                           if (!_VFXRush) return;
                           // A tower hit or a stun has already emptied the slot by now, so this
                           // step leaves those cases alone and the crash effect is not shown a
                           // second time.
                           ShowVFXRush(false);
                           ShowVFXRushed(true);
                       }}),
                   WaitMs(0, 500),
                   Do({this, [this] { SetStateClip(AniFSMName::s_Run, _aniName_run); }}));
}

void AIBehaviorTree_105401::OnCollision(const Collision& collision) {
    // Contacts with things that are not towers are ignored, and any kind of tower ends the rush
    // effect. Clearing that effect below also makes further contacts in the same rush return here.
    if (!_VFXRush || !collision.object || !collision.object->GetComponent<CMapObjTowerBase>())
        return;
    ShowVFXRush(false);
    ShowVFXRushed(true);
}

AINode AIBehaviorTree_105401::Titan() {
    // The rise takes about 167 ms and is followed by a 300 ms wait, so the boss is at its height
    // when the red line appears. The line then shows for 800 ms before the attack clip and the
    // fall.
    const AINode titan = Guarded(
        {HasTarget()}, GetApproach(Entity, 10, 1, 0.25f, 1, false), Ani("Attack1", false, false),
        GetActionWait(1533), Do({this, &AIBehaviorTree_105401::Rise}), GetActionWait(300),
        Do({this, [this] { CreateBullet(_idBulletTitanRedline, _bulletTitanRedline); }}),
        GetActionWait(800), Ani("Attack2", true, false),
        Do({this, [this] { _height = tween::MoveY(Entity->Node(), 0, kTitanSeconds); }}),
        Do({this, &AIBehaviorTree_105401::Land}), WaitMs(2500, 3000));
    // Cut off up there, it would stay out of sight and out of reach for good.
    return UndoOnAbort(titan, {this, &AIBehaviorTree_105401::ComeDown});
}

void AIBehaviorTree_105401::Rise() {
    // Saved before the tween moves the boss, as this is the height that ComeDown returns it to.
    _groundY = Entity->Position().y;
    _aloft = true;
    _height = tween::MoveY(Entity->Node(), TitanHeight, kTitanSeconds);
    Entity->CanBeHatred = false;
}

void AIBehaviorTree_105401::Land() {
    ForceState(AniFSMName::s_Idle);
    _aloft = false;
    Entity->CanBeHatred = true;
    // The warning goes back before the real bullet is made. Each has its own slot, so one does not
    // displace the other.
    CacheBullet(_idBulletTitanRedline, _bulletTitanRedline);
    CreateBullet(_idBulletTitan, _bulletTitan);
}

void AIBehaviorTree_105401::ComeDown() {
    // Before Rise and after Land the flag is false, so an abort or Terminate at those times
    // changes nothing.
    if (!std::exchange(_aloft, false) || !Entity) return;
    // The tween must be stopped first, or it would overwrite the height set below.
    _height.Kill();
    const Vec3 at = Entity->Position();
    Entity->SetPosition({at.x, _groundY, at.z});
    Entity->CanBeHatred = true;
    // Land would have given the red line back; a leap that is cut off has to do it here.
    CacheBullet(_idBulletTitanRedline, _bulletTitanRedline);
}

AINode AIBehaviorTree_105401::Walk() {
    return Guarded({HasTarget()}, GetMove1018(Entity, 1200, 2200));
}

void AIBehaviorTree_105401::ShowVFX(Ref<SceneObject>& slot, int fxId,
                                    const Ref<CEntityBase>& entity, bool isShow) {
    // Returns the effect the slot holds before anything else, so showing twice leaves one effect
    // and not two. Hiding is the same call stopped after this step, and on an empty slot it does
    // nothing.
    if (slot) CGameBattleMgr::Instance().MapEffect().Cache(slot);
    slot = nullptr;
    if (!isShow || !entity) return;
    slot = entity->PlayEffect(fxId);
    if (slot) slot->SetLocalRotation({});
}

void AIBehaviorTree_105401::ShowVFXRush(bool isShow) {
    ShowVFX(_VFXRush, kFxRush, Entity, isShow);
}

void AIBehaviorTree_105401::ShowVFXRushed(bool isShow) {
    ShowVFX(_VFXRushed, kFxRushed, Entity, isShow);
}

void AIBehaviorTree_105401::CacheBullet(int idBullet, Ref<SceneObject>& slot) {
    // The id has to be the one the slot's bullet was created with, since it goes to the cache
    // together with the object. Callers therefore keep a fixed pair of id and slot.
    if (slot) CBattleGame::BulletCache(idBullet, slot);
    slot = nullptr;
}

void AIBehaviorTree_105401::CreateBullet(int idBullet, Ref<SceneObject>& slot) {
    CacheBullet(idBullet, slot);
    // Takes x and z from the body but sets y to 0, so the red line lies at ground level while the
    // boss is high above it.
    const Vec3 body = BodyPosition(Entity);
    slot = CBattleGame::CreateBullet(idBullet, {body.x, 0, body.z}, Entity, Entity->AttackTarget(),
                                     0, true);
}

void AIBehaviorTree_105401::OnEntityEvent_WillDead(const EventArgs& args) {
    AIBehaviorTree_table::OnEntityEvent_WillDead(args);
    // The bullets, ice towers and effects are held outside the tree's nodes, so a death in the
    // middle of a skill has to give them back here.
    CacheBullet(_idBulletTitanRedline, _bulletTitanRedline);
    CacheBullet(_idBulletTitan, _bulletTitan);
    CMapManager& map = CGameBattleMgr::Instance().MapMgr();
    // Matching towers are gathered first and cached afterwards, so that caching one cannot disturb
    // the walk over the map's own list.
    std::vector<Ref<CMapObjTowerBase>> towers;
    for (const Ref<CMapObjTowerBase>& tower : map.GetTowers())
        if (tower && tower->TowerId() == _idTowerIce) towers.push_back(tower);
    for (const Ref<CMapObjTowerBase>& tower : towers) map.CacheTower(tower);
    ShowVFXRush(false);
    ShowVFXRushed(false);
    ShowVFX(_VFXAnchor, kFxAnchor, Entity, false);
}

void AIBehaviorTree_105401::OnEntityEvent_BeDizzy(const EventArgs& args) {
    if (args.Holds<int64_t>(0)) {
        if (args.Get<bool>(0)) {
            // Emptying the rush slot without a crash effect also ends the rush for OnCollision, so
            // a tower touched after this shows nothing.
            ShowVFXRush(false);
        } else {
            // Rush restores the run clip in its last step, which a rush that was cut off does not
            // reach.
            SetStateClip(AniFSMName::s_Run, _aniName_run);
        }
    }
    AIBehaviorTree_table::OnEntityEvent_BeDizzy(args);
}

void AIBehaviorTree_105401::Terminate() {
    AIBehaviorTree_table::Terminate();
    // Runs after the base class has ended the tree, and does nothing if an abort has already
    // brought the boss down.
    ComeDown();
}
