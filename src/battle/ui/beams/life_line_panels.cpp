/*
 * Stretches a textured line between two moving points by setting its ends again on each frame. The
 * health beam starts with UpdateEntity and runs until either entity is missing or dead; it then
 * raises mCacheEvent and hands its node back to the effect pool. The lightning is drawn at once in
 * Init and follows its source node and target from then on. Both find a body's point through
 * EffectAnchor and share Draw for the points and the flowing texture.
 */
#include "battle/ui/beams/life_line_panels.h"

#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "core/game/game_mgr.h"
#include "core/timing/game_updater.h"
#include "engine/render/effects/line_renderer.h"
#include "engine/render/material.h"

REGISTER_COMPONENT(HeralthLine_Panel);
REGISTER_COMPONENT(Lighting_Panel);

namespace {

bool Gone(const Ref<CEntityBase>& entity) {
    return !entity || entity->GetIsDead();
}

/// Where effects sit on an entity: its body's effect anchor, or else its own place.
Vec3 EffectAnchor(const Ref<CEntityBase>& entity) {
    if (entity->BodyObj && entity->BodyObj->EffectMask)
        return entity->BodyObj->EffectMask->Position();
    return entity->Position();
}

/// A band from start to end, its texture stretched to the length and flowing along it.
void Draw(const Ref<LineRenderer>& line, Vec3 start, Vec3 end) {
    if (!line) return;
    line->worldSpace = true;
    line->points = {start, end};
    if (const Ptr<Material> material = line->OwnMaterial()) {
        // With a length scale of 3, a beam 6 units long gets a texture scale of 2, so the pattern
        // keeps its size as the ends move apart.
        material->textureScale = {(end - start).Length() / Lighting_Panel::textureLengthScale, 1};
        material->textureOffset.x -=
            Lighting_Panel::textureScrollSpeed * Ko::Util::CGameUpdater::DeltaTime();
    }
}

}  // namespace

void HeralthLine_Panel::OnCreated() {
    mStartObj = Node()->Find("LifeBeamStart");
    mEndObj = Node()->Find("LifeBeamEnd");
    if (const Ref<SceneObject> beam = Node()->Find("Life Beam")) {
        line = beam->GetComponent<LineRenderer>();
        if (line) line->SetSortingLayer("Hit");
    }
}

void HeralthLine_Panel::UpdateEntity(const Ref<CEntityBase>& source,
                                     const Ref<CEntityBase>& target) {
    m_Entity = source;
    entity = target;
    bStart = true;
}

void HeralthLine_Panel::OnFrame() {
    if (!bStart) return;
    if (Gone(m_Entity) || Gone(entity)) {
        // The listener is told before the node goes back to the pool, so it hears of the end while
        // the beam is still in use.
        mCacheEvent();
        Cache();
        return;
    }
    const Vec3 end = EffectAnchor(entity);
    const Vec3 start = EffectAnchor(m_Entity);
    // The rotation is measured from the node's own place, not from the start anchor. A zero vector
    // has no direction to look along, so the old rotation stays.
    if (const Vec3 toward = end - Node()->Position(); toward.Length() > 0)
        Node()->SetRotation(Quat::LookRotation(toward));
    if (mStartObj) mStartObj->SetPosition(start);
    if (mEndObj) mEndObj->SetPosition(end);
    Draw(line, start, end);
}

void HeralthLine_Panel::Cache() {
    // Stops OnFrame from working on a pooled node; the next UpdateEntity turns it on again.
    bStart = false;
    CGameMgr::EffectCache(Node());
}

void Lighting_Panel::OnCreated() {
    if (const Ref<SceneObject> line = Node()->Find("child")) {
        child = line->GetComponent<LineRenderer>();
        if (child) child->SetSortingLayer("Hit");
    }
    endeffect = Node()->Find("break");
}

void Lighting_Panel::Init(const Ref<SceneObject>& source, const Ref<CEntityBase>& struck) {
    ball_child = source;
    target = struck;
    // Sets the ends now, so a reused line does not wait for the next frame with its old points.
    OnFrame();
}

void Lighting_Panel::OnFrame() {
    if (!ball_child || !target) return;
    UpdateLine(ball_child->Position(), EffectAnchor(target));
}

void Lighting_Panel::UpdateLine(Vec3 start, Vec3 end) {
    Draw(child, start, end);
    if (endeffect) endeffect->SetPosition(end);
}
