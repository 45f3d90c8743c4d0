#include "server/features/room_census.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "base/text.h"
#include "config/schema/all_game_cfg.h"
#include "server/features/chapter_layers.h"
#include "server/room_maps.h"

namespace server {
namespace {

constexpr int kChapterRowBase = 100;  // chapter 1 is row 101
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

}  // namespace

bool RoomHolds(Call& call, int chapter, int room, const std::vector<RoomKill>& kills,
               int64_t seconds) {
    if (chapter < 1 || chapter > INT32_MAX - kChapterRowBase) return false;
    const auto* row =
        FindRow(call.Tables().reptStage_Level_stagechapter, chapter + kChapterRowBase);
    if (!row) return false;
    const std::vector<std::string> names = RoomMapNames(call, chapter, room);
    // The room plays one of its maps, or the start map when none of them is there.
    std::vector<const RoomMaps::Counts*> maps;
    for (const std::string& name : names)
        if (const RoomMaps::Counts* placed = call.Maps().ChapterMap(row->iTiledID, name))
            maps.push_back(placed);
    if (maps.empty() && !names.empty())
        if (const RoomMaps::Counts* start = call.Maps().StartMap()) maps.push_back(start);
    if (maps.empty()) return false;

    std::set<int> named;
    for (const auto& soldier : call.Tables().reptSoldier_soldier) named.insert(soldier.iCharID);
    Census killed;
    for (const RoomKill& kill : kills) ++killed[kill.monster];
    return std::ranges::any_of(maps, [&](const RoomMaps::Counts* placed) {
        const Census holds = MapCensus(*placed, named, kills, seconds);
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
