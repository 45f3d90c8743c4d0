/*
 * Measures and places an object's children, one axis at a time. A group answers `Measure` with the
 * room its members need plus padding, and `Arrange` then turns the room it really got into an
 * offset and a length for each member. Both group kinds collect children through `Members`, align
 * them through `Start` and write rectangles through `Place`, so offsets run from the left or top
 * edge everywhere above `Place`. Setters only mark the layout dirty, and the placing happens in a
 * later rebuild.
 */
#include "engine/ui/layout/layout_group.h"

#include "base/numbers.h"
#include "engine/ui/layout/layout_element.h"

REGISTER_COMPONENT(HorizontalLayout);
REGISTER_COMPONENT(VerticalLayout);
REGISTER_COMPONENT(GridLayout);

void LayoutGroup::Describe(Fields& fields) {
    fields("padding", padding)("align", alignment);
}

void LayoutGroup::SetPadding(const Insets& value) {
    padding = value;
    MarkDirty();
}

void LayoutGroup::SetAlignment(Alignment value) {
    alignment = value;
    MarkDirty();
}

void LayoutGroup::MarkDirty() {
    layout::MarkDirty(*Node());
}

// Keeps the order of the children, which decides their places. A child that is inactive or has no
// rectangle is left out, and so is one whose `LayoutElement` is both enabled and set to be
// ignored.
std::vector<UiRect*> LayoutGroup::Members() const {
    std::vector<UiRect*> members;
    for (const Ptr<SceneObject>& child : Node()->Children()) {
        UiRect* area = child->ActiveSelf() ? UiRect::Find(*child) : nullptr;
        if (!area) continue;
        const auto element = child->GetComponent<LayoutElement>();
        if (!element || !element->IsIgnored()) members.push_back(area);
    }
    return members;
}

// The vertical share is flipped because alignment points count upward while offsets count
// downward: a point with y = 1 leaves no spare room above the children, and y = 0.5 leaves half.
float LayoutGroup::LeadingShare(Axis axis) const {
    return axis == kHorizontal ? PointOf(alignment).x : 1 - PointOf(alignment).y;
}

// In a width of 200 with padding of 10 on both sides, children that take 100 leave 80 spare, so a
// share of 0.5 starts them at 10 + 40 = 50. Children that are too long make the spare room
// negative, and a centred line then sticks out equally at both ends.
float LayoutGroup::Start(Axis axis, float length) const {
    const float spare = Area().Size()[axis] - padding.Total(axis) - length;
    return padding.Leading(axis) + spare * LeadingShare(axis);
}

void LayoutGroup::Place(UiRect& child, Axis axis, float offset, float length) {
    // Anchored on one axis at a time, so that a stretched child keeps its length on the other.
    Vec2 min = child.AnchorMin();
    Vec2 max = child.AnchorMax();
    // Both anchors meet in one point, so the child's length no longer follows the size of its
    // parent.
    min[axis] = max[axis] = PointOf(Alignment::TopLeft)[axis];
    child.SetAnchors(min, max);
    child.SetLength(axis, length);
    const float toPivot = length * child.Pivot()[axis];
    // Coordinates grow upward from the top anchor, so going down is negative. With offset 10,
    // length 40 and pivot 0.5 the result is 20 - 10 - 40 = -30, the middle of a child that spans
    // 10 to 50 below the edge.
    child.SetAnchoredCoordinate(axis,
                                axis == kHorizontal ? offset + toPivot : toPivot - offset - length);
}

void LinearLayout::Describe(Fields& fields) {
    LayoutGroup::Describe(fields);
    fields("spacing", spacing);
    fields("controlWidth", controls[kHorizontal])("controlHeight", controls[kVertical]);
    fields("expandWidth", expands[kHorizontal])("expandHeight", expands[kVertical]);
}

void LinearLayout::SetSpacing(float value) {
    spacing = value;
    MarkDirty();
}

void LinearLayout::SetControls(Axis axis, bool value) {
    controls[axis] = value;
    MarkDirty();
}

void LinearLayout::SetExpands(Axis axis, bool value) {
    expands[axis] = value;
    MarkDirty();
}

// A child that is not controlled asks for exactly its present length. Expanding raises a weight to
// at least 1 and keeps a larger one, so even an uncontrolled child can get a slot longer than
// itself.
LayoutSize LinearLayout::SizeOf(const UiRect& child, Axis axis) const {
    const float own = child.Size()[axis];
    LayoutSize size =
        controls[axis] ? layout::Measure(*child.Node(), axis) : LayoutSize{own, own, 0};
    if (expands[axis]) size.flexible = std::max(size.flexible, 1.f);
    return size;
}

LayoutSize LinearLayout::Measure(Axis axis) {
    const std::vector<UiRect*> members = Members();
    // Lengths add up along the line, while across it the largest child decides.
    const auto combine = [&](float a, float b) {
        return axis == direction ? a + b : std::max(a, b);
    };
    LayoutSize total{0, 0, 0};
    for (const UiRect* child : members) {
        const LayoutSize size = SizeOf(*child, axis);
        total = {combine(total.min, size.min), combine(total.preferred, size.preferred),
                 combine(total.flexible, size.flexible)};
    }
    // Three children have two gaps. The lower bound keeps an empty group from counting -1 gaps.
    const int gaps = axis == direction ? std::max(CountOf(members) - 1, 0) : 0;
    const float fixed = Padding().Total(axis) + spacing * gaps;
    return {total.min + fixed, total.preferred + fixed, total.flexible};
}

void LinearLayout::Arrange(Axis axis) {
    axis == direction ? ArrangeAlong() : ArrangeAcross();
}

