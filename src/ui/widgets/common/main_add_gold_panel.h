#pragma once

#include "base/delegate.h"
#include "engine/scene/component.h"
#include "engine/tween/tween.h"

class CanvasGroup;
class Text;
class UiRect;

/// A floating gain: a plus and an amount beside a coin, rising and fading.
class MainAddGold_Panel final : public Component {
public:
    void Describe(Fields& fields) override;
    void SetGold(int64_t gold);
    void KillSequence();

    /// Takes the label back; without it the label is destroyed at the end.
    Delegate<void(const Ref<MainAddGold_Panel>&)> OnFinish;

private:
    void Finish();

    Ref<Text> text;
    Ref<UiRect> imageRect;
    Ref<SceneObject> child;
    Ref<CanvasGroup> mCanvasGroup;
    Tween seq;
};
