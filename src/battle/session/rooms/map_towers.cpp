// The towers that bosses put on the map, and the decorations of the chapter's style.
#include "base/log.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_effect_mgr.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/session/rooms/map_obj_goods.h"
#include "battle/session/rooms/way_finding.h"
#include "core/game/game_sprite_mgr.h"
#include "engine/render/sprite.h"

// ---- Towers ---------------------------------------------------------------------------------

Ref<CMapObjTowerBase> CMapManager::GetTower(const Ref<CEntityBase>& master, int towerID, int x,
                                            int y, bool needAddWall, int radiusWall) {
    CGameBattleMgr& battle = CGameBattleMgr::Instance();
    const Ref<SceneObject> o =
        battle.MapEffect().Get(fmt::format("Resource/Goods/{}", towerID), false);
    // Nothing has been registered yet, so a missing effect leaves the tower list, the walls and
    // the id grid as they were.
    if (!o) return nullptr;
    o->SetPosition(GetWorldPosition(x, y));
    const Ref<CMapObjTowerBase> tower = o->GetComponent<CMapObjTowerBase>();
    if (!tower) {
        logging::Error("GetTower: the tower {} has no tower component", towerID);
        // The object was taken from the effect pool above, so it goes back there before the early
        // return.
        battle.MapEffect().Cache(o);
        return nullptr;
    }
    tower->Place(master, towerID, {x, y}, needAddWall, radiusWall);
    _towers.push_back(tower);
    tower->SetCollider(true);
    if (needAddWall) {
        battle.WayFind().AddWall({x, y}, radiusWall);
        // CWayFinding::InitData reads this grid, so a rebuild of the walls finds the tower's cell
        // again when its id lies in 1000 to 9999. Only the centre is written, while AddWall marks
        // a square: inside the grid, radius 1 makes nine wall nodes and one grid entry.
        if (_mappedIDList.Contains(x, y)) _mappedIDList.At(x, y) = towerID;
    }
    return tower;
}

void CMapManager::CacheTower(const Ref<CMapObjTowerBase>& tower) {
    // The erase count doubles as a membership test: a second call for the same tower erases
    // nothing and returns, so its walls and its node are not given up twice.
    if (!tower || std::erase(_towers, tower) == 0) return;
    CGameBattleMgr& battle = CGameBattleMgr::Instance();
    if (tower->isWall()) {
        const MapCell cell = tower->roomXY();
        battle.WayFind().RemoveWall(cell, tower->radiusWall());
        if (_mappedIDList.Contains(cell.x, cell.y)) _mappedIDList.At(cell.x, cell.y) = 0;
    }
    battle.MapEffect().Cache(tower->Node());
}

int CMapManager::GetTowerCount(int towerID) const {
    if (towerID == 0) return static_cast<int>(_towers.size());
    return static_cast<int>(std::ranges::count_if(
        _towers, [towerID](const auto& tower) { return tower && tower->TowerId() == towerID; }));
}

// ---- Decorations ----------------------------------------------------------------------------

Ptr<Sprite> CMapManager::GetRandomElement(int elementid) {
    // Both numbers are padded to two digits: element 3 with variant 7 gives solid_0307.
    return CGameSpriteMgr::GetMap(
        fmt::format("solid_{:02}{:02}", elementid, GetRandomElementID(elementid)));
}

Ptr<Sprite> CMapManager::GetElementShadow(int elementid) {
    return CGameSpriteMgr::GetMap(fmt::format("solid_shadow_{:02}", elementid));
}

void CMapManager::OnGotoNextRoomBefore() {
    ClearBattleAreas();
    // Once the list is empty, a late CacheTower for a tower of the old room returns at once and
    // cannot clear walls in the new room's grid.
    _towers.clear();
}
