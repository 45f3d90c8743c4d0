#pragma once

#include <map>
#include <string>
#include <vector>

#include "engine/ui/ui_element.h"

class ScrollView;

enum class ScrollViewType { Horizontal = 0, Vertical = 1 };

/// The base of an item of a recycling list.
class UIScrollItemBase : public Component {
public:
    /// Reads the item's texts again.
    virtual void OnLanguageChange() {}
};

/// A grid list in the scroll view on its object that makes only as many copies of its item as the
/// view shows, plus two lines, and binds them to other data indexes as the view scrolls.
///
/// The view holds "Viewport/Content/itemsParent1" for the copies and the item template under
/// "Viewport"; extra groups below the grid are "Viewport/Content/itemsParent2" and on.
class UIHorizontal_Vertical : public UiElement {
public:
    using UpdateListItemEvent = Delegate<void(const Ref<UIScrollItemBase>&, int)>;

    /// `fixedNum` is the number of columns of a vertical list, of rows of a horizontal one.
    void Init(ScrollViewType type, float width, float heigh, int fixedNum, int offsetX, int offsetY,
              const std::string& itemName, int count = 0);
    void InitList(int count, UpdateListItemEvent updateItem,
                  const std::vector<float>& heightList = {});
    /// Binds the window that the scroll position implies, or the top with `isBackToTop`.
    void Refresh(int count, bool isBackToTop, UpdateListItemEvent updateItem,
                 const std::vector<float>& heightList = {});

    int CreateCount() const { return m_createCount; }
    int ColumnCount() const { return columnCount; }
    int RowCount() const { return rowCount; }
    int StartIndex() const { return lastStartIndex; }

    /// Which copy shows which data index.
    std::map<int, Ref<UIScrollItemBase>> dic_itemIndex;

private:
    bool Vertical() const { return type == ScrollViewType::Vertical; }
    int FixedCount() const { return Vertical() ? columnCount : rowCount; }
    float Step() const;
    Vec2 PositionOf(int index) const;
    Ref<UIScrollItemBase> GetItem(int k);
    void SetItem(const Ref<UIScrollItemBase>& item, int index);
    void ShowListCount(int count);
    float ContentLength(int count, const std::vector<float>& heightList);
    float ScrollPosition() const;
    int StartIndexAt(float position) const;
    void OnValueChange(Vec2 position);

    float itemWidth = 0;
    float itemHeight = 0;
    int columnCount = 0;
    int rowCount = 0;
    int offsetX = 0;
    int offsetY = 0;
    ScrollViewType type = ScrollViewType::Vertical;
    Ref<ScrollView> scrollRect;
    Ref<UiRect> itemParent;
    Ref<SceneObject> itemsParent1;
    Ref<SceneObject> itemObj;
    int m_createCount = 0;
    float m_rectWidth = 0;
    float m_rectHeigh = 0;
    int m_listCount = 0;
    int sum = 0;
    int m_showCount = 0;
    int lastStartIndex = 0;
    int m_startIndex = 0;
    int m_endIndex = 0;
    UpdateListItemEvent m_updateItem;
};
