#include "engine/assets/sprites/sprite_pages.h"

#include <stb/stb_rect_pack.h>

#include "engine/assets/sprites/raster.h"
#include "engine/render/sprite.h"

namespace {

constexpr int kPageSize = 1024;
constexpr int kLargestShared = kPageSize / 2;
// Sprites start on a grid of this step and keep this far apart, so that they do not bleed into each
// other when shown at down to a quarter of their size.
constexpr int kCell = 4;
constexpr int kCells = kPageSize / kCell;

int CellsFor(int pixels) {
    return (pixels + kCell - 1) / kCell + 2;
}

}  // namespace

struct SpritePages::Page {
    Page() {
        texture->filter = TextureFilter::Mipmapped;
        stbrp_init_target(&packer, kCells, kCells, skyline.data(), kCells);
    }

    Ptr<Sprite> TryAdd(const PaintedPicture& picture) {
        stbrp_rect cells{.w = CellsFor(picture.width), .h = CellsFor(picture.height)};
        if (!stbrp_pack_rects(&packer, &cells, 1)) return nullptr;

        const PixelRect region{(cells.x + 1) * kCell, (cells.y + 1) * kCell, picture.width,
                               picture.height};
        texture->Write({region.x - kCell, region.y - kCell, region.width + 2 * kCell,
                        region.height + 2 * kCell},
                       picture.Framed(kCell));
        return sprites.emplace_back(New<Sprite>(texture, region));
    }

    Ptr<Texture> texture = New<Texture>(kPageSize, kPageSize);
    // A page never packs the space of a sprite again, so it keeps them all: one unloaded as unused
    // and then asked for again would take more of the page each time.
    std::vector<Ptr<Sprite>> sprites;
    std::array<stbrp_node, kCells> skyline{};
    stbrp_context packer{};
};

SpritePages::SpritePages() = default;
SpritePages::~SpritePages() = default;

Ptr<Sprite> SpritePages::Add(const PaintedPicture& picture) {
    if (std::max(picture.width, picture.height) > kLargestShared) {
        return New<Sprite>(
            New<Texture>(picture.width, picture.height, PixelFormat::Rgba, picture.bytes));
    }
    for (const auto& page : pages) {
        if (Ptr<Sprite> sprite = page->TryAdd(picture)) return sprite;
    }
    return pages.emplace_back(std::make_unique<Page>())->TryAdd(picture);
}
