/*
 * Counts the monsters in room map files and keeps each result for as long as the object lives.
 * Both public lookups build a path and go through `Read`, which loads the tileset on its first
 * use, translates each cell through it and adds up the ids that `IsMonster` accepts. Files that
 * fail are remembered too, so a map that appears later is not noticed.
 */
#include "server/room_maps.h"

#include <fmt/format.h>

#include <pugixml.hpp>

#include "base/build_paths.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"

namespace server {
namespace {

/// The level that opens a wave room; without one, the first opens it and may come again.
constexpr char kOpeningLevel[] = "layer1";

/// As the client sorts map cells: soldiers, bosses and towers are monsters.
bool IsMonster(int id) {
    if (id >= 3000 && id < 6000) return true;
    if (id >= 8000 && id < 9000) return true;
    if (id >= 100000 && id <= 1000000) {
        // The last three digits decide in this range: 203150 gives 150 and is a monster, 203050
        // gives 50 and is none.
        const int kind = id % 1000;
        return kind >= 100 && kind < 500;
    }
    return false;
}

}  // namespace

RoomMaps::RoomMaps(std::filesystem::path given)
    : folder(given.empty()
                 ? std::filesystem::path(build_paths::ContentDir()) / "assets/Resource/map/Cfg"
                 : std::move(given)) {}

const RoomMaps::Map* RoomMaps::ChapterMap(int style, const std::string& name) {
    return Read(folder / "eChapter" / fmt::format("main{}", style) / (name + ".xml"));
}

const RoomMaps::Map* RoomMaps::StartMap() {
    return Read(folder / "StartMap.xml");
}

const RoomMaps::Map* RoomMaps::Read(const std::filesystem::path& file) {
    if (const auto found = read.find(file); found != read.end())
        return found->second ? &*found->second : nullptr;
    // Set before the file is loaded, so a tileset that cannot be read is tried once, and cell
    // numbers then count as they stand.
    if (!tiles) {
        tiles.emplace();
        pugi::xml_document tileset;
        if (tileset.load_file((folder / "map_good.xml").c_str())) {
            for (const pugi::xml_node item :
                 tileset.child("mapgood").child("lists").children("itemGood"))
                tiles->try_emplace(item.attribute("tile").as_int(),
                                   item.attribute("name").as_int());
        }
    }

    // The entry is made before the file is read, so every early return leaves it empty as the mark
    // of a failure. Later insertions into a `std::map` move no entry, so the pointers handed out
    // stay valid.
    std::optional<Map>& map = read[file];
    pugi::xml_document document;
    if (!std::filesystem::is_regular_file(file) || !document.load_file(file.c_str())) {
        logging::Warning("Server: the room map {} cannot be read", file.string());
        return nullptr;
    }
    map.emplace();
    // Each cell that holds a number counts, however the grid is laid out: this is a bound.
    const auto countLevel = [&](const pugi::xml_node level) {
        int monsters = 0;
        for (const std::string& cell : text::SplitAny(level.child("items").text().get(), ",\n")) {
            int id = parse::TryInt(text::TrimView(cell)).value_or(0);
            if (const auto tile = tiles->find(id); tile != tiles->end() && tile->second > 0)
                id = tile->second;
            if (IsMonster(id)) {
                ++map->counts[id];
                ++monsters;
            }
        }
        return monsters;
    };
    const pugi::xml_node root = document.child("root");
    bool opened = false;
    for (const pugi::xml_node level : root.children("level")) {
        const bool opening = std::string_view(level.attribute("name").as_string()) == kOpeningLevel;
        map->levels.push_back({.opening = opening, .monsters = countLevel(level)});
        opened |= opening;
    }
    // The first level is counted a second time, in `counts` but not in `levels`. With 5 of a
    // monster in the first level and 2 in the second, `counts` holds 12 while the levels hold 5
    // and 2.
    if (!opened && root.child("level")) countLevel(root.child("level"));
    return &*map;
}

}  // namespace server
