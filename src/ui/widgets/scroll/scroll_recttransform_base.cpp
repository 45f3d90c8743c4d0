/*
 * Puts a layer of callbacks, a drag switch and two kinds of eased movement over the scroll view. A
 * pointer event passes the switch, then runs the view's own drag, the page handling if UseWhole is
 * set, and last the callback. When a drag ends, ChoosePage sets scrollendpos, and OnFrame moves
 * the normalized position there until it is close. Goto is separate and eases the content's
 * anchored coordinate. SnapToPage stands still while _dragging or _sendfinish is set, so whatever
 * starts a new snap has to clear both.
 */
#include "ui/widgets/scroll/scroll_recttransform_base.h"

#include "base/numbers.h"
#include "core/timing/game_updater.h"
#include "engine/ui/layout/layout_group.h"

REGISTER_COMPONENT(ScrollRecttransformtBase);

namespace {

/// The share of the remaining way that a snap covers in a second, and where it stops, in units.
constexpr float kSnapRate = 7;
constexpr float kSnapDone = 2;
/// The share of the remaining way that a goto covers each frame, and where it stops.
constexpr float kGotoStep = 0.2f;
constexpr float kGotoDone = 3;

}  // namespace

void ScrollRecttransformtBase::Describe(Fields& fields) {
    ScrollView::Describe(fields);
    fields("UseWhole", UseWhole)("DragDisableForce", DragDisableForce);
    fields("bUseScrollEvent", bUseScrollEvent)("SpeedCritical", SpeedCritical);
}

void ScrollRecttransformtBase::OnCreated() {
    // What the template listened with is dropped.
    onValueChanged.Clear();
    onValueChanged += {this, &ScrollRecttransformtBase::OnPosition};
}

void ScrollRecttransformtBase::OnPosition(Vec2 position) {
    scrollpercent = position.x;
    ValueChanged(position);
}

void ScrollRecttransformtBase::SetUseDrag(bool value) {
    _usegrag = value;
    // With dragging off, the drag's end no longer gets past the check in OnEndDrag, so the flag is
    // cleared here; left set, it would hold up the snap.
    if (!value) _dragging = false;
}

void ScrollRecttransformtBase::SetDragging(bool value) {
    _dragging = value;
    if (value) _sendfinish = false;
}

void ScrollRecttransformtBase::OnBeginDrag(const PointerEvent& event) {
    if (bUseScrollEvent && UseDrag()) OnBeginDragInternal(event);
}

void ScrollRecttransformtBase::OnDrag(const PointerEvent& event) {
    if (bUseScrollEvent && UseDrag()) OnDragInternal(event);
}

void ScrollRecttransformtBase::OnEndDrag(const PointerEvent& event) {
    if (bUseScrollEvent && UseDrag()) OnEndDragInternal(event);
}

void ScrollRecttransformtBase::OnPointerClick(const PointerEvent&) {
    OnClick();
}

void ScrollRecttransformtBase::OnBeginDragInternal(const PointerEvent& event) {
    ScrollView::OnBeginDrag(event);
    if (UseWhole) OnBeginDragWhole();
    BeginDrag(event);
}

void ScrollRecttransformtBase::OnDragInternal(const PointerEvent& event) {
    ScrollView::OnDrag(event);
    if (UseWhole) OnDragWhole(event);
    Drag(event);
}

void ScrollRecttransformtBase::OnEndDragInternal(const PointerEvent& event) {
    ScrollView::OnEndDrag(event);
    if (UseWhole) ChoosePage();
    EndDrag(event);
}

void ScrollRecttransformtBase::OnBeginDragWhole() {
    _dragging = true;
    _sendfinish = false;
    BeginDragItem();
}

void ScrollRecttransformtBase::OnDragWhole(const PointerEvent& event) {
    // Only the last step is kept, so a drag that slows down before release does not count as a
    // swipe.
    speed = event.delta.x;
}

bool ScrollRecttransformtBase::Locked(int page) const {
    // A page beyond the list counts as locked. An empty list means no locks at all, which
    // ChoosePage tests before asking.
    return page < 0 || page >= static_cast<int>(mLocks.size()) || mLocks[page];
}

