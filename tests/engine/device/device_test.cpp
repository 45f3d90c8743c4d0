#include "engine/device/device.h"

#include <filesystem>
#include <fstream>

#include "engine/device/preferences.h"
#include "support/engine_test.h"
#include "support/logged_errors.h"

namespace {

namespace fs = std::filesystem;

class DeviceTest : public EngineTest {
protected:
    const fs::path file = dataFolder.Path() + "/preferences.json";
};

TEST_F(DeviceTest, PreferencesAndTheIdSurviveARestartInAPrivateFile) {
    const std::string id = Device::Instance().Id();
    Preferences::Instance().SetString("name", "line\none");
    RestartEngine();
    EXPECT_EQ(Preferences::Instance().GetString("name"), "line\none");
    EXPECT_EQ(Device::Instance().Id(), id);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(DeviceTest, DamagedPreferencesAreSetAside) {
    std::ofstream(file) << "{\"cut";
    EXPECT_EQ(Preferences::Instance().GetInt("cut", 4), 4);
    EXPECT_TRUE(fs::exists(file.string() + ".damaged"));
}

TEST_F(DeviceTest, AFailedSaveIsReportedOnceAndTriedAgain) {
    Preferences::Instance().SetInt("count", 3);
    fs::remove_all(dataFolder.Path());
    RunSeconds(3);
    EXPECT_EQ(TakeLoggedErrors().size(), 1u);
    fs::create_directory(dataFolder.Path());
    RunSeconds(1);
    EXPECT_TRUE(fs::exists(file));
}

TEST_F(DeviceTest, OpensOnlyWebAddresses) {
    Device::Instance().browser = [](const std::string&) { return true; };
    EXPECT_TRUE(Device::Instance().OpenAddress("https://example.org/a b;c"));
    for (const char* address : {"file:///etc/passwd", "--help", ""}) {
        EXPECT_FALSE(Device::Instance().OpenAddress(address)) << address;
    }
}

}  // namespace
