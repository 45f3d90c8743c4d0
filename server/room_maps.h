#pragma once

#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace server {

/// The monsters that the rooms' maps place, read from the files that the client builds its rooms
/// from, each file once.
class RoomMaps {
public:
    /// Monster ids, each with the most of it that one map can bring: all its levels together,
    /// since a wave room brings them one after another.
    using Counts = std::map<int, int>;
    /// One level of a map file: a variant of the room, or in a wave room its opening level or a
    /// wave.
    struct Level {
        bool opening = false;  // named as the level that opens a wave room
        int monsters = 0;
    };
    struct Map {
        Counts counts;
        std::vector<Level> levels;  // in the file's order
    };

    /// `folder` holds the maps as the content has them: eChapter/main{style}/{name}.xml, the
    /// start map and the tileset. Empty for the content's own.
    explicit RoomMaps(std::filesystem::path folder = {});

    /// Nothing when the chapter style has no such map, or it cannot be read.
    const Map* ChapterMap(int style, const std::string& name);
    /// What a room plays whose maps are all missing.
    const Map* StartMap();

private:
    const Map* Read(const std::filesystem::path& file);

    std::filesystem::path folder;
    std::optional<std::map<int, int>> tiles;  // tile numbers that stand for a goods id
    std::map<std::filesystem::path, std::optional<Map>> read;
};

}  // namespace server
