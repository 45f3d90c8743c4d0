/*
 * Drives a boss along timed courses by working out its place or yaw from the clock, so a late tick
 * skips ahead on the course instead of stretching it. Initialize fixes the geometry and the end
 * times that Update then reads. The bombing run is the one with phases: out to the circle, round
 * it, a short wait, the gathering of the bombs, and back. Its phases live in flags that Terminate
 * clears, and the collider and targeting it gives up are handed back through Reappear.
 */
#include "battle/ai/move/flight_leaves.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <optional>

#include "assets/pools/auto_release.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "battle/session/battle_game.h"
#include "battle/session/controls/attack_control.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "core/game/game_mgr.h"
#include "core/math/utils.h"

namespace {

// Degrees in one radian: multiply radians by it to get degrees, divide degrees by it to get
// radians.
constexpr float kDegrees = 180 / std::numbers::pi_v<float>;

// A vector too short to have a direction gives zero instead of a division by almost nothing, so
// callers that scale the result simply do not move.
Vec3 UnitOrZero(Vec3 v) {
    const float length = v.Length();
    return length <= 0.00001f ? Vec3{} : v / length;
}

/// A cell of the room that no fixture fills; where a monster was made counts as open.
bool OpenFloor(const CMapManager& map, MapCell cell) {
    // The bounds test must come first: NearestOpenFloor passes cells that lie outside the room and
    // counts on getting false for them.
    return map.IsValid(cell.x, cell.y) &&
           CMapManager::GetGoodType(map.GetFindPathRect(cell.x, cell.y)) != EMapObjType::Goods;
}

/// Ring by ring outwards, the first ring's open cell nearest on foot; none in a room all filled.
std::optional<MapCell> NearestOpenFloor(const CMapManager& map, MapCell from) {
    // The longer side is enough rings to reach the far corner from any cell of the room; ring 0 is
    // the starting cell itself.
    const int rings = std::max(map.MapWitdh(), map.MapHeight());
    for (int ring = 0; ring <= rings; ++ring) {
        std::optional<MapCell> best;
        for (int y = from.y - ring; y <= from.y + ring; ++y) {
            for (int x = from.x - ring; x <= from.x + ring; ++x) {
                // Keeps just the rim of the square, since its inside was searched by the smaller
                // rings.
                if (std::max(std::abs(x - from.x), std::abs(y - from.y)) != ring) continue;
                if (!OpenFloor(map, {x, y})) continue;
                const auto steps = [&](MapCell c) {
                    return std::abs(c.x - from.x) + std::abs(c.y - from.y);
                };
                // Counts steps along the axes, so in ring 1 the cell (1, 0) with 1 step beats the
                // corner (1, 1) with 2. On a tie the cell scanned first stays, which is the one
                // with the lower y, then the lower x.
                if (!best || steps({x, y}) < steps(*best)) best = MapCell{x, y};
            }
        }
        if (best) return best;
    }
    return std::nullopt;
}

}  // namespace

// With end 10, span 2 and the clock at 9.5, a quarter is left and the result is 0.75. A zero span
// counts as finished and gives 1.
float AIBehavior_course::Progress(float end, float span) {
    const float left = span != 0 ? (end - Now()) / span : 0;
    return 1 - std::clamp(left, 0.f, 1.f);
}

Vec3 AIBehavior_course::Rotated(Vec3 v, float degrees) {
    const float a = degrees / kDegrees;
    const float c = std::cos(a);
    const float s = std::sin(a);
    // Height passes through untouched. As a check of the sign, (0, 0, 1) turned by 90 becomes (1,
    // 0, 0).
    return {v.x * c + v.z * s, v.y, -v.x * s + v.z * c};
}

float AIBehavior_course::Yaw(Vec3 v) {
    return Utils::getAngle(v.x, v.z);
}

void AIBehavior_course::SetRotate(float yaw) {
    if (Entity->AttackCtrl) Entity->AttackCtrl->SetRotate(yaw);
}

void AIBehavior_course::TurnToward(Vec3 point) {
    // Measured from where the entity stands now, so callers turn first and move after; once it is
    // on the point there is no direction left.
    Turn(Yaw(point - Entity->Position()));
}

float AIBehavior_course::BodyYaw() const {
    return Yaw(BodyForward());
}

// The bombing run.

