/*
 * Searches the room grid for paths with an open list, a closed set and a Manhattan estimate of the
 * way left. Init turns an id grid into a flat array of nodes, towers then switch squares of it
 * between wall and floor, and FindingPath writes its costs and parents into the same nodes. One
 * search must therefore end before another starts on the same object. Entering the next room
 * rebuilds the array, which drops the walls set since the last build.
 */
#include "battle/session/rooms/way_finding.h"

#include <algorithm>
#include <unordered_set>

#include "battle/session/game_battle_mgr.h"
#include "core/util/object_pool.h"

namespace {

// Step costs and the estimate share this scale, so the two can be added: cells (1, 1) and (3, 2)
// are 30 apart.
constexpr int kStep = 10;

int Distance(MapCell a, MapCell b) {
    return (std::abs(a.x - b.x) + std::abs(a.y - b.y)) * kStep;
}

/// In the order in which neighbours are tried.
constexpr MapCell kNeighbours[] = {{-1, 0}, {0, -1}, {0, 1}, {1, 0}};

}  // namespace

CWayFinding::CWayFinding() {
    // The event reports later rooms only, so the constructor also reads the current map itself.
    CGameBattleMgr::Instance().Action_OnGotoNextRoom += {this, &CWayFinding::OnGotoNextRoom};
    InitData();
}

void CWayFinding::InitData() {
    Init(CGameBattleMgr::Instance().MapMgr().mappedIDList());
}

void CWayFinding::Init(const MapGrid<int>& rects) {
    width = rects.Width();
    height = rects.Height();
    // Replaces every node, so old walls, costs and parents all go, and the array matches the new
    // size before Index is used on it.
    nodes.assign(static_cast<size_t>(width) * height, {});
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            const int id = rects.At(x, y);
            nodes[Index({x, y})].isWall = id >= 1000 && id <= 9999;
        }
    }
}

void CWayFinding::Dispose() {
    // Undoes the constructor's subscription, which holds this object's address; it has to run
    // before the object goes.
    CGameBattleMgr::Instance().Action_OnGotoNextRoom -= {this, &CWayFinding::OnGotoNextRoom};
}

void CWayFinding::OnGotoNextRoom(const CRoomInfo&) {
    InitData();
}

void CWayFinding::SetWalls(MapCell cell, int radius, bool wall) {
    // The square is 2 * radius + 1 cells wide: radius 0 touches the cell alone, radius 1 a block
    // of nine.
    for (int x = cell.x - radius; x <= cell.x + radius; ++x) {
        for (int y = cell.y - radius; y <= cell.y + radius; ++y) {
            if (Contains({x, y})) nodes[Index({x, y})].isWall = wall;
        }
    }
}

bool CWayFinding::IsWall(MapCell cell) const {
    return !Contains(cell) || nodes[Index(cell)].isWall;
}

MapCell CWayFinding::GetNeighborNotWall(MapCell cell) const {
    if (!Contains(cell)) return {};
    for (const MapCell step : kNeighbours) {
        const MapCell next{cell.x + step.x, cell.y + step.y};
        if (Contains(next) && !nodes[Index(next)].isWall) return next;
    }
    return {};
}

int CWayFinding::NodeAt(Vec3 position) const {
    // A grid made from another id grid than the room's map does not hold every cell of the map.
    const MapCell cell = CGameBattleMgr::Instance().MapMgr().GetRoomXY(position);
    return Contains(cell) ? Index(cell) : -1;
}

std::vector<MapCell> CWayFinding::FindingPath(Vec3 start, Vec3 goal) {
    const int from = NodeAt(start);
    const int to = NodeAt(goal);
    if (from < 0 || to < 0) return {};
    const MapCell end = CellOf(to);

    // The open list and the closed set come from the shared pools and go back after the search,
    // so that a monster's search allocates only its result.
    const std::shared_ptr<std::vector<int>> openList = Ko::ListPool<int>::Get();
    const std::shared_ptr<std::unordered_set<int>> closedSet = Ko::HashSetPool<int>::Get();
    // The destructor gives both containers back on each way out of the search. It holds
    // references, and is declared after the two pointers, so it runs while they still exist.
    const struct Returned {
        const std::shared_ptr<std::vector<int>>& open;
        const std::shared_ptr<std::unordered_set<int>>& closed;
        ~Returned() {
            Ko::ListPool<int>::Release(open);
            Ko::HashSetPool<int>::Release(closed);
        }
    } returned{openList, closedSet};
    std::vector<int>& open = *openList;
    std::unordered_set<int>& closed = *closedSet;
    open.push_back(from);
    // The start keeps the gCost of an earlier search, which only shifts all costs of this one
    // equally: from 70 its neighbours get 80 and theirs 90, so comparisons come out the same.
    nodes[from].parent = -1;
    while (!open.empty()) {
        // The first with the smallest estimate among those not dearer than it.
        size_t pick = 0;
        for (size_t i = 0; i < open.size(); ++i) {
            const Node& entry = nodes[open[i]];
            const Node& best = nodes[open[pick]];
            // Between equal totals the entry nearer the goal wins: costs 20 + 20 are taken before
            // 10 + 30.
            if (entry.fCostAll() <= best.fCostAll() && entry.hCost < best.hCost) pick = i;
        }
        const int current = open[pick];
        open.erase(open.begin() + static_cast<std::ptrdiff_t>(pick));
        closed.insert(current);
        if (current == to) {
            std::vector<MapCell> path;
            // Parents lead from the goal back to the start, which is left out, so the path is
            // reversed afterwards. When both lie in one cell the loop does not run and the path is
            // empty.
            for (int node = to; node != from; node = nodes[node].parent) {
                path.push_back(CellOf(node));
            }
            std::ranges::reverse(path);
            return path;
        }
        const MapCell here = CellOf(current);
        for (const MapCell step : kNeighbours) {
            const MapCell next{here.x + step.x, here.y + step.y};
            if (!Contains(next)) continue;
            const int index = Index(next);
            Node& neighbour = nodes[index];
            // A goal inside a wall is not listed unless the start shares its cell, so the search
            // runs through all it can reach and returns empty.
            if (neighbour.isWall || closed.contains(index)) continue;
            const int cost = nodes[current].gCost + kStep;
            const bool listed = std::ranges::find(open, index) != open.end();
            // A node not yet listed may carry costs from an earlier search, so it is overwritten
            // whatever its gCost says.
            if (cost < neighbour.gCost || !listed) {
                neighbour.gCost = cost;
                neighbour.hCost = Distance(next, end);
                neighbour.parent = current;
                if (!listed) open.push_back(index);
            }
        }
    }
    return {};
}

CWayFinding& CGameBattleMgr::WayFind() {
    // Made at its first use, and dropped by Release.
    return PerBoot<CWayFinding>();
}
