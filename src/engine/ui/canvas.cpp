/*
 * Paints interface trees and finds which objects lie under a screen point. Both jobs walk down
 * from a root canvas, passing on a copy of a Context that gathers the sort key, alpha, clip and
 * stencil depth. Painting fills a draw queue, while hit testing collects objects and sorts them by
 * the same keys, so that what is drawn last is hit first. Once a frame, the roots are fitted to
 * the screen before pending layout runs.
 */
#include "engine/ui/canvas.h"

#include "engine/loop/frame_system.h"
#include "engine/render/camera.h"
#include "engine/render/draw_queue.h"
#include "engine/render/renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/graphic.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/mask.h"

REGISTER_COMPONENT(Canvas);

namespace {

/// How far outside its rectangle a graphic may still draw: outlines, shadows, tall glyphs.
constexpr float kOverhang = 100;

struct Canvases {
    // Nested canvases are listed too, in the order they were enabled, so users of the list must
    // ask IsRoot.
    std::vector<Ref<Canvas>> running;
    float match = 0;
};

// Fitting comes first, since it sets the root sizes that layouts are worked out from.
const FrameSystem layouts{FramePhase::Layout, [] {
                              Canvas::FitAllToScreen();
                              layout::Flush();
                          }};

/// What an object takes over from the canvases, groups and masks above it.
struct Context {
    SortKey key;
    float alpha = 1;
    std::optional<Rect> clip;
    int stencilDepth = 0;
    // The nearest canvas replaces canvasTakesHits, so an inner one can turn hits on again;
    // groupsTakeHits is only ever narrowed, so no inner group can.
    bool canvasTakesHits = true;
    bool groupsTakeHits = true;

    /// Applies the object's own canvas and group. False when nothing under it counts.
    bool Enter(const UiRect::Parts& parts) {
        if (parts.canvas) {
            const Canvas& canvas = *parts.canvas;
            if (!canvas.Enabled()) return false;
            canvasTakesHits = canvas.takesHits;
            if (canvas.overrideSorting) key = canvas.sortKey;
            // A mask's shape does not last into another place in the order, but its bounds do.
            if (canvas.overrideSorting) stencilDepth = 0;
            if (canvas.ignoresMasks) clip.reset();
        }
        if (parts.group) {
            alpha *= parts.group->Alpha();
            groupsTakeHits = groupsTakeHits && parts.group->takesHits;
        }
        return true;
    }

    void ClipTo(const Rect& bounds) { clip = clip ? clip->Intersection(bounds) : bounds; }
};

Context ContextOf(const Canvas& root) {
    Context context;
    context.key = root.sortKey;
    return context;
}

class Painter {
public:
    /// `scale` leads from the world to the space that the queue is viewed in.
    Painter(DrawQueue& queue, float scale) : queue(queue), scale(scale) {}

    // `context` is a copy, so what this object enters or clips reaches its children but not its
    // siblings.
    void Paint(SceneObject& object, Context context) {
        const UiRect* area = UiRect::Find(object);
        if (area && !context.Enter(area->parts)) return;
        Graphic* graphic = area ? area->parts.graphic.Get() : nullptr;
        const RectMask* mask = area ? area->parts.mask.Get() : nullptr;

        if (graphic && mask && mask->ClipsToShape()) {
            PaintShapeMask(object, *graphic, *mask, context);
            return;
        }
        // The object's own graphic goes in before the clip is narrowed, so its mask limits only
        // what is under it.
        if (graphic && IsVisible(*graphic, context)) Add(*graphic, context, {context.stencilDepth});
        if (!graphic) PaintRenderers(object, context);
        if (mask) context.ClipTo(area->WorldBounds());
        PaintChildren(object, context);
    }

private:
    void PaintChildren(SceneObject& object, const Context& context) {
        for (int index = 0; index < object.ChildCount(); ++index) {
            SceneObject& child = *object.Children()[index];
            if (child.ActiveSelf()) Paint(child, context);
        }
    }

