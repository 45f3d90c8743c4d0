// How sprites share the pages of the atlas, as they are loaded and let go.

#include "engine/assets/sprites/sprite_pages.h"

#include <gtest/gtest.h>

#include "engine/assets/sprites/raster.h"
#include "engine/render/sprite.h"

namespace {

PaintedPicture Square(int side, uint8_t shade) {
    return {side, side, std::vector<uint8_t>(static_cast<size_t>(side) * side * 4, shade)};
}

Color At(const Sprite& sprite, int dx, int dy) {
    return sprite.texture->Pixel(sprite.region.x + dx, sprite.region.y + dy);
}

// A sprite unloaded as unused and asked for again, as at every battle's end and start, must not
// take more of the page each time, nor disturb the sprites that stay.
TEST(SpritePages, ASpriteLetGoGivesItsPlaceBack) {
    SpritePages pages;
    const Ptr<Sprite> stays = pages.Add(Square(300, 0x40));
    for (int round = 0; round < 40; ++round) {
        Ptr<Sprite> passing = pages.Add(Square(300, 0xff));
        ASSERT_EQ(passing->texture, stays->texture) << "round " << round;
        passing = nullptr;
        Collector::Collect();
    }
    for (const auto& [x, y] : {std::pair{0, 0}, {299, 0}, {0, 299}, {299, 299}}) {
        EXPECT_NE(At(*stays, x, y), Color::White()) << x << ", " << y;
        EXPECT_NE(At(*stays, x, y), Color::Clear()) << x << ", " << y;
    }
}

TEST(SpritePages, AFreedPlaceIsClearedAndSharedBySmallerSprites) {
    SpritePages pages;
    Ptr<Sprite> large = pages.Add(Square(200, 0xff));
    const Ptr<Sprite> neighbour = pages.Add(Square(200, 0xff));
    const PixelRect was = large->region;
    large = nullptr;
    Collector::Collect();

    const Ptr<Sprite> first = pages.Add(Square(90, 0x80));
    const Ptr<Sprite> second = pages.Add(Square(90, 0x80));
    EXPECT_EQ(first->texture, neighbour->texture);
    EXPECT_EQ(first->region.x, was.x);
    EXPECT_EQ(first->region.y, was.y);
    // The rest of the place is free for the next one, apart from the first.
    EXPECT_EQ(second->texture, neighbour->texture);
    const bool inside = second->region.x >= was.x && second->region.y >= was.y &&
                        second->region.x + 90 <= was.x + was.width &&
                        second->region.y + 90 <= was.y + was.height;
    EXPECT_TRUE(inside);
    EXPECT_NE(second->region, first->region);
    // What the large sprite left and no new one covers is transparent again.
    EXPECT_EQ(first->texture->Pixel(was.x + was.width - 1, was.y + was.height - 1), Color::Clear());
    EXPECT_EQ(At(*neighbour, 100, 100), Color::White());
}

}  // namespace
