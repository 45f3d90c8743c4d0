// The resource-update configuration and the update window's lines, with no client.

#include <fstream>

#include "support/engine_test.h"
#include "support/logged_errors.h"
#include "update/game_update_panel.h"
#include "update/resource_update_config.h"
#include "update/update_texts.h"

using GameUpdate::ResourceUpdateConfigNew;

namespace {

constexpr char kFull[] =
    "[1000]\nResPkgMinVer = 100\nResPkgMaxVer=105\nFullResPkgUrl = http://host/full.zip\n"
    "FullResPkgCRC = 0A1B2C3D\nFullResPkgSize = 4096\n";
constexpr char kInc[] =
    "[ 103 -105 ]\nBaseGameVer = 1000\nIncResPkgUrl=http://host/inc.zip\nIncResPkgCRC=AABBCCDD\n"
    "IncResPkgSize=512\n";

class UpdateConfig : public EngineTest {
protected:
    ResourceUpdateConfigNew config{[this] { return installed; }};
    int installed = 103;
};

TEST_F(UpdateConfig, ReadsEntriesAmongOtherTextInAnyOrder) {
    config.Parse(std::string("# a comment\n") + kInc + "\nother\n" + kFull);
    ASSERT_EQ(config.fullConfigList.size(), 1u);
    const auto full = config.FindFullConfig(1000);
    ASSERT_TRUE(full);
    EXPECT_EQ(full->MinVersion, 100);
    EXPECT_EQ(full->MaxVersion, 105);
    EXPECT_EQ(full->FullResourceUrl, "http://host/full.zip");
    EXPECT_EQ(full->FullResourceCrc, "0A1B2C3D");
    EXPECT_EQ(full->FullResourceSize, 4096);
    const auto inc = config.FindIncConfig(1000);
    ASSERT_TRUE(inc);
    EXPECT_EQ(inc->VersionFrom, 103);
    EXPECT_EQ(inc->VersionTo, 105);
    EXPECT_EQ(config.GetDownloadSize(1000), 512);
    installed = 102;
    EXPECT_FALSE(config.FindIncConfig(1000));
    EXPECT_EQ(config.GetDownloadSize(1000), 4096);
    EXPECT_EQ(config.GetDownloadSize(1001), 0);
}

TEST_F(UpdateConfig, KeepsOrDropsAnEntryByTheShapeOfItsLines) {
    struct Case {
        std::string text;
        size_t full;
        size_t inc;
        std::string url;  // of the first full entry
    };
    const std::string crlf =
        "[1000]\r\nResPkgMinVer=1\r\nResPkgMaxVer=2\r\nFullResPkgUrl=http://a\r\nFullResPkgCRC="
        "12345678\r\nFullResPkgSize=9\r\n";
    const Case cases[] = {
        {crlf, 1, 0, "http://a\r"},
        {"[1000]|ResPkgMinVer=1|ResPkgMaxVer=2|FullResPkgUrl=http://b|FullResPkgCRC=12345678|"
         "FullResPkgSize=9",
         1, 0, "http://b"},
        {"[1000]\nResPkgMinVer=1\nResPkgMaxVer=2\nFullResPkgUrl=http://c\n\nFullResPkgCRC=12345678"
         "\nFullResPkgSize=9",
         0, 0, ""},
        {"[1000]\n ResPkgMinVer=1\nResPkgMaxVer=2\nFullResPkgUrl=http://c\nFullResPkgCRC=12345678"
         "\nFullResPkgSize=9",
         0, 0, ""},
        {"[1000]\nResPkgMinVer=1\nResPkgMaxVer=2\nFullResPkgUrl=http://c\nFullResPkgCRC=1234567\n"
         "FullResPkgSize=9",
         0, 0, ""},
        {std::string(kFull) + "[103 - 105]\nBaseGameVer=1000\nIncResPkgUrl=http://i\n"
                              "IncResPkgCRC=AABBCCDD\nIncResPkgSize=5",
         1, 0, "http://host/full.zip"},
        {std::string(kFull) + kInc, 1, 1, "http://host/full.zip"},
        // Without a full entry the others are not read.
        {kInc, 0, 0, ""},
    };
    for (const Case& c : cases) {
        config.Parse(c.text);
        EXPECT_EQ(config.fullConfigList.size(), c.full) << c.text;
        EXPECT_EQ(config.IncConfigList.size(), c.inc) << c.text;
        if (c.full > 0) {
            EXPECT_EQ(config.fullConfigList[0].FullResourceUrl, c.url) << c.text;
        }
    }
}

TEST_F(UpdateConfig, TheFirstOfTwoEntriesForAVersionWins) {
    std::string second = kFull;
    second.replace(second.find("full.zip"), 8, "late.zip");
    config.Parse(std::string(kFull) + second);
    EXPECT_EQ(config.fullConfigList.size(), 2u);
    EXPECT_EQ(config.FindFullConfig(1000)->FullResourceUrl, "http://host/full.zip");
}

TEST_F(UpdateConfig, ANumberPastThirtyTwoBitsEndsReadingAndKeepsWhatCameBefore) {
    std::string big = kFull;
    big.replace(big.find("4096"), 4, "99999999999");
    config.Parse(std::string(kFull) + big);
    EXPECT_EQ(config.fullConfigList.size(), 1u);
    ExpectLoggedError("99999999999");
}

TEST_F(UpdateConfig, TheCrcCoversTheTextAsReadWithoutItsByteOrderMark) {
    EXPECT_EQ(config.GetConfigCrc(), 0u);
    const std::string path = dataFolder.Path() + "/ResUpdate.cfg";
    for (const std::string& bytes : {std::string(kFull), "\xEF\xBB\xBF" + std::string(kFull)}) {
        std::ofstream(path, std::ios::binary) << bytes;
        config.Load(path);
        EXPECT_EQ(config.GetConfigCrc(), 0x1CF554ABu) << bytes.size();
    }
    config.Clear();
    config.Load(dataFolder.Path() + "/missing.cfg");
    EXPECT_EQ(config.GetConfigCrc(), 0u);
    EXPECT_TRUE(config.fullConfigList.empty());
}

TEST(UpdateTexts, ACrcIsOneToEightHexadecimalDigits) {
    EXPECT_EQ(update_texts::HexCrc("0a1B2c3D"), 0x0A1B2C3Du);
    EXPECT_EQ(update_texts::HexCrc("f"), 0xFu);
    for (const char* text : {"", "123456789", "../../x", "12 4", "0x12", "-1"}) {
        EXPECT_FALSE(update_texts::HexCrc(text)) << text;
    }
}

class UpdateWindowLines : public EngineTest {};

TEST_F(UpdateWindowLines, SizesDotsAndSpeedFollowTheState) {
    using STATE = GameUpdatePanel::STATE;
    constexpr int MiB = 1048576;
    struct Case {
        GameUpdatePanel::Progress progress;
        int times;
        std::string tips;   // after the state's own text
        std::string speed;  // after its label
    };
    const Case cases[] = {
        {{STATE::DOWNLAOD, 0, 0, -1}, 0, " 0.10MB/0.00MB   ", ""},
        {{STATE::DOWNLAOD, 150 * MiB, 200 * MiB, 1024}, 1, " 150MB/200MB.  ", "1024KB/s"},
        {{STATE::DOWNLAOD, 3 * MiB / 2, 5 * MiB, 1536}, 2, " 1.5MB/5.0MB.. ", "1.5MB/s"},
        {{STATE::DOWNLAOD, 50 * 1024, 800 * 1024, 0}, 3, " 0.10MB/0.78MB...", "0KB/s"},
        {{STATE::UNZIP, 0, 0, 20}, 4, "   ", ""},
        {{STATE::NONE, 0, 0, 20}, 5, ".  ", ""},
    };
    for (const Case& c : cases) {
        const std::string tips = GameUpdatePanel::TipsLine(c.progress, c.times);
        EXPECT_TRUE(tips.ends_with(c.tips)) << tips;
        const std::string speed = GameUpdatePanel::SpeedLine(c.progress);
        EXPECT_TRUE(speed.ends_with(c.speed) && (c.speed.empty() == speed.empty())) << speed;
    }
    GameUpdatePanel::Progress reinit{STATE::REINIT};
    reinit.TipsStr = "As set";
    EXPECT_EQ(GameUpdatePanel::TipsLine(reinit, 0), "As set");
}

}  // namespace
