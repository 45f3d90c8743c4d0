#include "play/pilot.h"

#include <algorithm>
#include <deque>
#include <functional>

#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/entity_monster.h"
#include "battle/session/c_layer_mgr.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/rooms/create_room_base.h"
#include "battle/session/rooms/create_room_control.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/ui/events/event_body.h"
#include "battle/ui/joystick/scroll_ball.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "config/cdt_mgr.h"
#include "config/facades/goods_tables.h"
#include "config/schema/weapon.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/physics/physics.h"
#include "engine/physics/volume.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"
#include "play/bot.h"
#include "support/client/battle_test.h"
#include "ui/frame/windows/app_panel.h"

namespace {

constexpr float kStickReach = 70;      // screen pixels from the stick's centre
constexpr float kShotDanger = 1.1f;    // metres between a shot's path and the hero
constexpr float kShotLookAhead = 20;   // frames
constexpr float kPoolDanger = 1.8f;    // metres between a pool that lies still and the hero
constexpr float kCrowding = 1.6f;      // metres to the nearest monster
constexpr float kHarmlessSeconds = 5;  // of shooting at nothing, before the hero moves
constexpr float kHuntSeconds = 1.5f;
constexpr float kBlockedSeconds = 0.5f;
constexpr float kBlockedDistance = 0.3f;  // metres moved in that time
constexpr float kHoldSeconds = 1;
constexpr int kShotProofGoods = 100;  // fixtures below this stop shots as well as feet
constexpr int kWalkableGoods = 200;
// A firing spot, for a hero whose shots stop at the fixtures around it: open ground at a fair
// distance from the monster, with a line to it as wide as the broadest of the heroes' shots.
constexpr float kSpotNearest = 2.5f;  // metres to the monster
constexpr float kSpotFarthest = 6;
constexpr float kShotHalfWidth = 0.45f;
constexpr float kMonsterBerth = 1;  // metres kept from any monster on the way there
constexpr float kRepositionSeconds = 4;

CGameBattleMgr& Battle() {
    return CGameBattleMgr::Instance();
}

Vec3 Flat(Vec3 v) {
    return {v.x, 0, v.z};
}

std::optional<Vec3> DoorPosition() {
    const Ptr<CreateRoomBase>& room = Battle().CreateRoomInst();
    if (!room || !room->IsDoorOpen() || !room->roomCtrl()) return std::nullopt;
    const Ref<CreateRoomGateCtrl> gate =
        room->roomCtrl()->Node()->GetComponentInChildren<CreateRoomGateCtrl>();
    return gate ? gate->Node()->Position() : room->roomCtrl()->Node()->Position();
}

Ref<CEntityMonster> NearestMonster(const std::vector<Ref<CEntityMonster>>& monsters, Vec3 at) {
    Ref<CEntityMonster> nearest;
    float nearestDistance = 1e9f;
    for (const Ref<CEntityMonster>& monster : monsters) {
        const float distance = (Flat(monster->Position()) - at).Length();
        if (distance < nearestDistance) nearestDistance = distance, nearest = monster;
    }
    return nearest;
}

Vec3 RoomCentre() {
    CMapManager& map = Battle().MapMgr();
    return Flat(map.GetWorldPosition(map.MapWitdh() / 2, map.MapHeight() / 2));
}

/// Where a reward room wants the hero while nothing is left to shoot: the dust prize, whose
/// touch starts the clock, or else past the middle line, which calls the next wave of gold.
std::optional<Vec3> DungeonGoal(Vec3 hero) {
    const Ptr<CreateRoomBase>& room = Battle().CreateRoomInst();
    if (!Battle().BattleData().IsRewardMode() || !room || room->GetCurrentRoomID() == 0 ||
        !room->currentMap())
        return std::nullopt;
    if (const Ref<EventModeDustReward> prize =
            room->currentMap()->GetComponentInChildren<EventModeDustReward>())
        return Flat(prize->Node()->Position());
    constexpr float kPastTheMiddle = 1;  // metres
    const Vec3 goal = RoomCentre() + Vec3{0, 0, kPastTheMiddle};
    constexpr float kNear = 0.5f;
    if ((goal - hero).Length() < kNear) return std::nullopt;
    return goal;
}

bool InRoom(MapCell cell) {
    CMapManager& map = Battle().MapMgr();
    return cell.x >= 0 && cell.y >= 0 && cell.x < map.MapWitdh() && cell.y < map.MapHeight();
}

/// The goods row of the fixture in the cell; none for an empty cell.
std::optional<int> FixtureType(MapCell cell) {
    const int id = Battle().MapMgr().GetFindPathRect(cell.x, cell.y);
    if (id == 0) return std::nullopt;
    const auto row = CDTMgr::Instance().DT_Goods_Goods.GetItemByID(id);
    return row ? row->iGoodsType : 0;
}

/// Outside the room counts as wall.
bool StopsShots(MapCell cell) {
    if (!InRoom(cell)) return true;
    const std::optional<int> type = FixtureType(cell);
    return type && *type < kShotProofGoods;
}

/// Nothing in the cell or around it that a shot could clip.
bool InOpen(MapCell cell) {
    for (int dx = -1; dx <= 1; ++dx)
        for (int dy = -1; dy <= 1; ++dy)
            if (StopsShots({cell.x + dx, cell.y + dy})) return false;
    return true;
}

/// Whether a broad shot fired from `from` reaches the body of a monster at `to` past every
/// fixture. The shot is swept as the game moves it, from the hand a little left of the hero's
/// aim, against what stops shots: in a lane one fixture wide, a shot that leaves off the middle
/// clips the fixtures beside it, which the cells alone do not show.
bool ClearShot(Vec3 from, Vec3 to) {
    constexpr float kBody = 0.5f;  // the last stretch is the monster's own
    constexpr float kHandLeft = 0.2f;
    constexpr float kHandAhead = 0.3f;
    constexpr float kHandHeight = 0.3f;
    constexpr float kLeeway = 0.1f;  // for a hero that stands a little off the spot
    const Vec3 along = (to - from).Normalized();
    const Vec3 left{-along.z, 0, along.x};
    const Vec3 hand = from + left * kHandLeft + along * kHandAhead + Vec3{0, kHandHeight, 0};
    const Vec3 way = Flat(to - hand);
    const float length = way.Length() - kBody;
    if (length <= 0) return true;
    return physics::CastAll(Volume::Sphere(hand, kShotHalfWidth + kLeeway), way, length,
                            layers::Mask(CLayerMgr::Bullet2Map, CLayerMgr::MapOutWall))
        .empty();
}

Vec3 CellCentre(MapCell cell) {
    return Flat(Battle().MapMgr().GetWorldPosition(cell.x, cell.y));
}

/// Cells too near a monster to walk through on the way to a firing spot.
std::function<bool(MapCell)> NearMonsters() {
    std::vector<Vec3> bodies;
    for (const Ref<CEntityMonster>& monster : LiveMonsters())
        bodies.push_back(Flat(monster->Position()));
    return [bodies = std::move(bodies)](MapCell cell) {
        const Vec3 at = CellCentre(cell);
        return std::ranges::any_of(bodies,
                                   [&](Vec3 body) { return (body - at).Length() < kMonsterBerth; });
    };
}

}  // namespace

