// Where things may stand and go in a room: the conversions between world positions and cells, and
// the searches for free cells round a position.
#include <algorithm>

#include "base/log.h"
#include "base/parse.h"
#include "battle/entity/entity_base.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/map_manager.h"
#include "config/cdt_mgr.h"
#include "config/facades/room_tables.h"
#include "core/game/game_mgr.h"

namespace cfg = QELGameDataConfig;

namespace {

// Extra steps outward after the requested range has failed; a search with range 2 can therefore
// grow to 12.
constexpr int kWidenings = 10;
constexpr int kNearestRings = 20;

/// Truncates, and rounds up from a tenths digit of 5; a negative value is only truncated.
int RoundCell(float value) {
    int cell = static_cast<int>(value);
    // 3.5 gives 35, whose last digit 5 rounds up to 4, while 3.49 gives 34 and stays 3. For -0.7
    // the remainder is -7, so the result stays 0.
    if (static_cast<int>(value * 10) % 10 > 4) ++cell;
    return cell;
}

/// Fliers land anywhere but on these goods.
bool IsFlyCell(int id) {
    return id != 1001 && id != 1007 && id != 1008 && id != 1009;
}

Vec3 Standing(const Ref<CEntityBase>& entity) {
    // Without an entity the searches start from the world origin, which GetRoomXY then turns into
    // a cell of the map.
    return entity ? entity->Position() : Vec3{};
}

template <class T>
const T& Pick(const std::vector<T>& items) {
    // The list must not be empty, which each caller checks first. Random is taken to leave out its
    // upper bound, otherwise the index could be one past the end.
    return items[static_cast<size_t>(CGameMgr::Random(0, static_cast<int>(items.size())))];
}

}  // namespace

void CMapManager::ReadGoodsOffset(int resourcesid) {
    const Row<cfg::TRoom_room> room = CDTMgr::Instance().DT_Room_Room.GetItemByID(resourcesid);
    const std::vector<std::string> parts =
        room ? CDTMgr::SpliteStrToString(room->sGoodsOffset, '|') : std::vector<std::string>();
    // With fewer than two parts both offsets become 0. With two parts, one that does not parse
    // becomes 0 while the other is kept. The second is stored as _vecOffset.y and counts rows,
    // since kRowDepth is applied only during conversion.
    const std::optional<float> x = parts.size() >= 2 ? parse::TryFloat(parts[0]) : std::nullopt;
    const std::optional<float> z = parts.size() >= 2 ? parse::TryFloat(parts[1]) : std::nullopt;
    if (!x || !z) {
        logging::Error("CreateMap: the room template {} has no goods offset", resourcesid);
    }
    _vecOffset = {x.value_or(0), z.value_or(0)};
}

int CMapManager::MapWitdh() const {
    return mapWidth;
}

int CMapManager::MapHeight() const {
    return mapHeight;
}

// The inverse of GetWorldPosition: rows count against z, so with an offset of 5 rows, z = 3 *
// kRowDepth is row 2. Positions off the map give the nearest edge cell, and the inner max keeps
// the clamp's bounds in order when the map has no cells.
MapCell CMapManager::GetRoomXY(Vec3 position) const {
    const int x = RoundCell(position.x - _vecOffset.x);
    const int y = RoundCell(_vecOffset.y - position.z / kRowDepth);
    return {std::clamp(x, 0, std::max(mapWidth - 1, 0)),
            std::clamp(y, 0, std::max(mapHeight - 1, 0))};
}

// Moves column 0 and row 0 up to 1; the last column and the last row are still allowed.
MapCell CMapManager::GetRoomXYInside(Vec3 position) const {
    const MapCell cell = GetRoomXY(position);
    return {std::clamp(cell.x, 1, std::max(mapWidth - 1, 1)),
            std::clamp(cell.y, 1, std::max(mapHeight - 1, 1))};
}

Vec3 CMapManager::GetWorldPosition(int x, int y) const {
    return {_vecOffset.x + x, 0, (_vecOffset.y - y) * kRowDepth};
}

