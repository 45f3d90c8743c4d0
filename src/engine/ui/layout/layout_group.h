#pragma once

#include "engine/ui/layout/layout.h"
#include "engine/ui/ui_element.h"

/// Places its object's active children, and asks for the room that they need.
class LayoutGroup : public UiElement, public LayoutSource, public LayoutController {
public:
    void Describe(Fields& fields) override;
    void OnEnabled() override { MarkDirty(); }
    void OnDisabled() override { MarkDirty(); }
    void OnChildrenChanged() override { MarkDirty(); }
    bool ArrangesChildren() const final { return true; }

    const Insets& Padding() const { return padding; }
    void SetPadding(const Insets& value);
    void SetAlignment(Alignment value);

protected:
    void MarkDirty();
    std::vector<UiRect*> Members() const;
    /// The share of spare room that goes before the children: to their left, or above them.
    float LeadingShare(Axis axis) const;
    /// Where children that take `length` together begin, from the left or top edge.
    float Start(Axis axis, float length) const;
    /// Puts a child's left or top edge at `offset` from this object's.
    static void Place(UiRect& child, Axis axis, float offset, float length);

private:
    Insets padding;
    Alignment alignment = Alignment::TopLeft;
};

/// Lines its children up. They keep their own sizes, unless it controls them along an axis.
class LinearLayout : public LayoutGroup {
public:
    void Describe(Fields& fields) override;
    LayoutSize Measure(Axis axis) override;
    void Arrange(Axis axis) override;

    float Spacing() const { return spacing; }
    void SetSpacing(float value);
    /// Gives children the length that they ask for along `axis`.
    void SetControls(Axis axis, bool value);
    /// Shares spare room along `axis` among all the children.
    void SetExpands(Axis axis, bool value);

protected:
    explicit LinearLayout(Axis direction) : direction(direction) {}

private:
    LayoutSize SizeOf(const UiRect& child, Axis axis) const;
    void ArrangeAlong();
    void ArrangeAcross();
    void PlaceInSlot(UiRect& child, Axis axis, float offset, float slot) const;

    Axis direction;
    float spacing = 0;
    std::array<bool, 2> controls{};
    std::array<bool, 2> expands{};
};

class HorizontalLayout final : public LinearLayout {
public:
    HorizontalLayout() : LinearLayout(kHorizontal) {}
};

class VerticalLayout final : public LinearLayout {
public:
    VerticalLayout() : LinearLayout(kVertical) {}
};

/// Puts its children in equal cells from the top left. With neither count fixed, a line holds as
/// many as fit.
class GridLayout final : public LayoutGroup {
public:
    void Describe(Fields& fields) override;
    LayoutSize Measure(Axis axis) override;
    void Arrange(Axis axis) override;

    Vec2 CellSize() const { return cellSize; }
    void SetCellSize(Vec2 value);
    Vec2 Spacing() const { return spacing; }
    void SetSpacing(Vec2 value);
    /// The fixed number of columns or of rows, or 0. Fixing one frees the other.
    int FixedCount(Axis axis) const { return fixedCounts[axis]; }
    void SetFixedCount(Axis axis, int count);

private:
    /// The columns and the rows that `members` children take.
    std::array<int, 2> Counts(int members) const;
    float LengthOf(Axis axis, int cells) const;

    Vec2 cellSize{100, 100};
    Vec2 spacing;
    Axis flow = kHorizontal;  // horizontal fills a row before the next
    std::array<int, 2> fixedCounts{};
};