void Pilot::Step() {
    TrackShots();
    std::optional<Vec3> direction = Choose();
    if (direction && bot.Now() < sidestepUntil) direction = sidestep;
    // Pushing against a wall or a monster: stand and shoot for a moment instead, and the next
    // time step aside, since a big monster at point-blank may not be hit.
    const Ref<CEntityHero> hero = Battle().EntSelf();
    if (direction && hero) {
        const Vec3 at = Flat(hero->Position());
        if (!trying) trying = true, tryFrom = at, tryStart = bot.Now();
        if (bot.Now() - tryStart > kBlockedSeconds) {
            if ((at - tryFrom).Length() < kBlockedDistance) {
                if (++blockedTimes % 2 == 1) {
                    holdUntil = bot.Now() + kHoldSeconds;
                    direction.reset();
                } else {
                    const float side = blockedTimes % 4 == 0 ? 1.f : -1.f;
                    sidestep = Vec3{-direction->z, 0, direction->x} * side;
                    sidestepUntil = bot.Now() + kHoldSeconds;
                    direction = sidestep;
                }
            } else {
                blockedTimes = 0;
            }
            trying = false;
        }
    } else {
        trying = false;
    }
    Steer(direction);
}

size_t Pilot::MonsterCount() {
    return LiveMonsters().size();
}

