// The round badges that numbers stand on keep their whole rim inside their picture.

#include "engine/assets/assets.h"
#include "engine/render/sprite.h"
#include "engine/render/texture.h"
#include "support/engine_test.h"

namespace {

using Badges = EngineTest;

// A rim, lip or point that reaches past the picture's edge comes out cut flat there.
TEST_F(Badges, KeepTheirRimsInsideTheirPictures) {
    for (const char* key : {"uipanel/gameoverpanel/level_badge", "uipanel/LevelUp/badge"}) {
        const Ptr<Sprite> badge = assets::Load<Sprite>(key);
        ASSERT_TRUE(badge) << key;
        const PixelRect& region = badge->region;
        const auto clear = [&](int x, int y) { return badge->texture->Pixel(x, y).a == 0; };
        for (int x = region.x; x < region.x + region.width; ++x) {
            EXPECT_TRUE(clear(x, region.y)) << key << " at the top, " << x - region.x;
            EXPECT_TRUE(clear(x, region.y + region.height - 1))
                << key << " at the foot, " << x - region.x;
        }
        for (int y = region.y; y < region.y + region.height; ++y) {
            EXPECT_TRUE(clear(region.x, y)) << key << " at the left, " << y - region.y;
            EXPECT_TRUE(clear(region.x + region.width - 1, y))
                << key << " at the right, " << y - region.y;
        }
    }
}

}  // namespace
