#pragma once

#include "battle/entity/entity_monster.h"

/// A monster that walks along one axis of the map and turns round at walls and stones. This keeps
/// the direction; its tree does the walking. A formation's members all turn with the first.
class CEntityMoveForward : public CEntityMonster {
public:
    static constexpr Vec3 MapUpDir{0, 0, 1};
    static constexpr Vec3 MapDownDir{0, 0, -1};
    static constexpr Vec3 MapLeftDir{-1, 0, 0};
    static constexpr Vec3 MapRightDir{1, 0, 0};
    static constexpr int MoveType_Horizontal = 31;
    static constexpr int MoveType_Vertical = 47;

    explicit CEntityMoveForward(Vec3 start = MapLeftDir, bool inFormation = false)
        : CurrentMoveDirection(start), start(start), inFormation(inFormation) {}

    int MoveType() const { return start.x != 0 ? MoveType_Horizontal : MoveType_Vertical; }
    /// The direction that it starts in.
    Vec3 DirectionPriority() const { return start; }
    bool IsFormation() const { return inFormation; }

    Vec3 CurrentMoveDirection;

private:
    void CollisionEnterExtra(const Collision& collision) override;
    bool Faces(const Collision& collision, Vec3 direction) const;

    Vec3 start;
    bool inFormation;
};
