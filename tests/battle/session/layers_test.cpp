/*
 * Compares the layer masks that the bullet kinds hit.
 */
#include <gtest/gtest.h>

#include "battle/session/c_layer_mgr.h"

namespace {

TEST(BattleLayers, BulletKindsDifferOnlyInTheWallsThatStopThem) {
    using enum CLayerMgr::BulletLayer;
    const auto hits = CLayerMgr::GetBullet;
    EXPECT_EQ(hits(eNone), CLayerMgr::HitEntity | layers::Mask(CLayerMgr::BulletResist));
    // XOR keeps the bits in which two masks differ, so any further difference between the kinds
    // fails too.
    EXPECT_EQ(hits(eOnlyOut) ^ hits(eNone), layers::Mask(CLayerMgr::MapOutWall));
    EXPECT_EQ(hits(eAll) ^ hits(eOnlyOut), layers::Mask(CLayerMgr::Bullet2Map));
}

}  // namespace
