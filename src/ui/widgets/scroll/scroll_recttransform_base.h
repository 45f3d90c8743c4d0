#pragma once

#include <vector>

#include "engine/ui/controls/scroll_view.h"

class GridLayout;

/// A scroll view that reports its drags, clicks and moves as plain callbacks, can be kept from
/// dragging, and can snap to whole pages.
class ScrollRecttransformtBase : public ScrollView, public ClickHandler {
public:
    using PointerCall = Delegate<void(const PointerEvent&)>;

    void Describe(Fields& fields) override;
    void OnCreated() override;
    /// The view's own steps are not run.
    void OnEnabled() override {}
    void OnDisabled() override {}
    void OnFrame() override;

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

    // The drags themselves, for a component that hands its own on.
    void OnBeginDragInternal(const PointerEvent& event);
    void OnDragInternal(const PointerEvent& event);
    void OnEndDragInternal(const PointerEvent& event);
    void OnBeginDragWhole();
    void OnDragWhole(const PointerEvent& event);

    /// Pages of the grid's cell length along the scroll direction.
    void SetWhole(const GridLayout& grid, int count);
    void SetPage(int page, bool animate, Delegate<> onFinish = {});
    int GetPage() const;
    /// True marks a page that cannot be chosen.
    void SetLocks(std::vector<bool> locks) { mLocks = std::move(locks); }
    void UpdateScrollEndPos() { scrollendpos = PageShare(currentPage); }
    void Goto(float value, bool playanimation);
    void RemoveAllListeners() { onValueChanged.Clear(); }

    bool UseDrag() const { return _usegrag && !DragDisableForce; }
    void SetUseDrag(bool value);
    bool bDragging() const { return _dragging; }
    void SetDragging(bool value);
    bool bSendFinish() const { return _sendfinish; }
    int CurrentPage() const { return currentPage; }
    float ScrollEndPos() const { return scrollendpos; }
    float ScrollPercent() const { return scrollpercent; }

    PointerCall BeginDrag;
    PointerCall Drag;
    PointerCall EndDrag;
    Delegate<> OnClick;
    Delegate<void(int)> EndDragItem;
    Delegate<> BeginDragItem;
    Delegate<void(Vec2)> ValueChanged;

    bool UseWhole = false;
    bool DragDisableForce = false;
    bool bUseScrollEvent = true;
    float SpeedCritical = 20;  // the horizontal pointer step from which a drag turns a page

protected:
    /// Along the scroll direction.
    Axis ScrollAxis() const { return horizontal ? kHorizontal : kVertical; }

private:
    void OnPosition(Vec2 position);
    void ChoosePage();
    bool Locked(int page) const;
    float PageShare(int page) const;
    void SnapToPage();
    void StepGoto();

    float scrollpercent = 0;
    bool _usegrag = true;
    float Whole_PerOne = 0;
    int Whole_Count = 0;
    float AllWidth = 0;
    bool _dragging = false;
    bool _sendfinish = false;
    bool bUpdateEnd = false;
    float speed = 0;
    int currentPage = 0;
    float scrollendpos = 0;
    Delegate<> mPageAniFinish;
    std::vector<bool> mLocks;
    bool bGotoStart = false;
    float mGotoValue = 0;
    float mGotoTemp = 0;
};