void AIBehavior_move10340202::Initialize() {
    _bombIntervalSeconds = _roundSeconds / static_cast<float>(_numBomb);
    const Vec3 position = Entity->Position();
    _posOrigin = position;
    _flyEndSeconds = Now() + _flySeconds;
    const Ref<CEntityBase> target = Target();
    const MapCell row = Map().GetRoomXY(target ? target->Position() : position);
    // The circle lies in the middle column of the target's row, or of the boss's own row when
    // there is no target.
    _posRoundCenter = CellPosition({Map().MapWitdh() / 2, row.y});

    const float b = Distance(position, _posRoundCenter);
    const float r2 = _radiusUnits * _radiusUnits;
    // From outside the circle the boss flies in along a tangent. The tangent's length is t and its
    // angle off the line to the centre is acos(t / b): at distance 10 with radius 8, t is 6 and
    // the angle about 53 degrees.
    if (b * b - r2 > 0) {
        const float t = std::sqrt(b * b - r2);
        const Vec3 v = UnitOrZero(Rotated(_posRoundCenter - position, std::acos(t / b) * kDegrees));
        _posStartRound = position + v * t;
        _isCCW = (position.x > _posStartRound.x && position.z > _posStartRound.z) ||
                 (position.x < _posStartRound.x && position.z < _posStartRound.z);
    } else {
        // From inside or on the circle it goes straight outwards by what is missing: 5 units from
        // the centre, it moves 3 more. _isCCW keeps its present value on this path.
        const float r = Distance(_posRoundCenter, position);
        _posStartRound = position + UnitOrZero(position - _posRoundCenter) * (_radiusUnits - r);
    }
    TurnToward(_posStartRound);
    Entity->SetCollider(false);
    Entity->CanBeHatred = false;
    // Records that the collider and targeting were given up, which is what lets Reappear restore
    // them.
    hidden = true;
}

EAIBehaviorState AIBehavior_move10340202::Update(float) {
    // Losing the target ends the run in whatever phase it is; the clean-up is left to Terminate
    // and EndRun.
    if (!Target()) return SUCCESS;
    // Must be tested before _isRound, which stays true during the flight back; the other way round
    // the boss would never leave Rounding.
    if (_isFlyback) return Flyback();
    if (_isRound) {
        Rounding();
        return RUNNING;
    }
    const float away = Distance(Entity->Position(), _posStartRound);
    if (Now() < _flyEndSeconds && away > 0.1f) {
        // The share of the flight still left, falling from 1 to 0, so the boss slides from
        // _posOrigin to _posStartRound.
        const float c = std::clamp((_flyEndSeconds - Now()) / _flySeconds, 0.f, 1.f);
        Entity->SetPosition(_posStartRound + (_posOrigin - _posStartRound) * c);
    } else if (away > 0.01f) {
        // Snaps onto the circle when time is up or the boss is within 0.1; the next tick then
        // finds it there and starts the circle.
        Entity->SetPosition(_posStartRound);
    } else {
        RoundStart();
    }
    return RUNNING;
}

void AIBehavior_move10340202::RoundStart() {
    _roundStartSeconds = Now();
    _isRound = true;
    _roundEndSeconds = Now() + _roundSeconds;
    if (const Ref<SceneObject> effect = Entity->PlayEffect(_vfxUndering)) {
        if (const Ref<AutoRelease> release = effect->GetComponent<AutoRelease>()) {
            // Ties the effect's life to the length of the circle.
            release->SetDespawnTime(_roundSeconds);
        }
    }
}

void AIBehavior_move10340202::Rounding() {
    // The end takes several ticks: time runs out and sets _isRoundEnd, the boss hangs still for
    // _dropSeconds, _isDroped is set, and the tick after that calls RoundEnd. The block below
    // still returns on that tick, and the next Update goes to Flyback.
    if (_isDroped) RoundEnd();
    if (_isRoundEnd) {
        if (Now() >= _droppedAtSeconds) _isDroped = true;
        return;
    }
    if (Now() >= _roundEndSeconds) {
        _isRoundEnd = true;
        _droppedAtSeconds = Now() + _dropSeconds;
        return;
    }
    const float q = std::clamp((Now() - _roundStartSeconds) / _roundSeconds, 0.f, 1.f);
    // Rotated turns clockwise for positive angles, hence the minus for counter-clockwise. Halfway,
    // at 1.5 s of 3, the boss is 180 degrees round.
    const float theta = _isCCW ? -360 * q : 360 * q;
    const Vec3 v = Rotated(_posStartRound - _posRoundCenter, theta);
    TurnToward(_posRoundCenter + v);
    Entity->SetPosition(_posRoundCenter + v);
    // Counted from the tick of the last bomb, so a late tick delays the following ones rather than
    // causing a burst. The start value of -1e9 makes the first bomb fall at once; on exact ticks
    // they fall at 0, 0.25 and so on to 2.75 s, which makes 12.
    if (Now() - _lastBombSeconds >= _bombIntervalSeconds) {
        Bombing();
        _lastBombSeconds = Now();
    }
}