    void PaintShapeMask(SceneObject& object, Graphic& shape, const RectMask& mask,
                        const Context& context) {
        const bool hidden = !mask.ShowsGraphic();
        // The shape is drawn once to push the stencil and again after the children to pop it, at
        // the same depth. Neither draw asks IsVisible, since skipping just one would leave the
        // level unbalanced for later siblings.
        Add(shape, context, {context.stencilDepth, Stencil::Op::Push, hidden});
        Context inside = context;
        inside.ClipTo(shape.Area().WorldBounds());
        ++inside.stencilDepth;
        PaintChildren(object, inside);
        Add(shape, context, {context.stencilDepth, Stencil::Op::Pop, hidden});
    }

    void PaintRenderers(SceneObject& object, const Context& context) {
        for (const Ptr<Component>& component : object.Components()) {
            if (auto* renderer = dynamic_cast<Renderer*>(component.Get())) {
                queue.AddInPlace(*renderer, context.key, ViewClip(context), {context.stencilDepth});
            }
        }
    }

    /// This spares a long list the meshes of the cells that are out of view.
    static bool IsVisible(const Graphic& graphic, const Context& context) {
        if (context.alpha <= 0) return false;
        if (!context.clip) return true;
        const Rect bounds = graphic.Area().WorldBounds();
        const Vec2 overhang(kOverhang, kOverhang);
        // With a clip from x 0 to 100, a graphic that starts at 180 still counts, as 180 - 100 is
        // 80, but one that starts at 250 does not.
        return context.clip->Overlaps(
            Rect::FromCorners(bounds.Min() - overhang, bounds.Max() + overhang));
    }

    void Add(Graphic& graphic, const Context& context, const Stencil& stencil) {
        const UiMesh& mesh = graphic.GetMesh();
        if (mesh.indices.empty()) return;
        Geometry geometry;
        geometry.vertices = mesh.vertices;
        geometry.indices = mesh.indices;
        geometry.transform = graphic.Node()->WorldMatrix();
        // Multiplying from the left scales the finished world pose, so positions grow along with
        // sizes; depth keeps its scale.
        if (scale != 1)
            geometry.transform = PoseMatrix({}, {}, {scale, scale, 1}) * geometry.transform;
        geometry.tint = graphic.tint.WithAlpha(graphic.tint.a * context.alpha);
        geometry.texture = graphic.MainTexture();
        geometry.material = graphic.GetMaterial().Get();
        geometry.clip = ViewClip(context);
        geometry.stencil = stencil;
        queue.Add(geometry, context.key);
    }

    std::optional<Rect> ViewClip(const Context& context) const {
        if (!context.clip) return {};
        return Rect::FromCorners(context.clip->Min() * scale, context.clip->Max() * scale);
    }

    DrawQueue& queue;
    float scale;
};

struct Hit {
    SortKey key;
    Ref<SceneObject> object;
};

/// Appends in drawing order.
void GatherHits(SceneObject& object, Context context, Vec2 screenPoint, std::vector<Hit>& hits) {
    if (const UiRect* area = UiRect::Find(object)) {
        // A group that refuses hits ends the whole branch, while a canvas that does so only blocks
        // its own graphics, since a canvas further down may accept them.
        if (!context.Enter(area->parts) || !context.groupsTakeHits) return;
        if (area->parts.mask) context.ClipTo(area->WorldBounds());
        const bool reachable =
            context.canvasTakesHits && area->parts.graphic && area->parts.graphic->takesHits &&
            (!context.clip || context.clip->Contains(Canvas::ScreenToWorld(screenPoint)));
        if (reachable && area->ContainsScreenPoint(screenPoint))
            hits.push_back({context.key, &object});
    }
    for (const Ptr<SceneObject>& child : object.Children()) {
        if (child->ActiveSelf()) GatherHits(*child, context, screenPoint, hits);
    }
}

}  // namespace

float Canvas::ScaleFactor() {
    const float byWidth = Screen::Size().x / kDesignSize.x;
    const float byHeight = Screen::Size().y / kDesignSize.y;
    // Blends the two ratios by powers: a 1080 x 2400 screen has 1.5 and 1.875, so a match of 0
    // gives 1.5, 1 gives 1.875 and 0.5 gives about 1.68.
    return byWidth * std::pow(byHeight / byWidth, WidthOrHeightMatch());
}

