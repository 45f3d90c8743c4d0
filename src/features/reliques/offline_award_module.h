#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "config/row.h"
#include "config/schema/soldier.h"
#include "features/heroes/role_module.h"
#include "net/protocol/soldier.h"
#include "ui/frame/mvc/module.h"

/// The captured soldiers, their collection steps and atlas, and what they produce while the
/// player is away.
class OfflineAwardModuleProxy final : public FeatureModule<OfflineAwardModuleProxy> {
public:
    enum EN_DRAW_OFFLIEN_AWARD_TYPE {
        EN_DRAW_OFFLIEN_AWARD_TYPE_NORMAL = 1,
        EN_DRAW_OFFLIEN_AWARD_TYPE_AD = 2,
    };

    struct ModuleData {
        /// Absent when the last query carried none.
        std::optional<std::vector<GameClient::TItemInfo>> awards =
            std::vector<GameClient::TItemInfo>();
        std::vector<GameClient::TSoldierCollectInfo> progresses;  // one per collection step
        std::vector<GameClient::TSlaveSoldierItem> soldiers;
        std::vector<GameClient::TSoldierAtlasInfo> soldierAtlasInfo;
        std::vector<int> catchSoldierStages;
        std::vector<int> soldiers2Catch;
        int64_t timeMachine = 0;  // the last claim, from which production counts
        int64_t timeCanDraw = 0;  // server time from which the next claim is allowed
    };

    ModuleData& GetModuleData() { return moduleData; }
    /// Rebuilds the collection steps from the table, all not yet earned.
    void LoadBeans();

    /// The combat power of the hero's soldier-atlas bonus alone.
    static int GetCurBattleCapacity(const Role_Module::Role* role);
    static void SendQuerySoldierReq();
    static void SendCatchSoldierReq(const std::optional<std::vector<int>>& soldiers, int stage,
                                    int level, int useTime);
    static void SendQueryAwardReq();
    static void SendDrawAwardReq(int type);
    static void SendQueryProgressReq();
    static void SendColletProgressReq(int progress);
    static void SendCatchSoldierStageReq(int chapter);
    static void SendQueryAtlasProgressReq();
    /// `drawCB` runs once the claim succeeds, in place of any earlier one still waiting.
    static void SendDrawAtlasAwardReq(int chapter, std::function<void()> drawCB);

    static bool CanGetOfflineAward();
    static int64_t TimeCanDraw() { return GetModule().moduleData.timeCanDraw; }
    static int64_t TimeMachine() { return GetModule().moduleData.timeMachine; }
    static bool IsSoldierCatched(int id);
    static const GameClient::TSlaveSoldierItem* GetSoldierData(int soldierId);
    static Row<cfg::TSoldier_slave> GetSoldierBean(int soldierId);
    /// -1 for an id without a character row.
    static int GetSoldierStage(int soldierId);
    /// The highest chapter among the captured soldiers, or -1.
    static int GetHighestStrength();
    static int GetProgressState(int progressId);
    static bool CanGetProgressAward();
    /// The only soldier of the chapter still free, or 0.
    static int GetUniqueSurviver(int idChapter);
    void UpdateProgresses(const std::vector<GameClient::TSoldierCollectInfo>& progresses);

    void QuerySoldierRsp(const GameClient::TQueryAllSlaveSoldierRsp& rsp);
    void CatchSoldierRsp(const GameClient::TCatchSoldierRsp& rsp);
    void QueryAwardRsp(const GameClient::TQueryOfflineAwardRsp& rsp);
    void DrawAwardRsp(const GameClient::TDrawOfflineAwardRsp& rsp);
    void QueryProgressRsp(const GameClient::TQueryCollectProgressRsp& rsp);
    void ColletAwardRsp(const GameClient::TDrawCollectAwardRsp& rsp);
    void CatchSoldierStageRsp(const GameClient::TQueryCatchSoldierStageRsp& rsp);
    void DrawAtlasAwardRsp(const GameClient::TDrawAtlasAwardRsp& rsp);
    void QueryAtlasProgressRsp(const GameClient::TQueryAtlasProgressRsp& rsp);

    /// The combat power last shown by the soldier pages.
    int oldFight = 0;

    /// Back to the start-up state, for the next account.
    void Reset();

private:
    void OnCreate() override;
    void RegisterProtocol();

    ModuleData moduleData;
    std::function<void()> DrawCallBack;
};
