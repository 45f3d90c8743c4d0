#include "server/features/room_census.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string_view>

#include "base/parse.h"
#include "base/text.h"
#include "config/schema/all_game_cfg.h"
#include "server/features/chapter_layers.h"
#include "server/room_maps.h"

namespace server {
namespace {

constexpr int kChapterRowBase = 100;  // chapter 1 is row 101
constexpr int kWaveGameType = 1;      // of a chapter's row: its rooms come in waves
/// The pauses of a room that no hero can shorten. A door opens this long after the room's last
/// kill; the chapter's last room ends at that kill instead.
constexpr int64_t kDoorDelayMs = 2000;
/// A wave's monsters stand this long after its warning marks, and the next wave follows the
/// last one's fall.
constexpr int64_t kWaveWarningMs = 900;
/// The scene of a boss room's last fall plays this long before the room's door check.
constexpr int64_t kBossSceneMs = 3000;
/// What the kills' indexes allow one room.
constexpr int kMostRoomKills = 1000;
/// Splits of splits: deeper than any monster's line, and the end of a loop that a table made.
constexpr int kDeepestLine = 8;

/// A monster that brings others into its room, as its tree has it: pieces that it splits into at
/// its death, or helpers that it raises, at most `most` in all.
struct Brings {
    int monster;
    int brought;
    int most;
};

constexpr Brings kBrought[] = {
    // Chapter 1: slimes that split as they die, and the boss that raises two helpers.
    {101106, 101305, 1},
    {101206, 101305, 1},
    {101302, 101303, 2},
    {101303, 101304, 2},
    {101404, 101302, 2},
    {101403, 101301, 2},
    // Chapter 3: the chain whose every link bursts into the next, the jellies that split, and the
    // boss that raises its dead.
    {103403, 103301, 3},
    {103301, 103302, 3},
    {103105, 103303, 1},
    {103202, 103102, 2},
    {103205, 103303, 2},
    {103401, 103303, 3},
    // Chapter 5: the geode and the hoard that break as they fall.
    {105407, 105301, 2},
    {105402, 101302, 2},
};

/// A monster that summons others for as long as it lives, as its tree has it: `perCall` at a
/// call, and each call at least `paceMs` after the one before, however the fight goes. No
/// summoner is itself brought by another monster.
struct Summons {
    int summoner;
    int summoned;
    int perCall;
    int paceMs;
};

constexpr Summons kSummons[] = {
    // Chapter 2: the frost boss calls two burrowers and waits 1.5 s; the caller walks for 1.2 s
    // at least, calls one and waits 0.5 s.
    {102401, 102301, 2, 1500},
    {102404, 102302, 1, 1700},
    // Chapter 4: the boss calls two and waits 1 s.
    {104403, 104105, 2, 1000},
    // Chapter 5: the matriarch calls two pups in a 0.7 s howl; the chief lines up eight homies,
    // sends them at the hero three times, 1.5 s apart, and waits 3.5 s more.
    {105406, 105105, 2, 700},
    {105409, 105309, 8, 6500},
    // Chapter 7: the drill engine winds up for 0.7 s before each turret.
    {107405, 107105, 1, 700},
    // Chapter 8: the magma queen's two lizards and 2.6 s; the cinder matron's four sprites, 1.5 s.
    {108402, 108102, 2, 2600},
    {108405, 108301, 4, 1500},
};

using Census = RoomMaps::Counts;

void Add(Census& census, int monster, int64_t count, int depth) {
    int& most = census[monster];
    most = static_cast<int>(std::min<int64_t>(kMostRoomKills, most + count));
    if (depth == kDeepestLine) return;
    for (const Brings& rule : kBrought)
        if (rule.monster == monster) Add(census, rule.brought, count * rule.most, depth + 1);
}

/// The most that `rule`'s summoners call in `seconds` of the room's fight, `count` of them in the
/// room: each from the fight's start until its fall among `kills`, or until now. A second more at
/// either end covers the whole seconds that the server counts in.
int64_t MostSummoned(const Summons& rule, int count, const std::vector<RoomKill>& kills,
                     int64_t seconds) {
    std::vector<int64_t> lives;
    for (const RoomKill& kill : kills)
        if (kill.monster == rule.summoner && std::ssize(lives) < count)
            lives.push_back(kill.second);
    lives.resize(static_cast<size_t>(count), seconds);
    int64_t called = 0;
    for (const int64_t life : lives) {
        const int64_t calls = 1 + (std::clamp<int64_t>(life, 0, seconds) + 1) * 1000 / rule.paceMs;
        called = std::min<int64_t>(kMostRoomKills, called + calls * rule.perCall);
    }
    return called;
}

/// What one map holds, by the ids that the client names the monsters by in its kills: 0 for one
/// that no soldier row holds.
Census MapCensus(const Census& placed, const std::set<int>& named,
                 const std::vector<RoomKill>& kills, int64_t seconds) {
    Census census;
    for (const auto& [id, count] : placed) Add(census, id, count, 0);
    for (const Summons& rule : kSummons) {
        const auto summoners = census.find(rule.summoner);
        if (summoners != census.end())
            Add(census, rule.summoned, MostSummoned(rule, summoners->second, kills, seconds), 0);
    }
    Census reported;
    for (const auto& [id, count] : census) {
        int& most = reported[named.contains(id) ? id : 0];
        most = std::min(kMostRoomKills, most + count);
    }
    return reported;
}

/// The maps that the room may play: those of the layer, and those of its first clearing.
template <class Layer>
std::vector<std::string> MapNames(const Layer& layer) {
    std::vector<std::string> names;
    for (const std::string& list : {layer.sRoomIDs, layer.sRoomIDs1}) {
        for (const std::string& name : text::Split(list, '|', text::Empties::Drop)) {
            std::string bare = name;
            std::erase_if(bare, [](char c) { return c == ' ' || c == '\n' || c == '\r'; });
            if (!bare.empty()) names.push_back(std::move(bare));
        }
    }
    return names;
}

std::vector<std::string> RoomMapNames(Call& call, int chapter, int room) {
    return WithLayers(call, chapter, std::vector<std::string>(), [room](const auto& layers) {
        return room >= 1 && room <= static_cast<int>(layers.size()) ? MapNames(layers[room - 1])
                                                                    : std::vector<std::string>();
    });
}

/// A boss map is named with "_B_", as the client reads it.
bool IsBossMap(std::string_view map) {
    return map.size() >= 4 && map.find("_B_") != std::string_view::npos;
}

const QELGameDataConfig::TStage_Level_stagechapter* ChapterRow(Call& call, int chapter) {
    if (chapter < 1 || chapter > INT32_MAX - kChapterRowBase) return nullptr;
    return FindRow(call.Tables().reptStage_Level_stagechapter, chapter + kChapterRowBase);
}

/// A map that the room may play, and whether its name makes the room a boss room.
struct PlayedMap {
    const RoomMaps::Map* map;
    bool boss;
};

/// The room plays one of its maps, or the start map when none of them is there.
std::vector<PlayedMap> PlayedMaps(Call& call, int chapter, int room) {
    const auto* row = ChapterRow(call, chapter);
    if (!row) return {};
    const std::vector<std::string> names = RoomMapNames(call, chapter, room);
    std::vector<PlayedMap> maps;
    for (const std::string& name : names)
        if (const RoomMaps::Map* map = call.Maps().ChapterMap(row->iTiledID, name))
            maps.push_back({map, IsBossMap(name)});
    if (maps.empty() && !names.empty())
        if (const RoomMaps::Map* start = call.Maps().StartMap())
            maps.push_back({start, IsBossMap(names.front())});
    return maps;
}

bool IsBoss(int monster) {
    return monster >= 100000 && monster <= 1000000 && monster % 1000 >= 400 && monster % 1000 < 500;
}

/// The fewest monsters that one map brings: one of its levels, as a room reads its map; in a wave
/// room its opening level and then, one after another, `waves` of the other levels while any is
/// left. Without a level named to open it, the first opens it and may come again as a wave.
int FewestMonsters(const RoomMaps::Map& map, std::optional<int> waves, int& laid) {
    laid = 0;
    const auto& levels = map.levels;
    if (levels.empty()) return 0;
    if (!waves) return std::ranges::min(levels, {}, &RoomMaps::Level::monsters).monsters;
    int opening = 0;
    std::vector<int> rest;
    for (const RoomMaps::Level& level : levels) {
        if (level.opening)
            opening += level.monsters;
        else
            rest.push_back(level.monsters);
    }
    if (std::ranges::none_of(levels, &RoomMaps::Level::opening)) {
        opening = levels.front().monsters;
        rest.clear();
        for (const RoomMaps::Level& level : levels) rest.push_back(level.monsters);
    }
    std::ranges::sort(rest);
    laid = std::clamp(*waves, 0, static_cast<int>(rest.size()));
    int fewest = opening;
    for (int wave = 0; wave < laid; ++wave) fewest += rest[static_cast<size_t>(wave)];
    return fewest;
}

}  // namespace

RoomClearing LeastClearing(Call& call, int chapter, int room, bool takenUp) {
    const auto* row = ChapterRow(call, chapter);
    const std::vector<PlayedMap> maps = PlayedMaps(call, chapter, room);
    if (!row || maps.empty()) return {};
    const bool last = room >= WithLayers(call, chapter, 0, [](const auto& layers) {
                          return static_cast<int>(layers.size());
                      });
    // A wave chapter's game arguments: the normal rooms' waves, their time, the boss rooms' waves
    // and their time. A room taken up again brings its opening level alone.
    const std::vector<std::string> args = text::Split(row->sGameArgs, '|');
    const auto wavesOf = [&](bool boss) -> std::optional<int> {
        if (row->iGameType != kWaveGameType) return std::nullopt;
        const size_t at = boss ? 2 : 0;
        return takenUp || at >= args.size() ? 0 : parse::TryInt(args[at]).value_or(0);
    };
    std::optional<RoomClearing> least;
    for (const auto& [map, boss] : maps) {
        int laid = 0;
        RoomClearing clearing{.kills = FewestMonsters(*map, wavesOf(boss), laid)};
        if (last && !boss) {
            // Without a boss's scene the last room ends at its first fall.
            clearing.kills = std::min(clearing.kills, 1);
        } else if (clearing.kills > 0) {
            clearing.milliseconds =
                laid * kWaveWarningMs + (boss ? kBossSceneMs : 0) + (last ? 0 : kDoorDelayMs);
        }
        if (!least) least = clearing;
        least->kills = std::min(least->kills, clearing.kills);
        least->milliseconds = std::min(least->milliseconds, clearing.milliseconds);
    }
    return *least;
}

bool BossesFell(Call& call, int chapter, int room, const std::vector<int>& killed) {
    const std::vector<PlayedMap> maps = PlayedMaps(call, chapter, room);
    return maps.empty() || std::ranges::any_of(maps, [&](const PlayedMap& played) {
               return std::ranges::all_of(played.map->counts, [&](const auto& placed) {
                   return !IsBoss(placed.first) || std::ranges::count(killed, placed.first) > 0;
               });
           });
}

bool RoomHolds(Call& call, int chapter, int room, const std::vector<RoomKill>& kills,
               int64_t seconds) {
    const std::vector<PlayedMap> maps = PlayedMaps(call, chapter, room);
    if (maps.empty()) return false;

    std::set<int> named;
    for (const auto& soldier : call.Tables().reptSoldier_soldier) named.insert(soldier.iCharID);
    Census killed;
    for (const RoomKill& kill : kills) ++killed[kill.monster];
    return std::ranges::any_of(maps, [&](const PlayedMap& played) {
        const Census holds = MapCensus(played.map->counts, named, kills, seconds);
        return std::ranges::all_of(killed, [&](const auto& monster) {
            const auto most = holds.find(monster.first);
            return most != holds.end() && monster.second <= most->second;
        });
    });
}

bool IsBossRoom(Call& call, int chapter, int room) {
    const std::vector<std::string> names = RoomMapNames(call, chapter, room);
    return !names.empty() && std::ranges::all_of(names, IsBossMap);
}

}  // namespace server
