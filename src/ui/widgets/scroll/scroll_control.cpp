/*
 * Drives a carousel that scales its entries by their distance from the viewed place and snaps to
 * one of them. Init must run first, as it creates the pool, reads the cell size and gives each
 * entry its normalized place. UpdateLayout is the common step behind dragging, flinging and
 * tweens: it lends pooled items to entries within reach, takes back the others and picks
 * mCurrentIndex. After a drag the carousel joins the frame updater until Settle snaps it, plays a
 * bounce and calls ScrollEnd.
 */
#include "ui/widgets/scroll/scroll_control.h"

#include "assets/pools/game_object_pool.h"
#include "base/numbers.h"
#include "core/timing/game_updater.h"
#include "engine/tween/ui_tweens.h"

namespace {

constexpr char kItemCache[] = "item";
/// Entries farther than this from the viewed place give their items back.
constexpr float kItemReach = 900;
/// Below this change of speed between frames, a fling has run out and the carousel settles.
constexpr float kSettleSpeed = 50;
constexpr float kBounce = 10;
constexpr float kBounceSeconds = 0.2f;
constexpr float kGotoSeconds = 0.5f;

}  // namespace

void CarouselBase::ScrollData::Refresh(int at, const Ref<SceneObject>& item) {
    index = at;
    one = item;
    transform = item ? UiRect::Of(item) : nullptr;
}

// Leaves index and the normalized place alone, so UpdateLayout can later give the same entry
// another item.
void CarouselBase::ScrollData::Miss() {
    one = nullptr;
    transform = nullptr;
}

// With normalize 0.5, range 0.25 and position 0.4, away is 0.4; scales from 0.8 to 1.2 then give
// 1.2 - 0.4 * 0.4 = 1.04. An entry without an item returns 0, below any positive scale. The scale
// field holds the distance, not the size.
float CarouselBase::ScrollData::UpdateScale(float position) {
    if (!one) return 0;
    const float away = normalize_range != 0
                           ? num::Clamp(std::abs(normalize - position) / normalize_range, 0, 1)
                           : 0;
    scale = away;
    scalex = maxScale - away * (maxScale - minScale);
    if (one->LocalScale().x != scalex) one->SetLocalScale({scalex, scalex, scalex});
    return scalex;
}

void CarouselBase::ScrollData::SetFront() {
    if (one) one->MoveToLast();
}

void CarouselBase::ScrollData::SetBehind() {
    if (one) one->MoveToFirst();
}

void CarouselBase::Describe(Fields& fields) {
    ScrollRecttransformtBase::Describe(fields);
    fields("copyItem", copyItem)("mScrollChild", mScrollChild)("Speed", Speed);
    fields("maxScale", maxScale)("minScale", minScale)("showCount", showCount);
    fields("bUpdateInfinity", bUpdateInfinity);
}

void CarouselBase::OnCreated() {
    ScrollRecttransformtBase::OnCreated();
    // Half the width as a margin puts the first entry in the middle when the content stands at its
    // start.
    offsetx = Area().Width() / 2;
    offsety = Area().Height() / 2;
    BeginDrag = {this, &CarouselBase::OnBeginDragCarousel};
    Drag = {this, &CarouselBase::OnDragCarousel};
    EndDrag = {this, &CarouselBase::OnEndDragCarousel};
}

void CarouselBase::OnDestroyed() {
    LeaveHub();
}

Ref<SceneObject> CarouselBase::ItemOf(int index) const {
    return index >= 0 && index < static_cast<int>(mList.size()) ? mList[index].one : nullptr;
}

Ref<SceneObject> CarouselBase::TakeItem() {
    ++poolCount;
    return mObjPool->Take(kItemCache);
}

// The item goes back to the pool before Miss, which clears the entry's reference to it. poolCount
// counts the items currently out.
void CarouselBase::ReturnItem(ScrollData& entry) {
    mObjPool->EnQueue(kItemCache, entry.one);
    --poolCount;
    entry.Miss();
}

void CarouselBase::Init(int entries) {
    if (!mObjPool) {
        mObjPool = GameObjectPool::Create(Node());
        mObjPool->CreateCache(kItemCache, copyItem);
        const Vec2 size = UiRect::Of(copyItem)->Size();
        itemWidth = size.x;
        itemHeight = size.y;
    }
    // Items are returned before the list is cleared, since the entries hold the references that
    // ReturnItem needs.
    for (ScrollData& entry : mList) {
        if (entry.one) ReturnItem(entry);
    }
    SetNormalizedPosition({0, 0});
    mCurrentIndex = 0;
    // Lies outside the 0 to 1 range that UpdateLayout stores, so the new list is laid out even if
    // the position has not changed.
    lastscrollpos = -1;
    lastspeed = 0;
    StopMovement();
    mList.clear();
    count = entries;

    if (Horizontal()) {
        allWidth = itemWidth * (count - 1);
        // With 5 entries of 200 in an area 600 wide, allWidth is 800 and the content 1400: the
        // first entry stands at 300 and the last at 1100, each 300 from its end.
        if (content) content->SetWidth(allWidth + 2 * offsetx);
    } else {
        // A column of rows hangs from the content's top, the first row's middle half a row down.
        offsety = itemHeight / 2;
        allHeight = itemHeight * (count - 1);
        // The farthest scroll that still fills the viewport: 10 rows of 100 in a viewport of 350
        // give 1000 - 350 = 650.
        maxPosY = itemHeight + allHeight - Viewport().Height();
        if (content) content->SetHeight(itemHeight + allHeight);
    }
    mList.resize(std::max(count, 0));
    for (int index = 0; index < count; ++index) {
        ScrollData& entry = mList[index];
        entry.maxScale = maxScale;
        entry.minScale = minScale;
        Ref<SceneObject> item;
        // showCount only sets how many entries start with an item; the UpdateLayout call below
        // returns or takes items according to reach.
        if (index < showCount) {
            item = TakeItem();
            UpdateOne(index, item);
        }
        Place(entry, index, item);
    }
    UpdateLayout();
    ScrollEnd(mCurrentIndex, ItemOf(mCurrentIndex));
}