void AIBehavior_move10340202::Bombing() {
    const Vec3 at = Entity->BodyObj && Entity->BodyObj->BodyCenter
                        ? Entity->BodyObj->BodyCenter->Position()
                        : Entity->Position();
    const Ref<CBulletObjBase> bomb = CBulletCreater::GenerateBullet(Entity, _bulletBombID, at, 0);
    if (!bomb) return;
    bomb->SetParas({_dropSeconds});
    // Lets a bomb take itself off the list, so that RoundEnd and Terminate do not handle one that
    // is already gone.
    bomb->DataMgr()._ActionData.ActOnCache = {this, [this, bomb] { std::erase(_bullets, bomb); }};
    _bullets.push_back(bomb);
}

void AIBehavior_move10340202::RoundEnd() {
    Reappear();
    // Loops over a copy because a bomb's callback may erase it from _bullets, which would
    // invalidate the iteration.
    for (const Ref<CBulletObjBase>& bomb : std::vector(_bullets)) {
        if (bomb) bomb->SetParas({_posRoundCenter.x, _posRoundCenter.y, _posRoundCenter.z});
    }
    TurnToward(_posOrigin);
    // From here on the bombs count as sent, and Terminate leaves them flying.
    _isFlyback = true;
    _flybackEndSeconds = Now() + _flybackSeconds;
}

EAIBehaviorState AIBehavior_move10340202::Flyback() {
    if (Now() < _flybackEndSeconds) {
        const float c = std::clamp((_flybackEndSeconds - Now()) / _flybackSeconds, 0.f, 1.f);
        // The same slide as on the way out with the ends swapped: c falls from 1 to 0 and brings
        // the boss from _posStartRound to _posOrigin.
        Entity->SetPosition(_posOrigin + (_posStartRound - _posOrigin) * c);
        return RUNNING;
    }
    if (const Ref<CEntityBase> target = Target()) Turn(target);
    Entity->CanBeHatred = true;
    return SUCCESS;
}

void AIBehavior_move10340202::Reappear() {
    // Reads and clears the flag in one go, so EndRun's call does nothing after RoundEnd has
    // already restored the boss.
    if (!std::exchange(hidden, false)) return;
    Entity->SetCollider(true);
    Entity->CanBeHatred = true;
}

void AIBehavior_move10340202::Terminate() {
    // Bombs laid on a circle that never closed (the run was cut short) would hang in the air for
    // good, as only the gathering sends them on: they go back to their pool instead. Bombs already
    // sent keep flying and end at their reach.
    if (!_isFlyback) {
        for (const Ref<CBulletObjBase>& bomb : std::vector(_bullets)) {
            if (bomb) bomb->Dispose();
        }
    }
    // Initialize does not reset these flags, so without this a second run of the same object would
    // start in the middle of the old one.
    _isFlyback = false;
    _isRound = false;
    _isRoundEnd = false;
    _isDroped = false;
    _bullets.clear();
}

void AIBehavior_move10340202::EndRun() {
    Reappear();
    // The circle is wider than a narrow room and passes over its rocks: cut short beyond the
    // walls or above a rock, the boss would stand where no shot reaches it and from where no
    // walk brings it back, so it comes down on the nearest open floor.
    CMapManager& map = Map();
    const Vec3 at = Entity->Position();
    const MapCell cell = map.GetRoomXY(at);  // the nearest of the room's cells
    const Vec3 centre = CellPosition(cell);
    // A spot beyond the walls still maps to an edge cell, so the distance to that cell's centre is
    // what tells inside from outside. Cells are 1 wide in x and kRowDepth deep in z.
    const bool inCell = std::abs(at.x - centre.x) <= 0.5f &&
                        std::abs(at.z - centre.z) <= CMapManager::kRowDepth / 2;
    if (inCell && OpenFloor(map, cell)) return;
    if (const std::optional<MapCell> floor = NearestOpenFloor(map, cell))
        Entity->SetPosition(CellPosition(*floor));
}

