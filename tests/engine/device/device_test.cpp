/*
 * Checks what the engine keeps on and learns from the machine: preferences and the id, the
 * folders, the browser, the hardware and the screen saver. Tests act through Device, Preferences
 * and folders, let frames run or restart the engine, then look at the files, SDL or OpenGL for the
 * result. Files go to the fixture's data folder, so tests do not touch the user's own.
 */
#include "engine/device/device.h"

#include <GLES3/gl3.h>
#include <SDL.h>

#include <filesystem>
#include <fstream>

#include "engine/device/folders.h"
#include "engine/device/preferences.h"
#include "engine/render/gl/device.h"
#include "support/engine_test.h"
#include "support/logged_errors.h"
#include "support/picture.h"

namespace {

namespace fs = std::filesystem;

class DeviceTest : public EngineTest {
protected:
    const fs::path file = dataFolder.Path() + "/preferences.json";
};

TEST_F(DeviceTest, PreferencesAndTheIdSurviveARestartInAPrivateFile) {
    const std::string id = Device::Instance().Id();
    Preferences::Instance().SetString("name", "line\none");
    Preferences::Instance().SetInt("count", -7);
    Preferences::Instance().SetInt("gone", 1);
    Preferences::Instance().DeleteKey("gone");
    // The values below have to come from the file. The line break tests that text is escaped on
    // the way, and a number asked of a key that holds text gives the fallback.
    RestartEngine();
    EXPECT_EQ(Preferences::Instance().GetString("name"), "line\none");
    EXPECT_EQ(Preferences::Instance().GetInt("count"), -7);
    EXPECT_EQ(Preferences::Instance().GetInt("name", 4), 4);
    EXPECT_FALSE(Preferences::Instance().HasKey("gone"));
    EXPECT_EQ(Device::Instance().Id(), id);
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);
}

TEST_F(DeviceTest, DamagedPreferencesAreSetAside) {
    // The temporary stream closes at the end of the statement, so the cut-off JSON is on disk
    // before Preferences is asked.
    std::ofstream(file) << "{\"cut";
    EXPECT_EQ(Preferences::Instance().GetInt("cut", 4), 4);
    EXPECT_TRUE(fs::exists(file.string() + ".damaged"));
}

TEST_F(DeviceTest, AFailedSaveIsReportedOnceAndTriedAgain) {
    Preferences::Instance().SetInt("count", 3);
    // Without its folder the file cannot be written. Three seconds pass with one error in all, and
    // once the folder is back the value is saved without being set again.
    fs::remove_all(dataFolder.Path());
    RunSeconds(3);
    EXPECT_EQ(TakeLoggedErrors().size(), 1u);
    fs::create_directory(dataFolder.Path());
    RunSeconds(1);
    EXPECT_TRUE(fs::exists(file));
}

TEST_F(DeviceTest, OpensOnlyWebAddresses) {
    // Stands in for the real browser and accepts everything, so a false below can only come from
    // OpenAddress's own check.
    Device::Instance().browser = [](const std::string&) { return true; };
    EXPECT_TRUE(Device::Instance().OpenAddress("https://example.org/a b;c"));
    for (const char* address : {"file:///etc/passwd", "--help", ""}) {
        EXPECT_FALSE(Device::Instance().OpenAddress(address)) << address;
    }
}

TEST_F(DeviceTest, TheFoldersAreTheXdgOnesOrAllUnderOneAndOnlyTheirOwnerMayEnter) {
    using Value = std::optional<std::string>;
    // Copies the text, because a later setenv may change or free what getenv points to. An empty
    // optional means that the variable is not set, which differs from an empty string.
    const auto read = [](const char* name) { return getenv(name) ? Value(getenv(name)) : Value(); };
    const auto write = [](const char* name, const Value& value) {
        value ? setenv(name, value->c_str(), 1) : unsetenv(name);
    };
    const std::pair<const char*, Value> saved[] = {{"HOME", read("HOME")},
                                                   {"XDG_DATA_HOME", read("XDG_DATA_HOME")},
                                                   {"XDG_CACHE_HOME", read("XDG_CACHE_HOME")}};

    const std::string root = dataFolder.Path();
    write("HOME", root + "/home");
    // A given folder wins over both variables, loses its trailing slash and holds the cache. An
    // unset or relative variable falls back to the place under HOME. Absolute ones are used as
    // they are, with the game's name added.
    const struct {
        Value data, cache;
        std::string dataDir, persistent, cached;
    } cases[] = {
        {"/unused", "/unused", root + "/mine/", root + "/mine", root + "/mine/cache"},
        {{},
         "relative",
         "",
         root + "/home/.local/share/brightmoor",
         root + "/home/.cache/brightmoor"},
        {root + "/data", root + "/cache", "", root + "/data/brightmoor",
         root + "/cache/brightmoor"},
    };
    for (const auto& c : cases) {
        write("XDG_DATA_HOME", c.data);
        write("XDG_CACHE_HOME", c.cache);
        folders::Choose(c.dataDir);
        EXPECT_EQ(folders::Persistent(), c.persistent);
        EXPECT_EQ(folders::Cache(), c.cached);
        for (const std::string& folder : {folders::Persistent(), folders::Cache()}) {
            EXPECT_EQ(fs::status(folder).permissions(), fs::perms::owner_all) << folder;
        }
    }
    EXPECT_TRUE(fs::exists(folders::Packaged() + "/assets"));

    // The environment belongs to the whole process, so it is put back, along with the chosen
    // folder, for the tests that follow.
    for (const auto& [name, value] : saved) write(name, value);
    folders::Choose(root);
}
// The machine's facts are read once a boot, the adapter's from the window made before it.
TEST_F(DeviceTest, KnowsTheProcessorTheMemoryAndTheAdapterOfTheWindow) {
    Picture::OpenDevice();
    RestartEngine();
    const Device& machine = Device::Instance();
    EXPECT_FALSE(machine.processor.empty());
    EXPECT_GE(machine.processorMegahertz, 0);
    EXPECT_GT(machine.memoryMegabytes, 0);
    EXPECT_EQ(machine.graphicsName, reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
    // A software renderer draws from main memory, so both figures must agree.
    if (gl::Device::Current()->IsSoftware()) {
        EXPECT_EQ(machine.graphicsMegabytes, machine.memoryMegabytes);
    }
}

TEST_F(DeviceTest, AnAwakeScreenKeepsTheScreenSaverOff) {
    Picture::Take();  // opens the window
    // Goes on, off and on again to show that the setting works both ways; it takes effect when a
    // frame runs.
    for (const bool awake : {true, false, true}) {
        Device::Instance().keepScreenAwake = awake;
        RunFrames();
        EXPECT_EQ(SDL_IsScreenSaverEnabled(), !awake);
    }
}

}  // namespace
