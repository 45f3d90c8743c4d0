#pragma once

#include "actions/action.h"

class SpriteRenderer;

namespace ZiDadiva {

/// Fades a sprite renderer, which need have nothing to do with the node that runs the action.
class CCActionSpriteAlpha final : public Copyable<CCActionSpriteAlpha, CCActionInterval> {
public:
    CCActionSpriteAlpha(float duration, float from, float to, const Ref<SpriteRenderer>& renderer)
        : Copyable(duration), from(from), to(to), renderer(renderer) {}

    void Update(float time) override;

private:
    float from;
    float to;
    Ref<SpriteRenderer> renderer;
};

}  // namespace ZiDadiva
