#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "battle/session/rooms/map_manager.h"
#include "engine/math/vector.h"
#include "engine/scene/scene_object.h"

class Bot;

/// Steers the hero through one room from what the battle shows: it stands still to shoot, steps
/// out of the way of hostile shots, off the pools they leave, and away from monsters that come
/// too close, looks for a line of fire when its shots hit nothing (out of a gap between fixtures,
/// which its shots may clip at once, to open ground), and walks through the door once it opens.
/// It moves the hero only by dragging the stick.
class Pilot {
public:
    explicit Pilot(Bot& bot) : bot(bot) {}

    /// Runs one frame, or the few that one pointer action takes.
    void Step();
    /// The living monsters of the room.
    static size_t MonsterCount();
    /// The battle as the bot sees it, for a report.
    std::string Describe() const;
    /// Lets go of the stick, so that a window or another finger can take over.
    void LetGo();
    /// Walks into the nearest monster and never dodges, to be hit.
    bool reckless = false;
    /// Never moves while a monster lives, as a player who only lets the weapon fire.
    bool standStill = false;

private:
    struct Shot {
        Ref<SceneObject> object;
        Vec3 position;
        Vec3 velocity;         // per frame; zero while unknown
        bool lingers = false;  // a pool or a strike that hurts where it lies for a while
    };

    /// What a walk over the room's cells found, and where it reached each cell from (-1 where
    /// it did not).
    struct Searched {
        std::vector<int> cameFrom;
        std::optional<MapCell> found;
    };

    std::optional<Vec3> Choose();
    std::optional<Vec3> Dodge(Vec3 hero) const;
    /// The nearest cell on foot, around the monsters, from which a shot at `monster` flies clear.
    static std::optional<MapCell> FiringSpot(Vec3 hero, Vec3 monster);
    std::optional<Vec3> Walk(Vec3 hero, Vec3 goal, const std::function<bool(MapCell)>& avoid = {});
    /// Breadth first from `from`, over what a player walks on and off the cells that `avoid`
    /// names, to the first cell that is `wanted`.
    static Searched Search(MapCell from, const std::function<bool(MapCell)>& avoid,
                           const std::function<bool(MapCell)>& wanted);
    /// Cells from the one after `from` to `to`; empty when there is no way.
    static std::vector<MapCell> PathOnFoot(MapCell from, MapCell to,
                                           const std::function<bool(MapCell)>& avoid = {});
    void TrackShots();
    void Steer(std::optional<Vec3> direction);

    Bot& bot;
    std::vector<Shot> shots;
    bool pressed = false;
    Vec2 stickCentre;
    float lastHarm = 0;  // when the monsters last lost health
    int64_t monsterHealth = 0;
    float huntUntil = 0;  // the hero walks to a monster, or to `firingSpot`, until then
    std::optional<MapCell> firingSpot;
    float holdUntil = 0;  // the hero stands and shoots until then
    // Pinned twice running, it steps aside instead, to each side in turn.
    float sidestepUntil = 0;
    Vec3 sidestep;
    int blockedTimes = 0;
    bool trying = false;  // to move, since `tryStart`, from `tryFrom`
    float tryStart = 0;
    Vec3 tryFrom;
};
