/*
 * Completes a room from its map id: the type comes from the id alone, the variant and height from
 * the battle's map manager.
 */
#include "battle/session/rooms/room_info.h"

#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_manager.h"

CRoomInfo::CRoomInfo(int roomId, std::string mapId) : RoomID(roomId), MapID(std::move(mapId)) {
    CMapManager& map = CGameBattleMgr::Instance().MapMgr();
    RoomType = CMapManager::GetMapIDType(MapID);
    ResourcesID = map.GetRoomResourceID(MapID);
    RoomHeight = map.GetRoomHeight("InitResource", MapID);
}