std::string Pilot::Describe() const {
    if (App_Panel::SceneState() != EGameSceneState::eBattle) return "in the lobby";
    const Ref<CEntityHero> hero = Battle().EntSelf();
    const Ptr<CreateRoomBase>& room = Battle().CreateRoomInst();
    std::string text = fmt::format("room {} {}, {}", Battle().GetCurrentRoomID(),
                                   room ? room->GetCurrentRoomMapID() : "unbuilt",
                                   Battle().IsRunning() ? "running" : "not running");
    if (hero) {
        const Vec3 at = hero->Position();
        text += fmt::format(", hero at ({:.1f}, {:.1f}) with {} of {}{}", at.x, at.z,
                            hero->DataEntity->GetCurHP(), hero->DataEntity->GetHpMaxValue(),
                            hero->GetIsDead() ? ", dead" : "");
    }
    for (const Ref<CEntityMonster>& monster : LiveMonsters()) {
        const Vec3 at = monster->Position();
        text += fmt::format(", monster {} at ({:.1f}, {:.1f}) with {}", monster->IDEntity, at.x,
                            at.z, monster->DataEntity->GetCurHP());
    }
    if (room) text += room->IsDoorOpen() ? ", door open" : ", door shut";
    return text;
}

void Pilot::LetGo() {
    if (!pressed) return;
    pressed = false;
    bot.Stick().Release();
}

std::optional<Vec3> Pilot::Choose() {
    const Ref<CEntityHero> hero = Battle().EntSelf();
    if (!hero || hero->GetIsDead() || !Battle().IsRunning()) return std::nullopt;
    const Vec3 at = Flat(hero->Position());
    const std::vector<Ref<CEntityMonster>> monsters = LiveMonsters();
    if (monsters.empty()) {
        if (const auto door = DoorPosition()) return Walk(at, Flat(*door));
        if (const auto goal = DungeonGoal(at)) return Walk(at, *goal);
        return std::nullopt;
    }
    if (standStill) return std::nullopt;
    if (reckless) return Walk(at, Flat(NearestMonster(monsters, at)->Position()));
    if (const auto dodge = Dodge(at)) return dodge;

    int64_t health = 0;
    for (const Ref<CEntityMonster>& monster : monsters) health += monster->DataEntity->GetCurHP();
    const Ref<CEntityMonster> nearest = NearestMonster(monsters, at);
    const float nearestDistance = (Flat(nearest->Position()) - at).Length();
    if (health != monsterHealth) {
        monsterHealth = health;
        lastHarm = bot.Now();
        bot.Progress();
        firingSpot.reset();
    }
    if (bot.Now() < holdUntil) return std::nullopt;
    // On the way out of a gap between fixtures, where backing off from a monster would lead
    // straight back in.
    if (firingSpot && bot.Now() < huntUntil) {
        const Vec3 spot = CellCentre(*firingSpot);
        if ((spot - at).Length() > kBlockedDistance) return Walk(at, spot, NearMonsters());
        firingSpot.reset();
        huntUntil = 0;
        return std::nullopt;
    }
    // Before backing off from a monster near by: backing off from one that the hero's shots do
    // not reach, pressed into a corner beside a lane of rocks, pins the hero there for good.
    if (bot.Now() - lastHarm > kHarmlessSeconds) {
        huntUntil = bot.Now() + kHuntSeconds;
        lastHarm = bot.Now();
        // Shots that leave the hero beside a fixture may clip it at once, whatever their aim:
        // a player steps out to open ground with a clear line, rather than closer in.
        const Vec3 target = Flat(nearest->Position());
        CMapManager& map = Battle().MapMgr();
        if (!InOpen(map.GetRoomXY(at)) || !ClearShot(at, target)) {
            firingSpot = FiringSpot(at, target);
            if (firingSpot) {
                huntUntil = bot.Now() + kRepositionSeconds;
                return Walk(at, CellCentre(*firingSpot), NearMonsters());
            }
        }
    }
    // The flame thrower burns only what is near, and only while it stands.
    if (nearestDistance < kCrowding && !hero->IsFireRole()) {
        // Away from it, but towards open ground, so as not to be pinned in a corner.
        const Vec3 away = (at - Flat(nearest->Position())).Normalized();
        const Vec3 centre = RoomCentre() - at;
        return away + (centre.Length() > 0.5f ? centre.Normalized() * 0.8f : Vec3{});
    }
    if (bot.Now() < huntUntil) return Walk(at, Flat(nearest->Position()));
    return std::nullopt;  // the hero shoots while it stands
}

