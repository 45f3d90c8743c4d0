#pragma once

#include <string>
#include <vector>

#include "base/ordered_map.h"
#include "core/framework/ko_behaviour.h"
#include "engine/scene/scene_object.h"

namespace RoDurir::Item {

class TablePage;

/// Shows a long run of items as a stack of pages, each a copy of a page template holding up to a
/// page size of item slots. It makes the page asked for and up to three on each side of it, and
/// tells the window as pages flip so that it can animate them and fill their slots.
///
/// Set it up with `InitRes`, `InitCount` and `InitDelegate`, in any order, then start `ShowPage`
/// on a component; the routines wait for the templates while they load.
class TableGroup : public KoBehaviour {
public:
    /// Gets a slot and the item's index over all pages.
    using ItemFunc = Delegate<void(const Ref<SceneObject>&, int)>;
    /// Gets a page and its index.
    using PageFunc = Delegate<void(const Ref<SceneObject>&, int)>;

    void OnDestroyed() override;

    void InitRes(const std::string& pageName, const std::string& pagePath,
                 const std::string& itemName, const std::string& itemPath);
    /// Hides the pages held beyond the new count.
    void InitCount(int pageItemCount, int totalItemCount);
    /// Any of them may be empty.
    void InitDelegate(const ItemFunc& onUpdateItemFunc, const PageFunc& onPageInFunc,
                      const PageFunc& onPageOutFunc, const PageFunc& onPageInTheViewFunc,
                      const PageFunc& onPageOutOfViewFunc);

    /// Makes the page and its neighbours as needed, then flips to it.
    Routine ShowPage(int index);
    /// Counts and fills every held page again.
    Routine UpdateAllPages();

    int GetCurrPageIndex() const { return _currPageIndex; }
    /// Null, with an error line, for a page that is not held.
    Ref<TablePage> GetPage(int index) const;
    /// The slot of an item, by its index over all pages.
    Ref<SceneObject> GetItemGo(int index) const;
    /// Its slot's index within the first page that holds it, or -1.
    int GetItemIndex(const Ref<SceneObject>& itemGo) const;
    /// Gives every held page that many slots at once; `UpdateAllPages` counts them again.
    void SetPageItemsCount(int count);
    int GetPageItemsCount() const { return _pageItemsCount; }
    /// The last page holds the rest.
    int GetPageItemsCount(int pageIndex) const;
    /// None for a page size that is not above 0.
    static int GetMaxPageCount(int totalItemsCount, int pageItemsCount);

    // What every page calls.
    void OnUpdateItem(const Ref<SceneObject>& itemGo, int pageIndex, int itemIndex);
    void OnPageIn(const Ref<SceneObject>& pageGo, int pageIndex);
    void OnPageOut(const Ref<SceneObject>& pageGo, int pageIndex);
    void OnPageInTheView(const Ref<SceneObject>& pageGo, int pageIndex);
    void OnPageOutOfView(const Ref<SceneObject>& pageGo, int pageIndex);

private:
    Routine CreatePage(int index);
    Routine UpdatePage(int index);
    Routine ResetPageBuff(int currPageIndex);
    Routine ChangePage(int changeIndex);
    void SetRangPageVisible();
    void UpdateAllPageSiblingIndex();
    bool HasTemplates() const { return _pagePrefab && _itemPrefab; }
    int MaxPageCount() const { return GetMaxPageCount(_totalItemsCount, _pageItemsCount); }
    void LoadTemplate(const std::string& name, const std::string& path, Ptr<SceneObject>& into);
    /// Calls `raise` on each held page from `from` to `to`, either way.
    void RaiseOn(int from, int to, void (TablePage::*raise)());

    bool _isInitRes = false;
    bool _isInitCount = false;
    bool _isInitDelegate = false;
    Ptr<SceneObject> _pagePrefab;
    Ptr<SceneObject> _itemPrefab;
    int _pageItemsCount = 0;
    int _totalItemsCount = 0;
    ItemFunc _onUpdateItemFunc;
    PageFunc _onPageInFunc;
    PageFunc _onPageOutFunc;
    PageFunc _onPageInTheViewFunc;
    PageFunc _onPageOutOfViewFunc;
    int _currPageIndex = 0;
    OrderedMap<int, Ref<TablePage>> _pageDic;  // in the order they were made
    bool _isFinishedResetPageBuff = false;
    bool _isInUpdatePage = false;
};

/// One page of a `TableGroup`: its slots, which it makes from the item template and never
/// destroys, only hides.
class TablePage : public KoBehaviour {
public:
    /// Gets a slot, the page's index and the slot's.
    using SlotFunc = Delegate<void(const Ref<SceneObject>&, int, int)>;
    using PageFunc = TableGroup::PageFunc;

    void OnDestroyed() override;

    void Init(const Ptr<SceneObject>& itemPrefab, const SlotFunc& onUpdateItemFunc,
              const PageFunc& onPageInFunc, const PageFunc& onPageOutFunc,
              const PageFunc& onPageInTheViewFunc, const PageFunc& onPageOutOfViewFunc);
    void SetPageIndex(int index) { _pageIndex = index; }
    int GetPageIndex() const { return _pageIndex; }
    /// Makes or hides slots to match at once.
    void SetPageItemsCount(int count);
    int GetPageItemsCount() const { return _itemCount; }
    /// Null past the slots made.
    Ref<SceneObject> GetItemGo(int index) const;
    int GetItemIndex(const Ref<SceneObject>& itemGo) const;
    std::vector<Ref<SceneObject>> GetPageItemGos() const { return _itemGoList; }
    void ResetItemsBuff();
    /// Fills the shown slots through the update callback.
    Routine UpdateAllItems();

    void PageIn() { Raise(_onPageInFunc); }
    void PageOut() { Raise(_onPageOutFunc); }
    void PageInTheView() { Raise(_onPageInTheViewFunc); }
    void PageOutOfView() { Raise(_onPageOutOfViewFunc); }

private:
    void Raise(const PageFunc& func) { func(Node(), _pageIndex); }

    int _pageIndex = 0;
    Ptr<SceneObject> _itemPrefab;
    int _itemCount = 0;
    SlotFunc _onUpdateItemFunc;
    PageFunc _onPageInFunc;
    PageFunc _onPageOutFunc;
    PageFunc _onPageInTheViewFunc;
    PageFunc _onPageOutOfViewFunc;
    std::vector<Ref<SceneObject>> _itemGoList;
    bool _isFinishedResetItemsBuff = false;
};

}  // namespace RoDurir::Item
