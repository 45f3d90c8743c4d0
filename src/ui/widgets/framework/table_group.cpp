/*
 * Pages through a long list by making page objects on demand and raising callbacks as the current
 * page changes. `ShowPage` drives it: it makes and fills the page asked for, then its neighbours,
 * and last raises the flip and moves the current index. A page owns its slots and calls back into
 * the group, which turns a slot number into an index over all pages before it tells the window.
 * The routines spread over many frames and share `_pageDic` and a few flags, so what was true
 * before a wait may have changed after it.
 */
#include "ui/widgets/framework/table_group.h"

#include "base/log.h"
#include "ui/frame/windows/keyed_assets.h"

namespace RoDurir::Item {

REGISTER_COMPONENT(TableGroup);
REGISTER_COMPONENT(TablePage);

namespace {

constexpr int kPageBuffer = 3;              // pages made on each side of the one shown
constexpr int kLongestWaitForPage = 10000;  // frames

// For fresh copies, so that they sit at their parent's origin in unit scale whatever pose the
// template was saved with.
void ResetLocalPose(SceneObject& object) {
    object.SetLocalRotation(Quat());
    object.SetLocalScale(Vec3::One());
    object.SetLocalPosition({});
}

}  // namespace

void TableGroup::OnDestroyed() {
    KoBehaviour::OnDestroyed();
    _pageDic.Clear();
}

void TableGroup::LoadTemplate(const std::string& name, const std::string& path,
                              Ptr<SceneObject>& into) {
    // The callback writes through `into` after this method may have returned, so the reference has
    // to name something that lives as long as the group, as the two template fields do.
    KeyedAssets::LoadAssetToReleaseList<SceneObject>(
        path, name,
        {this, [&into](const Ptr<Object>& loaded,
                       const std::string&) { into = loaded.As<SceneObject>(); }},
        this);
}

void TableGroup::InitRes(const std::string& pageName, const std::string& pagePath,
                         const std::string& itemName, const std::string& itemPath) {
    // Says that loading was asked for, not that it is done; `HasTemplates` tells the latter.
    _isInitRes = true;
    LoadTemplate(pageName, pagePath, _pagePrefab);
    LoadTemplate(itemName, itemPath, _itemPrefab);
}

void TableGroup::InitCount(int pageItemCount, int totalItemCount) {
    _pageItemsCount = pageItemCount;
    _totalItemsCount = totalItemCount;
    // Comes after both counts, which it reads. With 10 a page, going from 25 items to 12 leaves 2
    // pages, so page 2 is hidden; going back to 25 shows it again.
    SetRangPageVisible();
    _isInitCount = true;
}

void TableGroup::SetRangPageVisible() {
    const int count = MaxPageCount();
    for (const auto& [index, page] : _pageDic) {
        if (page) page->Node()->SetActive(index < count);
    }
}

void TableGroup::InitDelegate(const ItemFunc& onUpdateItemFunc, const PageFunc& onPageInFunc,
                              const PageFunc& onPageOutFunc, const PageFunc& onPageInTheViewFunc,
                              const PageFunc& onPageOutOfViewFunc) {
    _onUpdateItemFunc = onUpdateItemFunc;
    _onPageInFunc = onPageInFunc;
    _onPageOutFunc = onPageOutFunc;
    _onPageInTheViewFunc = onPageInTheViewFunc;
    _onPageOutOfViewFunc = onPageOutOfViewFunc;
    _isInitDelegate = true;
}

Routine TableGroup::ShowPage(int index) {
    if (!_isInitRes || !_isInitCount || !_isInitDelegate) {
        logging::Error(
            "TableGroup :: ShowPage : Please do 'InitRes' and 'InitCount' and 'InitDelegate' "
            "first!");
        co_return;
    }
    while (_isInUpdatePage) co_await NextFrame();
    // Tested after the wait, as `InitCount` may change the page count while a refresh runs. An
    // empty list has 0 pages, so even index 0 ends here.
    if (index >= MaxPageCount()) {
        logging::Error("TableGroup :: ShowPage : ((index >= maxPageCount))");
        co_return;
    }
    // A page before the first would hand the window's fill callback negative item indexes.
    if (index < 0) {
        logging::Error("TableGroup :: ShowPage : ((index < 0))");
        co_return;
    }
    // The page asked for comes before its neighbours, so it is filled first.
    if (!_pageDic.Contains(index)) {
        co_await CreatePage(index);
        co_await UpdatePage(index);
    }
    co_await ResetPageBuff(index);
    co_await ChangePage(index);
    co_await NextFrame();
}

Routine TableGroup::CreatePage(int index) {
    auto loaded = Until([this] { return HasTemplates(); });
    co_await loaded;
    // Another routine may have made it meanwhile.
    if (_pageDic.Contains(index)) co_return;

    // No wait lies between the test above and the `Add` below, so two routines cannot both add the
    // same index.
    const Ref<SceneObject> copy = _pagePrefab->Instantiate(Node());
    ResetLocalPose(*copy);
    // The copy is not in `_pageDic` yet, so only the older pages move. With pages 0 and 1 held and
    // page 2 just copied, page 0 goes to place 2 and page 1 to place 1, which leaves the copy at
    // place 0, under both.
    UpdateAllPageSiblingIndex();
    const Ref<TablePage> page = copy->GetComponent<TablePage>();
    if (!page) {
        logging::Error("TableGroup :: CreatePage : (page == null)");
        co_return;
    }
    page->Init(_itemPrefab, {this, &TableGroup::OnUpdateItem}, {this, &TableGroup::OnPageIn},
               {this, &TableGroup::OnPageOut}, {this, &TableGroup::OnPageInTheView},
               {this, &TableGroup::OnPageOutOfView});
    page->SetPageIndex(index);
    // Makes the slots at once from the item template, so `Init` has to come first.
    page->SetPageItemsCount(GetPageItemsCount(index));
    // Added only when its slots are made, since `UpdatePage` takes the presence of the key as the
    // sign that it can fill the page.
    _pageDic.Add(index, page);
    co_await NextFrame();
}

void TableGroup::UpdateAllPageSiblingIndex() {
    // The lower a page's index, the later it is drawn, and so the higher it lies. Positions past
    // either end of the children mean the last place.
    const int held = static_cast<int>(_pageDic.size());
    for (const auto& [index, page] : _pageDic) {
        if (page) page->Node()->SetSiblingIndex(held - index);
    }
}

Routine TableGroup::UpdatePage(int index) {
    auto loaded = Until([this] { return HasTemplates(); });
    co_await loaded;
    // The page may still be in the making elsewhere. The limit ends the wait for one that never
    // comes, after about 167 seconds at 60 frames a second.
    for (int waited = 0; !_pageDic.Contains(index) && waited < kLongestWaitForPage; ++waited) {
        co_await NextFrame();
    }
    // Looked up after the waits, because the pointer leads into the map, which other routines may
    // change in the meantime. For the same reason it is not used again once the fill has been
    // awaited.
    const Ref<TablePage>* page = _pageDic.Find(index);
    if (!page) {
        logging::Error("TableGroup :: UpdatePage : !_pageDic.ContainsKey(index)");
        co_return;
    }
    if (*page) co_await (*page)->UpdateAllItems();
    co_await NextFrame();
}

Routine TableGroup::ResetPageBuff(int currPageIndex) {
    // Lowered for the whole fill and raised at its end; `ChangePage` waits for it, so no flip
    // starts while it is down.
    _isFinishedResetPageBuff = false;
    const int count = MaxPageCount();
    // Only the neighbour decides whether a side is filled.
    if (!_pageDic.Contains(currPageIndex + 1) && currPageIndex + 1 < count) {
        // With 10 pages and only page 4 held, this makes 5, 6 and 7, and the loop below makes 3, 2
        // and 1. Near an end it makes fewer: page 1 has only page 0 below it.
        for (int index = currPageIndex + 1; index <= currPageIndex + kPageBuffer && index < count;
             ++index) {
            if (_pageDic.Contains(index)) continue;
            co_await CreatePage(index);
            co_await UpdatePage(index);
        }
    }
    if (currPageIndex >= 1 && !_pageDic.Contains(currPageIndex - 1)) {
        for (int index = currPageIndex - 1; index >= currPageIndex - kPageBuffer && index >= 0;
             --index) {
            if (_pageDic.Contains(index)) continue;
            co_await CreatePage(index);
            co_await UpdatePage(index);
        }
    }
    _isFinishedResetPageBuff = true;
    co_await NextFrame();
}

void TableGroup::RaiseOn(int from, int to, void (TablePage::*raise)()) {
    const int step = from <= to ? 1 : -1;
    for (int index = from;; index += step) {
        if (const Ref<TablePage>* page = _pageDic.Find(index); page && *page) ((**page).*raise)();
        // Tested after the call, so `to` is included and equal ends raise once. The step points
        // towards `to`, so the loop cannot miss it.
        if (index == to) return;
    }
}

Routine TableGroup::ChangePage(int changeIndex) {
    auto filled = Until([this] { return _isFinishedResetPageBuff; });
    co_await filled;
    // Going from 2 to 5 raises "in the view" on 2, 3, 4 and 5, and "out" on 2, 3 and 4. Going back
    // from 5 to 2 raises "in the view" on 5, 4, 3 and 2, and "in" on 4, 3 and 2.
    const int cur = _currPageIndex;
    if (changeIndex < cur) {
        RaiseOn(cur, changeIndex, &TablePage::PageInTheView);
        RaiseOn(cur - 1, changeIndex, &TablePage::PageIn);
    } else if (changeIndex > cur) {
        RaiseOn(cur, changeIndex, &TablePage::PageInTheView);
        RaiseOn(cur, changeIndex - 1, &TablePage::PageOut);
    } else {
        // Also the path of the very first flip to page 0, as the current index starts at 0.
        RaiseOn(changeIndex, changeIndex, &TablePage::PageInTheView);
    }
    // Covers the pages passed on the way too, so after a flip only the target was last told that
    // it is in the view.
    for (const auto& [index, page] : _pageDic) {
        if (index != changeIndex && page) page->PageOutOfView();
    }
    // Moved after the callbacks, so one that asks for the current page still gets the page being
    // left.
    _currPageIndex = changeIndex;
    co_await NextFrame();
}

Routine TableGroup::UpdateAllPages() {
    // Holds back a `ShowPage` that has not yet passed its own wait, so that it does not flip among
    // half-refreshed pages.
    _isInUpdatePage = true;
    const int count = MaxPageCount();
    // Goes by index and looks each page up afresh, since pages may be added during the waits,
    // which would upset a walk over the map itself.
    for (int index = 0; index < count; ++index) {
        const Ref<TablePage>* page = _pageDic.Find(index);
        if (!page || !*page) continue;
        (*page)->SetPageItemsCount(GetPageItemsCount(index));
        co_await UpdatePage(index);
    }
    _isInUpdatePage = false;
    co_await NextFrame();
}

Ref<TablePage> TableGroup::GetPage(int index) const {
    const Ref<TablePage>* page = _pageDic.Find(index);
    if (!page) {
        logging::Error("TableGroup :: GetPage : (!_pageDic.ContainsKey(index))");
        return nullptr;
    }
    return *page;
}

Ref<SceneObject> TableGroup::GetItemGo(int index) const {
    // Also keeps the division below from dividing by zero.
    if (_pageItemsCount <= 0 || index < 0) return nullptr;
    // With 10 a page, item 23 is slot 3 of page 2.
    const Ref<TablePage> page = GetPage(index / _pageItemsCount);
    return page ? page->GetItemGo(index % _pageItemsCount) : nullptr;
}

int TableGroup::GetItemIndex(const Ref<SceneObject>& itemGo) const {
    for (const auto& [index, page] : _pageDic) {
        const int slot = page ? page->GetItemIndex(itemGo) : -1;
        if (slot >= 0) return slot;
    }
    return -1;
}

void TableGroup::SetPageItemsCount(int count) {
    _pageItemsCount = count;
    for (const auto& [index, page] : _pageDic) {
        if (page) page->SetPageItemsCount(count);
    }
}

int TableGroup::GetPageItemsCount(int pageIndex) const {
    const int count = MaxPageCount();
    if (pageIndex >= count) {
        logging::Error(
            "TableGroup :: GetPageItemsCount :  (pageIndex >= maxPageCount), pageIndex = {}, "
            "maxPageCount = {}",
            pageIndex, count);
        return 0;
    }
    // With 25 items and 10 a page, pages 0 and 1 hold 10 and page 2 holds 25 - 20 = 5. With 20
    // items the last page is page 1 and holds a full 10.
    return pageIndex == count - 1 ? _totalItemsCount - pageIndex * _pageItemsCount
                                  : _pageItemsCount;
}

int TableGroup::GetMaxPageCount(int totalItemsCount, int pageItemsCount) {
    if (pageItemsCount <= 0) return 0;
    // Rounds up: 25 items at 10 a page give 2 + 1 = 3 pages, 20 give 2.
    return totalItemsCount / pageItemsCount + (totalItemsCount % pageItemsCount != 0 ? 1 : 0);
}

void TableGroup::OnUpdateItem(const Ref<SceneObject>& itemGo, int pageIndex, int itemIndex) {
    // The reverse of `GetItemGo`: slot 3 of page 2 is item 23 at 10 a page. It multiplies by the
    // group's page size, not the page's own count, which is smaller on a short last page.
    _onUpdateItemFunc(itemGo, itemIndex + pageIndex * _pageItemsCount);
}

void TableGroup::OnPageIn(const Ref<SceneObject>& pageGo, int pageIndex) {
    _onPageInFunc(pageGo, pageIndex);
}

void TableGroup::OnPageOut(const Ref<SceneObject>& pageGo, int pageIndex) {
    _onPageOutFunc(pageGo, pageIndex);
}

void TableGroup::OnPageInTheView(const Ref<SceneObject>& pageGo, int pageIndex) {
    _onPageInTheViewFunc(pageGo, pageIndex);
}

void TableGroup::OnPageOutOfView(const Ref<SceneObject>& pageGo, int pageIndex) {
    _onPageOutOfViewFunc(pageGo, pageIndex);
}

void TablePage::OnDestroyed() {
    KoBehaviour::OnDestroyed();
    _itemGoList.clear();
}

void TablePage::Init(const Ptr<SceneObject>& itemPrefab, const SlotFunc& onUpdateItemFunc,
                     const PageFunc& onPageInFunc, const PageFunc& onPageOutFunc,
                     const PageFunc& onPageInTheViewFunc, const PageFunc& onPageOutOfViewFunc) {
    _itemPrefab = itemPrefab;
    _onUpdateItemFunc = onUpdateItemFunc;
    _onPageInFunc = onPageInFunc;
    _onPageOutFunc = onPageOutFunc;
    _onPageInTheViewFunc = onPageInTheViewFunc;
    _onPageOutOfViewFunc = onPageOutOfViewFunc;
}

void TablePage::SetPageItemsCount(int count) {
    _itemCount = count;
    ResetItemsBuff();
}

Ref<SceneObject> TablePage::GetItemGo(int index) const {
    return index >= 0 && index < static_cast<int>(_itemGoList.size()) ? _itemGoList[index]
                                                                      : nullptr;
}

int TablePage::GetItemIndex(const Ref<SceneObject>& itemGo) const {
    const auto found = std::find(_itemGoList.begin(), _itemGoList.end(), itemGo);
    return found == _itemGoList.end() ? -1 : static_cast<int>(found - _itemGoList.begin());
}

void TablePage::ResetItemsBuff() {
    _isFinishedResetItemsBuff = false;
    // Only ever adds slots. Without a template it adds none, so there may be fewer slots than the
    // count asks for; the bounds below and the test in `UpdateAllItems` allow for that.
    while (_itemCount > static_cast<int>(_itemGoList.size()) && _itemPrefab) {
        const Ref<SceneObject> slot = _itemPrefab->Instantiate(Node());
        ResetLocalPose(*slot);
        _itemGoList.push_back(slot);
    }
    const int shown = std::min<int>(_itemCount, _itemGoList.size());
    for (int slot = 0; slot < shown; ++slot) _itemGoList[slot]->SetActive(true);
    // With 10 slots and a count of 5, slots 9 down to 5 are hidden. The lower bound of 0 keeps a
    // negative count from reaching before the first slot.
    for (int slot = static_cast<int>(_itemGoList.size()) - 1; slot >= std::max(_itemCount, 0);
         --slot) {
        _itemGoList[slot]->SetActive(false);
    }
    _isFinishedResetItemsBuff = true;
}

Routine TablePage::UpdateAllItems() {
    auto reset = Until([this] { return _isFinishedResetItemsBuff; });
    co_await reset;
    // Checked before any slot is filled, so a page short of slots is left alone instead of being
    // read past its end.
    if (_itemCount > static_cast<int>(_itemGoList.size())) {
        logging::Error("TablePage :: UpdateAllItems : (_itemCount > _itemGoList.Count)");
        co_return;
    }
    for (int slot = 0; slot < _itemCount; ++slot)
        _onUpdateItemFunc(_itemGoList[slot], _pageIndex, slot);
}

}  // namespace RoDurir::Item
