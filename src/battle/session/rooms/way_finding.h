#pragma once

#include <vector>

#include "base/ptr.h"
#include "battle/session/rooms/map_manager.h"

/// Paths over the room grid, by its four neighbours.
class CWayFinding : public Object {
public:
    /// From the first step after the start's cell to the goal's cell; empty when the goal is
    /// unreachable or in the start's cell.
    std::vector<MapCell> FindingPath(Vec3 start, Vec3 goal);
    bool IsWall(MapCell cell) const;
    /// A neighbour that is not a wall, or (0, 0).
    MapCell GetNeighborNotWall(MapCell cell) const;
};
