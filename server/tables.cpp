/*
 * Reads a whole table file into memory as raw bytes and decodes them into one shared config object
 * that its holders cannot change.
 */
#include "server/tables.h"

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "base/build_paths.h"
#include "config/schema/all_game_cfg.h"

namespace server {

std::shared_ptr<const QELGameDataConfig::TAllGameCfg> LoadTables(std::filesystem::path file) {
    using QELGameDataConfig::TAllGameCfg;

    if (file.empty()) file = build_paths::BuiltDir() + "/builtin/DataTable/China/data.bytes";
    const std::ifstream stream(file, std::ios::binary);
    // Checked before decoding, so a file that cannot be opened is reported by its path.
    if (!stream) throw std::runtime_error("Cannot read the tables in " + file.string());
    std::ostringstream bytes;
    bytes << stream.rdbuf();
    return std::make_shared<const TAllGameCfg>(wire::Decode<TAllGameCfg>(bytes.view()));
}

}  // namespace server
