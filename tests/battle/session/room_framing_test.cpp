// How the battle camera keeps the room on screen.

#include "battle/session/room_framing.h"

#include <gtest/gtest.h>

namespace {

TEST(RoomFraming, AShortRoomStandsStillAndALongOneScrollsNoFurtherThanItsWalls) {
    // The screen shows 28 units of ground, of which 4.2 lie under the HUD at its top.
    constexpr float kHalfDepth = 14, kHudShare = 0.15f;
    struct Case {
        float near, far, rig, look, shift;
    };
    constexpr Case kCases[] = {
        // 20 long, which fits below the HUD: its middle there, wherever the hero stands.
        {-10, 10, -9, -9, 11.1f},
        {-10, 10, 9, 9, -6.9f},
        {-10, 10, 9, 7, -4.9f},  // a camera that looked ahead of the rig
        // 30 long: the hero in the middle below the HUD, until a wall meets the screen's edge.
        {-15, 15, 0, 0, 2.1f},
        {-15, 15, -15, -15, 14},   // the near wall at the screen's bottom
        {-15, 15, 15, 15, -9.8f},  // the far wall just below the HUD
    };
    for (const Case& c : kCases)
        EXPECT_NEAR(RoomFraming::Shift(c.look, c.rig, c.near, c.far, kHalfDepth, kHudShare),
                    c.shift, 1e-4f)
            << "room " << c.near << ".." << c.far << ", rig at " << c.rig;
}

}  // namespace
