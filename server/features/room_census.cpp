#include "server/features/room_census.h"

#include <algorithm>

#include "base/text.h"
#include "config/schema/all_game_cfg.h"
#include "server/features/chapter_layers.h"
#include "server/room_maps.h"

namespace server {
namespace {

constexpr int kChapterRowBase = 100;  // chapter 1 is row 101
/// What the kills' indexes allow one room; a monster that summons without end brings that many.
constexpr int kMostRoomKills = 1000;
constexpr int kUnbounded = -1;
/// Splits of splits: deeper than any monster's line, and the end of a loop that a table made.
constexpr int kDeepestLine = 8;

/// A monster that brings others into its room, as its tree has it: pieces that it splits into at
/// its death, or those that it summons, at most `most` in all.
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
    // Chapter 2: the boss and the caller that summon as long as they live.
    {102401, 102301, kUnbounded},
    {102404, 102302, kUnbounded},
    // Chapter 3: the chain whose every link bursts into the next, the jellies that split, and the
    // boss that raises its dead.
    {103403, 103301, 3},
    {103301, 103302, 3},
    {103105, 103303, 1},
    {103202, 103102, 2},
    {103205, 103303, 2},
    {103401, 103303, 3},
    // Chapter 4: the boss that summons as long as it lives.
    {104403, 104105, kUnbounded},
    // Chapter 5: the geode and the hoard that break as they fall, the matriarch that calls her pups
    // and the chief that calls his homies as long as they live.
    {105407, 105301, 2},
    {105402, 101302, 2},
    {105406, 105105, kUnbounded},
    {105409, 105309, kUnbounded},
    // Chapter 7: the drill engine that calls its turrets as long as it lives.
    {107405, 107105, kUnbounded},
    // Chapter 8: the magma queen's lizards and the cinder matron's sprites, called as long as
    // their callers live.
    {108402, 108102, kUnbounded},
    {108405, 108301, kUnbounded},
};

using Census = RoomMaps::Counts;

void Add(Census& census, int monster, int count, int depth) {
    int& most = census[monster];
    most = std::min(kMostRoomKills, most + count);
    if (depth == kDeepestLine) return;
    for (const Brings& rule : kBrought) {
        if (rule.monster != monster) continue;
        const int brought =
            rule.most == kUnbounded
                ? kMostRoomKills
                : static_cast<int>(std::min<int64_t>(kMostRoomKills, int64_t{count} * rule.most));
        Add(census, rule.brought, brought, depth + 1);
    }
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

/// What the client names a monster by in its kills: 0 for one that no soldier row holds.
Census AsReported(Call& call, const Census& census) {
    const auto& soldiers = call.Tables().reptSoldier_soldier;
    Census reported;
    for (const auto& [id, count] : census) {
        const bool known =
            std::ranges::find(soldiers, id, &QELGameDataConfig::TSoldier_soldier::iCharID) !=
            soldiers.end();
        int& most = reported[known ? id : 0];
        most = std::min(kMostRoomKills, most + count);
    }
    return reported;
}

}  // namespace

int MostKillsInRoom(Call& call, int chapter, int room, int monster) {
    if (chapter < 1 || chapter > INT32_MAX - kChapterRowBase) return 0;
    const auto* row =
        FindRow(call.Tables().reptStage_Level_stagechapter, chapter + kChapterRowBase);
    if (!row) return 0;
    const std::vector<std::string> names =
        WithLayers(call, chapter, std::vector<std::string>(), [room](const auto& layers) {
            return room >= 1 && room <= static_cast<int>(layers.size())
                       ? MapNames(layers[room - 1])
                       : std::vector<std::string>();
        });

    // The room plays one of its maps, or the start map when none of them is there.
    Census census;
    bool found = false;
    for (const std::string& name : names) {
        const RoomMaps::Counts* placed = call.Maps().ChapterMap(row->iTiledID, name);
        if (!placed) continue;
        found = true;
        Census ofMap;
        for (const auto& [id, count] : *placed) Add(ofMap, id, count, 0);
        for (const auto& [id, count] : AsReported(call, ofMap))
            census[id] = std::max(census[id], count);
    }
    if (!found && !names.empty()) {
        Census ofMap;
        if (const RoomMaps::Counts* start = call.Maps().StartMap())
            for (const auto& [id, count] : *start) Add(ofMap, id, count, 0);
        census = AsReported(call, ofMap);
    }
    const auto most = census.find(monster);
    return most == census.end() ? 0 : most->second;
}

}  // namespace server
