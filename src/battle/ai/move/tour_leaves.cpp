/*
 * Plans and plays a hidden tour of the room. Initialize hides the boss, picks the quarters to
 * visit and turns them into a chain of legs, each starting where the one before ends.
 * CalculateTimes then splits the tour's time among the legs, and Update moves the node along the
 * current leg by the clock. Reappear undoes the hiding and is reached both from a finished tour
 * and from EndRun.
 */
#include "battle/ai/move/tour_leaves.h"

#include <algorithm>

#include "assets/pools/auto_release.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "engine/loop/random.h"

// The ends are printed as room cells, but the length is the distance between the world positions.
std::string AIBehavior_move10340401::Move::ToString() const {
    const MapCell from = Map().GetRoomXY(_posOrigin);
    const MapCell to = Map().GetRoomXY(_pos2Arrive);
    return fmt::format("初始位置 = ({}, {})，目标位置 = ({}, {})，移动距离 = {}，移动时长 = {}",
                       from.x, from.y, to.x, to.y, _lengthUnits, _movingSeconds);
}

// Neighbouring quarters share their border cells, as Rect::Contains counts both edges. On a map 11
// cells wide, _width is 10 and hw 5, giving columns 0 to 5 and 5 to 10. Halves are cut to whole
// cells, so on a map 12 wide column 11 lies in no quarter.
AIBehavior_move10340401::AIBehavior_move10340401(const Ref<CEntityBase>& entity)
    : AIBehavior_move(entity), _width(Map().MapWitdh() - 1), _height(Map().MapHeight() - 1) {
    const int hw = static_cast<int>(static_cast<float>(_width) * 0.5f);
    const int hh = static_cast<int>(static_cast<float>(_height) * 0.5f);
    _rects = {Rect{0, 0, hw, hh}, Rect{hw, 0, hw, hh}, Rect{0, hh, hw, hh}, Rect{hw, hh, hw, hh}};
}

// A cell on a shared border goes to the lowest index that holds it. Callers must check for -1
// before they use the result as an index.
int AIBehavior_move10340401::QuarterOf(MapCell cell) const {
    for (int i = 0; i < static_cast<int>(_rects.size()); ++i) {
        if (_rects[static_cast<size_t>(i)].Contains(cell)) return i;
    }
    return -1;
}

// Without a target nothing is hidden or planned, and Update ends the leaf on its first call.
void AIBehavior_move10340401::Initialize() {
    const Ref<CEntityBase> target = Target();
    if (!target) return;
    const Ref<SceneObject> center =
        Entity->BodyObj && Entity->BodyObj->BodyCenter ? Entity->BodyObj->BodyCenter : BodyNode();
    CBulletCreater::GenerateBullet(Entity, _bulletId, center->Position(), 0);
    if (const Ref<SceneObject> effect = Entity->PlayEffect(_vfxUndering)) {
        if (const Ref<AutoRelease> release = effect->GetComponent<AutoRelease>()) {
            // Keeps the effect alive for as long as the whole tour takes.
            release->SetDespawnTime(_movingSeconds);
        }
    }
    if (Entity->BodyObj && Entity->BodyObj->RotateMask)
        Entity->BodyObj->RotateMask->SetActive(false);
    Entity->CanBeHatred = false;
    hidden = true;
    for (int i = 0; i < 4; ++i) _randomRects.Add(i, 1);

    // The boss's own quarter is recorded before the target's, so the first random draw avoids
    // both. With own 0 and target 3 the record is {0, 3}; drawing 1 makes it {3, 1}, which opens
    // quarter 0 again.
    if (const int own = QuarterOf(Map().GetRoomXY(Entity->Position())); own >= 0) {
        EnqueueRecord(own);
    }
    const MapCell c = Map().GetRoomXY(target->Position());
    _posFirst = CellPosition(c);
    _rectsReady.clear();
    if (const int first = QuarterOf(c); first >= 0) {
        _rectsReady.push_back(first);
        EnqueueRecord(first);
    }
    for (int k = 0; k < _numRectsReady - 1; ++k) {
        const int i = RandomRect();
        _rectsReady.push_back(i);
        EnqueueRecord(i);
    }
    CalculateTargets();
    _numRectsAlready = 0;
    if (!_moves.empty()) {
        _curMove = _moves.front();
        // Only the current leg has an arrival time; the later ones get theirs when they begin.
        _curMove._arriveSeconds = Now() + _curMove._movingSeconds;
    }
}

// Drops the oldest entries first, so the record never holds more than _numRectsRecord.
void AIBehavior_move10340401::EnqueueRecord(int index) {
    while (static_cast<int>(_rectsRecord.size()) >= _numRectsRecord) _rectsRecord.pop_front();
    _rectsRecord.push_back(index);
}

