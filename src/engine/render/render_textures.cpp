/*
 * Lends render textures from a list kept for the boot. A lent texture leaves the list, so nobody
 * else gets it until it is given back. The list is searched from its newest end and trimmed at its
 * oldest.
 */
#include "engine/render/render_textures.h"

#include <algorithm>
#include <vector>

#include "base/boot.h"
#include "engine/render/gl/device.h"

namespace graphics {
namespace {

// Enough for a capture with its passes and a view's own pair, at two sizes.
constexpr size_t kKept = 8;

struct Pool {
    std::vector<Ptr<RenderTexture>> free;  // the latest given back last
};

}  // namespace

Ptr<RenderTexture> GetTemporary(int width, int height, Edges edges) {
    std::vector<Ptr<RenderTexture>>& free = PerBoot<Pool>().free;
    const auto fits = [&](const Ptr<RenderTexture>& texture) {
        return texture->Width() == width && texture->Height() == height && texture->edges == edges;
    };
    const auto found = std::find_if(free.rbegin(), free.rend(), fits);
    if (found == free.rend())
        return New<RenderTexture>(std::max(width, 1), std::max(height, 1), edges);
    Ptr<RenderTexture> texture = std::move(*found);
    // A reverse iterator's `base()` points one element further on, so stepping once more first
    // gives the found element itself.
    free.erase(std::next(found).base());
    return texture;
}

void ReleaseTemporary(Ptr<RenderTexture> texture) {
    if (!texture) return;
    std::vector<Ptr<RenderTexture>>& free = PerBoot<Pool>().free;
    // Held twice, it could be lent to two users at once.
    if (std::ranges::find(free, texture) != free.end()) return;
    free.push_back(std::move(texture));
    // The ninth pushes out the one that has waited longest.
    if (free.size() > kKept) free.erase(free.begin());
}

int PooledTemporaries() {
    return static_cast<int>(PerBoot<Pool>().free.size());
}

void ClearTexture(RenderTexture& target, Color color) {
    if (gl::Device* device = gl::Device::Current()) device->Clear(target, Rect{0, 0, 1, 1}, color);
}

}  // namespace graphics
