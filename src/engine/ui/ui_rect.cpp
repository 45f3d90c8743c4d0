/*
 * Places an object's rectangle within its parent's. The anchors pick a part of the parent's area,
 * sizeDelta adds to that part's size, and anchoredPosition moves the pivot away from its place in
 * it. Refresh turns these into the local position and into rect, whose origin is the pivot, and
 * goes on to the children if rect changed. A position set directly on the object comes back
 * through OnLocalPositionSet, and the placing flag tells it apart from one that Refresh has set.
 */
#include "engine/ui/ui_rect.h"

#include <limits>

#include "engine/ui/canvas.h"
#include "engine/ui/layout/layout.h"
#include "engine/ui/ui_element.h"

REGISTER_COMPONENT(UiRect);

namespace {

struct StretchPreset {
    std::string_view name;
    Vec2 min;
    Vec2 max;
};

constexpr StretchPreset kStretchPresets[] = {
    {"stretch", {0, 0}, {1, 1}},         {"stretch-top", {0, 1}, {1, 1}},
    {"stretch-bottom", {0, 0}, {1, 0}},  {"stretch-left", {0, 0}, {0, 1}},
    {"stretch-right", {1, 0}, {1, 1}},   {"stretch-x", {0, 0.5f}, {1, 0.5f}},
    {"stretch-y", {0.5f, 0}, {0.5f, 1}},
};

/// The name of a place, or [x, y].
Vec2 ReadPoint(const DataNode& node) {
    if (node.IsScalar()) {
        constexpr auto names = EnumNames(Alignment());
        return PointOf(static_cast<Alignment>(ReadChoice(node, names.data(), names.size())));
    }
    if (node.AsList().size() != 2) node.Fail("expected a place or [x, y]");
    return {node.items[0].AsFloat(), node.items[1].AsFloat()};
}

/// Grows around the points that it is given.
class Hull {
public:
    void Add(Vec2 point) {
        min = {std::min(min.x, point.x), std::min(min.y, point.y)};
        max = {std::max(max.x, point.x), std::max(max.y, point.y)};
    }
    Rect Bounds() const { return Rect::FromCorners(min, max); }

private:
    static constexpr float kFar = std::numeric_limits<float>::max();

    // Starts inside out, so that the first point becomes both corners.
    Vec2 min{kFar, kFar};
    Vec2 max{-kFar, -kFar};
};

}  // namespace

Ref<UiRect> UiRect::Of(const Ref<SceneObject>& object) {
    UiRect* found = Find(*object);
    return found ? found : object->AddComponent<UiRect>();
}

Ref<UiRect> UiRect::Create(std::string name, const Ref<SceneObject>& parent) {
    const Ref<SceneObject> object = SceneObject::Create(std::move(name), parent);
    if (parent) object->SetLayer(parent->Layer());
    const Ref<UiRect> made = Of(object);
    made->Stretch();
    return made;
}

void UiRect::Describe(Fields& fields) {
    fields.Cloned(anchorMin).Cloned(anchorMax).Cloned(pivot);
    fields.Cloned(anchoredPosition).Cloned(sizeDelta).Cloned(rect);

    using Node = const DataNode&;
    // The order in which these are applied matters: an anchor resets the pivot, the position and
    // any stretched size, and a margin is worked out from the anchors, pivot and size of that
    // moment.
    fields.Shorthand("anchor", [this](Node node, FieldContext&) { ReadAnchor(node); });
    fields.Shorthand("pivot", [this](Node node, FieldContext&) { SetPivot(ReadPoint(node)); });
    fields.Shorthand("size", [this](Node node, FieldContext& context) {
        Vec2 size;
        ReadField(size, node, context);
        SetSizeDelta(size);
    });
    fields.Shorthand("width", [this](Node node, FieldContext&) {
        SetSizeDelta({node.AsFloat(), sizeDelta.y});
    });
    fields.Shorthand("height", [this](Node node, FieldContext&) {
        SetSizeDelta({sizeDelta.x, node.AsFloat()});
    });
    fields.Shorthand("margin", [this](Node node, FieldContext& context) {
        Insets margin;
        margin.Read(node, context);
        ApplyMargin(margin);
    });
    fields.Shorthand("pos", [this](Node node, FieldContext& context) {
        Vec2 position;
        ReadField(position, node, context);
        SetAnchoredPosition(position);
    });
    fields.Shorthand("x", [this](Node node, FieldContext&) { SetAnchoredX(node.AsFloat()); });
    fields.Shorthand("y", [this](Node node, FieldContext&) { SetAnchoredY(node.AsFloat()); });
}

