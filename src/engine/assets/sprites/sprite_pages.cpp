#include "engine/assets/sprites/sprite_pages.h"

#include <stb/stb_rect_pack.h>

#include <optional>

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

/// A rectangle of a page, in cells.
struct Cells {
    int x = 0;
    int y = 0;
    int w = 0;
    int h = 0;

    bool Holds(int width, int height) const { return w >= width && h >= height; }
    PixelRect Pixels() const { return {x * kCell, y * kCell, w * kCell, h * kCell}; }
};

}  // namespace

struct SpritePages::Page {
    Page() {
        texture->filter = TextureFilter::Mipmapped;
        stbrp_init_target(&packer, kCells, kCells, skyline.data(), kCells);
    }

    Ptr<Sprite> TryAdd(const PaintedPicture& picture) {
        TakeBackFreed();
        const int w = CellsFor(picture.width);
        const int h = CellsFor(picture.height);
        const std::optional<Cells> cells = FromFreed(w, h);
        if (cells) return Place(*cells, picture);
        stbrp_rect fresh{.w = w, .h = h};
        if (!stbrp_pack_rects(&packer, &fresh, 1)) return nullptr;
        return Place({fresh.x, fresh.y, w, h}, picture);
    }

private:
    struct Placed {
        Ref<Sprite> sprite;
        Cells cells;
    };

    Ptr<Sprite> Place(const Cells& cells, const PaintedPicture& picture) {
        const PixelRect region{(cells.x + 1) * kCell, (cells.y + 1) * kCell, picture.width,
                               picture.height};
        texture->Write({region.x - kCell, region.y - kCell, region.width + 2 * kCell,
                        region.height + 2 * kCell},
                       picture.Framed(kCell));
        Ptr<Sprite> sprite = New<Sprite>(texture, region);
        placed.push_back({sprite, cells});
        return sprite;
    }

    // The places of the sprites that are gone are packed again, once cleared, so that a sprite let
    // go as unused and asked for later takes no more of the page than it did.
    void TakeBackFreed() {
        std::erase_if(placed, [&](const Placed& entry) {
            if (entry.sprite) return false;
            const PixelRect area = entry.cells.Pixels();
            texture->Write(area, std::vector<uint8_t>(static_cast<size_t>(area.width) *
                                                      area.height * texture->BytesPerPixel()));
            freed.push_back(entry.cells);
            return true;
        });
        if (placed.empty() && !freed.empty()) {
            freed.clear();
            stbrp_init_target(&packer, kCells, kCells, skyline.data(), kCells);
        }
    }

    /// The corner of the smallest freed place that holds `w` by `h` cells; what is left of that
    /// place stays free beside it and below it.
    std::optional<Cells> FromFreed(int w, int h) {
        auto best = freed.end();
        for (auto at = freed.begin(); at != freed.end(); ++at) {
            if (at->Holds(w, h) && (best == freed.end() || at->w * at->h < best->w * best->h))
                best = at;
        }
        if (best == freed.end()) return std::nullopt;
        const Cells from = *best;
        freed.erase(best);
        // Cut along the longer side of what is left, which keeps the larger piece whole.
        const bool wide = from.w - w > from.h - h;
        const Cells beside{from.x + w, from.y, from.w - w, wide ? from.h : h};
        const Cells below{from.x, from.y + h, wide ? w : from.w, from.h - h};
        for (const Cells& rest : {beside, below}) {
            if (rest.w > 0 && rest.h > 0) freed.push_back(rest);
        }
        return Cells{from.x, from.y, w, h};
    }

public:
    Ptr<Texture> texture = New<Texture>(kPageSize, kPageSize);

private:
    std::vector<Placed> placed;
    std::vector<Cells> freed;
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
