/*
 * Runs a grid list whose copies are bound to a sliding window of data indexes. Init works out how
 * many copies the view needs and finds the nodes; it has to succeed before InitList or Refresh
 * does anything. Those two size the content, bind a run of indexes through GetItem and SetItem,
 * and hide the spare copies. On scrolling, OnValueChange computes the new window and rebinds just
 * the copies whose index fell out of it, with dic_itemIndex as the record of what is bound.
 */
#include "ui/widgets/lists/ui_horizontal_vertical.h"

#include <cmath>

#include "base/log.h"
#include "engine/ui/controls/scroll_view.h"

REGISTER_COMPONENT(UIHorizontal_Vertical);
REGISTER_COMPONENT(UIScrollItemBase);

namespace {

/// The room above the first extra group, between groups, and below the last.
constexpr float kFirstGroupGap = 10;
constexpr float kGroupGap = 15;
constexpr float kLastGroupGap = 20;

int CeilDiv(float value, float step) {
    return static_cast<int>(std::ceil(value / step));
}

}  // namespace

void UIHorizontal_Vertical::Init(ScrollViewType viewType, float width, float heigh, int fixedNum,
                                 int gapX, int gapY, const std::string& itemName, int /*count*/) {
    itemWidth = width;
    itemHeight = heigh;
    offsetX = gapX;
    offsetY = gapY;
    type = viewType;
    if (Vertical()) {
        columnCount = fixedNum;
        // A view 500 high with cells of 90 and a gap of 10 fits 5 rows, so 7 are made; with 3
        // columns that is 21 copies.
        rowCount = CeilDiv(std::abs(Area().Height()), offsetY + heigh) + 2;
    } else {
        rowCount = fixedNum;
        columnCount = CeilDiv(std::abs(Area().Width()), offsetX + width) + 2;
    }
    m_createCount = columnCount * rowCount;
    if (m_createCount < 1) {
        logging::Error("横纵不能为0！");
        return;
    }
    scrollRect = Node()->GetComponent<ScrollView>();
    if (scrollRect) scrollRect->onValueChanged += {this, &UIHorizontal_Vertical::OnValueChange};
    m_rectWidth = itemWidth * columnCount;
    m_rectHeigh = itemHeight * rowCount;

    itemParent = Node()->Require<UiRect>("Viewport/Content");
    itemsParent1 = Node()->Require("Viewport/Content/itemsParent1");
    // The template sits outside itemsParent1, because GetItem and ShowListCount treat every child
    // there as a copy.
    itemObj = Node()->Require("Viewport/" + itemName);
    itemParent->SetPivot({0, 1});
    itemObj->SetActive(false);
    const Ref<UiRect> item = UiRect::Of(itemObj);
    item->SetAnchors({0, 1}, {0, 1});
    item->SetPivot({0, 1});
}

float UIHorizontal_Vertical::Step() const {
    return Vertical() ? itemHeight + offsetY : itemWidth + offsetX;
}

// Vertical lists fill row by row, horizontal ones column by column. With 3 columns, index 7 is
// column 1, row 2; with 3 rows it is column 2, row 1.
Vec2 UIHorizontal_Vertical::PositionOf(int index) const {
    const float across = Vertical() ? index % columnCount : index / rowCount;
    const float down = Vertical() ? index / columnCount : index % rowCount;
    return {(itemWidth + offsetX) * across, -(itemHeight + offsetY) * down};
}

// Reuses the k-th child and makes a copy only when there is none. It does not switch the copy on;
// ShowListCount does that afterwards. SetItem uses the result unchecked, so the template must
// carry a UIScrollItemBase.
Ref<UIScrollItemBase> UIHorizontal_Vertical::GetItem(int k) {
    const auto& children = itemsParent1->Children();
    const Ref<SceneObject> copy = k < static_cast<int>(children.size())
                                      ? Ref<SceneObject>(children[k].Get())
                                      : itemObj->Instantiate(itemsParent1);
    copy->SetName(std::to_string(k));
    copy->SetLocalScale({1, 1, 1});
    return copy->GetComponent<UIScrollItemBase>();
}

void UIHorizontal_Vertical::SetItem(const Ref<UIScrollItemBase>& item, int index) {
    dic_itemIndex[index] = item;
    UiRect::Of(item->Node())->SetAnchoredPosition(PositionOf(index));
    item->Node()->SetName(std::to_string(index));
    // Called last, so the owner's callback sees an item that is already recorded, placed and
    // named.
    m_updateItem(item, index);
}

void UIHorizontal_Vertical::ShowListCount(int count) {
    const auto& children = itemsParent1->Children();
    if (static_cast<int>(children.size()) < count) return;
    // A copy may be switched on or off by what it calls, so go by a list of its own.
    const std::vector<Ptr<SceneObject>> copies = children;
    // Spare copies are hidden, not destroyed, so a later, longer list finds them again through
    // GetItem.
    for (size_t i = 0; i < copies.size(); ++i) copies[i]->SetActive(static_cast<int>(i) < count);
}

