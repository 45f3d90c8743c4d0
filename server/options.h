#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>

#include "base/clock.h"

namespace server {

struct Options {
    uint16_t port = 0;  // 0 takes any free one
    /// The port that the zone list names, when clients come through a proxy; 0 for the real one.
    uint16_t advertisedPort = 0;
    /// Where the database lives. Without one, nothing outlasts the server.
    std::filesystem::path dataDir;
    /// The compiled config tables; by default those that the build made for the client.
    std::filesystem::path tablesFile;
    std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    /// Of drops and draws. Tokens and salts never come from it.
    std::optional<uint64_t> seed;
    int passwordRounds = 200'000;
};

}  // namespace server
