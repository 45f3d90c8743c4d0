/*
 * Carries the rectangle of a mask or panel into the `_ClipRect` of materials, and sets the sorting
 * of renderers and canvases. That one property is written in three spaces: `ParticleClip` gives
 * world coordinates, `PushFxClipRect` device coordinates, and `SetClipRect` projected ones, scaled
 * by the plane distance under a perspective camera. A material's shader must therefore expect the
 * space of its writer. Rectangles are written on events such as start, enabling or scrolling, not
 * each frame.
 */
#include "ui/widgets/effects/mask_clip.h"

#include "engine/math/matrix.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "engine/render/sorting.h"
#include "engine/ui/canvas.h"
#include "ui/widgets/scroll/scroll_recttransform_base.h"

REGISTER_COMPONENT(ParticleClip);
REGISTER_COMPONENT(MaskEx);
REGISTER_COMPONENT(RectMask2dEx);
REGISTER_COMPONENT(RaycastImage);

namespace {

constexpr char kClipRect[] = "_ClipRect";
constexpr char kUseClipRect[] = "_UseClipRect";
constexpr char kMaskTag[] = "ParticleMask";

// Packs two opposite corners as low x, low y, high x, high y, which describes the whole rectangle
// only while it is not rotated.
Vec4 Corners(const UiRect& rect) {
    const auto corners = rect.WorldCorners();
    return {corners[0].x, corners[0].y, corners[2].x, corners[2].y};
}

}  // namespace

void ParticleClip::SetRect2D(const Ref<RectMask>& mask) {
    mMask = mask;
    // The material has to be fetched before `Clip`, which does nothing without it; the closing
    // call places the rectangle before any scrolling.
    if (const Ref<Renderer> renderer = Node()->GetComponent<Renderer>())
        mt = renderer->OwnMaterial();
    if (mask) {
        if (const auto list = mask->Node()->GetComponentInParents<ScrollRecttransformtBase>()) {
            // Never taken off: each binding listens once more, and one that is gone is skipped.
            list->onValueChanged += {this, [this](Vec2) { Clip(); }};
        }
    }
    Clip();
}

void ParticleClip::SetRect2D(const Ref<RectMask>& mask, const Ref<SceneObject>& tran) {
    mMask = mask;
    if (mask) {
        if (const auto list = mask->Node()->GetComponent<ScrollView>()) {
            list->onValueChanged += {this, [tran, mask](Vec2) { SetChildClip(tran, mask); }};
        }
    }
    SetChildClip(tran, mask);
}

void ParticleClip::SetChildClip(const Ref<SceneObject>& tran, const Ref<RectMask>& mask) {
    if (!tran) return;
    // Goes over a copy of the child list, so a change to the children during binding cannot upset
    // the loop.
    for (const Ptr<SceneObject>& child : std::vector(tran->Children())) {
        const Ref<ParticleClip> clip = child->GetComponent<ParticleClip>();
        if (clip && mask) clip->SetRect2D(mask);
    }
}

void ParticleClip::Clip() {
    if (!mMask || !mt) return;
    mt->SetVector(kClipRect, Corners(mMask->Area()));
    mt->SetFloat(kUseClipRect, 1);
}

void PushFxClipRect(UiElement& mask) {
    // Without a canvas camera the rectangle stays the full device range.
    Vec4 rect(-1, -1, 1, 1);
    const Ref<Canvas> canvas = mask.Node()->GetComponentInParents<Canvas>();
    if (const Ref<Camera> camera = canvas ? canvas->GetCamera() : nullptr) {
        const auto corners = mask.Area().WorldCorners();
        const Vec3 low = camera->WorldToViewport(corners[0]);
        const Vec3 high = camera->WorldToViewport(corners[2]);
        // Viewport coordinates run from 0 to 1, so 0.25 becomes -0.5 and 0.75 becomes 0.5.
        rect = {2 * low.x - 1, 2 * low.y - 1, 2 * high.x - 1, 2 * high.y - 1};
    }
    // Inactive renderers are included, so an effect switched on later already has its rectangle;
    // one added later waits for the next push.
    for (const Ref<Renderer>& renderer :
         mask.Node()->GetComponentsInChildren<Renderer>(Search::IncludeInactive)) {
        const Ptr<Material> shared = renderer->SharedMaterial();
        // The shared material's tag decides for all of the renderer's own materials.
        if (!shared || shared->Tag(kMaskTag) != "true") continue;
        for (const Ptr<Material>& material : renderer->OwnMaterials()) {
            if (material) material->SetVector(kClipRect, rect);
        }
    }
}

