#pragma once

#include "base/delegate.h"
#include "engine/scene/component.h"
#include "engine/ui/pointer/pointer_handlers.h"

/// Hands an object's pointer events to whoever sets a callback, with the object itself.
class GameEventResponseListener final : public Component,
                                        public ClickHandler,
                                        public PressHandler,
                                        public HoverHandler,
                                        public FocusHandler {
public:
    using Callback = Delegate<void(const Ref<SceneObject>&)>;

    /// The object's listener, added when it has none.
    static Ref<GameEventResponseListener> Get(const Ref<SceneObject>& object);

    void OnPointerClick(const PointerEvent&) override { onClick(Node()); }
    void OnPointerDown(const PointerEvent&) override { onDown(Node()); }
    void OnPointerUp(const PointerEvent&) override { onUp(Node()); }
    void OnPointerEnter(const PointerEvent&) override { onEnter(Node()); }
    void OnPointerExit(const PointerEvent&) override { onExit(Node()); }
    void OnFocused() override;
    void OnFocusLost() override { selected = false; }
    /// Each frame while it is selected.
    void OnFrame() override;

    Callback onClick;
    Callback onDown;
    Callback onEnter;
    Callback onExit;
    Callback onUp;
    Callback onSelect;
    Callback onUpdateSelect;

private:
    bool selected = false;
};