// Slots grow from minimum to preferred together, and only then by weight. Take a minimum of 100, a
// preferred length of 200 and a total weight of 2: a room of 150 puts each child halfway between
// its two lengths, and a room of 300 gives 50 more per unit of weight. Below 100 the children keep
// their minimum and run over the edge.
void LinearLayout::ArrangeAlong() {
    const LayoutSize total = Measure(direction);
    const float room = Area().Size()[direction];
    const float spare = room - total.preferred;
    const bool sharesSpare = spare > 0 && total.flexible > 0;
    const float perWeight = sharesSpare ? spare / total.flexible : 0;
    const float range = total.preferred - total.min;
    const float towardPreferred = range > 0 ? std::clamp((room - total.min) / range, 0.f, 1.f) : 0;

    // The totals already include padding, which `Start` subtracts itself, so it is taken off in
    // the call below. Once weights have used up the spare room, alignment has nothing left to
    // shift.
    const float taken = sharesSpare ? room : total.min + range * towardPreferred;
    float offset = Start(direction, taken - Padding().Total(direction));
    for (UiRect* child : Members()) {
        const LayoutSize size = SizeOf(*child, direction);
        const float slot =
            size.min + (size.preferred - size.min) * towardPreferred + size.flexible * perWeight;
        PlaceInSlot(*child, direction, offset, slot);
        offset += slot + spacing;
    }
}

// Each child has the whole breadth to itself. In a room of 100, one that asks for 20 to 60 gets
// 60, or 100 if it has any weight; a minimum of 120 wins over the room.
void LinearLayout::ArrangeAcross() {
    const Axis axis = Across(direction);
    const float room = Area().Size()[axis] - Padding().Total(axis);
    for (UiRect* child : Members()) {
        const LayoutSize size = SizeOf(*child, axis);
        const float wanted = size.flexible > 0 ? room : std::min(room, size.preferred);
        const float slot = std::max(size.min, wanted);
        PlaceInSlot(*child, axis, Start(axis, slot), slot);
    }
}

// An uncontrolled child keeps its length and is aligned inside its slot by the same share as the
// whole line.
void LinearLayout::PlaceInSlot(UiRect& child, Axis axis, float offset, float slot) const {
    const float length = controls[axis] ? slot : child.Size()[axis];
    Place(child, axis, offset + (slot - length) * LeadingShare(axis), length);
}

void GridLayout::Describe(Fields& fields) {
    LayoutGroup::Describe(fields);
    fields("cell", cellSize)("spacing", spacing)("flow", flow);
    fields("columns", fixedCounts[kHorizontal])("rows", fixedCounts[kVertical]);
}

void GridLayout::SetCellSize(Vec2 value) {
    cellSize = value;
    MarkDirty();
}

void GridLayout::SetSpacing(Vec2 value) {
    spacing = value;
    MarkDirty();
}

void GridLayout::SetFixedCount(Axis axis, int count) {
    // Clearing both counts first keeps at most one of them fixed, which `Counts` relies on when it
    // picks the limited axis.
    fixedCounts = {};
    fixedCounts[axis] = count;
    MarkDirty();
}

// One axis is limited and the other takes as many lines as the members need, rounded up. A limit
// of 3 with 7 members gives 3 by 3; without members both counts are 0.
std::array<int, 2> GridLayout::Counts(int members) const {
    Axis limited = flow;
    if (fixedCounts[Across(flow)] > 0) limited = Across(flow);
    int limit = fixedCounts[limited];
    if (limit <= 0) {
        constexpr float kSlack = 0.001f;
        // One spacing is added because n cells have only n - 1 gaps: with cells of 100 and gaps of
        // 10, a room of 320 holds (320 + 10) / 110 = 3. The slack keeps a rounding error from
        // losing a cell that just fits.
        const float room = Area().Size()[flow] - Padding().Total(flow) + spacing[flow] + kSlack;
        limit = std::max(1, num::FloorToInt(room / (cellSize[flow] + spacing[flow])));
    }
    std::array<int, 2> counts;
    counts[limited] = std::min(limit, members);
    counts[Across(limited)] = members > 0 ? (members - 1) / limit + 1 : 0;
    return counts;
}

float GridLayout::LengthOf(Axis axis, int cells) const {
    return cellSize[axis] * cells + spacing[axis] * std::max(cells - 1, 0);
}

// Without a fixed count the answer depends on the object's present length along the flow, so the
// width has to be settled before a height is asked for. The flexible value stays negative, so the
// grid has no opinion on it.
LayoutSize GridLayout::Measure(Axis axis) {
    const int cells = fixedCounts[axis] > 0 ? fixedCounts[axis] : Counts(CountOf(Members()))[axis];
    const float length = Padding().Total(axis) + LengthOf(axis, cells);
    return {length, length};
}

void GridLayout::Arrange(Axis axis) {
    const std::vector<UiRect*> members = Members();
    const std::array<int, 2> counts = Counts(CountOf(members));
    // Columns are placed again with the rows, because their number can depend on the height.
    for (Axis placed : kAxes) {
        if (placed > axis) break;
        const float start = Start(placed, LengthOf(placed, counts[placed]));
        for (int index = 0; index < CountOf(members); ++index) {
            // With two fixed rows, a horizontal flow and 5 members there are 3 columns, so index 3
            // lands in column 0 of row 1.
            const int cell = placed == flow ? index % counts[flow] : index / counts[flow];
            Place(*members[index], placed, start + (cellSize + spacing)[placed] * cell,
                  cellSize[placed]);
        }
    }
}
