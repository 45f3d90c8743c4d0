#pragma once

#include <vector>

#include "base/ptr.h"
#include "battle/session/rooms/map_manager.h"

/// Paths over the room grid, by its four neighbours. The walls are taken from the map at every
/// next room; towers add and remove theirs while a room is played.
class CWayFinding : public Object {
public:
    CWayFinding();

    /// Takes the walls of the battle's current map.
    void InitData();
    /// Takes the walls of any id grid: ids 1000 to 9999.
    void Init(const MapGrid<int>& rects);
    void Dispose();

    /// From the first step after the start's cell to the goal's cell; empty when the goal is
    /// unreachable or in the start's cell.
    std::vector<MapCell> FindingPath(Vec3 start, Vec3 goal);
    /// Outside the grid is a wall too.
    bool IsWall(MapCell cell) const;
    /// A neighbour that is not a wall, or (0, 0).
    MapCell GetNeighborNotWall(MapCell cell) const;
    /// The square of `radius` round the cell; cells outside the grid are passed over.
    void AddWall(MapCell cell, int radius) { SetWalls(cell, radius, true); }
    /// Clears the square, whatever made its cells walls.
    void RemoveWall(MapCell cell, int radius) { SetWalls(cell, radius, false); }

private:
    struct Node {
        bool isWall = false;
        int gCost = 0;
        int hCost = 0;
        int parent = -1;  // the index of the node that this one was reached from
        int fCostAll() const { return gCost + hCost; }
    };

    void OnGotoNextRoom(const CRoomInfo& room);
    void SetWalls(MapCell cell, int radius, bool wall);
    bool Contains(MapCell cell) const {
        return cell.x >= 0 && cell.y >= 0 && cell.x < width && cell.y < height;
    }
    int Index(MapCell cell) const { return cell.y * width + cell.x; }
    MapCell CellOf(int index) const { return {index % width, index / width}; }
    /// The node of a world position, by the map's rounding and clamping; -1 outside the grid.
    int NodeAt(Vec3 position) const;

    int width = 0;
    int height = 0;
    std::vector<Node> nodes;
};
