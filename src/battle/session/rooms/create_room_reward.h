#pragma once

#include <string>
#include <vector>

#include "base/delegate.h"
#include "battle/session/rooms/create_room_base.h"
#include "config/row.h"
#include "engine/tween/tween.h"

namespace QELGameDataConfig {
struct TStage_Multi_Mode_Level;
}  // namespace QELGameDataConfig

/// The wave counter of one reward room: a first step after a delay, then further steps at a fixed
/// interval, up to a count. It also carries how few monsters count as a cleared wave.
class CRoundData final : public Object {
public:
    /// `sParams` is "steps|seconds between steps|monsters left"; any other shape is one step.
    CRoundData(float first, const std::vector<std::string>& sParams);

    void Start();
    void Stop() { s_seqRound.Kill(); }
    /// Schedules the next step, while steps remain.
    void UpdateActiveData();

    int GetMaxRound() const { return _maxRound; }
    float GetMaxTime() const { return _maxRoundTime; }
    int GetCurrentWave() const { return _currentRound; }
    float GetRoundAliveTime() const { return _roundalivetimes; }
    int GetMonsterNumCfg() const { return _monsterNumCfg; }

    Delegate<> OnCreateWave;

private:
    void OnRoundTimeOut();

    float _firstRoundTime = 0;  // seconds
    int _maxRound = 1;
    float _maxRoundTime = 0;  // seconds
    int _currentRound = 0;
    float _roundalivetimes = 0;  // game time of the last step
    int _monsterNumCfg = 0;
    Tween s_seqRound;
};

/// The rooms of the three reward dungeons. Gold lays down waves and ends when they are all beaten
/// or the time is up; dust pays a timed reward while the hero survives, until the time is up;
/// chief opens each room's door once its boss falls, and ends after the last.
class CreateRoomReward final : public CreateRoomBase {
public:
    void OnFirstRoundStart() override;
    void OnRoundStarEach(int nCurrRound) override;

protected:
    void OnDispose() override;
    void OnStartGame() override;
    void OnStartGameEnd() override;
    std::string GetStartMapName() const override { return "MapNoting"; }
    std::string OnGetMapID(int roomid) override;
    void OnBeforeEnterMap() override;
    void OnAfterEnterMap() override;
    bool CanOpenDoor() override;
    void OnEnd() override;

private:
    void AddFixedAward() const;
    Ref<SceneObject> GetGuideObj() const;
    void StartCurrentRoomWave();
    void UpdateTime();
    void OnTimeTick();
    void OnModeGameOver();
    /// Lets the pickups in the room fly to the hero for `seconds`.
    void AbsorbFor(float seconds);
    /// The first end of the battle wins; a second would report the result again.
    bool TryEnd();

    Ptr<CRoundData> _RoundData;
    Row<QELGameDataConfig::TStage_Multi_Mode_Level> activitydata;
    Tween _seqTimer;
    int _spaceRewardTime = 0;  // seconds; 0 pays no timed reward
    int _spaceRewardCurCount = 0;
    Ref<SceneObject> _guideObj;
    bool ended = false;
};