// Draws again until the quarter is not in the record. This can end because the record bars at most
// two of the four quarters; a record long enough to hold all four could keep it looping for good.
int AIBehavior_move10340401::RandomRect() {
    while (true) {
        const int i = _randomRects.GetRandom();
        if (std::ranges::find(_rectsRecord, i) == _rectsRecord.end()) return i;
    }
}

void AIBehavior_move10340401::CalculateTargets() {
    _moves.clear();
    bool first = true;
    for (const int index : _rectsReady) {
        Move leg;
        leg._posOrigin = _moves.empty() ? Entity->Position() : _moves.back()._pos2Arrive;
        // The first leg goes to the target's cell, also when that lies in no quarter.
        leg._pos2Arrive = first ? _posFirst : CellPosition(RandomPos(index));
        leg._lengthUnits = Distance(leg._posOrigin, leg._pos2Arrive);
        _moves.push_back(leg);
        first = false;
    }
    CalculateTimes();
}

// Sharing the time by length gives one speed for the whole tour. Legs of 2, 6, 4 and 4 units out
// of 16 get 1, 3, 2 and 2 of the 8 seconds. If all lengths are 0 the times are 0 too, which avoids
// a division by zero.
void AIBehavior_move10340401::CalculateTimes() {
    float total = 0;
    for (const Move& leg : _moves) total += leg._lengthUnits;
    for (Move& leg : _moves)
        leg._movingSeconds = total > 0 ? _movingSeconds * leg._lengthUnits / total : 0;
}

// Doubling the quarter's origin gives its outer corner in the room: column 0 or 2 × hw, row 0 or 2
// × hh. The offset is tried rightwards first and taken leftwards when that leaves the quarter.
// With hw 5, quarter 1 has its corner at column 10; an offset of 3 gives 13, which is outside, so
// column 7 is used.
MapCell AIBehavior_move10340401::RandomPos(int index) const {
    const Rect& q = _rects[static_cast<size_t>(index)];
    const int hw = _rects[0].width;
    const MapCell corner{2 * q.x, 2 * q.y};
    const int f = hw > 0 ? Random::Int(0, hw) : 0;
    const MapCell right{corner.x + f, corner.y};
    return q.Contains(right) ? right : MapCell{corner.x - f, corner.y};
}

EAIBehaviorState AIBehavior_move10340401::Update(float) {
    if (!Target()) return SUCCESS;
    if (_numRectsAlready < static_cast<int>(_moves.size())) {
        if (Now() < _curMove._arriveSeconds) {
            // The share of the leg still to go, from 1 down to 0. With 3 of 4 seconds left it is
            // 0.75, which puts the boss a quarter of the way along.
            const float r =
                _curMove._movingSeconds > 0
                    ? std::clamp((_curMove._arriveSeconds - Now()) / _curMove._movingSeconds, 0.f,
                                 1.f)
                    : 0;
            Entity->Node()->SetPosition(_curMove._pos2Arrive +
                                        (_curMove._posOrigin - _curMove._pos2Arrive) * r);
        } else {
            // Lands exactly on the end point, because the next leg was planned from there.
            Entity->Node()->SetPosition(_curMove._pos2Arrive);
            _numRectsAlready += 1;
            if (_numRectsAlready < static_cast<int>(_moves.size())) {
                _curMove = _moves[static_cast<size_t>(_numRectsAlready)];
                _curMove._arriveSeconds = Now() + _curMove._movingSeconds;
            }
        }
        // True only on the last leg; the flag keeps the effect from playing again on each
        // remaining frame.
        if (_numRectsAlready == static_cast<int>(_moves.size()) - 1 &&
            _curMove._arriveSeconds - Now() < _vfxAheadSeconds && !_isShowedvfx) {
            Entity->PlayEffect(_vfxAfterUnder);
            _isShowedvfx = true;
        }
        return RUNNING;
    }
    Reappear();
    return SUCCESS;
}

void AIBehavior_move10340401::Reappear() {
    // Clears the flag as it reads it, so the boss is restored once, and only by a run that hid it.
    if (!std::exchange(hidden, false)) return;
    Entity->CanBeHatred = true;
    if (Entity->BodyObj && Entity->BodyObj->RotateMask)
        Entity->BodyObj->RotateMask->SetActive(true);
}

void AIBehavior_move10340401::Terminate() {
    _isShowedvfx = false;
    _numRectsAlready = 0;
}

void AIBehavior_move10340401::EndRun() {
    Reappear();
}
