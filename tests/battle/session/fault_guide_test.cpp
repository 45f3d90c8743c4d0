/*
 * Checks the order that Precedes gives to pairs of hand-built areas, asking it both ways round so
 * that a comparison true in both directions fails as well.
 */
#include "features/social/fault_guide/fault_guide_module.h"
#include "support/client/core_test.h"

namespace {

using Vo = FaultGuide_Module::FaultGuideVo;
using Type = FaultGuide_Module::FuncitonType;

// The type is the same for each area, so a pair differs in its share and red state alone.
Vo Area(float share, bool red) {
    Vo area(Type::DrawEquip, true);
    area.fightNumPercent = share;
    area.isRedState = red;
    return area;
}

TEST(FaultGuide, RedPointsLeadThenTheFurthestFromItsTarget) {
    struct Case {
        Vo first, second;
    };
    // The first pair sets a red 0.1 against a plain 0.9: the red state outweighs the larger share.
    const Case cases[] = {
        {Area(0.1f, true), Area(0.9f, false)},   {Area(1.5f, false), Area(1.2f, false)},
        {Area(1.2f, true), Area(1.5f, true)},    {Area(0.8f, true), Area(0.3f, true)},
        {Area(0.6f, false), Area(-0.2f, false)},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(FaultGuide_Module::Precedes(c.first, c.second)) << c.first.fightNumPercent;
        EXPECT_FALSE(FaultGuide_Module::Precedes(c.second, c.first)) << c.first.fightNumPercent;
    }
}

}  // namespace
