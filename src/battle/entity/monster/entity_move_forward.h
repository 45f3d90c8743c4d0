#pragma once

#include "battle/entity/entity_monster.h"

/// A monster that walks along one axis of the map and turns round at walls and stones. This keeps
/// the direction; its tree does the walking. A formation's members all turn with the one that
/// touched. The kinds differ only in their axis, their first direction and whether they march in
/// a formation.
class CEntityMoveForward : public CEntityMonster {
public:
    static constexpr Vec3 MapUpDir{0, 0, 1};
    static constexpr Vec3 MapDownDir{0, 0, -1};
    static constexpr Vec3 MapLeftDir{-1, 0, 0};
    static constexpr Vec3 MapRightDir{1, 0, 0};
    static constexpr int MoveType_Horizontal = 31;
    static constexpr int MoveType_Vertical = 47;

    virtual int MoveType() const { return MoveType_Horizontal; }
    /// The direction that it starts in.
    virtual Vec3 DirectionPriority() const { return MapLeftDir; }
    virtual bool IsFormation() const { return false; }

    Vec3 CurrentMoveDirection;

protected:
    void OnInitializeBefore() override;
    void CollisionEnterExtra(const Collision& collision) override;

private:
    /// Whether the contact lies on the obstacle's side that faces `dir`.
    bool Faces(const Collision& collision, Vec3 contact, Vec3 dir) const;

    bool isCollided = false;
};

/// One kind of forward walker.
template <int Axis, Vec3 Start, bool Formation>
class CEntityMoveForwardOf final : public CEntityMoveForward {
public:
    int MoveType() const override { return Axis; }
    Vec3 DirectionPriority() const override { return Start; }
    bool IsFormation() const override { return Formation; }
};

using CEntityFormationDownUp = CEntityMoveForwardOf<CEntityMoveForward::MoveType_Vertical,
                                                    CEntityMoveForward::MapDownDir, true>;
using CEntityFormationUpDown =
    CEntityMoveForwardOf<CEntityMoveForward::MoveType_Vertical, CEntityMoveForward::MapUpDir, true>;
using CEntityFormationLeftRight = CEntityMoveForwardOf<CEntityMoveForward::MoveType_Horizontal,
                                                       CEntityMoveForward::MapLeftDir, true>;
using CEntityFormationRightLeft = CEntityMoveForwardOf<CEntityMoveForward::MoveType_Horizontal,
                                                       CEntityMoveForward::MapRightDir, true>;
using CEntitySingleDownUp = CEntityMoveForwardOf<CEntityMoveForward::MoveType_Vertical,
                                                 CEntityMoveForward::MapDownDir, false>;
using CEntitySingleUpDown = CEntityMoveForwardOf<CEntityMoveForward::MoveType_Vertical,
                                                 CEntityMoveForward::MapUpDir, false>;
using CEntitySingleLeftRight = CEntityMoveForwardOf<CEntityMoveForward::MoveType_Horizontal,
                                                    CEntityMoveForward::MapLeftDir, false>;
using CEntitySingleRightLeft = CEntityMoveForwardOf<CEntityMoveForward::MoveType_Horizontal,
                                                    CEntityMoveForward::MapRightDir, false>;
