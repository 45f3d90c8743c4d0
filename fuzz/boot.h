#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/loop/engine.h"

/// One boot of the client for a fuzz target's whole run, with data and content folders of its own
/// and the framework's root, as the game has it once the loading screen shows.
class FuzzBoot {
public:
    FuzzBoot();
    ~FuzzBoot();
    FuzzBoot(const FuzzBoot&) = delete;
    FuzzBoot& operator=(const FuzzBoot&) = delete;

    /// Shuts the boot down and begins another over the same folders.
    void Restart();

    /// Writes `bytes` to `path` below the data folder.
    void WriteData(const std::string& path, std::string_view bytes) const;
    /// Makes the content folder hold only `bytes` at `path`, as in "assets/fuzz/it.yaml", and lays
    /// it over the game's content, which forgets what was loaded.
    void WriteContent(const std::string& path, std::string_view bytes) const;

    const std::string& DataFolder() const { return data; }

private:
    void Begin();

    std::string root;  // holds both folders, and goes with the boot
    std::string data;
    std::string content;
    std::optional<Engine> engine;
};

/// The input as text.
inline std::string_view Text(const uint8_t* data, size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}
