/*
 * Shows a long list through a limited set of item copies, laid out as a grid that starts at row
 * lastRowIndex. Init builds the copies; LayoutPass places them, switches them on or off and
 * reports the resulting size, which InfinityScrollContent applies to its own area. OnScroll turns
 * the content's position into a first row, and when that row changes, MoveCopies rotates
 * rectChildren and refills the copies that changed ends before LayoutPass runs again. A copy's
 * place in rectChildren decides its data index, so the order of that vector must stay in step with
 * lastRowIndex.
 */
#include "ui/widgets/lists/infinity_scroll_group.h"

#include <fmt/format.h>

#include "base/log.h"
#include "engine/ui/controls/scroll_view.h"

namespace Ko::UI {

REGISTER_COMPONENT(InfinityScrollGroup);
REGISTER_COMPONENT(InfinityScrollContent);

void InfinityScrollGroup::Describe(Fields& fields) {
    fields("copyItemChild", copyItemChild)("scrollRect", scrollRect)("padding", padding);
    fields("cellSize", cellSize)("spacing", spacing)("sortAxis", sortAxis);
    fields("constraintCount", constraintCount)("MinScrollLength", MinScrollLength);
}

void InfinityScrollGroup::OnCreated() {
    if (scrollRect) scrollRect->onValueChanged += {this, &InfinityScrollGroup::OnScroll};
}

// Answers from the totals that the last LayoutPass stored, so a changed cellSize or padding shows
// only after another pass.
LayoutSize InfinityScrollGroup::Measure(Axis axis) {
    return {.min = m_TotalMinSize[axis],
            .preferred = m_TotalPreferredSize[axis],
            .flexible = m_TotalFlexibleSize[axis]};
}

// Rounds up so that a part-filled last row counts: 10 items with 3 across give (10 + 2) / 3 = 4.
// An empty list gives 0.
int InfinityScrollGroup::ItemRows() const {
    const int across = std::max(constraintCount, 1);
    return (itemCount + across - 1) / across;
}

void InfinityScrollGroup::Fill(int index, const Ref<SceneObject>& copy) {
    updateChildCallBack(index, copy);
    const auto found = objToCompnent.find(copy.Get());
    if (found == objToCompnent.end()) return;
    for (const Ref<Component>& component : found->second) {
        if (!component) continue;
        // The lookup goes by the component's exact runtime type, so a callback registered for a
        // base class is not called for a derived component.
        const auto action = updateChildComponentCallBack.find(typeid(*component));
        if (action != updateChildComponentCallBack.end()) action->second->Invoke(index, component);
    }
}

bool InfinityScrollGroup::MakeCopy() {
    Ref<SceneObject> copy;
    // A cached copy still has its component list in objToCompnent from when it was made, so only a
    // new copy has its components collected.
    if (!childCache.empty()) {
        copy = childCache.front();
        childCache.erase(childCache.begin());
    } else {
        copy = copyItemChild->Instantiate(Node());
        std::vector<Ref<Component>>& components = objToCompnent[copy.Get()];
        for (const Ptr<Component>& component : copy->Components()) components.push_back(component);
        // LayoutPass fills a copy at the moment it switches it on, so a new copy starts inactive
        // to get its first fill.
        copy->SetActive(false);
    }
    UiRect* rect = UiRect::Find(*copy);
    if (!rect) {
        logging::Error("copyItem({}) is not a RectTransform type", copyItemChild->Name());
        copy->Destroy();
        return false;
    }
    copy->SetParent(Node(), Keep::LocalPose);
    // Anchors and pivot share the top left corner, the origin LayoutPass counts from: x grows to
    // the right and y turns negative downwards.
    rect->SetAnchors({0, 1}, {0, 1});
    rect->SetPivot({0, 1});
    rect->SetSizeDelta(cellSize);
    rectChildren.push_back(rect);
    return true;
}

void InfinityScrollGroup::DropCopy() {
    const Ref<UiRect> dropped = rectChildren.front();
    rectChildren.erase(rectChildren.begin());
    dropped->Node()->SetActive(false);
    childCache.push_back(dropped->Node());
}

void InfinityScrollGroup::Init(int displayCount, int count, const Ref<SceneObject>& copyItem) {
    for (const Ref<UiRect>& copy : rectChildren) {
        if (copy) copy->Node()->Destroy();
    }
    rectChildren.clear();
    if (copyItem) copyItemChild = copyItem;
    // Stops early when there is no template or MakeCopy fails, so the group can end up with fewer
    // than displayCount copies. Without copyItem the earlier template stays in use.
    while (static_cast<int>(rectChildren.size()) < displayCount && copyItemChild && MakeCopy()) {
    }
    while (static_cast<int>(rectChildren.size()) > displayCount) DropCopy();
    itemCount = count;
    LayoutPass(false);
}

void InfinityScrollGroup::SetItemCount(int newCount, bool /*callUpdate*/) {
    itemCount = newCount;
    LayoutPass(false);
}

void InfinityScrollGroup::RefreshAll() {
    LayoutPass(true);
}

void InfinityScrollGroup::LayoutPass(bool refillAll) {
    const int across = std::max(constraintCount, 1);
    const Vec2 pitch = cellSize + spacing;
    for (int k = 0; k < static_cast<int>(rectChildren.size()); ++k) {
        const Ref<UiRect>& copy = rectChildren[k];
        const int index = k + lastRowIndex * across;
        const float along = static_cast<float>(lastRowIndex);
        const float line = static_cast<float>(k / across);
        const float cell = static_cast<float>(k % across);
        copy->SetAnchoredPosition(sortAxis == kHorizontal
                                      ? Vec2(padding.left + pitch.x * cell,
                                             -padding.top - pitch.y * along - pitch.y * line)
                                      : Vec2(pitch.x * along + padding.left + pitch.x * line,
                                             -padding.top - pitch.y * cell));
        const Ref<SceneObject> object = copy->Node();
        object->SetSiblingIndex(k);
        object->SetName(fmt::format("Item_({0})", index));
        if (index >= 0 && index < itemCount) {
            if (!object->ActiveSelf()) {
                object->SetActive(true);
                Fill(index, object);
            }
            if (refillAll) Fill(index, object);
        } else {
            object->SetActive(false);
        }
    }

    const Axis scroll = sortAxis == kHorizontal ? kVertical : kHorizontal;
    const Axis cross = Across(scroll);
    // Each row brings its spacing and the one after the last row is taken off: 4 rows of 100 with
    // spacing 10 and no padding give 440 - 10 = 430.
    const float length =
        (cellSize[scroll] + spacing[scroll]) * ItemRows() + padding.Total(scroll) - spacing[scroll];
    Vec2 size;
    size[scroll] = MinScrollLength > 0 && MinScrollLength > length ? MinScrollLength : length;
    size[cross] =
        (cellSize[cross] + spacing[cross]) * across + padding.Total(cross) - spacing[cross];
    // Stored before the node is measured below, because Measure reads these totals.
    m_TotalMinSize = m_TotalPreferredSize = size;
    m_TotalFlexibleSize = {-1, -1};

    const Vec2 preferred(layout::Measure(*Node(), kHorizontal).preferred,
                         layout::Measure(*Node(), kVertical).preferred);
    Area().SetSize(preferred);
    onSizeChange(preferred);
}

void InfinityScrollGroup::OnScroll(Vec2 /*normalized*/) {
    if (!scrollRect || !scrollRect->content) return;
    const Vec2 position = scrollRect->content->AnchoredPosition();
    const float row = sortAxis == kHorizontal
                          ? (position.y - padding.top) / (cellSize.y + spacing.y)
                          : (-position.x - padding.left) / (cellSize.x + spacing.x);
    // At y 260 with padding 10 and a pitch of 110, row is 2.27 and the first row is 2. An empty
    // list has 0 rows, which makes this -1, and the next line returns.
    const int first = std::min(std::max(static_cast<int>(row), 0), ItemRows() - 1);
    if (first == lastRowIndex || first < 0) return;
    // The step is taken against the old lastRowIndex, so this comes before the assignment;
    // LayoutPass then needs the new value.
    MoveCopies(first - lastRowIndex, first);
    lastRowIndex = first;
    LayoutPass(false);
}

void InfinityScrollGroup::MoveCopies(int rows, int newFirstRow) {
    const int count = static_cast<int>(rectChildren.size());
    if (count == 0) return;
    const int across = std::max(constraintCount, 1);
    // Rotating by more than the whole list moves every copy; each is filled once, with the entry
    // it ends up standing for, whatever place it came from.
    const long long moves = static_cast<long long>(std::abs(rows)) * across;
    // With 12 copies, 3 across and a move 2 rows down, the first 6 copies go to the end and places
    // 6 to 11 are filled with entries 12 to 17. A move of 5 rows makes 15 moves: a shift of 3,
    // with all 12 filled.
    const int shift = static_cast<int>(moves % count);
    if (rows > 0) {
        std::rotate(rectChildren.begin(), rectChildren.begin() + shift, rectChildren.end());
    } else {
        std::rotate(rectChildren.rbegin(), rectChildren.rbegin() + shift, rectChildren.rend());
    }
    const int moved = static_cast<int>(std::min<long long>(moves, count));
    const int from = rows > 0 ? count - moved : 0;
    for (int k = from; k < from + moved; ++k) {
        const int index = k + newFirstRow * across;
        if (index >= 0 && index < itemCount) Fill(index, rectChildren[k]->Node());
    }
}

void InfinityScrollGroup::ScrollToItem(int itemIndex) {
    if (itemIndex < 0 || itemIndex >= itemCount || !scrollRect || !scrollRect->content) return;
    const int row = itemIndex / std::max(constraintCount, 1);
    UiRect& content = *scrollRect->content;
    if (sortAxis == kHorizontal) {
        // Reverses the conversion in OnScroll: row 2 with a pitch of 110 and padding 10 gives 230,
        // which OnScroll reads back as row 2.
        content.SetAnchoredY((cellSize.y + spacing.y) * row + padding.top);
    } else {
        content.SetAnchoredX(-padding.left - (cellSize.x + spacing.x) * row);
    }
    StartRoutine(RefreshAtFrameEnd(), "refresh");
}

Routine InfinityScrollGroup::RefreshAtFrameEnd() {
    // LayoutPass fills from lastRowIndex, which only OnScroll changes. Waiting for the end of the
    // frame lets a scroll event caused by the move update it first.
    co_await EndOfFrame();
    LayoutPass(true);
}

void InfinityScrollContent::Describe(Fields& fields) {
    fields("mGroup", mGroup);
}

void InfinityScrollContent::OnCreated() {
    if (!mGroup)
        mGroup = Node()->GetComponentInChildren<InfinityScrollGroup>(Search::IncludeInactive);
    if (mGroup) mGroup->onSizeChange += {this, &InfinityScrollContent::FitContent};
}

// The view scrolls across the sort axis, so a vertical sort axis sets the width and a horizontal
// one the height. The other side is left as it is.
void InfinityScrollContent::FitContent(Vec2 size) {
    if (mGroup->SortAxis() == kVertical) {
        Area().SetWidth(size.x);
    } else {
        Area().SetHeight(size.y);
    }
}

}  // namespace Ko::UI
