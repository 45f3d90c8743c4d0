/*
 * Keeps the pairs of one ini file in a table, reached through PerBoot, that Initialize fills and
 * the getters read.
 */
#include "core/env/version_info.h"

#include "base/boot.h"
#include "base/parse.h"
#include "base/text.h"
#include "core/env/key_values.h"
#include "core/framework/frame_application.h"
#include "core/storage/file_util.h"

namespace VuzavErizevo::VersionInfo {
namespace {

struct Table {
    KeyValues config;
    bool initialized = false;
};

}  // namespace

void Initialize() {
    Table& table = PerBoot<Table>();
    // The flag is set before the read, so a later call does not try a missing file again.
    if (std::exchange(table.initialized, true)) return;
    const std::string path = RoDurir::FrameApplication::AssetPath() + "/version.ini";
    table.config = ParseKeyValues(text::Join(RoDurir::FileUtil::readStringsFromFile(path), "\n"));
}

std::string GetString(std::string_view key) {
    const KeyValues& config = PerBoot<Table>().config;
    const auto found = config.find(key);
    return found == config.end() ? "" : found->second;
}

int GetInt(std::string_view key) {
    // An absent key and a text that is no number both come out as 0.
    return parse::TryInt(GetString(key)).value_or(0);
}

}  // namespace VuzavErizevo::VersionInfo
