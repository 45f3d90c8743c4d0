/*
 * Keeps a horizontal scroll view resting on whole pages, keeps a row of toggles in step with it,
 * and separately moves a scroll bar by one item per drag. For the pages, a drag's end or a new
 * child count goes to Snap, which picks a page and sets targethorizontal; OnFrame then eases the
 * view there. A change of page goes out through OnPageChanged, which ScrollPageMark takes over
 * when it starts.
 */
#include "ui/widgets/scroll/scroll_page.h"

#include <algorithm>
#include <cmath>

#include "engine/loop/time.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/controls/scroll_view.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/controls/toggle.h"
#include "engine/ui/ui_rect.h"

namespace RoDurir::KoComponents::UIExtension {

REGISTER_COMPONENT(ScrollPage);
REGISTER_COMPONENT(ScrollPageMark);
REGISTER_COMPONENT(SimpleScrollRectSlide);

void ScrollPage::Describe(Fields& fields) {
    fields("smooting", smooting)("delay", delay);
}

void ScrollPage::OnStarted() {
    rect = Node()->GetComponent<ScrollView>();
    startime = Time::Now();
}

void ScrollPage::OnFrame() {
    if (Time::Now() < startime + delay || !rect || !rect->content) return;
    int shown = 0;
    for (const Ptr<SceneObject>& child : rect->content->Node()->Children())
        if (child->ActiveSelf()) ++shown;
    // The pages are laid out anew only when the number of active children changes: three children
    // give 0, 0.5 and 1. With none active, the last positions are kept.
    if (shown != PageCount()) {
        if (shown > 0) {
            pages.clear();
            for (int page = 0; page < shown; ++page)
                pages.push_back(shown == 1 ? 0 : static_cast<float>(page) / (shown - 1));
        }
        isDrag = false;
        Snap(false);
    }
    if (!isDrag && !pages.empty()) {
        const float now = rect->Normalized(kHorizontal);
        // With smooting at 4, a frame of 0.02 seconds covers 8% of the remaining way. The clamp
        // lets a long frame land on the target instead of passing it.
        const float share = std::clamp(Time::Delta() * smooting, 0.0f, 1.0f);
        rect->SetNormalized(kHorizontal, now + (targethorizontal - now) * share);
    }
}

void ScrollPage::OnBeginDrag(const PointerEvent&) {
    isDrag = true;
    dragPassTime = Time::Now();
    recordContentPos = ContentPosition();
}

void ScrollPage::OnEndDrag(const PointerEvent&) {
    dragPassTime = Time::Now() - dragPassTime;
    // Start minus end, so content that moved left gives a positive x, which means forward.
    recordContentPos -= ContentPosition();
    isDrag = false;
    Snap(true);
}

Vec3 ScrollPage::ContentPosition() const {
    if (!rect || !rect->content) return {};
    const Vec2 position = rect->content->AnchoredPosition();
    return {position.x, position.y, 0};
}

// Picks the page nearest to where the view stands; on a tie the lower index stays. The view itself
// is not moved here.
void ScrollPage::Snap(bool dragged) {
    if (pages.empty() || !rect) return;
    const float now = rect->Normalized(kHorizontal);
    int page = 0;
    for (int i = 1; i < PageCount(); ++i)
        if (std::abs(pages[i] - now) < std::abs(pages[page] - now)) page = i;
    // A flick counts only while the nearest page is still the current one, so a short drag that
    // already reached the next page does not skip another. Content going from x 0 to -250 within
    // 0.25 seconds gives +250 and moves one page on.
    if (dragged && page == currentPageIndex && dragPassTime < kFlickSeconds &&
        std::abs(recordContentPos.x) > kFlickDistance) {
        page += recordContentPos.x > 0 ? 1 : -1;
        page = std::clamp(page, 0, PageCount() - 1);
    }
    // Starting from -1, the index differs from whatever the first snap finds, so even page 0 is
    // reported and the toggles get made.
    if (page != currentPageIndex) {
        currentPageIndex = page;
        OnPageChanged(PageCount(), page);
    }
    targethorizontal = pages[page];
}

void ScrollPage::SetPage(int pageIndex) {
    // Before the first layout there are no pages, so every index is turned away here and nothing
    // changes.
    if (pageIndex < 0 || pageIndex >= PageCount()) return;
    targethorizontal = pages[pageIndex];
    currentPageIndex = pageIndex;
    OnPageChanged(PageCount(), pageIndex);
}

void ScrollPage::SetCurrentPageIndex(float currentPos, int pageIndex) {
    targethorizontal = currentPos;
    currentPageIndex = pageIndex;
}

void ScrollPageMark::Describe(Fields& fields) {
    fields("scrollPage", scrollPage)("toggleGroup", toggleGroup)("togglePrefab", togglePrefab);
}

void ScrollPageMark::OnStarted() {
    if (scrollPage) scrollPage->OnPageChanged = {this, &ScrollPageMark::OnScrollPageChanged};
}

// Adds or removes toggles at the end of the list until it matches the count, then switches on the
// current one. Without a prefab the entries are null but still count, so the loop ends; hence the
// null checks.
void ScrollPageMark::OnScrollPageChanged(int count, int index) {
    while (static_cast<int>(toggleList.size()) < count) toggleList.push_back(CreateToggle());
    while (static_cast<int>(toggleList.size()) > count) {
        if (toggleList.back()) toggleList.back()->Node()->Destroy();
        toggleList.pop_back();
    }
    if (index >= 0 && index < static_cast<int>(toggleList.size()) && toggleList[index])
        toggleList[index]->SetOn(true);
}

Ref<Toggle> ScrollPageMark::CreateToggle() {
    if (!togglePrefab) return nullptr;
    const Ref<SceneObject> made = togglePrefab->Node()->Instantiate();
    made->SetActive(true);
    made->SetParent(toggleGroup, Keep::LocalPose);
    made->SetLocalScale({1, 1, 1});
    made->SetLocalPosition({});
    return made->GetComponent<Toggle>();
}

// Back to the first page's look, with just the first toggle on.
void ScrollPageMark::OnDisabled() {
    for (size_t i = 0; i < toggleList.size(); ++i)
        if (toggleList[i]) toggleList[i]->SetOn(i == 0);
}

void SimpleScrollRectSlide::Describe(Fields& fields) {
    fields("scrollBar", scrollBar)("_instance", _instance)("count", count)("moveSpeed", moveSpeed);
}

void SimpleScrollRectSlide::OnStarted() {
    dir = SlideDir::none;
    item_width = _instance ? _instance->Width() : 0;
    // Turns content units into the bar's value: items 200 wide and a count of 3 give 1/400, so one
    // item is half the bar.
    param = 1 / (item_width * static_cast<float>(count - 1));
}

void SimpleScrollRectSlide::OnBeginDrag(const PointerEvent& event) {
    if (!event.hit || !scrollBar) return;
    x_delta = event.delta.x;  // the pointer's horizontal move over the last frame
    if (x_delta < 0) {
        dir = SlideDir::left;
        // The bar is already at that end, so no slide is started and one under way goes on.
        if (scrollBar->Value() >= 1) return;
    } else if (x_delta > 0) {
        dir = SlideDir::right;
        if (scrollBar->Value() <= 0) return;
    } else {
        return;
    }
    // Two routines would pull the bar towards different targets.
    if (slide) StopRoutine(slide);
    slide = StartRoutine(OnScrollLerpRight(dir, event.hit), "SimpleScrollRectSlide");
}

Routine SimpleScrollRectSlide::OnScrollLerpRight(SlideDir dir, Ref<SceneObject> trans) {
    while (trans && scrollBar) {
        const float x = trans->LocalPosition().x;
        // With a width of 200 and param at 1/400, an item at x 200 gives a target of 1 for a drag
        // to the left and 0 for one to the right. It is worked out anew each frame from the item's
        // current place.
        const float target = (dir == SlideDir::left ? x + item_width : x - item_width) * param;
        const float value = scrollBar->Value();
        scrollBar->SetValue(value + (target - value) * std::clamp(moveSpeed, 0.0f, 1.0f));
        if (scrollBar->Value() == target) co_return;
        co_await NextFrame();
    }
}

}  // namespace RoDurir::KoComponents::UIExtension
