/*
 * Steers monsters along grid paths, toward a target or toward a cell across the room, by turning
 * one waypoint at a time into `m_MoveData`. StartWalk begins a walk, and where Update keeps it
 * going, FeedWalk carries the current heading on. The 1011 family shares `findpath` and `nextpos`:
 * a search fills them, UpdateMoveData uses them up and then falls back to a straight line at the
 * target. Its derived classes change the search interval, the goal and the reach of a step.
 */
#include "battle/ai/move/chase_leaves.h"

#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/entity/entity_base.h"
#include "battle/session/rooms/way_finding.h"
#include "core/math/utils.h"
#include "core/sound/sound_manager.h"
#include "engine/loop/random.h"

namespace {

constexpr int kLungeSound = 5100001;

}  // namespace

AIBehavior_approach::AIBehavior_approach(const Ref<CEntityBase>& entity, float dist2Stop,
                                         int correctRatio, float accelerationRatio, float speed,
                                         bool useSkill2Run)
    : AIBehavior_move(entity),
      _stopUnits(dist2Stop),
      _speed(speed),
      _accelerationRatio(accelerationRatio),
      _correctRatio(correctRatio),
      _useSkill2Run(useSkill2Run) {}

void AIBehavior_approach::Initialize() {
    _accelerationSeconds = 0;
    // Terminate puts the usual run clip back under the same flag.
    if (_useSkill2Run) RunClip(std::string(AniFSMName::s_Skill));
    UpdateMovedata();
    StartWalk();
}

EAIBehaviorState AIBehavior_approach::Update(float) {
    const Ref<CEntityBase> target = Target();
    if (!target) return SUCCESS;
    if (IsNear(target)) {
        // The walk is over before OnArrive runs, so an override starts from a monster that has
        // stopped walking.
        EndWalk();
        return OnArrive();
    }
    _path = Paths().FindingPath(Entity->Position(), GetSpareTarget(target));
    UpdateMovedata();
    _accelerationSeconds += Delta();
    // UpdateMovedata has just reset `_moveDirection` to the plain heading, so the speed is scaled
    // in after it and does not compound from tick to tick. With `_speed` 1 and
    // `_accelerationRatio` 0.5, two seconds of walking give 1 + 2 * 0.5 = 2.
    m_MoveData._moveDirection =
        Unit(m_MoveData._moveDirection) * (_speed + _accelerationSeconds * _accelerationRatio);
    FeedWalk();
    return RUNNING;
}

void AIBehavior_approach::Terminate() {
    if (_useSkill2Run) RunClip(std::string(AniFSMName::s_Run));
}

bool AIBehavior_approach::IsNear(const Ref<CEntityBase>& target) const {
    return Distance(target->Position(), Entity->Position()) < _stopUnits && NothingBetween(target);
}

void AIBehavior_approach::UpdateMovedata() {
    const Ref<CEntityBase> target = Target();
    if (!target) return;
    if (_path.empty()) {
        _posi2Move = GetSpareTarget(target);
    } else {
        const CMapManager& map = Map();
        const int c = _correctRatio;
        // std::clamp needs an upper bound no lower than its lower one, hence the std::max. In a
        // room 5 cells wide with a margin of 3, the bound 5 - 3 = 2 is raised to 3, and every
        // waypoint gets x = 3.
        const MapCell cell{std::clamp(_path.front().x, c, std::max(c, map.MapWitdh() - c)),
                           std::clamp(_path.front().y, c, std::max(c, map.MapHeight() - c))};
        _posi2Move = CellPosition(cell);
        if (Distance(Entity->Position(), _posi2Move) < 0.5f) _path.erase(_path.begin());
    }
    SteerToward(_posi2Move);
    m_MoveData._moveDirection = m_MoveData.direction;
}

// A target may stand in a wall cell; then a neighbouring free cell is the goal instead. A default
// MapCell from that search counts as none found, and the target's own position is used after all.
Vec3 AIBehavior_approach::GetSpareTarget(const Ref<CEntityBase>& target) const {
    const Vec3 position = target->Position();
    const MapCell cell = Map().GetRoomXY(position);
    if (!Paths().IsWall(cell)) return position;
    const MapCell free = Paths().GetNeighborNotWall(cell);
    return free == MapCell{} ? position : CellPosition(free);
}

// Times are in milliseconds. A `min` of 0 or less means no time limit, and a `max` of 0 means
// exactly `min`: 1500 and 0 give 1.5 s. The draw happens here, so a restarted behavior runs for
// the same time again.
AIBehavior_move1011::AIBehavior_move1011(const Ref<CEntityBase>& entity, int min, int max)
    : AIBehavior_move(entity), bUpdateTime(min > 0) {
    if (bUpdateTime) {
        runSeconds = static_cast<float>(max == 0 ? min : Random::Int(min, max)) / 1000;
    }
}

void AIBehavior_move1011::Initialize() {
    findDelaySeconds = Random::Float(0.5f, 0.7f);
    Find();
    lastFindSeconds = startSeconds = Now();
    UpdateMoveData();
    StartWalk();
}

EAIBehaviorState AIBehavior_move1011::Update(float) {
    if (bUpdateTime && Now() - startSeconds >= runSeconds) return SUCCESS;
    if (Now() - lastFindSeconds > findDelaySeconds) {
        lastFindSeconds = Now();
        Find();
    }
    UpdateMoveData();
    FeedWalk();
    return RUNNING;
}