std::optional<Vec3> Pilot::Dodge(Vec3 hero) const {
    for (const Shot& shot : shots) {
        const Vec3 from = Flat(shot.position);
        const Vec3 velocity = Flat(shot.velocity);
        const float speed = velocity.Length();
        if (speed < 1e-4f) {
            // A pool or strike where it lies: a player steps off it rather than stand and shoot.
            const Vec3 off = hero - from;
            if (!shot.lingers || off.Length() > kPoolDanger) continue;
            if (off.Length() > 0.05f) return off;
            return RoomCentre() - hero;
        }
        const Vec3 along = velocity / speed;
        const float ahead = Dot(hero - from, along);
        if (ahead < 0 || ahead > speed * kShotLookAhead) continue;
        const Vec3 side = hero - (from + along * ahead);
        if (side.Length() > kShotDanger) continue;
        // Away from the shot's path; straight across it when the hero stands on it.
        const Vec3 away = side.Length() > 0.05f ? side : Vec3{-along.z, 0, along.x};
        return away;
    }
    return std::nullopt;
}

std::optional<MapCell> Pilot::FiringSpot(Vec3 hero, Vec3 monster) {
    const std::function<bool(MapCell)> avoid = NearMonsters();
    const auto search = [&](bool open) {
        return Search(Battle().MapMgr().GetRoomXY(hero), avoid,
                      [&](MapCell cell) {
                          const std::optional<int> type = FixtureType(cell);
                          const float distance = (CellCentre(cell) - monster).Length();
                          return (!type || *type >= kWalkableGoods) && !avoid(cell) &&
                                 distance >= kSpotNearest && distance <= kSpotFarthest &&
                                 (!open || InOpen(cell)) && ClearShot(CellCentre(cell), monster);
                      })
            .found;
    };
    // Open ground first; a monster where two lanes of rocks cross is reached only from within
    // one of them.
    if (const std::optional<MapCell> spot = search(true)) return spot;
    return search(false);
}

std::optional<Vec3> Pilot::Walk(Vec3 hero, Vec3 goal, const std::function<bool(MapCell)>& avoid) {
    CMapManager& map = Battle().MapMgr();
    const MapCell from = map.GetRoomXY(hero);
    const MapCell to = map.GetRoomXY(goal);
    const std::vector<MapCell> path = PathOnFoot(from, to, avoid);
    // Towards the second cell once the first is as good as reached, so as not to dither.
    Vec3 next = goal;
    if (!path.empty()) next = Flat(map.GetWorldPosition(path[0].x, path[0].y));
    if (path.size() > 1 && (next - hero).Length() < 0.3f)
        next = Flat(map.GetWorldPosition(path[1].x, path[1].y));
    const Vec3 way = next - hero;
    if (way.Length() < 0.05f) return goal - hero;
    return way;
}