void CarouselBase::Place(ScrollData& entry, int index, const Ref<SceneObject>& item) {
    entry.Refresh(index, item);
    if (item) {
        item->SetParent(mScrollChild, Keep::LocalPose);
        item->SetLocalPosition({});
        item->SetLocalRotation(Quat());
        item->SetLocalScale({1, 1, 1});
        // The line runs through the cells' middles, and a cell grows about its middle; a cell
        // hung by its edge would stand half its width, times its scale, off the line.
        const Ref<UiRect> rect = UiRect::Of(item);
        rect->SetPivot({0.5f, 0.5f});
        rect->SetAnchoredPosition(Horizontal() ? Vec2(itemWidth * index + offsetx, 0)
                                               : Vec2(0, -itemHeight * index - offsety));
    }
    // Five entries stand at 0, 0.25, 0.5, 0.75 and 1 with a range of 0.25, one cell. A single
    // entry would divide by zero, so it gets 0 for both, and UpdateScale then shows it at
    // maxScale.
    if (count > 1) {
        entry.normalize = static_cast<float>(index) / (count - 1);
        entry.normalize_range = Horizontal() ? itemWidth / allWidth : itemHeight / allHeight;
    } else {
        entry.normalize = entry.normalize_range = 0;
    }
}

void CarouselBase::UpdateLayout() {
    const float position = Horizontal() ? Normalized(kHorizontal) : 1 - Normalized(kVertical);
    if (position == lastscrollpos) return;
    lastscrollpos = num::Clamp01(position);
    const float length = Length();
    float largest = -1;
    for (ScrollData& entry : mList) {
        // Length turns the normalized gap into distance: at length 3000, position 0.5 and an entry
        // at 0.1 are 1200 apart, which is out of reach.
        const bool near = std::abs(length * (lastscrollpos - entry.normalize)) <= kItemReach;
        if (!near && entry.one) {
            ReturnItem(entry);
        } else if (near && !entry.one) {
            const Ref<SceneObject> item = TakeItem();
            Place(entry, entry.index, item);
            // The pooled item may have served another entry before, so it is filled again for this
            // index.
            UpdateOne(entry.index, item);
        }
        const float scale = entry.UpdateScale(lastscrollpos);
        // With maxScale above minScale, the entry nearest the viewed place wins. The strict
        // comparison keeps the earlier entry on a tie, such as halfway between two.
        if (scale > largest) {
            largest = scale;
            mCurrentIndex = entry.index;
        }
    }
    if (mList.empty()) return;
    ScrollData& current = mList[mCurrentIndex];
    Horizontal() ? current.SetFront() : current.SetBehind();
    UpdateSize(mCurrentIndex, current.one);
}

void CarouselBase::OnBeginDragCarousel(const PointerEvent&) {
    OnBeginDragEvent();
    // Off the updater, Settle cannot snap the carousel while it is being dragged; OnDragCarousel
    // does the layout meanwhile.
    LeaveHub();
}

void CarouselBase::OnDragCarousel(const PointerEvent&) {
    UpdateLayout();
}

void CarouselBase::OnEndDragCarousel(const PointerEvent&) {
    velocity *= Speed;
    JoinHub();
}

// The joined flag keeps the callback registered at most once, so JoinHub and LeaveHub can be
// called repeatedly from the drag, settle and dispose paths.
void CarouselBase::JoinHub() {
    if (std::exchange(joined, true)) return;
    CGameUpdater::AddUpdateUI({this, &CarouselBase::OnCarouselFrame});
}

void CarouselBase::LeaveHub() {
    if (!std::exchange(joined, false)) return;
    CGameUpdater::RemoveUpdateUI({this, &CarouselBase::OnCarouselFrame});
}

void CarouselBase::OnCarouselFrame(float) {
    UpdateLayout();
    if (bUpdateInfinity) Settle();
    // Stored after Settle, which compares the current velocity with that of the frame before.
    lastspeed = velocity[ScrollAxis()];
}

