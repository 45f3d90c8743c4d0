#pragma once

#include <array>
#include <deque>
#include <string>

#include "battle/ai/move/move_base.h"
#include "core/math/weight_random.h"

/// Sends a boss underground for a tour of the room: hidden and untargetable, with a whirl
/// bullet on it, it glides to its target's cell and then to three points on the room's top or
/// bottom edge, each in another quarter of the room than the two before. The legs share 8 s by
/// their lengths; a break-out effect plays shortly before the last arrival.
class AIBehavior_move10340401 final : public AIBehavior_move {
public:
    struct Move {
        float _movingSeconds = 0;
        float _arriveSeconds = 0;
        Vec3 _posOrigin;
        Vec3 _pos2Arrive;
        float _lengthUnits = 0;

        std::string ToString() const;
    };
    struct Rect {
        int x, y, width, height;
        bool Contains(MapCell cell) const {
            return cell.x >= x && cell.x <= x + width && cell.y >= y && cell.y <= y + height;
        }
    };

    explicit AIBehavior_move10340401(const Ref<CEntityBase>& entity);

    const std::deque<Move>& Legs() const { return _moves; }

protected:
    void Initialize() override;
    EAIBehaviorState Update(float deltaTime) override;
    void Terminate() override;
    /// A tour cut short shows the boss again and lets it be targeted.
    void EndRun() override;

private:
    void EnqueueRecord(int index);
    int RandomRect();
    void CalculateTargets();
    void CalculateTimes();
    MapCell RandomPos(int index) const;
    /// The first quarter that holds the cell, or -1.
    int QuarterOf(MapCell cell) const;
    void Reappear();

    Move _curMove;
    std::deque<Move> _moves;
    int _bulletId = 10340401;
    float _movingSeconds = 8;
    int _vfxUndering = 3100031;
    bool _isShowedvfx = false;
    float _vfxAheadSeconds = 0.275f;
    int _vfxAfterUnder = 3100028;
    std::array<Rect, 4> _rects{};
    Ko::Util::WeightRandomCount _randomRects{1};
    std::deque<int> _rectsReady;
    std::deque<int> _rectsRecord;
    int _numRectsRecord = 2;
    int _numRectsReady = 4;
    int _numRectsAlready = 0;
    int _width = 0;
    int _height = 0;
    Vec3 _posFirst;
    bool hidden = false;
};
