/*
 * Feeds settings, key=value text and version names to the environment code and checks what it
 * takes, refuses and derives. Values reach the one shared Settings object through Load, from a
 * file that the test writes, or through Set, by name, and both refuse what does not fit with
 * std::invalid_argument. Build and SvrEnvSetting then answer from that object, so the build mode
 * has to be in place before they are asked.
 */
#include <filesystem>

#include "core/env/build.h"
#include "core/env/key_values.h"
#include "core/env/svr_env_setting.h"
#include "core/framework/frame_application.h"
#include "core/storage/file_utils.h"
#include "support/client/core_test.h"

namespace {

using namespace RoDurir;
using Environment = CoreTest;

TEST_F(Environment, SettingsComeFromTheirFileAndRefuseWhatIsUnfit) {
    Settings& settings = Settings::Instance();
    // A settings file that does not exist is no error: an exception here would fail the test.
    settings.Load(In("missing.ini"));
    // Load would throw if it took the first line for a setting. The other two show that spaces
    // round the equals sign and either line ending are accepted.
    FileUtils::WriteAll(In("settings.ini"), "# port = 1\nmode = Preview\r\nserverPort=7\n");
    settings.Load(In("settings.ini"));
    EXPECT_TRUE(Build::IsPrevView());
    EXPECT_EQ(SvrEnvSetting::getSvrPort(), 7);
    // Only "port" is an unknown name. The other three are real settings given a value that does
    // not fit, such as letters for a port.
    for (const auto& [name, value] :
         {std::pair("port", "1"), {"serverPort", "x"}, {"mode", "debug"}, {"govVersion", "2"}}) {
        EXPECT_THROW(settings.Set(name, value), std::invalid_argument) << name;
    }
}

// A name that no setting has is named once, on one line: a line of the file may hold anything, and
// its error repeated a name of megabytes whole, control characters and all.
TEST_F(Environment, ANameThatNoSettingHasIsNamedOnceOnOneLine) {
    // Half of the 4194304 bytes that a file may hold is 2097152 letters, of which the message may
    // show 40.
    const std::string huge = std::string(Settings::kLargestFile / 2, 'k');
    // Backslashes in the raw strings are literal, so the escape byte and the newline must appear
    // in the message as visible text, which keeps it on one line.
    const std::pair<std::string, std::string> cases[] = {
        {"port", R"(There is no setting "port")"},
        {"mode\x1b[2J\nserverPort", R"(There is no setting "mode\x1b[2J\nserverPort")"},
        {huge, R"(There is no setting ")" + std::string(40, 'k') + "\"…"},
    };
    for (const auto& [name, error] : cases) {
        EXPECT_THAT([&] { Settings::Instance().Set(name, "1"); },
                    testing::ThrowsMessage<std::invalid_argument>(testing::StrEq(error)))
            << name.substr(0, 40);
    }
}

// A version name of a megabyte took the game to 790 MB at half its frame rate, drawn on every
// frame, and 300 MB of comment lines to 689 MB as they were read.
TEST_F(Environment, AnOversizedSettingOrSettingsFileIsRefusedAsAWrongSettingIs) {
    Settings& settings = Settings::Instance();
    // The limit itself is allowed: 512 bytes are stored, and 513 are refused.
    const std::string longest(Settings::kLongestText, '1');
    settings.Set("versionName", longest);
    EXPECT_EQ(settings.versionName, longest);
    for (const std::string_view name : {"versionName", "updateServer", "downloadMirrors"}) {
        EXPECT_THAT([&] { settings.Set(name, longest + "1"); },
                    testing::ThrowsMessage<std::invalid_argument>(
                        testing::HasSubstr("longer than 512 bytes")))
            << name;
    }
    // A refused value leaves the one before it untouched.
    EXPECT_EQ(settings.versionName, longest);

    std::string comments;
    while (comments.size() <= Settings::kLargestFile) comments += "# a comment line\n";
    // The loop overshoots the limit by part of a line, and this cuts the text back to the largest
    // size accepted. What is left of the last line still starts with #, so it stays a comment.
    FileUtils::WriteAll(In("settings.ini"), comments.substr(0, Settings::kLargestFile));
    EXPECT_NO_THROW(settings.Load(In("settings.ini")));
    // Refused once its bound is read, however large the file.
    FileUtils::WriteAll(In("settings.ini"), comments);
    // Stretches the file on disk to 314572800 bytes, so that the test need not build a string of
    // that size.
    std::filesystem::resize_file(In("settings.ini"), uintmax_t{300} << 20);
    EXPECT_THAT([&] { settings.Load(In("settings.ini")); },
                testing::ThrowsMessage<std::invalid_argument>(
                    testing::HasSubstr("holds more than 4194304 bytes")));
}

TEST_F(Environment, ACipherKeyOfTheWrongFormStopsTheStartAsTheSettingsAreRead) {
    // Read only once the preferences are, it would leave the game on its loading screen.
    constexpr std::string_view kKey = "0123456789abcdefghijklmnopqrstuv";
    constexpr std::string_view kIv = "AAECAwQFBgcICQoLDA0ODxAR";
    // The key and the iv go together: both fit or both are empty. A key of 33 characters instead
    // of 32, a short iv, or either one alone is refused.
    const std::pair<std::string, bool> cases[] = {
        {fmt::format("cipherKey = {}\ncipherIv = {}\n", kKey, kIv), true},
        {"cipherKey =\ncipherIv =\n", true},
        {fmt::format("cipherKey = {}x\ncipherIv = {}\n", kKey, kIv), false},
        {fmt::format("cipherKey = {}\ncipherIv = AAEC\n", kKey), false},
        {fmt::format("cipherKey = {}\n", kKey), false},
        {fmt::format("cipherIv = {}\n", kIv), false},
    };
    Settings& settings = Settings::Instance();
    for (const auto& [lines, fits] : cases) {
        // Settings outlive a case, so without this a file that names only the key could be
        // completed by the iv of an earlier case.
        settings.cipherKey = settings.cipherIv = "";
        FileUtils::WriteAll(In("settings.ini"), lines);
        if (fits) {
            EXPECT_NO_THROW(settings.Load(In("settings.ini"))) << lines;
        } else {
            EXPECT_THROW(settings.Load(In("settings.ini")), std::invalid_argument) << lines;
        }
    }
}

TEST_F(Environment, KeyValueLinesAreTrimmedAndTheLastValueHolds) {
    // A line splits at its first equals sign, so "a=b=c" gives a the value "b=c", which replaces
    // the 1. Lines without a name, a value or an equals sign add no entry.
    EXPECT_EQ(ParseKeyValues("  BuildMode = debug \r\na=1\na=b=c\nempty=\n=x\nbare"),
              (KeyValues{{"BuildMode", "debug"}, {"a", "b=c"}}));
}

TEST_F(Environment, VersionsConvertBetweenTextAndNumber) {
    // The number is major * 100000000 + minor * 100000 + patch: 2.3.45 gives 200000000 + 300000 +
    // 45. A part that is absent or no number counts as 0.
    const std::pair<const char*, int> cases[] = {
        {"2.3.45", 200300045}, {"2.x.45", 200000045}, {"2.3", 200300000}, {"", 0}};
    for (const auto& [name, number] : cases) EXPECT_EQ(Build::ResloveVersionNumber(name), number);
    EXPECT_EQ(Build::ParseVersionNameIOS("200300045"), "2.3.45");
    EXPECT_EQ(Build::ParseVersionPart(200300045, -1, 0), 0);
    // The remainder of 200300045 by 100000 is 45, which the -1 turns negative.
    EXPECT_EQ(Build::ParseVersionPart(200300045, 100000, -1), -45);
}

TEST_F(Environment, OnlyADevelopmentBuildHeedsTheEnvironmentFile) {
    using namespace SvrEnvSetting;
    Settings::Instance().mode = BuildMode::Dev;
    EXPECT_TRUE(isDevEnv());
    setSvrEnv(TEST_ENV);
    // The choice is stored as four bytes, lowest first. The length is passed because the text
    // would otherwise end at its first zero byte.
    EXPECT_EQ(FileUtils::ReadAll(FrameApplication::StoragePath() + "Env/qorv_svrenv"),
              std::string("\1\0\0\0", 4));
    EXPECT_EQ(getCacheIpPortFilePath(), In("cache/qel/poll_test.conf"));
    setSvrEnv(static_cast<SvrEnv>(9));
    EXPECT_EQ(getSvrAddress() + getCacheIpPortFilePath(), "");
    EXPECT_EQ(getSvrPort(), 443);

    // The environment set from 9 is still in place, yet with govVersion set a release build
    // answers 9000.
    Settings::Instance().mode = BuildMode::Release;
    EXPECT_TRUE(isReleaseEnv());
    Settings::Instance().govVersion = true;
    EXPECT_EQ(getSvrPort(), 9000);
}

}  // namespace
