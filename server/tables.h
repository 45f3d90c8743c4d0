#pragma once

#include <filesystem>
#include <memory>

namespace QELGameDataConfig {
struct TAllGameCfg;
}

namespace server {

/// Reads the compiled config tables; an empty path stands for the client's built-in copy. Throws
/// when the file is missing or damaged.
std::shared_ptr<const QELGameDataConfig::TAllGameCfg> LoadTables(std::filesystem::path file);

}  // namespace server