float Canvas::WidthOrHeightMatch() {
    return PerBoot<Canvases>().match;
}

void Canvas::SetWidthOrHeightMatch(float value) {
    PerBoot<Canvases>().match = value;
}

std::vector<Ref<SceneObject>> Canvas::ObjectsAt(Vec2 screenPoint) {
    std::vector<Hit> hits;
    for (const Ref<Canvas>& canvas : PerBoot<Canvases>().running) {
        if (canvas->IsRoot()) GatherHits(*canvas->Node(), ContextOf(*canvas), screenPoint, hits);
    }
    // A stable sort keeps the drawing order among equal keys, and the reversed walk below then
    // puts the last drawn first.
    std::ranges::stable_sort(hits, {}, &Hit::key);
    std::vector<Ref<SceneObject>> objects;
    for (auto hit = hits.rbegin(); hit != hits.rend(); ++hit) objects.push_back(hit->object);
    return objects;
}

void Canvas::FitAllToScreen() {
    // A copy is walked, so the running list may change while canvases are fitted.
    for (const Ref<Canvas>& canvas : std::vector(PerBoot<Canvases>().running)) {
        if (canvas && canvas->IsRoot()) canvas->FitToScreen();
    }
}

void Canvas::Describe(Fields& fields) {
    fields("camera", camera)("planeDistance", planeDistance);
    fields("hits", takesHits)("ignoresMasks", ignoresMasks).Cloned(overrideSorting).Cloned(sortKey);
    fields.Shorthand("order", [this](const DataNode& node, FieldContext&) {
        SetSorting({sortKey.layer, node.AsInt()});
    });
}

void Canvas::OnCreated() {
    // Set at creation, not on enabling, so that Enter meets a disabled canvas and leaves out all
    // that is under it.
    UiRect::Of(Node())->parts.canvas = this;
}

void Canvas::OnEnabled() {
    DrawSource::OnEnabled();
    PerBoot<Canvases>().running.emplace_back(this);
    // One with an order of its own is a view that was cloned at the root, and is about to be moved.
    if (IsRoot() && !overrideSorting) FitToScreen();
}

void Canvas::OnDisabled() {
    DrawSource::OnDisabled();
    std::erase(PerBoot<Canvases>().running, this);
}

bool Canvas::IsSeenBy(const Camera* viewer) const {
    // A nested canvas is never drawn by itself, as its root's walk reaches it; a root without a
    // camera answers only to a null viewer.
    return IsRoot() && viewer == (camera ? camera.Get() : nullptr);
}

void Canvas::Draw(DrawQueue& queue) {
    Painter(queue, camera ? 1 : ScaleFactor()).Paint(*Node(), ContextOf(*this));
}

bool Canvas::IsRoot() const {
    return !Node()->Parent() || !Node()->Parent()->GetComponentInParents<Canvas>();
}

Ref<Camera> Canvas::GetCamera() const {
    return IsRoot() ? camera : Node()->Parent()->GetComponentInParents<Canvas>()->GetCamera();
}

void Canvas::SetSorting(SortKey key) {
    overrideSorting = true;
    sortKey = key;
}

void Canvas::FitToScreen() {
    const Vec2 size = ScreenToWorld(Screen::Size());
    UiRect::Of(Node())->SetSize(size);
    // Placing the pivot at its share of the size puts the lower left corner at the world's origin.
    Node()->SetPosition(Vec3(size * UiRect::Of(Node())->Pivot()));
    if (!camera) return;
    camera->orthographic = true;
    // Half the height makes the view span it exactly: a 1080 x 2400 screen at match 0 gives 720 x
    // 1600 units and a size of 800.
    camera->orthographicSize = size.y / 2;
    // The canvas lies at planeDistance from the camera, so twice that leaves as much room behind
    // it as in front.
    camera->farPlane = 2 * planeDistance;
    camera->Node()->SetRotation({});
    camera->Node()->SetPosition(Vec3(size / 2, -planeDistance));
}