Vec2 CMapManager::WorldXZ(MapCell cell) const {
    return GetWorldPosition(cell.x, cell.y).XZ();
}

// A cell off the map answers 0, just as a free cell does, so a caller that needs to tell them
// apart must check the bounds itself.
int CMapManager::GetFindPathRect(int x, int y) const {
    return _mappedIDList.Contains(x, y) ? _mappedIDList.At(x, y) : 0;
}

// Differs from a 0 in _mappedIDList: goods with ids outside 1001 to 1999 leave a 0 there but can
// still have an entry here. Cells off the map do not count as empty.
bool CMapManager::IsMapPosNothing(MapCell cell) const {
    return _mapDropList.Contains(cell.x, cell.y) && _mapDropList.At(cell.x, cell.y).IsEmpty();
}

// Collects the passing cells of a square with sides of 2 * size + 1, or only of its outermost
// ring: size 1 looks at 9 cells, or 8 for the ring. Cells that IsValid refuses are dropped before
// the test runs, which is why the callers' tests index their grids without a check.
std::vector<MapCell> CMapManager::Square(MapCell centre, int size, bool ringOnly,
                                         const std::function<bool(MapCell)>& test) const {
    std::vector<MapCell> cells;
    for (int x = centre.x - size; x <= centre.x + size; ++x) {
        for (int y = centre.y - size; y <= centre.y + size; ++y) {
            if (!IsValid(x, y)) continue;
            const bool onRing = std::abs(x - centre.x) == size || std::abs(y - centre.y) == size;
            if (ringOnly && !onRing) continue;
            if (test({x, y})) cells.push_back({x, y});
        }
    }
    return cells;
}

// The first square with a passing cell decides. Since the smaller squares had none, a pick after a
// widening always lies on the newly added ring.
Vec2 CMapManager::Widening(Vec3 position, int range, CellTest test, Vec2 fallback) const {
    const MapCell centre = GetRoomXY(position);
    const auto passes = [&](MapCell cell) {
        const int id = _mappedIDList.At(cell.x, cell.y);
        return test == CellTest::Empty ? id == 0 : IsFlyCell(id);
    };
    for (int i = 0; i <= kWidenings; ++i) {
        const std::vector<MapCell> cells = Square(centre, range + i, false, passes);
        if (!cells.empty()) return WorldXZ(Pick(cells));
    }
    return fallback;
}

Vec2 CMapManager::RandomItem(Vec3 position, int range) const {
    return Widening(position, range, CellTest::Empty, position.XZ());
}

std::vector<Vec3> CMapManager::GetRoundEmpty(Vec3 position, int size) const {
    std::vector<Vec3> positions;
    if (!IsValid(0, 0)) return positions;
    for (const MapCell cell : Square(GetRoomXY(position), size, false,
                                     [&](MapCell c) { return _mappedIDList.At(c.x, c.y) == 0; }))
        positions.push_back(GetWorldPosition(cell.x, cell.y));
    return positions;
}

Vec2 CMapManager::RandomItem(const Ref<CEntityBase>& entity, int range) const {
    if (!entity) return RandomPosition();
    return RandomItem(entity->Position(), range);
}

Vec2 CMapManager::RandomFly(const Ref<CEntityBase>& entity, int range) const {
    if (!entity) return RandomPosition();
    return Widening(entity->Position(), range, CellTest::Fly, entity->Position().XZ());
}

Vec2 CMapManager::RandomItemSide(const Ref<CEntityBase>& entity, int range) const {
    // Looks only at the ring at exactly this range and does not widen; a full ring gives back the
    // entity's own position.
    const std::vector<MapCell> ring =
        Square(GetRoomXY(Standing(entity)), range, true,
               [&](MapCell c) { return _mappedIDList.At(c.x, c.y) == 0; });
    return ring.empty() ? Standing(entity).XZ() : WorldXZ(Pick(ring));
}