// The loop through the target's spot.

void AIBehavior_move10640302::Initialize() {
    const Vec3 position = Entity->Position();
    const Ref<CEntityBase> target = Target();
    _posiCenter = position + ((target ? target->Position() : position) - position) * 0.5f;
    _dir = position - _posiCenter;
    // The time is the radius over _speed: with a target 8 units away the radius is 4 and the loop
    // takes 2 s. Without a target the radius is 0 and the first Update ends the run.
    _loopSeconds = _dir.Length() / _speed;
    _endSeconds = Now() + _loopSeconds;
    _heightUnits = position.y;
}

EAIBehaviorState AIBehavior_move10640302::Update(float) {
    if (Now() >= _endSeconds) return SUCCESS;
    const float r = _loopSeconds != 0 ? (_endSeconds - Now()) / _loopSeconds : 0;
    const float theta = r < 0 ? 360 : (1 - std::min(r, 1.f)) * 360;
    const Vec3 v = Rotated(_dir, theta);
    // Full height at 0 degrees, half at 90 and ground level at 180, where the loop passes the
    // target's spot, then up again.
    const float y = (std::cos(theta / kDegrees) * 0.5f + 0.5f) * _heightUnits;
    // Faces along the step about to be made, so it has to come before SetPosition.
    SetRotate(Yaw(_posiCenter + v - Entity->Position()));
    Entity->SetPosition({_posiCenter.x + v.x, y, _posiCenter.z + v.z});
    return RUNNING;
}

// The glide and the turn.

void AIBehavior_move10640301::Initialize() {
    _posiBegin = Entity->Position();
    _endSeconds = Now() + _durationSeconds;
}

EAIBehaviorState AIBehavior_move10640301::Update(float) {
    if (Now() >= _endSeconds) return SUCCESS;
    // Works from the fixed start point rather than the present position, so the speed is even and
    // rounding errors do not add up.
    Entity->SetPosition(_posiBegin +
                        (_posiEnd - _posiBegin) * Progress(_endSeconds, _durationSeconds));
    return RUNNING;
}

void AIBehavior_move10640103::Initialize() {
    _endSeconds = Now() + _durationSeconds;
    _degreeBegin = BodyYaw();
    // Left unwrapped so that the turn goes the way the sign says: from 350 by 90 it ends at 440
    // and passes 395 halfway. A SetDegree during the turn takes effect at the next Initialize.
    _degreeEnd = _degreeBegin + _degree;
}

EAIBehaviorState AIBehavior_move10640103::Update(float) {
    if (Now() >= _endSeconds) return SUCCESS;
    SetRotate(_degreeBegin + (_degreeEnd - _degreeBegin) * Progress(_endSeconds, _durationSeconds));
    return RUNNING;
}

// The spray.

void AIBehavior_move10740202::Initialize() {
    _hasPlayedSound = false;
    _shootEndSeconds = Now() + _shootSeconds;
    _nextShotSeconds = Now();
}

EAIBehaviorState AIBehavior_move10740202::Update(float) {
    if (Now() >= _shootEndSeconds) return SUCCESS;
    // One bullet a tick at most, however many intervals have gone by.
    if (Now() <= _nextShotSeconds) return RUNNING;
    const Vec3 f = BodyForward();
    const Vec3 position = Entity->Position();
    const float a = Yaw(f);
    // Up to half the fan to either side of the body's yaw: facing 100, the shots go between 55 and
    // 145.
    const float yaw =
        static_cast<float>(CGameMgr::Random(a - _degreeBullets / 2, a + _degreeBullets / 2));
    // Starts _offsetUnits ahead of the body at a fixed height of 1. The last argument is true for
    // the first shot of a run alone.
    CBattleGame::CreateBullet(_idBulletBullets,
                              {position.x + f.x * _offsetUnits, 1, position.z + f.z * _offsetUnits},
                              Entity, Target(), yaw, !_hasPlayedSound);
    _hasPlayedSound = true;
    // The random part spreads the gaps between 0.03 and 0.18 s.
    _nextShotSeconds =
        Now() + _bulletIntervalSeconds + static_cast<float>(CGameMgr::Random(0.f, 0.15f));
    return RUNNING;
}
