/*
 * Checks that a cell of text becomes a vector only when it holds exactly three numbers parted by
 * bars.
 */
#include "config/vector_cells.h"

#include <gtest/gtest.h>

namespace {

TEST(VectorCells, TakeExactlyThreeNumbers) {
    EXPECT_EQ(vector_cells::Vector3("1.5|-2| 3"), (Vec3{1.5f, -2, 3}));
    for (const char* cell : {"", "1|2", "1|2|3|4", "1|x|3", "1||3", "1,2,3"})
        EXPECT_FALSE(vector_cells::Vector3(cell)) << cell;
}

}  // namespace