float UIHorizontal_Vertical::ContentLength(int count, const std::vector<float>& heightList) {
    const int lines = CeilDiv(static_cast<float>(count), static_cast<float>(FixedCount()));
    sum = lines;
    const float cell = Vertical() ? itemHeight : itemWidth;
    const float gap = static_cast<float>(Vertical() ? offsetY : offsetX);
    // 10 items in 3 columns make 4 lines; cells of 90 with gaps of 10 give 360 + 30 = 390. With no
    // items the gap term is negative, hence the floor at 0.
    float length = std::max(cell * lines + gap * (lines - 1), 0.f);
    if (Vertical() && !heightList.empty()) {
        float extent = kFirstGroupGap;
        // Carrying on from 390 with heights 100 and 50: itemsParent2 goes to -400, itemsParent3 to
        // -(125 + 390) = -515, and the length becomes 190 + 390 + 20 = 600. A height counts even
        // when its group is not found.
        for (size_t n = 2; n < heightList.size() + 2; ++n) {
            if (const auto group = itemParent->Node()->Find("itemsParent" + std::to_string(n))) {
                UiRect::Of(group)->SetAnchoredPosition({0, -(extent + length)});
            }
            extent += heightList[n - 2] + kGroupGap;
        }
        length = extent + length + kLastGroupGap;
    }
    (Vertical() ? m_rectHeigh : m_rectWidth) = length;
    return length;
}

float UIHorizontal_Vertical::ScrollPosition() const {
    const Vec2 at = itemParent->AnchoredPosition();
    return Vertical() ? at.y : -at.x;
}

int UIHorizontal_Vertical::StartIndexAt(float position) const {
    if (position <= (Vertical() ? itemHeight : itemWidth)) return 0;
    const Axis axis = Vertical() ? kVertical : kHorizontal;
    // Both by their size settings. A list stretched over its parent seldom gets here; its
    // callers pin the window at the end all the same.
    if (position >= itemParent->SizeDelta()[axis] - Area().SizeDelta()[axis]) {
        return std::max(m_listCount - m_createCount, 0);
    }
    const float step = Step();
    int line = static_cast<int>(position / step);
    if (std::fmod(position, step) == 0) --line;
    return line * FixedCount();
}

void UIHorizontal_Vertical::InitList(int count, UpdateListItemEvent updateItem,
                                     const std::vector<float>& heightList) {
    if (!itemParent) return;  // the set-up failed
    m_listCount = count;
    m_updateItem = std::move(updateItem);
    itemParent->SetAnchoredPosition({});
    const float length = ContentLength(count, heightList);
    itemParent->SetSizeDelta(Vertical() ? Vec2(0, length) : Vec2(length, 0));
    m_startIndex = 0;
    m_showCount = std::min(count, m_createCount);
    dic_itemIndex.clear();
    for (int k = 0; k < m_showCount; ++k) SetItem(GetItem(k), k);
    ShowListCount(m_showCount);
}

void UIHorizontal_Vertical::Refresh(int count, bool isBackToTop, UpdateListItemEvent updateItem,
                                    const std::vector<float>& heightList) {
    if (!itemParent) return;
    m_listCount = count;
    m_updateItem = std::move(updateItem);
    const float length = ContentLength(count, heightList);
    if (Vertical()) {
        itemParent->SetSizeDelta({0, length});
        if (isBackToTop) itemParent->SetAnchoredY(0);
    } else {
        // ContentLength writes only m_rectWidth for a horizontal list, so m_rectHeigh is still the
        // itemHeight * rowCount set by Init.
        itemParent->SetSizeDelta({length, m_rectHeigh});
        if (isBackToTop) itemParent->SetAnchoredX(0);
    }
    m_showCount = std::min(count, m_createCount);
    dic_itemIndex.clear();
    if (count != 0) {
        int start = 0;
        int end = count;
        if (count > m_createCount) {
            start = StartIndexAt(ScrollPosition());
            end = start + m_createCount;
            if (end >= count) {
                // Pins the window to the end: 100 items, 21 copies and a start of 84 would run to
                // 105, so it becomes 79 to 99. The start need not begin a line, since PositionOf
                // works from the index alone.
                start = count - m_createCount;
                end = count;
            }
        }
        m_endIndex = end - 1;
        lastStartIndex = start;
        // A negative count ends up here. Zero skips the whole block and just hides the copies.
        if (m_endIndex < start) {
            logging::Error("列表有问题！");
            return;
        }
        for (int i = start; i <= m_endIndex; ++i) SetItem(GetItem(i - start), i);
    }
    ShowListCount(m_showCount);
}

void UIHorizontal_Vertical::OnValueChange(Vec2 /*position*/) {
    if (m_createCount >= m_listCount) return;  // every item has its own copy
    int start = StartIndexAt(ScrollPosition());
    int end = start + m_createCount;
    if (end >= m_listCount) {
        start = m_listCount - m_createCount;
        end = m_listCount;
    }
    m_endIndex = end - 1;
    // Movement within one line leaves the start unchanged, and no copy is bound again.
    if (start == lastStartIndex) return;
    lastStartIndex = start;

    std::vector<int> newIndexList;
    for (int i = start; i <= m_endIndex; ++i) newIndexList.push_back(i);
    std::vector<int> changeIndexList;
    // Going from 0..20 to 3..23 leaves 0, 1, 2 to give up and 21, 22, 23 to bind, so three copies
    // change and the rest keep their content. The indexes are gathered first because the map must
    // not be altered while it is being walked.
    for (const auto& [index, item] : dic_itemIndex) {
        if (index < start || index > m_endIndex) {
            changeIndexList.push_back(index);
        } else {
            std::erase(newIndexList, index);
        }
    }
    const size_t pairs = std::min(changeIndexList.size(), newIndexList.size());
    for (size_t j = 0; j < pairs; ++j) {
        const int index = newIndexList[j];
        if (index < 0 || index >= m_listCount) continue;
        // The item is held here before its old entry is erased, then SetItem records it under the
        // new index.
        const Ref<UIScrollItemBase> item = dic_itemIndex[changeIndexList[j]];
        dic_itemIndex.erase(changeIndexList[j]);
        SetItem(item, index);
    }
}
