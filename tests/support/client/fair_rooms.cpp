/*
 * Works out which monsters a chapter's room holds and writes them into the running battle's record
 * as kills, with a start time early enough for a fair fight.
 */
#include "support/client/fair_rooms.h"

#include <algorithm>
#include <string>

#include "base/text.h"
#include "config/schema/all_game_cfg.h"
#include "server/features/battle.h"
#include "server/features/chapter_layers.h"
#include "server/room_maps.h"

namespace {

constexpr int kChapterRowBase = 100;  // chapter 1 is row 101

std::vector<int> Expand(const server::RoomMaps::Map& map) {
    std::vector<int> monsters;
    // One entry for each monster, not each kind: an id with a count of 3 is listed three times.
    for (const auto& [id, count] : map.counts) monsters.insert(monsters.end(), count, id);
    return monsters;
}

}  // namespace

std::vector<int> RoomMonsters(server::Call& call, int chapter, int room) {
    const auto* row =
        server::FindRow(call.Tables().reptStage_Level_stagechapter, kChapterRowBase + chapter);
    if (!row) return {};
    const std::string names =
        server::WithLayers(call, chapter, std::string(), [room](const auto& layers) {
            // Rooms count from 1. One out of range gives no names, so the start map answers for it
            // below.
            return room >= 1 && room <= static_cast<int>(layers.size()) ? layers[room - 1].sRoomIDs
                                                                        : std::string();
        });
    for (const std::string& name : text::Split(names, '|', text::Empties::Drop))
        if (const auto* map = call.Maps().ChapterMap(row->iTiledID, text::Trim(name)))
            return Expand(*map);
    const auto* start = call.Maps().StartMap();
    return start ? Expand(*start) : std::vector<int>();
}

void FightRoomOffstage(server::Call& call, int room) {
    server::TBattleRun& run = call.State<server::TBattleRun>();
    run.reptRoomEarlierKills = RoomMonsters(call, run.iChapter, room);
    // The start only ever moves back. At time 1000, a fight begun at 995 is put at 990, while one
    // begun at 980 stays there.
    run.lRoomFirstStart = std::min(run.lRoomFirstStart != 0 ? run.lRoomFirstStart : run.lRoomStart,
                                   call.Now() - static_cast<int64_t>(kFairRoomSeconds));
}