void CarouselBase::Settle() {
    const Axis axis = ScrollAxis();
    // Tests the change of speed, not the speed: 300 after 380 keeps flinging, while 120 after 160
    // settles although the content still moves.
    if (std::abs(velocity[axis] - lastspeed) >= kSettleSpeed) return;
    if (mCurrentIndex < 0 || mCurrentIndex >= static_cast<int>(mList.size())) return;
    const ScrollData& current = mList[mCurrentIndex];
    const float before = Normalized(axis);
    // The layout reads a vertical line from the top, so the place to stand is the mirror.
    const float after = Horizontal() ? current.normalize : 1 - current.normalize;
    SetNormalized(axis, after);
    const float jump = (after - before) * Length();

    // The content has jumped to the entry, so mScrollChild is shifted by the same distance to make
    // the items appear where they were. From 0.45 to 0.5 at length 800 the jump is 40: the child
    // starts at 40, runs past zero to -10 and ends at 0.
    Vec3 shifted;
    shifted[axis] = jump;
    mScrollChild->SetLocalPosition(shifted);
    LeaveHub();
    const auto move = [&](float to) {
        const Tween step = Horizontal() ? tween::LocalMoveX(mScrollChild, to, kBounceSeconds)
                                        : tween::LocalMoveY(mScrollChild, to, kBounceSeconds);
        return step.OnUpdate({this, &CarouselBase::UpdateLayout});
    };
    // An earlier bounce has to stop first, or two sequences would move mScrollChild at once.
    seq.Kill();
    seq = tween::Sequence().Append(move(jump > 0 ? -kBounce : kBounce)).Append(move(0));
    // Called as soon as the bounce starts, not when it ends.
    ScrollEnd(mCurrentIndex, current.one);
}

void CarouselBase::GotoInt(int index, bool playanimation) {
    if (index < 0 || index >= static_cast<int>(mList.size()) || !content) return;
    const ScrollData& target = mList[index];
    if (!playanimation) {
        content->SetAnchoredPosition(Horizontal() ? Vec2(-target.normalize * allWidth, 0)
                                                  : Vec2(0, target.normalize * allHeight));
        // Set before UpdateLayout, which returns without choosing an entry if the position is
        // unchanged. As target is a reference, target.one below is read after the entry may have
        // received its item.
        mCurrentIndex = index;
        UpdateLayout();
        ScrollEnd(index, target.one);
        return;
    }
    if (!Horizontal()) {
        // Keeps one row visible above the target: with rows of 100 and maxPosY 650, index 5
        // scrolls to 400 and index 9 is held at 650.
        const float to = index <= 1 ? 0 : std::min(itemHeight * (index - 1), maxPosY);
        tween::AnchoredMoveY(content, to, kGotoSeconds)
            .Eased(Ease::OutQuad)
            .OnUpdate({this, &CarouselBase::UpdateLayout});
        return;
    }
    mGotoIntIndex = index;
    const float ns =
        mList[num::Clamp(mCurrentIndex, 0, static_cast<int>(mList.size()) - 1)].normalize;
    const float ne = target.normalize;
    const float xs = -ns * allWidth;
    const float xe = -ne * allWidth;
    content->SetAnchoredX(xs);
    // Turns the tweened x back into a normalized position. From entry 1 to 3 of 5 with cells of
    // 200, x runs from -200 to -600; at -300 done is 0.25 and the position 0.375. The values are
    // captured by copy because the tween outlives this call.
    const auto step = [this, xs, xe, ns, ne] {
        lastscrollpos = -1;
        // Already there, it has no way to cover: count it as done.
        const float done =
            xe != xs ? std::abs((content->AnchoredPosition().x - xs) / (xe - xs)) : 1.f;
        SetNormalized(kHorizontal, ns + done * (ne - ns));
        UpdateLayout();
    };
    // Reads mGotoIntIndex when the tween completes, so a later animated call changes which entry
    // is reported.
    const auto end = [this] {
        mCurrentIndex = mGotoIntIndex;
        ScrollEnd(mGotoIntIndex, ItemOf(mGotoIntIndex));
    };
    tween::AnchoredMoveX(content, xe, kGotoSeconds)
        .Eased(Ease::OutQuad)
        .OnUpdate({this, step})
        .OnComplete({this, end});
}

void CarouselBase::SetScale(float min, float max) {
    minScale = min;
    maxScale = max;
    // A page made while hidden is filled before its creation step sets its range: the entries
    // already laid out take the range too, or they would keep the defaults' enlarged middle.
    for (ScrollData& entry : mList) {
        entry.minScale = min;
        entry.maxScale = max;
    }
    if (mList.empty()) return;
    // The position itself has not moved, so without this reset UpdateLayout could return before
    // applying the new scales.
    lastscrollpos = -1;
    UpdateLayout();
}

void CarouselBase::Dispose() {
    for (ScrollData& entry : mList) {
        if (entry.one) ReturnItem(entry);
    }
    LeaveHub();
    // Ends the bounce's calls to UpdateLayout, which could take items from the pool again.
    seq.Kill();
}
