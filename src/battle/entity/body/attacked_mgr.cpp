/*
 * Looks after an entity's colliders: the main ones on its own node and three children that copy
 * their shape, one each for the outer wall, stones and water. Init must come first, since it finds
 * the main colliders, records their sizes and makes the children. The other methods switch, scale
 * or turn into triggers either group, and find a single child by its name. Touching the water
 * starts a one-time sequence that ends in OnWaterDrained, and leaving the wall calls back whoever
 * asked for it through SetWallColider.
 */
#include "battle/entity/body/attacked_mgr.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/level_play_mgr.h"
#include "battle/session/rooms/map_manager.h"

#include "battle/ai_trees/tree_101407.h"
#include "battle/entity/entity_ai_base.h"
#include "battle/session/c_layer_mgr.h"
#include "core/events/collider_listener.h"
#include "engine/loop/time.h"
#include "engine/tween/tween.h"

namespace {

constexpr float kWaterDrainDelay = 0.2f;

int LayerOf(std::string_view name) {
    if (name == CAttackedMgr::Entity2MapOutWall) return CLayerMgr::Entity2MapOutWall;
    if (name == CAttackedMgr::Entity2Stone) return CLayerMgr::Entity2Stone;
    // Any name other than the two above lands on the water layer, so a new child collider needs
    // its own line here.
    return CLayerMgr::Entity2Water;
}

// Null for an entity without AI or with a different behavior tree, so callers must test the
// result.
Ref<AIBehaviorTree_101407> TutorialBoss(const Ref<CEntityBase>& entity) {
    const Ref<CEntityAIBase> ai = entity.As<CEntityAIBase>();
    return ai && ai->BehaviorTree ? ai->BehaviorTree.As<AIBehaviorTree_101407>() : nullptr;
}

}  // namespace

void CAttackedMgr::Init(const Ref<CEntityBase>& entity) {
    m_Entity = entity;
    const Ref<SceneObject>& node = entity->Node();
    m_BoxCollider = node->GetComponent<BoxCollider>();
    m_SphereCollider = node->GetComponent<SphereCollider>();
    m_CapsuleCollider = node->GetComponent<CapsuleCollider>();
    // These sizes are the base that SetBodyScale multiplies, so they are read before any scaling.
    if (m_BoxCollider) box_scale = m_BoxCollider->Size();
    if (m_SphereCollider) sphere_scale = m_SphereCollider->Radius();
    if (m_CapsuleCollider) capsule_scale = m_CapsuleCollider->Radius();
    CreateCollider(Entity2MapOutWall);
    CreateCollider(Entity2Stone);
    CreateCollider(Entity2Water);
}

void CAttackedMgr::CreateCollider(std::string_view name) {
    // Without a main collider there is no shape to copy. No child is made then, and the methods
    // that look one up do nothing.
    if (!m_BoxCollider && !m_SphereCollider && !m_CapsuleCollider) return;
    const Ref<SceneObject> child = SceneObject::Create(std::string(name), m_Entity->Node());
    child->SetLayer(LayerOf(name));
    // Drops the center's height, so the child lies level with the entity's node whatever the
    // height of the main collider.
    const auto flat = [](Vec3 center) { return Vec3{center.x, 0, center.z}; };
    Ref<Collider> made;
    // One child copies one shape: the box if there is one, else the sphere, else the capsule.
    if (m_BoxCollider) {
        const Ref<BoxCollider> box = child->AddComponent<BoxCollider>();
        box->SetCenter(flat(m_BoxCollider->Center()));
        box->SetSize(m_BoxCollider->Size());
        made = box;
    } else if (m_SphereCollider) {
        const Ref<SphereCollider> sphere = child->AddComponent<SphereCollider>();
        sphere->SetCenter(flat(m_SphereCollider->Center()));
        sphere->SetRadius(m_SphereCollider->Radius());
        made = sphere;
    } else {
        const Ref<CapsuleCollider> capsule = child->AddComponent<CapsuleCollider>();
        capsule->SetCenter(flat(m_CapsuleCollider->Center()));
        capsule->SetRadius(m_CapsuleCollider->Radius());
        capsule->SetHeight(m_CapsuleCollider->Height());
        capsule->SetDirection(m_CapsuleCollider->Direction());
        made = capsule;
    }
    children.push_back(made);
}

Ref<Collider> CAttackedMgr::ChildCollider(std::string_view name) const {
    for (const Ref<Collider>& child : children) {
        // The node's name is the key, so renaming a child's node would hide it from the methods
        // that look it up. Children that are gone are skipped.
        if (child && child->Node()->Name() == name) return child;
    }
    return nullptr;
}

std::vector<Ref<Collider>> CAttackedMgr::MainColliders() const {
    std::vector<Ref<Collider>> main;
    if (m_BoxCollider) main.push_back(m_BoxCollider);
    if (m_SphereCollider) main.push_back(m_SphereCollider);
    if (m_CapsuleCollider) main.push_back(m_CapsuleCollider);
    return main;
}

void CAttackedMgr::RemoveColliders() {
    for (const Ref<Collider>& child : children) {
        // The whole node goes, not just its collider, because it was created for that collider
        // alone.
        if (child) child->Node()->Destroy();
    }
    children.clear();
}

// Treats the children alike, so enabling also brings back one that SetFlyOne had switched off.
void CAttackedMgr::SetCollider(bool enable) {
    bEnable = enable;
    for (const Ref<Collider>& collider : MainColliders()) collider->SetEnabled(enable);
    for (const Ref<Collider>& child : children) {
        if (child) child->SetEnabled(enable);
    }
}