void MaskEx::OnEnabled() {
    Mask::OnEnabled();
    SetFxClipRect();
}

void RectMask2dEx::OnEnabled() {
    RectMask::OnEnabled();
    SetFxClipRect();
}

namespace VuzavErizevo {

REGISTER_COMPONENT(SetClipRect);
REGISTER_COMPONENT(SetSortingLayer);

void SetClipRect::SetRect(std::optional<std::vector<Ref<Renderer>>> renderers) {
    UiRect* rect = UiRect::Find(*Node());
    const Ref<Canvas> canvas = Node()->GetComponentInParents<Canvas>();
    const Ref<Camera> camera = canvas ? canvas->GetCamera() : nullptr;
    if (!rect || !canvas || !camera) return;
    if (!renderers) renderers = Node()->GetComponentsInChildren<Renderer>();
    const Rect& local = rect->LocalRect();
    const Mat4 toClip = camera->ProjectionMatrix() * camera->ViewMatrix();
    const auto clip = [&](Vec2 corner) {
        const glm::vec4 point = toClip * glm::vec4(ToGlm(Node()->LocalToWorld(Vec3(corner))), 1);
        // Dividing by w completes the projection. Under a perspective camera, x 3 with w 6 gives
        // 0.5, and a plane distance of 100 makes that 50; an orthographic camera skips the
        // scaling.
        Vec2 projected(point.x / point.w, point.y / point.w);
        if (!camera->orthographic) projected *= canvas->planeDistance;
        return projected;
    };
    const Vec2 low = clip(local.Min());
    const Vec2 high = clip(local.Max());
    for (const Ref<Renderer>& renderer : *renderers) {
        // The shared material changes for every object that uses it.
        if (const Ptr<Material> shared = renderer ? renderer->SharedMaterial() : nullptr) {
            shared->SetVector(kClipRect, {low.x, low.y, high.x, high.y});
        }
    }
}

void SetClipRect::SetRectInChildren(const std::optional<std::vector<Ref<Component>>>& components) {
    if (!components) {
        SetRect();
        return;
    }
    // A given list without renderers stays an empty list, not an absent one, so `SetRect` then
    // writes nothing instead of taking everything below.
    std::vector<Ref<Renderer>> renderers;
    for (const Ref<Component>& component : *components) {
        if (auto* renderer = dynamic_cast<Renderer*>(component.Get()))
            renderers.push_back(renderer);
    }
    SetRect(std::move(renderers));
}

void SetSortingLayer::Describe(Fields& fields) {
    fields("sortingLayerName", sortingLayerName)("orderInLayer", orderInLayer);
    fields("setCanvas", setCanvas)("addOrderTo", addOrderTo);
}

void SetSortingLayer::SetOrder() {
    // An unknown layer name falls back to the default layer.
    const SortingLayer layer = sorting::FindLayer(sortingLayerName).value_or(SortingLayer::Default);
    for (const Ref<Renderer>& renderer :
         Node()->GetComponentsInChildren<Renderer>(Search::IncludeInactive)) {
        renderer->sortingLayer = layer;
        // With `addOrderTo` each call adds again, `ResetOrder` included: order 2 with
        // `orderInLayer` 5 becomes 7, then 12.
        renderer->sortingOrder = addOrderTo ? renderer->sortingOrder + orderInLayer : orderInLayer;
    }
    if (!setCanvas) return;
    for (const Ref<Canvas>& canvas :
         Node()->GetComponentsInChildren<Canvas>(Search::IncludeInactive)) {
        const int order = addOrderTo ? canvas->sortKey.order + orderInLayer : orderInLayer;
        canvas->SetSorting({layer, order});
    }
}

void SetSortingLayer::ResetOrder(int newOrder) {
    orderInLayer = newOrder;
    SetOrder();
}

}  // namespace VuzavErizevo
