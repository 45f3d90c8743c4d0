#pragma once

#include "engine/ui/ui_rect.h"

/// A component that works with its object's rectangle.
class UiElement : public Component {
public:
    /// The object's rectangle, which is added if there is none.
    UiRect& Area() const;

    /// Its size or pivot changed. This also comes while inactive, and in templates.
    virtual void OnRectChanged() {}

private:
    mutable Ref<UiRect> area;
};
