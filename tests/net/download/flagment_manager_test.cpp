#include "net/download/flagment_manager.h"

#include <gtest/gtest.h>

#include <fstream>

#include "support/logged_errors.h"
#include "support/temp_folder.h"

using RoDurir::DownFlagment;
using RoDurir::FlagmentManager;

namespace {

TEST(FlagmentManager, CutsAFileBySizeWithStrictThresholds) {
    struct Case {
        int32_t size, flagmentSize, count, lastSize;
    };
    const Case cases[] = {
        {1, 1, 1, 1},
        {300'000, 300'000, 1, 300'000},
        {4'194'304, 524'288, 8, 524'288},
        {4'194'305, 1'048'576, 5, 1},
        {10'485'761, 2'097'152, 6, 1},
        {41'943'041, 4'194'304, 11, 1},
        {104'857'601, 8'388'608, 13, 4'194'305},
    };
    for (const Case& c : cases) {
        const int32_t flagmentSize = FlagmentManager::FlagmentSizeFor(c.size);
        EXPECT_EQ(flagmentSize, c.flagmentSize) << c.size;
        FlagmentManager manager(c.size, flagmentSize);
        ASSERT_EQ(manager.getFlagmentCount(), c.count) << c.size;
        const DownFlagment* last = manager.getFlagmentAt(c.count - 1);
        EXPECT_EQ(last->mFlagmentSizeTotal, c.lastSize);
        EXPECT_EQ(last->mEndRange, c.size - 1);
        EXPECT_EQ(manager.getTotalSize(), c.size);
        EXPECT_EQ(manager.getFlagmentAt(c.count), nullptr);
        EXPECT_EQ(manager.getFlagmentAt(-1), nullptr);
    }
    EXPECT_EQ(FlagmentManager(0, 1).getFlagmentCount(), 0);
}

TEST(FlagmentManager, HashesUrlsAsTheRecordsExpect) {
    EXPECT_EQ(FlagmentManager::UrlHash("abc"), 1099313834);
    EXPECT_EQ(FlagmentManager::UrlHash(""), 371857150);
}

}  // namespace
