#pragma once

#include "actions/action.h"

class SpriteRenderer;

namespace ZiDadiva {

/// Fades a sprite renderer, which need have nothing to do with the node that runs the action. The
/// renderer keeps the last alpha written; the time is clamped to 0 to 1 first, so an ease that
/// overshoots stops at the ends.
class CCActionSpriteAlpha final : public Copyable<CCActionSpriteAlpha, CCActionInterval> {
public:
    CCActionSpriteAlpha(float duration, float from, float to, const Ref<SpriteRenderer>& renderer)
        : from(from), to(to), renderer(renderer) {
        InitWithDuration(duration);
    }

    void Update(float time) override;

private:
    float from;
    float to;
    Ref<SpriteRenderer> renderer;
};

}  // namespace ZiDadiva
