#pragma once

#include <utility>
#include <vector>

#include "base/ordered_map.h"
#include "core/timing/date_time.h"
#include "net/protocol/item.h"
#include "net/protocol/task.h"
#include "ui/frame/mvc/module.h"

/// The seasonal battle pass: its levels' claim records, the season, and what a claim-all yields.
class BattleOrder_Module final : public FeatureModule<BattleOrder_Module> {
public:
    static constexpr int PrivilegedCardID = 60001;
    static constexpr int PrivilegedCardSaleID = 100;

    struct ModuleData {
        std::vector<GameClient::TMedalGetInfo> medalGetInfos;
        int curSeason = 0;         // 0 while no season is known
        bool bIsNewSeaon = false;  // the window has still to announce the season
        bool bGetAll = false;
        int64_t seasonEndTime = 0;  // seconds left at the last panel reply
        DateTime seasonEnd;         // when that reply came, plus those seconds
        std::vector<GameClient::TItemInfo> curDrawAwards;
        /// By item id: its type and the summed count.
        OrderedMap<int, std::pair<int, int>> getAllAwards;
    };

    ModuleData& GetModuleData() { return moduleData; }
    /// The seconds of the season left now, never below 0. A countdown set up a while after the
    /// reply starts from this, not from the reply's seconds, which were already that much older.
    int64_t SeasonSecondsLeft() const;

    /// A countdown of this season has run out and asked for the panel once.
    bool bCrossSeasonReq = false;

    static void SendGetMedalPanelReq();
    /// `flag` 0 claims the free rewards of a level, 1 the privileged ones.
    static void SendGetMedalAwardReq(int level, int flag, bool getAll);
    static void SendUpgradeMedalLevelReq(int dstLevel);
    static void SendGetMedalExpReq();
    static void UpdateGetAllAwards();
    /// Whether anything waits to be claimed.
    static bool JudgeCanGetAll();
    /// The level that this much medal experience reaches in the current season.
    static int SetMedalLvl(int exp);

    void GetMedalPanelRsp(const GameClient::TGetMedalPanelRsp& rsp);
    void GetMedalAwardRsp(const GameClient::TGetMedalAwardRsp& rsp);
    void UpgradeMedalLevelRsp(const GameClient::TUpgradeMedalLevelRsp& rsp);
    void GetMedalExpRsp(const GameClient::TGetMedalExpRsp& rsp);

private:
    void OnCreate() override;

    ModuleData moduleData;
};