void UiRect::ReadAnchor(const DataNode& node) {
    const auto preset = std::ranges::find(kStretchPresets, node.text, &StretchPreset::name);
    if (preset != std::end(kStretchPresets)) {
        anchorMin = preset->min;
        anchorMax = preset->max;
    } else if (node.items.size() == 4) {
        anchorMin = {node.items[0].AsFloat(), node.items[1].AsFloat()};
        anchorMax = {node.items[2].AsFloat(), node.items[3].AsFloat()};
    } else {
        anchorMin = anchorMax = ReadPoint(node);
    }
    // A named anchor puts the pivot amid the anchors: "stretch-top" gives (0.5, 1), so the
    // rectangle hangs from the top edge. Lists of numbers get a centered pivot.
    pivot = node.IsScalar() ? (anchorMin + anchorMax) / 2 : Vec2(0.5f, 0.5f);
    anchoredPosition = {};
    for (Axis axis : kAxes) {
        // A stretched axis starts at the full size of its part of the parent, while a fixed one
        // keeps its size.
        if (anchorMin[axis] != anchorMax[axis]) sizeDelta[axis] = 0;
    }
    Refresh();
}

void UiRect::ApplyMargin(const Insets& margin) {
    const Vec2 low(margin.left, margin.bottom);
    const Vec2 high(margin.right, margin.top);
    for (Axis axis : kAxes) {
        if (anchorMin[axis] != anchorMax[axis]) {
            // Both margins shape a stretched axis. Margins of 10 and 30 in a parent 200 wide give
            // a sizeDelta of -40, so a width of 160, and with a centered pivot a position of 10 -
            // 20 = -10.
            sizeDelta[axis] = -low[axis] - high[axis];
            anchoredPosition[axis] = low[axis] + sizeDelta[axis] * pivot[axis];
        } else if (anchorMin[axis] == 0) {
            // At the low edge only the near margin counts and the size stays: margin 10, width 50
            // and a centered pivot give 35. The high edge mirrors this to -35, and an anchor in
            // between ignores the margin.
            anchoredPosition[axis] = low[axis] + sizeDelta[axis] * pivot[axis];
        } else if (anchorMin[axis] == 1) {
            anchoredPosition[axis] = -high[axis] - sizeDelta[axis] * (1 - pivot[axis]);
        }
    }
    Refresh();
}

void UiRect::SetAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
    Refresh();
}

void UiRect::SetPivot(Vec2 value) {
    pivot = value;
    Refresh();
}

void UiRect::AnchorTo(Alignment place) {
    // With the pivot on the anchor, an anchoredPosition of 0 puts the rectangle flush with that
    // edge or corner.
    anchorMin = anchorMax = pivot = PointOf(place);
    Refresh();
}

void UiRect::Stretch() {
    anchorMin = {0, 0};
    anchorMax = {1, 1};
    SetOffsets({}, {});
}

void UiRect::SetAnchoredPosition(Vec2 value) {
    // One test covers both numbers, as a NaN or an infinity in either carries over into the sum.
    // Such a value is dropped and the old position stays.
    if (!std::isfinite(value.x + value.y)) return;
    anchoredPosition = value;
    Refresh();
}

void UiRect::SetAnchoredCoordinate(Axis axis, float value) {
    Vec2 position = anchoredPosition;
    position[axis] = value;
    SetAnchoredPosition(position);
}

void UiRect::SetSizeDelta(Vec2 value) {
    if (!std::isfinite(value.x + value.y)) return;
    sizeDelta = value;
    Refresh();
}

// The arguments are the distances of the low corner from anchorMin and of the high corner from
// anchorMax: (10, 10) and (-10, -10) on a stretched rectangle leave a border of 10.
void UiRect::SetOffsets(Vec2 min, Vec2 max) {
    sizeDelta = max - min;
    anchoredPosition = min + sizeDelta * pivot;
    Refresh();
}

void UiRect::SetSize(Vec2 size) {
    // sizeDelta is only what comes on top of the anchored part: a width of 100 stretched across a
    // parent 300 wide needs -200. If the parent is resized later, a stretched size changes with
    // it.
    SetSizeDelta(size - ParentArea().Size() * (anchorMax - anchorMin));
}

void UiRect::SetLength(Axis axis, float length) {
    Vec2 delta = sizeDelta;
    delta[axis] = length - ParentArea().Size()[axis] * (anchorMax - anchorMin)[axis];
    SetSizeDelta(delta);
}

