#pragma once

#include "engine/scene/scene_object.h"
#include "engine/ui/alignment.h"

class Canvas;
class CanvasGroup;
class Graphic;
class RectMask;

/// The rectangle of an interface object, hung between anchors on its parent's rectangle. It and the
/// object's local position always agree, whichever of them is written.
class UiRect final : public Component, public Placement {
public:
    /// Adds a centred rectangle of 100 by 100 to an object that has none.
    static Ref<UiRect> Of(const Ref<SceneObject>& object);
    /// Null for an object without one.
    static UiRect* Find(const SceneObject& object) {
        return static_cast<UiRect*>(object.GetPlacement());
    }
    /// A new object with a rectangle that fills `parent`.
    static Ref<UiRect> Create(std::string name, const Ref<SceneObject>& parent);

    void Describe(Fields& fields) override;

    /// Shares of the parent's rectangle, from its bottom left. Changing them, or the pivot, keeps
    /// the anchored position and the size delta.
    Vec2 AnchorMin() const { return anchorMin; }
    Vec2 AnchorMax() const { return anchorMax; }
    void SetAnchors(Vec2 min, Vec2 max);
    void SetAnchorMin(Vec2 value) { SetAnchors(value, anchorMax); }
    void SetAnchorMax(Vec2 value) { SetAnchors(anchorMin, value); }
    Vec2 Pivot() const { return pivot; }
    void SetPivot(Vec2 value);
    /// Puts both anchors and the pivot at one place.
    void AnchorTo(Alignment place);
    /// Covers the parent exactly.
    void Stretch();

    /// The pivot's offset from the anchors.
    Vec2 AnchoredPosition() const { return anchoredPosition; }
    void SetAnchoredPosition(Vec2 value);
    void SetAnchoredCoordinate(Axis axis, float value);
    void SetAnchoredX(float x) { SetAnchoredCoordinate(kHorizontal, x); }
    void SetAnchoredY(float y) { SetAnchoredCoordinate(kVertical, y); }

    /// How much larger it is than the space between its anchors: its size when they are together.
    Vec2 SizeDelta() const { return sizeDelta; }
    void SetSizeDelta(Vec2 value);

    /// The bottom left corner from the lower anchor, and the top right one from the upper.
    Vec2 OffsetMin() const { return anchoredPosition - sizeDelta * pivot; }
    Vec2 OffsetMax() const { return OffsetMin() + sizeDelta; }
    void SetOffsets(Vec2 min, Vec2 max);
    void SetOffsetMin(Vec2 value) { SetOffsets(value, OffsetMax()); }
    void SetOffsetMax(Vec2 value) { SetOffsets(OffsetMin(), value); }

    /// In the object's own space, whose origin is the pivot.
    const Rect& LocalRect() const { return rect; }
    Vec2 Size() const { return rect.Size(); }
    float Width() const { return rect.width; }
    float Height() const { return rect.height; }
    /// These give the real size, whatever the anchors.
    void SetSize(Vec2 size);
    void SetLength(Axis axis, float length);
    void SetWidth(float width) { SetLength(kHorizontal, width); }
    void SetHeight(float height) { SetLength(kVertical, height); }

    /// Bottom left, top left, top right, bottom right.
    std::array<Vec3, 4> WorldCorners() const;
    /// The upright rectangle around it, in the world or in another object's space.
    Rect WorldBounds() const;
    Rect BoundsIn(const SceneObject& space) const;

    Vec2 ScreenToLocal(Vec2 screenPoint) const;
    bool ContainsScreenPoint(Vec2 screenPoint) const;

    UiRect* ParentRect() const;

    /// The running components that shape drawing and hits here. They enter themselves, which
    /// spares the canvas a search of every object in every frame.
    struct Parts {
        Ref<Canvas> canvas;
        Ref<CanvasGroup> group;
        Ref<Graphic> graphic;
        Ref<RectMask> mask;
    };
    Parts parts;

private:
    void OnAttached() override;
    void OnLocalPositionSet() override;
    void OnReparented(Keep kept) override;

    Rect ParentArea() const;
    /// Where an anchored position of zero is, in the parent's space.
    Vec2 AnchorPoint() const;
    void Refresh();
    void ReportResize();

    void ReadAnchor(const DataNode& node);
    void ApplyMargin(const Insets& margin);

    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition;
    Vec2 sizeDelta{100, 100};
    Rect rect;
    bool placing = false;  // the local position is being written from here
};
