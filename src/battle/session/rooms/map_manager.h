#pragma once

#include <vector>

#include "base/ptr.h"
#include "engine/math/vector.h"

class CEntityBase;

/// A cell of the room grid: column x, row y. Row y lies at world z = (y offset - y) * 1.23.
struct MapCell {
    bool operator==(const MapCell&) const = default;

    int x = 0;
    int y = 0;
};

/// The room's map: its grid of cells, what stands on them, and the monsters made on it.
class CMapManager : public Object {
public:
    int MapWitdh() const;
    int MapHeight() const;
    /// The nearest cell, clamped to the room.
    MapCell GetRoomXY(Vec3 position) const;
    /// Also for cells outside the room.
    Vec3 GetWorldPosition(int x, int y) const;
    /// The id of what stands on the cell: 0 for nothing, stones 1 to 9998.
    int GetFindPathRect(int x, int y) const;
    /// Inside the room and without a ground obstacle.
    bool IsMapPosNothing(MapCell cell) const;

    /// A random empty cell within `range` cells of the entity, the square widened up to ten
    /// times; else where the entity stands. World x and z.
    Vec2 RandomItem(const Ref<CEntityBase>& entity, int range) const;
    /// The same for cells that a flyer may take.
    Vec2 RandomFly(const Ref<CEntityBase>& entity, int range) const;
    /// A random empty cell on the ring of exactly `range` cells; else where the entity stands.
    Vec2 RandomItemSide(const Ref<CEntityBase>& entity, int range) const;
    /// An empty cell beside the entity's, or its own.
    MapCell RandomItemSide(const Ref<CEntityBase>& entity) const;
    /// A free cell on the nearest ring with one, marked as taken; (0, 0) when none.
    Vec2 RandomCallSide(const Ref<CEntityBase>& entity, int radiusMin, int radiusMax);
    /// Frees the summon mark of the cell under the position.
    void CallPositionRecover(Vec3 position);

    /// A summoned monster at world x and z, with its entrance; empty when none was made.
    Ref<CEntityBase> CreateEntityCall(int entityid, float x, float z);
    /// A split piece of `parent`, with its HP data and its passed-on buff.
    Ref<CEntityBase> CreateDivideEntity(const Ref<CEntityBase>& parent, int entityid, float x,
                                        float z);
};
