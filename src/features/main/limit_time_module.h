#pragma once

#include <map>
#include <string>
#include <vector>

#include "net/protocol/reward_stage.h"
#include "ui/frame/mvc/module.h"

/// The entry state of a limited-time dungeon.
enum class LimitTimeState {
    OpenState = 0,        // free attempts left
    NoLeftBattleNum = 1,  // no free attempt left
    LevelNoAchieve = 2,   // the player's level is too low
    TimeNoOpen = 3,       // closed on this weekday
    LockState = 4,        // switched off by its settings
};

/// One limited-time dungeon: its battle type, its entry state and the server's record of its
/// attempts, with the level and the weekdays that open it.
struct LimitTimeVo {
    int id = 0;  // the battle type, 20001 to 20003
    LimitTimeState state = LimitTimeState::OpenState;
    std::optional<GameClient::TRewardPlayData> serverData;
    int UnlockLevel = 0;
    std::vector<int> validDay;  // 0 to 6, Sunday 0

    /// The reward mode's name; empty without its row.
    std::string GetName() const;
    /// A dungeon switched off keeps its state.
    void UpdateData(LimitTimeState newState, const GameClient::TRewardPlayData& data);
};

/// The three reward dungeons beside the chapters: which are open today and from the player's
/// level, how many free attempts each has left, and which one the battle page shows. The battle
/// module asks the server and hands the replies here.
class LimitTime_Module final : public FeatureModule<LimitTime_Module> {
public:
    struct ModuleData {
        int curDay = -1;  // -1 until a weekday is set or read
        int currentBattleType = 0;
        std::vector<LimitTimeVo> limitTimeDic;  // in the order of the server's records
    };
    ModuleData& GetModuleData() { return moduleData; }

    int GetCurrentBattleType() const { return moduleData.currentBattleType; }
    /// 0 is ignored.
    void SetCurrentBattleType(int id);
    LimitTimeVo* GetLimitTimeVoSingle(int id);
    /// By battle type.
    std::vector<LimitTimeVo> GetLimitTimeVoList() const;
    /// Today's local weekday until the login sets the server's.
    int GetCurDay();
    /// -1 is ignored.
    void SetCurDay(int day);
    bool IsShowRedPoint() const;
    static int GetBattleModeTypeById(int id);

    void InitDataByServer(const std::vector<GameClient::TRewardPlayData>& records);
    void UpdateData(const GameClient::TStartRewardStageRsp& reply);
    void UpdateDataByReward(const GameClient::TRewardStageCalcAwardRsp& reply);
    void UpdateDateByLevel();
    void UpdateDateByDayTime();
    void InitCurrentBattleType();
    void UpdateCurrentBattleType();

private:
    ModuleData moduleData;
};
