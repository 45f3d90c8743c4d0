/*
 * Picks this boot's two writable folders, creates them and hands them out as strings, while the
 * packaged folder comes straight from the build's paths. `Choose` has to run before `Persistent`
 * or `Cache`, and a non-empty persistent path is the sign that it has.
 */
#include "engine/device/folders.h"

#include <filesystem>

#include "base/boot.h"
#include "base/build_paths.h"
#include "base/log.h"

namespace folders {
namespace {

namespace fs = std::filesystem;

struct Chosen {
    std::string persistent;
    std::string cache;
};

const Chosen& RequireChosen() {
    if (!AreChosen()) throw std::logic_error("The data folders are not chosen yet");
    return PerBoot<Chosen>();
}

fs::path XdgFolder(const char* variable, const char* underHome) {
    const char* base = std::getenv(variable);
    // A relative value counts as unset: `XDG_DATA_HOME=data` falls through to the home folder.
    if (base && *base == '/') return fs::path(base) / "brightmoor";
    const char* home = std::getenv("HOME");
    return fs::path(home ? home : ".") / underHome / "brightmoor";
}

std::string Prepare(fs::path folder) {
    folder = fs::absolute(folder).lexically_normal();
    // "/tmp/x/" has an empty last part, so its parent, "/tmp/x", is the same folder without the
    // slash.
    if (!folder.has_filename()) folder = folder.parent_path();
    std::error_code error;
    // True only when a folder was made here, so one that already existed keeps its permissions.
    if (fs::create_directories(folder, error)) fs::permissions(folder, fs::perms::owner_all, error);
    if (error) logging::Warning("Cannot create {}: {}", folder.string(), error.message());
    return folder;
}

}  // namespace

void Choose(const std::string& dataDir) {
    const bool xdg = dataDir.empty();
    PerBoot<Chosen>() = {
        .persistent = Prepare(xdg ? XdgFolder("XDG_DATA_HOME", ".local/share") : fs::path(dataDir)),
        .cache = Prepare(xdg ? XdgFolder("XDG_CACHE_HOME", ".cache") : fs::path(dataDir) / "cache"),
    };
}

bool AreChosen() {
    return !PerBoot<Chosen>().persistent.empty();
}
std::string Packaged() {
    return build_paths::ContentDir();
}
std::string Persistent() {
    return RequireChosen().persistent;
}
std::string Cache() {
    return RequireChosen().cache;
}

}  // namespace folders