MapCell CMapManager::RandomItemSide(const Ref<CEntityBase>& entity) const {
    const MapCell own = GetRoomXY(Standing(entity));
    const std::vector<MapCell> ring =
        Square(own, 1, true, [&](MapCell c) { return _mappedIDList.At(c.x, c.y) == 0; });
    return ring.empty() ? own : Pick(ring);
}

Vec2 CMapManager::RandomItemSides(const Ref<CEntityBase>& entity, int rangeMin,
                                  int rangeMax) const {
    const MapCell centre = GetRoomXY(Standing(entity));
    const auto empty = [&](MapCell c) { return _mappedIDList.At(c.x, c.y) == 0; };
    // The rings are pooled before the draw, so a cell's chance does not depend on its ring. On
    // open ground, 2 to 3 pools 16 + 24 = 40 cells. Only when the pool is empty are further rings
    // tried, one at a time, up to rangeMax + 10.
    std::vector<MapCell> cells;
    for (int range = rangeMin; range <= rangeMax; ++range)
        std::ranges::copy(Square(centre, range, true, empty), std::back_inserter(cells));
    for (int range = rangeMax + 1; cells.empty() && range <= rangeMax + kWidenings; ++range)
        cells = Square(centre, range, true, empty);
    return cells.empty() ? RandomPosition() : WorldXZ(Pick(cells));
}

// Works on mCallRect, where cells already handed out are marked beside the goods. True means that
// the cell is now reserved and stays so until CallPositionRecover; false means that end is only a
// fallback, which is not reserved and may coincide with a reserved cell.
bool CMapManager::RandomCallSide(const Ref<CEntityBase>& entity, int range, Vec2& end) {
    const std::vector<MapCell> ring =
        Square(GetRoomXY(Standing(entity)), range, true,
               [&](MapCell c) { return mCallRect.At(c.x, c.y) == 0; });
    if (ring.empty()) {
        end = RandomItem(entity, range);
        return false;
    }
    end = WorldXZ(Pick(ring));
    // Converting the target back gives the cell in the same way as CallPositionRecover later does,
    // so marking and clearing meet on the same cell.
    const MapCell taken = GetRoomXY(Vec3{end.x, 0, end.y});
    mCallRect.At(taken.x, taken.y) = 1;
    return true;
}

std::optional<Vec2> CMapManager::RandomCallSide(const Ref<CEntityBase>& entity, int radiusMin,
                                                int radiusMax) {
    // Each range that has no free ring cell still draws its fallback target, as the single
    // range's answer has it, so the draws of a summon are the same whichever form asks.
    for (int range = radiusMin; range <= radiusMax; ++range) {
        Vec2 end;
        if (RandomCallSide(entity, range, end)) return end;
    }
    return std::nullopt;
}

void CMapManager::CallPositionRecover(Vec3 position) {
    const MapCell cell = GetRoomXY(position);
    if (mCallRect.Contains(cell.x, cell.y)) mCallRect.At(cell.x, cell.y) = 0;
}

Vec2 CMapManager::RandomPosition() const {
    // A map without a free cell would draw for ever: after this many draws, its middle.
    constexpr int kDraws = 10000;
    for (int i = 0; i < kDraws && mapWidth > 0 && mapHeight > 0; ++i) {
        const MapCell cell{CGameMgr::Random(0, mapWidth), CGameMgr::Random(0, mapHeight)};
        if (IsMapPosNothing(cell)) return WorldXZ(cell);
    }
    return WorldXZ({mapWidth / 2, mapHeight / 2});
}

Vec2 CMapManager::RandomPosition(int area) const {
    const int halfW = mapWidth / 2;
    const int halfH = mapHeight / 2;
    const auto cell = [&](int x0, int x1, int y0, int y1) {
        return WorldXZ({CGameMgr::Random(x0, x1), CGameMgr::Random(y0, y1)});
    };
    // Areas 0 to 3 are quarters, and the odd column or row goes to the higher half: a width of 11
    // splits into 0 to 4 and 5 to 10. Area 4 is the map without its border. Cells are not tested
    // for goods in these cases; only the default looks for an empty one.
    switch (area) {
        case 0: return cell(0, halfW, 0, halfH);
        case 1: return cell(halfW, mapWidth, 0, halfH);
        case 2: return cell(0, halfW, halfH, mapHeight);
        case 3: return cell(halfW, mapWidth, halfH, mapHeight);
        case 4: return cell(1, mapWidth - 1, 1, mapHeight - 1);
        default: return RandomPosition();
    }
}

