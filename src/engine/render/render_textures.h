#pragma once

#include "base/ptr.h"
#include "engine/math/color.h"
#include "engine/render/texture.h"

/// Render textures lent for a moment, as filters and captures need them, and kept on the device
/// between uses, since making one costs a software renderer more than drawing into it.
namespace graphics {

/// One of that size and kind of edges that was given back, or else a new one. What it holds is
/// left from its last use.
Ptr<RenderTexture> GetTemporary(int width, int height, Edges edges = Edges::Hard);
/// Into the pool; null is ignored. The pool keeps a few, the latest given back.
void ReleaseTemporary(Ptr<RenderTexture> texture);
/// How many wait in the pool.
int PooledTemporaries();

/// Clears all of `target` to `color`, on the device.
void ClearTexture(RenderTexture& target, Color color);

}  // namespace graphics
