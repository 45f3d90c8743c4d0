#include "actions/target_object.h"

#include "engine/scene/scene_object.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"

namespace ZiDadiva {

void TargetObject::CombineGameObject(const Ref<SceneObject>& object) {
    bound = object;
    visible = !bound || bound->ActiveSelf();
    rotation = bound ? bound->LocalEulerAngles() : Vec3::Zero();
    scale3D = bound ? bound->LocalScale() : Vec3::One();
    scale = scale3D.XY();
    position3D = bound ? bound->LocalPosition() : Vec3::Zero();
    position = {position3D.x, position3D.y};
}

void TargetObject::SetPosition(CCPoint value) {
    NotifyPosition(position = value);
}

void TargetObject::SetPosition3D(Vec3 value) {
    NotifyPosition3D(position3D = value);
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
    NotifyVisible(visible = value);
}

void TargetObject::NotifyPosition(CCPoint value) {
    if (bound) bound->SetLocalPosition({value.X, value.Y, bound->LocalPosition().z});
}

void TargetObject::NotifyPosition3D(Vec3 value) {
    if (bound) bound->SetLocalPosition(value);
}

void TargetObject::NotifyScale(Vec2 value) {
    if (bound) bound->SetLocalScale(Vec3(value, bound->LocalScale().z));
}

void TargetObject::NotifyScale3D(Vec3 value) {
    if (bound) bound->SetLocalScale(value);
}

void TargetObject::NotifyAlpha(float alpha) {
    if (bound) bound->GetOrAddComponent<CanvasGroup>()->SetAlpha(alpha);
}

void TargetObject::NotifyRotation(Vec3 value) {
    if (bound) bound->SetLocalEulerAngles(value);
}

void TargetObject::NotifyVisible(bool value) {
    if (bound && bound->ActiveSelf() != value) bound->SetActive(value);
}

void TargetObject::NotifyTint(CCColor3B color) {
    if (!bound) return;
    for (const Ref<Graphic>& graphic : bound->GetComponentsInChildren<Graphic>()) {
        graphic->tint = Color::Bytes(color.R, color.G, color.B);
    }
}

}  // namespace ZiDadiva