void ScrollRecttransformtBase::ChoosePage() {
    const int last = std::max(Whole_Count - 1, 0);
    if (std::abs(speed) < SpeedCritical) {
        // The way is cut into equal parts, one for each page: 0.4 of three pages gives 1.2, so
        // page 1. At the far end 1.0 gives 3, which the clamp brings back to 2. On a locked page
        // the choice stays as it was and the view eases back.
        const int page = num::Clamp(static_cast<int>(scrollpercent * Whole_Count), 0, last);
        if (mLocks.empty() || !Locked(page)) currentPage = page;
    } else {
        // A swipe to the right goes back.
        const int direction = speed > 0 ? -1 : 1;
        int page = currentPage + direction;
        if (!mLocks.empty()) {
            page = currentPage;
            // Looks past locked pages in the swipe's direction: from page 0 with only page 1 of
            // three locked, a swipe to the left lands on page 2. If no open page is left that way,
            // the current one stays.
            for (int next = currentPage + direction;
                 next >= 0 && next < static_cast<int>(mLocks.size()); next += direction) {
                if (!mLocks[next]) {
                    page = next;
                    break;
                }
            }
        }
        currentPage = num::Clamp(page, 0, last);
    }
    bUpdateEnd = false;
    _dragging = false;
    // Otherwise a next drag without any move would be judged by this one's speed.
    speed = 0;
    scrollendpos = PageShare(currentPage);
    EndDragItem(currentPage);
}

float ScrollRecttransformtBase::PageShare(int page) const {
    // A single page has no way to go; it stands at the start.
    return AllWidth != 0 ? Whole_PerOne * page / AllWidth : 0;
}

void ScrollRecttransformtBase::SetWhole(const GridLayout& grid, int count) {
    UseWhole = true;
    Whole_PerOne = grid.CellSize()[ScrollAxis()];
    Whole_Count = count;
    // The way from the first page to the last, hence one page less than the count: four pages of
    // 300 give 900, and page 2 stands at 600 / 900.
    AllWidth = Whole_PerOne * (count - 1);
    if (content) content->SetSizeDelta({AllWidth, 0});
}

// Takes the page as given, without a look at the locks or the count. The new callback replaces the
// old one, even by an empty one.
void ScrollRecttransformtBase::SetPage(int page, bool animate, Delegate<> onFinish) {
    mPageAniFinish = std::move(onFinish);
    currentPage = page;
    scrollendpos = PageShare(page);
    if (animate) {
        // Clearing _sendfinish lets the snap run; a bUpdateEnd left over from the last snap would
        // report the end on the first frame.
        _sendfinish = false;
        bUpdateEnd = false;
        return;
    }
    for (Axis axis : kAxes) {
        if (Scrolls(axis)) SetNormalized(axis, scrollendpos);
    }
}

// Read from where the view stands, so during a snap it can differ from CurrentPage.
int ScrollRecttransformtBase::GetPage() const {
    return num::Clamp(static_cast<int>(scrollpercent * Whole_Count), 0,
                      std::max(Whole_Count - 1, 0));
}

void ScrollRecttransformtBase::Goto(float value, bool playanimation) {
    if (!content) return;
    const Axis axis = ScrollAxis();
    if (!playanimation) {
        content->SetAnchoredCoordinate(axis, value);
        return;
    }
    mGotoValue = value;
    mGotoTemp = content->AnchoredPosition()[axis];
    bGotoStart = true;
}

void ScrollRecttransformtBase::OnFrame() {
    if (UseWhole) SnapToPage();
    if (bGotoStart) StepGoto();
}

void ScrollRecttransformtBase::SnapToPage() {
    if (_dragging || _sendfinish || !content) return;
    const float share = num::Clamp(CGameUpdater::DeltaTime() * kSnapRate, 0.f, 1.f);
    for (Axis axis : kAxes) {
        if (!Scrolls(axis)) continue;
        float position = Normalized(axis);
        position += (scrollendpos - position) * share;
        // The gap is measured in units, not as a share: 0.001 of content 1500 long is 1.5, close
        // enough to land exactly on the page.
        if (std::abs(scrollendpos - position) * content->Size()[axis] < kSnapDone) {
            position = scrollendpos;
            bUpdateEnd = true;
        }
        SetNormalized(axis, position);
    }
    if (bUpdateEnd) {
        // It stays, and reports the end of later snaps too, until another page replaces it.
        mPageAniFinish();
        _sendfinish = true;
    }
}

void ScrollRecttransformtBase::StepGoto() {
    if (!content) return;
    const Axis axis = ScrollAxis();
    mGotoTemp = content->AnchoredPosition()[axis];
    // The step below is still taken in this last frame: with 2.5 units left it moves 0.5 and ends
    // 2 short of the value.
    if (std::abs(mGotoTemp - mGotoValue) < kGotoDone) bGotoStart = false;
    content->SetAnchoredCoordinate(axis, mGotoTemp + (mGotoValue - mGotoTemp) * kGotoStep);
}
