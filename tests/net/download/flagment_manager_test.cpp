#include "net/download/flagment_manager.h"

#include <gtest/gtest.h>

#include <chrono>
#include <fstream>

#include "core/storage/file_utils.h"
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

TEST(FlagmentManager, ResumesFromItsOwnRecordAndRefusesAnotherUrls) {
    TempFolder folder;
    const std::string path = folder.Path() + "/pack.zip.ccfg";
    FlagmentManager written(1'200'000, 524'288);
    written.getFlagmentAt(1)->addDownloadCount(10);
    written.getFlagmentAt(2)->addDownloadCount(151'424);
    ASSERT_TRUE(written.SerializeToFile(path, 77));

    // Any version is read; the record is 12 bytes and 20 for each fragment.
    std::string bytes = RoDurir::FileUtils::ReadAll(path);
    ASSERT_EQ(bytes.size(), 12u + 3 * 20);
    bytes[0] = 7;
    RoDurir::FileUtils::WriteAll(path, bytes + "stale bytes of a longer record");
    FlagmentManager read;
    ASSERT_TRUE(read.DeserializeFromFile(path, 77, 1'200'000));
    ASSERT_EQ(read.getFlagmentCount(), 3);
    EXPECT_EQ(read.getDownloadedCount(), 151'434);
    EXPECT_EQ(read.getFlagmentAt(1)->mStartRange + read.getFlagmentAt(1)->getDownloadCount(),
              524'298);
    // The complete fragment is passed over, the others are handed out in order.
    EXPECT_EQ(read.fetchNextFlagment()->mFlagmentIndex, 0);
    EXPECT_EQ(read.fetchNextFlagment()->mFlagmentIndex, 1);
    EXPECT_EQ(read.fetchNextFlagment(), nullptr);
    EXPECT_EQ(read.getDownloadingFlagmentCount(), 2);

    FlagmentManager other;
    EXPECT_FALSE(other.DeserializeFromFile(path, 78, 1'200'000));
    EXPECT_EQ(other.getFlagmentCount(), 0);
    ExpectLoggedError("[ERROR]DeserializeFromFile saved_guid:77 guid:78");
    RoDurir::FileUtils::WriteAll(path, bytes.substr(0, 40));
    EXPECT_FALSE(FlagmentManager().DeserializeFromFile(path, 77, 1'200'000));
    ExpectLoggedError("the record is short");
}

TEST(FlagmentManager, RefusesARecordThatIsNotTheCutOfTheNamedFile) {
    TempFolder folder;
    const std::string path = folder.Path() + "/pack.zip.ccfg";
    const auto refused = [&](const FlagmentManager& written, int32_t named) {
        EXPECT_TRUE(written.SerializeToFile(path, 77));
        FlagmentManager read;
        const bool taken = read.DeserializeFromFile(path, 77, named);
        EXPECT_EQ(read.getFlagmentCount(), taken ? written.getFlagmentCount() : 0);
        return !taken;
    };
    // Fragments of a byte each tile the file, each one a ranged request.
    EXPECT_TRUE(refused(FlagmentManager(20'000, 1), 20'000));
    ExpectLoggedError("it holds 20000 fragments where a file of 20000 bytes is cut into 1");
    // The cut of a smaller file, and that of the file with other bounds.
    EXPECT_TRUE(refused(FlagmentManager(1'000'000, 524'288), 1'200'000));
    ExpectLoggedError("it holds 2 fragments where a file of 1200000 bytes is cut into 3");
    EXPECT_TRUE(refused(FlagmentManager(1'100'000, 524'288), 1'200'000));
    ExpectLoggedError("fragment 2 (index 2) holds 0 of 51424 bytes from 1048576 to 1099999");
    EXPECT_TRUE(refused(FlagmentManager(1'200'000, 400'000), 1'200'000));
    ExpectLoggedError("fragment 0 (index 0) holds 0 of 400000 bytes from 0 to 399999");
    EXPECT_TRUE(refused(FlagmentManager(1'200'000, 524'288), 0));
    ExpectLoggedError("the file's size is not known");
    EXPECT_FALSE(refused(FlagmentManager(1'200'000, 524'288), 1'200'000));
}

TEST(FlagmentManager, HandsOutFragmentsInOrderAndThoseGivenBackUnfinishedFirst) {
    // Of a hundred thousand fragments, every one handed out, half given back unfinished and
    // handed out again: in a walk of the list for each, this took seconds.
    constexpr int32_t kCount = 100'000;
    FlagmentManager manager(kCount, 1);
    const auto began = std::chrono::steady_clock::now();
    std::vector<DownFlagment*> taken;
    while (DownFlagment* flagment = manager.fetchNextFlagment()) taken.push_back(flagment);
    ASSERT_EQ(taken.size(), size_t{kCount});
    EXPECT_EQ(manager.getDownloadingFlagmentCount(), kCount);
    for (DownFlagment* flagment : taken) {
        if (flagment->mFlagmentIndex % 2 == 0) flagment->addDownloadCount(1);
        manager.releaseFlagment(flagment);
    }
    EXPECT_EQ(manager.getDownloadingFlagmentCount(), 0);
    for (int32_t index = 1; index < kCount; index += 2) {
        const DownFlagment* again = manager.fetchNextFlagment();
        ASSERT_TRUE(again);
        ASSERT_EQ(again->mFlagmentIndex, index);
    }
    EXPECT_EQ(manager.fetchNextFlagment(), nullptr);
    EXPECT_LT(std::chrono::steady_clock::now() - began, std::chrono::seconds(1));
}

}  // namespace
