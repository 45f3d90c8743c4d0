#pragma once

#include "base/delegate.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer/pointer_handlers.h"

class ScrollRecttransformtBase;

/// Lets a scroll view inside a lobby page share drags with the lobby's pager: the first movement
/// of a gesture decides which of the two it moves. The inner view takes no drags by itself.
class MainSRectInside_Panel final : public Component, public DragHandler, public ClickHandler {
public:
    void Describe(Fields& fields) override;
    void OnCreated() override;

    void OnBeginDrag(const PointerEvent& event) override;
    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    void OnPointerClick(const PointerEvent& event) override;

    /// The pager; without it this stays passive but for clicks.
    Ref<ScrollRecttransformtBase> anotherScrollRect;
    Delegate<> Event_OnClick;
    bool thisIsUpAndDown = true;  // the inner view scrolls vertically

    /// Whether the first movement of a gesture is sideways: between 45 and 135 degrees from up.
    static bool IsHorizontal(Vec2 movement);

private:
    Ref<ScrollRecttransformtBase> Active() const;

    Ref<ScrollRecttransformtBase> thisScrollRect;
    bool bFirstDrag = true;
};
