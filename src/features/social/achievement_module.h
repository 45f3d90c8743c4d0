#pragma once

#include <map>
#include <optional>
#include <vector>

#include "config/row.h"
#include "config/schema/task.h"
#include "features/heroes/role_module.h"
#include "net/protocol/item.h"
#include "net/protocol/task.h"
#include "ui/frame/mvc/module.h"

/// The achievements: each task's goals and their states, the achievement level that the total
/// experience reaches, and that level's bonuses on every owned hero.
class Achievement_Module final : public FeatureModule<Achievement_Module> {
public:
    enum class AchieveDesireState { eLocked = 0, eDoing = 1, eCanGetAward = 2, eFinished = 3 };

    struct AchieveDesireData {
        Row<cfg::TTaskDesire> DesireCfg;
        AchieveDesireState state = AchieveDesireState::eLocked;
    };

    struct AchievementData {
        /// Rebuilds the goals from the table and the server's progress and claims.
        void ResetDesireData(const RouterClient::TTaskCommonData* taskCommonData);
        /// Which goal is the next to reach, while none can be claimed.
        void ResetDoingState();
        AchieveDesireData* GetAchieveDesireDataById(int desireID);

        int TaskID = 0;
        bool IsFinish = false;
        int CurrentNum = 0;
        int CurrentNeedNum = 0;
        std::vector<AchieveDesireData> reptDesireData;
    };

    struct ModuleData {
        int CurrentAchievementExp = 0;    // within the level
        int CurrentAchievementLevel = 0;  // 0 until first counted
        int CurrentClickedTaskID = 0;
        std::map<int, AchievementData> AchieveData;
    };

    ModuleData& GetModuleData() { return moduleData; }

    static void SendFinishTaskReq(int taskID, int desireID, int taskType);
    void ParseFinishTaskRsp(const GameClient::TFinishTaskRsp& rsp);
    void OnGetAchievementInfoRsp(const GameClient::TGetTaskInfoRsp& rsp);
    void OnTaskNotify(const std::vector<RouterClient::TTaskNotify>& taskNotifyList);
    void UpdateAchieveData(const std::vector<RouterClient::TTaskCommonData>& taskDataArr);
    void InitAchieveData();
    AchievementData* GetAchievementDataByTaskID(int taskID);
    /// Counts the level that a total of achievement experience reaches.
    void OnAchievementExpChanged(int exp);
    static std::vector<GameClient::TProperty> GetAchieveAttribute(int level);
    bool CheckIsHaveRewardCanGet() const;
    /// The combat power of the hero's achievement bonuses alone; null is the current hero.
    static int GetHeroAchievementFightNumber(const Role_Module::Role* role = nullptr);

    void NotifyReplayStart() {}
    void NotifyConnectSuc() {}
    void NotifyReplayLoginSuc() {}

private:
    void OnCreate() override;

    ModuleData moduleData;
};