Vec2 CMapManager::RandomPositionRange(const Ref<CEntityBase>& entity, int range) const {
    if (!entity) return {};
    const MapCell centre = GetRoomXY(entity->Position());
    // Draws past the edge pile up on the limit: centre 3 with range 4 draws -1 to 6, and -1, 0 and
    // 1 all become 2. The cell is not tested for goods.
    const int x = std::clamp(CGameMgr::Random(centre.x - range, centre.x + range), 2, mapWidth - 2);
    const int y =
        std::clamp(CGameMgr::Random(centre.y - range, centre.y + range), 2, mapHeight - 2);
    return WorldXZ({x, y});
}

MapCell CMapManager::RandomRoomXY() const {
    return {CGameMgr::Random(0, mapWidth), CGameMgr::Random(0, mapHeight)};
}

// A nearer ring beats a farther one, and within a ring the smallest sum of column and row steps
// wins, so straight neighbours come before corners. If no ring has an empty cell, the given cell
// comes back although it is not empty.
MapCell CMapManager::GetNothigNearest(MapCell cell) const {
    if (IsMapPosNothing(cell)) return cell;
    const auto distance = [&](MapCell c) {
        return std::abs(c.x - cell.x) + std::abs(c.y - cell.y);
    };
    for (int n = 1; n <= kNearestRings; ++n) {
        const std::vector<MapCell> ring =
            Square(cell, n, true, [&](MapCell c) { return IsMapPosNothing(c); });
        if (!ring.empty()) return *std::ranges::min_element(ring, {}, distance);
    }
    return cell;
}

std::vector<MapCell> CMapManager::GetNearEmptyList(Vec3 position, MapCell& center,
                                                   int radius) const {
    // When this finds an empty cell, the first square already contains it and the loop ends at
    // once. The widening matters only when the search fell back to a cell that is not empty, and
    // the list can then still be empty at the end.
    center = GetNothigNearest(GetRoomXY(position));
    const int limit = std::max(mapWidth, mapHeight);  // for a map without a free cell
    for (;; ++radius) {
        std::vector<MapCell> cells =
            Square(center, radius, false, [&](MapCell c) { return IsMapPosNothing(c); });
        if (!cells.empty() || radius > limit) return cells;
    }
}

std::vector<Vec3> CMapManager::GetFringePos(int xOffset, int yOffset, int sides) const {
    std::vector<Vec3> positions;
    const auto add = [&](int a, int b) {
        positions.push_back({_vecOffset.x + a, 1, (_vecOffset.y - b) * kRowDepth});
    };
    // Sides are single values of 1, 2, 4 or 8, or 15 for all; other sums such as 3 return nothing.
    // With 15 the four runs join into one loop round the map, without its corners, and an 11 by 11
    // map gives 44 positions.
    const bool all = sides == 15;
    if (!all && sides != 1 && sides != 2 && sides != 4 && sides != 8) return positions;
    if (all || sides == 1) {
        for (int x = 0; x < mapWidth; ++x) add(x, -yOffset);
    }
    if (all || sides == 2) {
        for (int y = 0; y < mapHeight; ++y) add(mapWidth + xOffset, y);
    }
    if (all || sides == 4) {
        for (int x = mapWidth - 1; x >= 0; --x) add(x, mapHeight + yOffset);
    }
    if (all || sides == 8) {
        for (int y = mapHeight - 1; y >= 0; --y) add(-xOffset, y);
    }
    return positions;
}

CMapManager& CGameBattleMgr::MapMgr() {
    // Made at its first use, and dropped by Release.
    return PerBoot<CMapManager>();
}
