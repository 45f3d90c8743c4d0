#include "battle/session/rooms/create_room_base.h"

#include <fmt/ranges.h>
#include <algorithm>
#include <charconv>

#include "base/log.h"
#include "battle/entity/entity_manager.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_manager.h"
#include "core/game/game_mgr.h"
#include "core/math/c_random.h"

int CreateRoomBase::OnStartGame() {
    return lastRoomID;
}

void CreateRoomBase::OnAfterEnterMap() {
    NOT_BUILT("battle/session/rooms");
}

void CreateRoomBase::OnEnd() {
    NOT_BUILT("battle/session/rooms");
}

bool CreateRoomBase::IsRoomEmpty() {
    return CGameBattleMgr::Instance().Entity().GetActiveEntityCount() == 0;
}

void CreateRoomBase::SetCurrentRoom(int roomId) {
    currentRoomID = roomId;
    CGameBattleMgr::Instance().BattleData().BossHPClear();
}

const CRoomInfo* CreateRoomBase::FindRoom(int roomId) const {
    const auto found = roomList.find(roomId);
    return found == roomList.end() ? nullptr : &found->second;
}

ERoomType CreateRoomBase::GetRoomType(int roomID) const {
    const CRoomInfo* room = FindRoom(roomID);
    return room ? room->RoomType : ERoomType::eInvalid;
}

std::string CreateRoomBase::GetCurrentRoomMapID() const {
    const CRoomInfo* room = FindRoom(currentRoomID);
    return room ? room->MapID : std::string();
}

std::vector<std::string> CreateRoomBase::GetUsedMapName(bool bRmoveCur) const {
    if (!bRmoveCur || usedMapNames.empty()) return usedMapNames;
    return {usedMapNames.begin(), usedMapNames.end() - 1};
}

int CreateRoomBase::GetBossIdFromCfg(const std::string& sCfg) {
    constexpr size_t kDigits = 6;
    if (CMapManager::GetMapIDType(sCfg) != ERoomType::eBoss || sCfg.size() < kDigits) return 0;
    const char* first = sCfg.data() + sCfg.size() - kDigits;
    int id = 0;
    const auto [end, error] = std::from_chars(first, sCfg.data() + sCfg.size(), id);
    return error == std::errc() && end == sCfg.data() + sCfg.size() ? id : 0;
}

std::string CreateRoomBase::RandomMapName(const std::vector<std::string>& maps, CRandom* random) {
    CMapManager& mapMgr = CGameBattleMgr::Instance().MapMgr();
    for (bool fallback = false;;) {
        std::vector<std::string> candidates;
        for (const std::string& name : maps) {
            if (std::ranges::find(usedMapNames, name) == usedMapNames.end()) {
                candidates.push_back(name);
            }
        }
        if (candidates.empty()) {
            logging::Error("RandomMapByID RandomMap error no map is can use!!! stage:{},roomid:{}",
                           CGameBattleMgr::Instance().BattleData().ChapterStage(), currentRoomID);
            // Drawing again could never end when even the first name has no map, or no name
            // is given: the room takes the start map then.
            if (maps.empty() || fallback) {
                logging::Error("RandomMapByID: no map of [{}] exists", fmt::join(maps, ","));
                return GetStartMapName();
            }
            fallback = true;
            candidates.push_back(maps.front());
        }
        const int count = static_cast<int>(candidates.size());
        const int index = random ? random->nextInt(0, count) : CGameMgr::Random(0, count);
        const std::string& name = candidates[static_cast<size_t>(index)];
        usedMapNames.push_back(name);
        if (mapMgr.HaveMapName(name)) return name;
        random = nullptr;
    }
}

void CreateRoomBase::RandomNextRoom() {
    if (currentRoomID <= lastRoomID && !roomList.contains(currentRoomID)) {
        roomList.try_emplace(
            currentRoomID, currentRoomID,
            currentRoomID == 0 ? std::string("MapNoting") : OnGetMapID(currentRoomID));
    }
    if (lastRoomID == 0) {
        logging::Error("{}: maxRoomID is 0", typeid(*this).name());
        return;
    }
    const int next = currentRoomID + 1;
    if (next <= lastRoomID && !roomList.contains(next)) {
        roomList.try_emplace(next, next, OnGetMapID(next));
    }
}
