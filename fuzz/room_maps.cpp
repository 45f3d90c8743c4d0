// A room's tile map as the map manager reads it before it builds the room: its size, one of its
// levels, the goods of its tiles and the grids that the room and its paths are made from.
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_manager.h"
#include "fuzz/boot.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static FuzzBoot boot;
    // A battle of no mode reads its maps from "Resource/map/Cfg/eNone/1/".
    CGameBattleMgr::Instance().BattleData().SetMode(EBattleModeType::eNone);
    boot.WriteContent("assets/Resource/map/Cfg/eNone/1/fuzz.xml", Text(data, size));
    CMapManager map;
    map.InitTiledMap2Goods();
    map.GetRoomResourceID("fuzz");
    map.SetMapName("fuzz");
    map.readTileMap();
    map.GetCreatePositionList();
    map.IsStageInLiquid();
    return 0;
}
