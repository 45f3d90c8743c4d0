#include "battle/entity/body/attacked_mgr.h"

#include "battle/entity/entity_base.h"
#include "battle/session/c_layer_mgr.h"

namespace {

int LayerOf(std::string_view name) {
    if (name == CAttackedMgr::Entity2MapOutWall) return CLayerMgr::Entity2MapOutWall;
    if (name == CAttackedMgr::Entity2Stone) return CLayerMgr::Entity2Stone;
    return CLayerMgr::Entity2Water;
}

}  // namespace

void CAttackedMgr::Init(const Ref<CEntityBase>& entity) {
    m_Entity = entity;
    const Ref<SceneObject>& node = entity->Node();
    m_BoxCollider = node->GetComponent<BoxCollider>();
    m_SphereCollider = node->GetComponent<SphereCollider>();
    m_CapsuleCollider = node->GetComponent<CapsuleCollider>();
    if (m_BoxCollider) box_scale = m_BoxCollider->Size();
    if (m_SphereCollider) sphere_scale = m_SphereCollider->Radius();
    if (m_CapsuleCollider) capsule_scale = m_CapsuleCollider->Radius();
    CreateCollider(Entity2MapOutWall);
    CreateCollider(Entity2Stone);
    CreateCollider(Entity2Water);
}

void CAttackedMgr::CreateCollider(std::string_view name) {
    if (!m_BoxCollider && !m_SphereCollider && !m_CapsuleCollider) return;
    const Ref<SceneObject> child = SceneObject::Create(std::string(name), m_Entity->Node());
    child->SetLayer(LayerOf(name));
    const auto flat = [](Vec3 center) { return Vec3{center.x, 0, center.z}; };
    Ref<Collider> made;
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
        if (child) child->Node()->Destroy();
    }
    children.clear();
}

void CAttackedMgr::SetCollider(bool enable) {
    bEnable = enable;
    for (const Ref<Collider>& collider : MainColliders()) collider->SetEnabled(enable);
    for (const Ref<Collider>& child : children) {
        if (child) child->SetEnabled(enable);
    }
}

void CAttackedMgr::SetFlyOne(std::string_view layer, bool fly) {
    if (const Ref<Collider> child = ChildCollider(layer)) child->SetEnabled(!fly);
}

void CAttackedMgr::SetTrigger(bool on) {
    triggerCount += on ? 1 : -1;
    for (const Ref<Collider>& collider : MainColliders()) collider->SetTrigger(triggerCount > 0);
}

bool CAttackedMgr::GetTrigger() const {
    if (m_BoxCollider) return m_BoxCollider->IsTrigger();
    if (m_CapsuleCollider) return m_CapsuleCollider->IsTrigger();
    if (m_SphereCollider) return m_SphereCollider->IsTrigger();
    return false;
}

void CAttackedMgr::SetBodyScale(float scale) {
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
