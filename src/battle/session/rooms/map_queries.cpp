// The parts of the map and the path finder that monsters ask for, until the rooms are built.
#include "base/log.h"
#include "battle/entity/entity_base.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/way_finding.h"

namespace {

constexpr const char* kRooms = "battle/session/rooms";

}  // namespace

int CMapManager::MapWitdh() const {
    return mapWidth;
}

int CMapManager::MapHeight() const {
    return mapHeight;
}

MapCell CMapManager::GetRoomXY(Vec3) const {
    NOT_BUILT(kRooms);
    return {};
}

Vec3 CMapManager::GetWorldPosition(int x, int y) const {
    NOT_BUILT(kRooms);
    return {x, 0, -y * 1.23f};
}

int CMapManager::GetFindPathRect(int x, int y) const {
    return _mappedIDList.Contains(x, y) ? _mappedIDList.At(x, y) : 0;
}

bool CMapManager::IsMapPosNothing(MapCell) const {
    NOT_BUILT(kRooms);
    return false;
}

namespace {

Vec2 Standing(const Ref<CEntityBase>& entity) {
    return entity ? entity->Position().XZ() : Vec2{};
}

}  // namespace

Vec2 CMapManager::RandomItem(const Ref<CEntityBase>& entity, int) const {
    NOT_BUILT(kRooms);
    return Standing(entity);
}

Vec2 CMapManager::RandomFly(const Ref<CEntityBase>& entity, int) const {
    NOT_BUILT(kRooms);
    return Standing(entity);
}

Vec2 CMapManager::RandomItemSide(const Ref<CEntityBase>& entity, int) const {
    NOT_BUILT(kRooms);
    return Standing(entity);
}

MapCell CMapManager::RandomItemSide(const Ref<CEntityBase>& entity) const {
    NOT_BUILT(kRooms);
    return entity ? GetRoomXY(entity->Position()) : MapCell{};
}

Vec2 CMapManager::RandomCallSide(const Ref<CEntityBase>&, int, int) {
    NOT_BUILT(kRooms);
    return {};
}

void CMapManager::CallPositionRecover(Vec3) {
    NOT_BUILT(kRooms);
}

Ref<CEntityBase> CMapManager::CreateEntityCall(int, float, float) {
    NOT_BUILT(kRooms);
    return nullptr;
}

Ref<CEntityBase> CMapManager::CreateDivideEntity(const Ref<CEntityBase>&, int, float, float) {
    NOT_BUILT(kRooms);
    return nullptr;
}

std::vector<MapCell> CWayFinding::FindingPath(Vec3, Vec3) {
    NOT_BUILT(kRooms);
    return {};
}

bool CWayFinding::IsWall(MapCell) const {
    NOT_BUILT(kRooms);
    return false;
}

MapCell CWayFinding::GetNeighborNotWall(MapCell) const {
    NOT_BUILT(kRooms);
    return {};
}

CMapManager& CGameBattleMgr::MapMgr() {
    // Made at its first use, and dropped by Release.
    return PerBoot<CMapManager>();
}

CWayFinding& CGameBattleMgr::WayFind() {
    NOT_BUILT(kRooms);
    return PerBoot<CWayFinding>();
}
