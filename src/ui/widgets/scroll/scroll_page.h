#pragma once

#include <vector>

#include "base/delegate.h"
#include "engine/math/vector.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer/pointer_handlers.h"

class ScrollView;
class Slider;
class Toggle;
class UiRect;

namespace RoDurir::KoComponents::UIExtension {

/// Turns a horizontal scroll view on its object into pages, one for each active child of its
/// content, which the view eases to once a drag ends; a quick flick moves one page. It waits a
/// moment after it starts, then follows the children every frame.
class ScrollPage : public Component, public DragHandler {
public:
    using PageChanged = Delegate<void(int pageCount, int pageIndex)>;

    static constexpr float kFlickSeconds = 0.25f;  // a shorter drag is a flick
    static constexpr float kFlickDistance = 200;   // that moves the content more than this

    void Describe(Fields& fields) override;
    void OnStarted() override;
    void OnFrame() override;
    void OnBeginDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;

    /// Reports the page, even the current one.
    void SetPage(int pageIndex);
    /// Without a report.
    void SetCurrentPageIndex(float currentPos, int pageIndex);
    void ResetTargethorizontal() { targethorizontal = 0; }

    int PageCount() const { return static_cast<int>(pages.size()); }
    int CurrentPage() const { return currentPageIndex; }

    std::vector<float> pages;  // the normalized horizontal position of each page
    int currentPageIndex = -1;
    float smooting = 4;
    float targethorizontal = 0;
    bool isDrag = false;
    PageChanged OnPageChanged;
    float delay = 0.1f;  // seconds of game time after the start before anything happens

private:
    /// After a drag, a quick one may move a page on.
    void Snap(bool dragged);
    Vec3 ContentPosition() const;

    Ref<ScrollView> rect;
    float startime = 0;
    float dragPassTime = 0;  // when the drag began, then how long it took
    Vec3 recordContentPos;   // where the content was, then how far it moved
};

/// One toggle for each page of a scroll page, the current one on.
class ScrollPageMark : public Component {
public:
    void Describe(Fields& fields) override;
    void OnStarted() override;
    void OnDisabled() override;

    void OnScrollPageChanged(int count, int index);
    Ref<Toggle> CreateToggle();

    Ref<ScrollPage> scrollPage;
    Ref<SceneObject> toggleGroup;
    Ref<Toggle> togglePrefab;
    std::vector<Ref<Toggle>> toggleList;
};

/// Eases a scroll bar one item's width the way a drag sets out.
class SimpleScrollRectSlide : public Component, public DragHandler {
public:
    enum class SlideDir { none = 0, left = 1, right = 2 };

    void Describe(Fields& fields) override;
    void OnStarted() override;
    void OnBeginDrag(const PointerEvent& event) override;

    /// Runs until the bar's value reaches the target exactly.
    Routine OnScrollLerpRight(SlideDir dir, Ref<SceneObject> trans);

    Ref<Slider> scrollBar;
    Ref<UiRect> _instance;  // an item, whose width is the step
    int count = 3;
    float moveSpeed = 0.1f;

private:
    float x_delta = 0;
    SlideDir dir = SlideDir::none;
    float param = 0;
    RoutineHandle slide;
    float item_width = 0;
};

}  // namespace RoDurir::KoComponents::UIExtension