// Without a target the old path stays. When the search finds nothing, `findpath` is left empty and
// `nextpos` and the heading keep their old values.
void AIBehavior_move1011::Find() {
    const Ref<CEntityBase> target = Target();
    if (!target) return;
    findpath = Paths().FindingPath(Entity->Position(), target->Position());
    if (findpath.empty()) return;
    nextpos = CellPosition(findpath.front());
    SteerToward(nextpos);
    m_MoveData.direction *= Stride();
}

void AIBehavior_move1011::UpdateMoveData() {
    const Ref<CEntityBase> target = Target();
    if (!target) return;
    const auto steer = [&](Vec3 to) {
        SteerToward(to);
        m_MoveData.direction *= Stride();
    };
    // No path, or one walked to its end: head straight for the target until the next search.
    if (findpath.empty()) {
        nextpos = target->Position();
        steer(nextpos);
        return;
    }
    steer(nextpos);
    if (Distance(Entity->Position(), nextpos) < 0.2f) {
        findpath.erase(findpath.begin());
        if (!findpath.empty()) {
            // Steering again at once avoids a tick spent heading for the cell just reached.
            nextpos = CellPosition(findpath.front());
            steer(nextpos);
        }
    }
}

// The base constructor gets 0 and 0, so its own timer is off; `bUpdateTime` is set here instead,
// which arms the countdown anew on every start.
void AIBehavior_move1018::Initialize() {
    findDelaySeconds = 0.4f;
    Find();
    lastFindSeconds = Now();
    UpdateMoveData();
    StartWalk();
    bUpdateTime = nMinMs > 0;
    if (bUpdateTime) {
        fSecondsLeft =
            Random::Float(static_cast<float>(nMinMs) / 1000, static_cast<float>(nMaxMs) / 1000);
    }
}

EAIBehaviorState AIBehavior_move1018::Update(float) {
    if (Now() - lastFindSeconds > findDelaySeconds) {
        Find();
        lastFindSeconds = Now();
    }
    // UpdateMoveData is not called here, so the heading changes only when Find gets a path, and
    // the monster may walk past its waypoint in the meantime.
    FeedWalk();
    if (bUpdateTime && fSecondsLeft > 0) {
        fSecondsLeft -= Delta();
        if (fSecondsLeft <= 0) {
            fSecondsLeft = 0;
            bUpdateTime = false;
            return SUCCESS;
        }
    }
    return RUNNING;
}

void AIBehavior_move1014::Initialize() {
    Find();
    startSeconds = Now();
    UpdateMoveData();
    // Set before StartWalk, so that the walk begins with the skill action.
    m_MoveData.action = AniFSMName::s_Skill;
    SoundManager::Instance().PlayMonsterSkill(kLungeSound);
    StartWalk();
}

EAIBehaviorState AIBehavior_move1014::Update(float) {
    // Ending on the first tick limits the lunge to what StartWalk was given, a heading stretched
    // by the Stride of 5.
    return SUCCESS;
}

// The path is searched once. Update leaves Find alone, since Find would replace this path with one
// to the target, and it never reports success, so the run lasts until it is stopped from outside.
void AIBehavior_move1016::Initialize() {
    if (const Ref<CEntityBase> target = Target()) {
        if (const std::optional<Vec3> goal = Opposite(target)) {
            findpath = Paths().FindingPath(Entity->Position(), *goal);
            if (!findpath.empty()) {
                nextpos = CellPosition(findpath.front());
                SteerToward(nextpos);
            }
        }
    }
    StartWalk();
}

EAIBehaviorState AIBehavior_move1016::Update(float) {
    UpdateMoveData();
    FeedWalk();
    return RUNNING;
}

std::optional<Vec3> AIBehavior_move1016::Opposite(const Ref<CEntityBase>& target) const {
    const CMapManager& map = Map();
    const int w = map.MapWitdh();
    const int h = map.MapHeight();
    const MapCell at = map.GetRoomXY(target->Position());
    const bool left = static_cast<float>(at.x) <= static_cast<float>(w) * 0.5f;
    const bool top = static_cast<float>(at.y) <= static_cast<float>(h) * 0.5f;
    // Both axes are flipped, which gives the diagonal quarter. In a room 20 wide, a target at x =
    // 3 gives columns 11 to 19 and one at x = 15 gives 0 to 9; column 10 belongs to neither half.
    const int x0 = left ? w / 2 + 1 : 0;
    const int x1 = left ? w - 1 : w / 2 - 1;
    const int y0 = top ? h / 2 + 1 : 0;
    const int y1 = top ? h - 1 : h / 2 - 1;
    std::vector<MapCell> candidates;
    for (int x = x0; x <= x1; ++x) {
        for (int y = y0; y <= y1; ++y) {
            if (map.GetFindPathRect(x, y) == 0) candidates.push_back({x, y});
        }
    }
    // With no empty cell there, it stays and then heads for the target.
    if (candidates.empty()) return std::nullopt;
    // This relies on Random::Int leaving out its upper bound, as the count itself is no valid
    // index.
    return CellPosition(candidates[Random::Int(0, CountOf(candidates))]);
}

EAIBehaviorState AIBehavior_nearTarget::Update(float) {
    const Ref<CEntityBase> target = Target();
    if (!target || Distance(target->Position(), Entity->Position()) <= nearUnits) {
        return SUCCESS;
    }
    const std::vector<MapCell> path = Paths().FindingPath(Entity->Position(), target->Position());
    // Only the first cell is used, because the path is searched again on the next tick.
    nextpos = path.empty() ? target->Position() : CellPosition(path.front());
    const Vec3 d = nextpos - Entity->Position();
    m_MoveData.direction = Unit(d);
    m_MoveData.angle = Utils::getAngle(d.x, d.z);
    Turn(m_MoveData.angle);
    FeedWalk();
    return RUNNING;
}