std::array<Vec3, 4> UiRect::WorldCorners() const {
    const Mat4& toWorld = Node()->WorldMatrix();
    const auto corner = [&](float x, float y) { return MultiplyPoint(toWorld, {x, y, 0}); };
    const Vec2 min = rect.Min();
    const Vec2 max = rect.Max();
    // Clockwise from the bottom left as seen in the object's own space, whatever its rotation in
    // the world.
    return {corner(min.x, min.y), corner(min.x, max.y), corner(max.x, max.y), corner(max.x, min.y)};
}

Rect UiRect::WorldBounds() const {
    // The box is upright, so around a turned rectangle it is larger than the rectangle itself.
    Hull hull;
    for (Vec3 corner : WorldCorners()) hull.Add(corner.XY());
    return hull.Bounds();
}

Rect UiRect::BoundsIn(const SceneObject& space) const {
    Hull hull;
    for (Vec3 corner : WorldCorners()) hull.Add(space.WorldToLocal(corner).XY());
    return hull.Bounds();
}

Vec2 UiRect::ScreenToLocal(Vec2 screenPoint) const {
    return Node()
        ->WorldToLocal(Vec3(Canvas::ScreenToWorld(screenPoint), Node()->Position().z))
        .XY();
}

bool UiRect::ContainsScreenPoint(Vec2 screenPoint) const {
    // Testing in the world first also rules out a rectangle that is scaled to nothing.
    if (!WorldBounds().Contains(Canvas::ScreenToWorld(screenPoint))) return false;
    // The bounds are too wide for a turned rectangle, so the exact test is made in its own space.
    return rect.Contains(ScreenToLocal(screenPoint));
}

UiRect* UiRect::ParentRect() const {
    const Ref<SceneObject> parent = Node()->Parent();
    return parent ? Find(*parent) : nullptr;
}

void UiRect::OnAttached() {
    Node()->SetPlacement(this);
    // Takes over the position that the object already has; otherwise Refresh would move it to the
    // anchor point.
    OnLocalPositionSet();
    Refresh();
}

void UiRect::OnLocalPositionSet() {
    // A position from Refresh already follows from anchoredPosition, so only one set from
    // elsewhere is converted back.
    if (!placing) anchoredPosition = Node()->LocalPosition().XY() - AnchorPoint();
}

void UiRect::OnReparented(Keep kept) {
    // To stay in place in the world, the position is measured anew from the new parent's anchors.
    // Otherwise anchoredPosition is kept and the object moves to suit the new parent.
    if (kept == Keep::WorldPose) OnLocalPositionSet();
    Refresh();
}

Rect UiRect::ParentArea() const {
    const UiRect* parent = ParentRect();
    // Without a parent rectangle the area is empty, so the anchors have no effect and sizeDelta is
    // the whole size.
    return parent ? parent->rect : Rect();
}

Vec2 UiRect::AnchorPoint() const {
    const Rect area = ParentArea();
    // The parent's area is relative to its own pivot, so Min is often negative: for a width of 200
    // and a centered pivot it is -100, and anchors 0 and 1 with a pivot of 0.25 here give -100 +
    // 50 = -50.
    return area.Min() + area.Size() * (anchorMin + (anchorMax - anchorMin) * pivot);
}

void UiRect::Refresh() {
    SceneObject& object = *Node();
    placing = true;
    // Depth is no part of the placement, so z is kept.
    object.SetLocalPosition(Vec3(AnchorPoint() + anchoredPosition, object.LocalPosition().z));
    placing = false;

    const Vec2 size = ParentArea().Size() * (anchorMax - anchorMin) + sizeDelta;
    // Measured from the pivot: a width of 100 with a pivot of 0.25 runs from -25 to 75.
    const Rect updated{-size.x * pivot.x, -size.y * pivot.y, size.x, size.y};
    // Children depend on this rectangle but not on where it stands, so a mere move ends here and
    // they follow through the transform.
    if (updated == rect) return;
    rect = updated;
    for (int index = 0; index < object.ChildCount(); ++index) {
        if (UiRect* child = Find(*object.Children()[index])) child->Refresh();
    }
    // Comes after the children, so elements that react find them already placed.
    ReportResize();
}

void UiRect::ReportResize() {
    const std::vector<Ptr<Component>>& components = Node()->Components();
    // Goes by index and reads the size each time, because a handler may add components, which
    // would invalidate iterators.
    for (size_t index = 0; index < components.size(); ++index) {
        if (auto* element = dynamic_cast<UiElement*>(components[index].Get())) {
            element->OnRectChanged();
        }
    }
    layout::MarkDirty(*Node());
}