Pilot::Searched Pilot::Search(MapCell from, const std::function<bool(MapCell)>& avoid,
                              const std::function<bool(MapCell)>& wanted) {
    CMapManager& map = Battle().MapMgr();
    const int width = map.MapWitdh();
    Searched searched{.cameFrom =
                          std::vector<int>(static_cast<size_t>(width * map.MapHeight()), -1)};
    if (!InRoom(from)) return searched;
    // Fixtures that neither block walking nor shots (spike plates, goo, vents) are walked over,
    // as a player does; the monsters' path finder keeps off them.
    const auto walkable = [&](MapCell cell) {
        if (!InRoom(cell)) return false;
        if (wanted(cell)) return true;
        const std::optional<int> type = FixtureType(cell);
        return (!type || *type >= kWalkableGoods) && !(avoid && avoid(cell));
    };
    const auto index = [&](MapCell cell) { return static_cast<size_t>(cell.y * width + cell.x); };
    std::deque<MapCell> open{from};
    searched.cameFrom[index(from)] = static_cast<int>(index(from));
    while (!open.empty()) {
        const MapCell cell = open.front();
        open.pop_front();
        if (wanted(cell)) {
            searched.found = cell;
            break;
        }
        for (const MapCell step : {MapCell{cell.x + 1, cell.y}, MapCell{cell.x - 1, cell.y},
                                   MapCell{cell.x, cell.y + 1}, MapCell{cell.x, cell.y - 1}}) {
            if (!walkable(step) || searched.cameFrom[index(step)] >= 0) continue;
            searched.cameFrom[index(step)] = static_cast<int>(index(cell));
            open.push_back(step);
        }
    }
    return searched;
}

std::vector<MapCell> Pilot::PathOnFoot(MapCell from, MapCell to,
                                       const std::function<bool(MapCell)>& avoid) {
    const Searched searched = Search(from, avoid, [&](MapCell cell) { return cell == to; });
    std::vector<MapCell> path;
    if (!searched.found) return path;
    const int width = Battle().MapMgr().MapWitdh();
    for (MapCell cell = to; !(cell == from);) {
        path.push_back(cell);
        const int back = searched.cameFrom[static_cast<size_t>(cell.y * width + cell.x)];
        cell = {back % width, back / width};
    }
    std::ranges::reverse(path);
    return path;
}

void Pilot::TrackShots() {
    std::vector<Shot> seen;
    // A bullet flies under the pools' parent; the bullet pool's own root holds only those that
    // wait idle. The heroes' shots are no danger.
    const Ref<SceneObject> root = CGameMgr::ObjNode().m_PoolParent();
    if (root) {
        for (const Ptr<SceneObject>& child : root->Children()) {
            if (!child->ActiveInHierarchy()) continue;
            const Ref<CBulletObjBase> bullet = child->GetComponent<CBulletObjBase>();
            if (!bullet || !bullet->GetInit() || bullet->GetEntity().As<CEntityHero>()) continue;
            Shot shot{.object = child,
                      .position = child->Position(),
                      .velocity = {},
                      .lingers = bullet->WeaponCfg() && bullet->WeaponCfg()->iAliveTime > 0};
            for (const Shot& before : shots) {
                if (before.object == shot.object) shot.velocity = shot.position - before.position;
            }
            seen.push_back(shot);
        }
    }
    shots = std::move(seen);
}

void Pilot::Steer(std::optional<Vec3> direction) {
    if (!direction || direction->Length() < 1e-4f) {
        if (pressed) return LetGo();
        return bot.Frame();
    }
    const Ref<SceneObject>& joy = Battle().GetMoveJoy();
    const Ref<ScrollBall> stick = joy ? joy->GetComponentInChildren<ScrollBall>() : nullptr;
    if (!stick || !bot.Stick().CanTap(stick)) {
        LetGo();
        return bot.Frame();
    }
    Vec2 screen{direction->x, direction->z / ScrollBall::kDepthStretch};
    screen = screen.Normalized() * kStickReach;
    if (!pressed) {
        const UiRect* area = UiRect::Find(*stick->Node());
        stickCentre = area ? Canvas::WorldToScreen(area->WorldBounds().Center())
                           : Canvas::WorldToScreen(stick->Node()->Position().XY());
        bot.Stick().PressAt(stickCentre);
        pressed = true;
        return;
    }
    bot.Stick().MoveTo(stickCentre + screen);
}
