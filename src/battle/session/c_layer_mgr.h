#pragma once

#include "engine/physics/layers.h"

/// The battle's collision layers by number, and the masks made of them.
class CLayerMgr {
public:
    static constexpr int UI = layers::Require("UI");          // models inside windows
    static constexpr int Player = layers::Require("Player");  // every entity's body, monsters too
    static constexpr int Map = layers::Require("Map");        // room objects, the door among them
    static constexpr int Goods = layers::Require("Goods");    // pickups
    static constexpr int MapOutWall = layers::Require("MapOutWall");
    static constexpr int Bullet = layers::Require("Bullet");
    static constexpr int Bullet2Map = layers::Require("Bullet2Map");  // obstacles that stop bullets
    static constexpr int Fly = layers::Require("Fly");
    static constexpr int Stone = layers::Require("Stone");
    static constexpr int Waters = layers::Require("Waters");
    static constexpr int PlayerAbsorb =
        layers::Require("PlayerAbsorb");  // the hero's pick-up reach
    static constexpr int PlayerAbsorbImme = layers::Require("PlayerAbsorbImme");
    static constexpr int Entity2MapOutWall = layers::Require("Entity2MapOutWall");
    static constexpr int Entity2Stone = layers::Require("Entity2Stone");
    static constexpr int Entity2Water = layers::Require("Entity2Water");
    static constexpr int BattleHits = layers::Require("BattleHits");
    static constexpr int BulletResist = layers::Require("BulletResist");  // shields
    static constexpr int Hide = layers::Require("Hide");                  // what no camera draws
    static constexpr int Leayer_28 = layers::Require("Leayer_28");        // the climber's feeler

    static constexpr LayerMask HitEntity = layers::Mask(Player);
    static constexpr LayerMask MapAllInt = layers::Mask(Stone, Waters, MapOutWall);
    /// What a flying and a walking monster steer round. The outer walls are left to the push-out.
    static constexpr LayerMask Move_Fly = 0;
    static constexpr LayerMask Move_Ground = layers::Mask(Stone, Waters);

    /// Which walls stop a bullet.
    enum class BulletLayer { eAll, eOnlyOut, eNone };

    /// By `BulletLayer`.
    static constexpr std::array<LayerMask, 3> BulletTriggers = {
        layers::Mask(Player, BulletResist, MapOutWall, Bullet2Map),
        layers::Mask(Player, BulletResist, MapOutWall),
        layers::Mask(Player, BulletResist),
    };

    /// What a bullet of that kind can hit.
    static constexpr LayerMask GetBullet(BulletLayer kind) {
        return BulletTriggers.at(static_cast<size_t>(kind));
    }
};