// While flying, the entity has no collider on the given layer; the main colliders and the other
// children stay as they are.
void CAttackedMgr::SetFlyOne(std::string_view layer, bool fly) {
    if (const Ref<Collider> child = ChildCollider(layer)) child->SetEnabled(!fly);
}

void CAttackedMgr::SetTrigger(bool on) {
    // Counts requests, so that several sources can overlap: after on, on, off the count is 1 and
    // the colliders are still triggers. Each off must match an earlier on, or the next on only
    // brings the count back to 0.
    triggerCount += on ? 1 : -1;
    for (const Ref<Collider>& collider : MainColliders()) collider->SetTrigger(triggerCount > 0);
}

// SetTrigger gives the main colliders the same state, so the first one found answers for them.
bool CAttackedMgr::GetTrigger() const {
    if (m_BoxCollider) return m_BoxCollider->IsTrigger();
    if (m_CapsuleCollider) return m_CapsuleCollider->IsTrigger();
    if (m_SphereCollider) return m_SphereCollider->IsTrigger();
    return false;
}

void CAttackedMgr::SetBodyScale(float scale) {
    // The scale is a factor on top of earlier ones: 2 and then 0.5 brings the body back to its
    // base size. Sizes come from the recorded base, not from the collider's current size. A
    // capsule changes only its radius.
    bodyScale *= scale;
    if (m_BoxCollider) m_BoxCollider->SetSize(box_scale * bodyScale);
    if (m_SphereCollider) m_SphereCollider->SetRadius(sphere_scale * bodyScale);
    if (m_CapsuleCollider) m_CapsuleCollider->SetRadius(capsule_scale * bodyScale);
}

void CAttackedMgr::SetCollidersScale(float scale) {
    SetBodyScale(scale);
    for (const Ref<Collider>& child : children) {
        if (child) child->Node()->SetLocalScale(Vec3::One() * scale);
    }
}

void CAttackedMgr::SetWaterColider(bool enable) {
    const Ref<Collider> water = ChildCollider(Entity2Water);
    if (!water) return;
    // Reuses the listener if there is one, so repeated calls do not pile up components; the
    // handler is simply set again.
    const Ref<ColliderListener> listener = water->Node()->GetOrAddComponent<ColliderListener>();
    listener->onTriggerEnter = {this, &CAttackedMgr::OnWaterTriggerEnter};
    water->SetTrigger(enable);
}

void CAttackedMgr::OnWaterTriggerEnter(const Ref<Collider>&) {
    if (mWaterTiggered) return;
    // Set before anything else happens, so further contacts with water do not start the sequence a
    // second time.
    mWaterTiggered = true;
    // The tutorial boss stops here; the level shows its water bomb and checks for monsters to
    // remove; 0.2 s later the water drains.
    if (const Ref<AIBehaviorTree_101407> boss = TutorialBoss(m_Entity)) boss->SetForceStop(true);
    const Ref<Collider> water = ChildCollider(Entity2Water);
    if (!water) return;
    // The collider is solid while the water drains; OnWaterDrained makes it a trigger again.
    water->SetTrigger(false);
    LevelPlayMgr::ShowWaterBombEff();
    tween::Sequence().Interval(kWaterDrainDelay).Call({this, &CAttackedMgr::OnWaterDrained});
    LevelPlayMgr::Instance().CheckMonsDisappear();
}

void CAttackedMgr::OnWaterDrained() {
    SetWaterShow(false);
    // Looked up again rather than kept from the start of the delay, and tested, since the entity
    // need not have this tree.
    const Ref<AIBehaviorTree_101407> boss = TutorialBoss(m_Entity);
    if (boss) boss->SetForceStop(false);
    // Sets normal speed outright, whatever the time scale was before.
    Time::SetScale(1);
    if (const Ref<Collider> water = ChildCollider(Entity2Water)) water->SetTrigger(true);
    if (boss) boss->SetMoveSpeed(0.2f);
    LevelPlayMgr::Instance().HideNet();
}

void CAttackedMgr::SetWaterShow(bool show) {
    for (const Ref<SceneObject>& water : CGameBattleMgr::Instance().MapMgr().GetLiquidList())
        if (water) water->SetActive(show);
}

void CAttackedMgr::SetWallColider(bool enable, const Delegate<>& leaveWallCb) {
    // Stored even when there is no wall child, and replaces an earlier callback that has not run
    // yet.
    mExitWallCb = leaveWallCb;
    const Ref<Collider> wall = ChildCollider(Entity2MapOutWall);
    if (!wall) return;
    if (enable) {
        const Ref<ColliderListener> listener = wall->Node()->GetOrAddComponent<ColliderListener>();
        listener->onTriggerExit = {this, &CAttackedMgr::OnWallTriggerExit};
    }
    wall->SetTrigger(enable);
    // Here the wall child is active only as a trigger: disabling turns the collider off as well,
    // so it does not become a solid wall.
    wall->SetEnabled(enable);
}

void CAttackedMgr::OnWallTriggerExit(const Ref<Collider>&) {
    const Delegate<> callback = mExitWallCb;
    // Cleared before the call, so the callback runs for one exit only and can itself set a new one
    // through SetWallColider without losing it.
    mExitWallCb = nullptr;
    if (callback) callback();
}
