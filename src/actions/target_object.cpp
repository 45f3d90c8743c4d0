/*
 * Stores the values that are set and hands them to virtual `Notify` methods, which by default
 * write position, rotation, scale and activity into the bound scene object, if there is one.
 * `CombineGameObject` runs the other way and fills the fields directly, so binding triggers no
 * `Notify` call. Setting a planar value leaves its three-axis counterpart as it was, and the
 * reverse.
 */
#include "actions/target_object.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace ZiDadiva {

void TargetObject::CombineGameObject(const Ref<SceneObject>& object) {
    m_gameObject = object;
    // Without an object the node counts as visible. Skew is not touched here and keeps its value
    // across a new binding.
    m_bVisible = !m_gameObject || m_gameObject->ActiveSelf();
    rotation = m_gameObject ? m_gameObject->LocalEulerAngles() : Vec3::Zero();
    scale3D = m_gameObject ? m_gameObject->LocalScale() : Vec3::One();
    scale = scale3D.XY();
    m_obPosition3D = m_gameObject ? m_gameObject->LocalPosition() : Vec3::Zero();
    m_obPosition = {m_obPosition3D.x, m_obPosition3D.y};
}

void TargetObject::SetPosition(CCPoint value) {
    NotifyPosition(m_obPosition = value);
}

void TargetObject::SetPosition3D(Vec3 value) {
    NotifyPosition3D(m_obPosition3D = value);
}

void TargetObject::SetRotation(Vec3 value) {
    NotifyRotation(rotation = value);
}

void TargetObject::SetScale(Vec2 value) {
    NotifyScale(scale = value);
}

void TargetObject::SetScale3D(Vec3 value) {
    NotifyScale3D(scale3D = value);
}

void TargetObject::SetSkew(Vec2 value) {
    NotifySkew(skew = value);
}

void TargetObject::SetVisible(bool value) {
    NotifyVisible(m_bVisible = value);
}

void TargetObject::NotifyPosition(CCPoint value) {
    // The depth is read from the object itself: setting (3, 4) on one at (1, 2, 5) writes (3, 4,
    // 5).
    if (m_gameObject)
        m_gameObject->SetLocalPosition({value.X, value.Y, m_gameObject->LocalPosition().z});
}

void TargetObject::NotifyPosition3D(Vec3 value) {
    if (m_gameObject) m_gameObject->SetLocalPosition(value);
}

void TargetObject::NotifyScale(Vec2 value) {
    if (m_gameObject) m_gameObject->SetLocalScale(Vec3(value, m_gameObject->LocalScale().z));
}

void TargetObject::NotifyScale3D(Vec3 value) {
    if (m_gameObject) m_gameObject->SetLocalScale(value);
}

void TargetObject::NotifyAlpha(float alpha) {
    // The first alpha written adds a canvas group if the object has none.
    if (m_gameObject) m_gameObject->GetOrAddComponent<CanvasGroup>()->SetAlpha(alpha);
}

void TargetObject::NotifyRotation(Vec3 value) {
    if (m_gameObject) m_gameObject->SetLocalEulerAngles(value);
}

void TargetObject::NotifyVisible(bool value) {
    if (m_gameObject && m_gameObject->ActiveSelf() != value) m_gameObject->SetActive(value);
}

void TargetObject::NotifyTint(CCColor3B color) {
    if (!m_gameObject) return;
    for (const Ref<Graphic>& graphic : m_gameObject->GetComponentsInChildren<Graphic>()) {
        graphic->tint = Color::Bytes(color.R, color.G, color.B);
    }
}

}  // namespace ZiDadiva
