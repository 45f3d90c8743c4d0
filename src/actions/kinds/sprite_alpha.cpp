/*
 * Writes the blended alpha into the renderer's colour, or nothing while target or renderer is
 * null.
 */
#include "actions/kinds/sprite_alpha.h"

#include "base/numbers.h"
#include "engine/render/effects/sprite_renderer.h"

namespace ZiDadiva {

void CCActionSpriteAlpha::Update(float time) {
    if (Target() && renderer) renderer->color.a = num::Lerp(from, to, time);
}

}  // namespace ZiDadiva
