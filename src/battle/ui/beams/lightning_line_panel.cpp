/*
 * Lays a mesh between the dead nodes of two bodies by placing, turning and scaling it anew on each
 * frame. UpdateEntity with two entities stores them and draws at once; the form without arguments
 * redraws from their present places.
 */
#include "battle/ui/beams/lightning_line_panel.h"

#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "core/math/utils.h"
#include "engine/render/renderer.h"

REGISTER_COMPONENT(LightningLine_Panel);

void LightningLine_Panel::OnCreated() {
    child = Node()->Find("line");
    for (const Ref<Renderer>& mesh :
         Node()->GetComponentsInChildren<Renderer>(Search::IncludeInactive))
        mesh->SetSortingLayer("BulletEffect");
}

void LightningLine_Panel::UpdateEntity(const Ref<CEntityBase>& source,
                                       const Ref<CEntityBase>& target) {
    from = source;
    to = target;
    UpdateEntity();
}

void LightningLine_Panel::UpdateEntity() {
    // While an end, its body or the mesh is missing, the node keeps its last pose.
    if (!from || !to || !from->BodyObj || !to->BodyObj || !child) return;
    const Vec3 frompos = from->BodyObj->DeadNode()->Position();
    const Vec3 topos = to->BodyObj->DeadNode()->Position();
    Node()->SetRotation(Quat::Euler(0, Ko::Util::Utils::getAngle(frompos - topos), 0));
    Node()->SetPosition(frompos);
    const Vec3 toward = topos - frompos;
    const float d = toward.Length();
    // Replaces the yaw set above, which remains only when both ends share one point and there is
    // no direction to look along.
    if (d > 0) Node()->SetRotation(Quat::LookRotation(toward));
    const Vec3 scale = child->LocalScale();
    // At a distance of 10 the mesh gets a y scale of 10 and its centre moves to 5, halfway between
    // the ends.
    child->SetLocalScale({scale.x, d, scale.z});
    child->SetLocalPosition({0, 0, d * 0.5f});
}
