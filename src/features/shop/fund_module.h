#pragma once

#include <optional>
#include <vector>

#include "base/ordered_map.h"
#include "core/timing/date_time.h"
#include "net/protocol/activity.h"
#include "ui/frame/mvc/module.h"

/// The daily fund, paid out one row per server day, and the growth fund, paid out by player level
/// in two rounds (tabs 1 and 2). Each is bought as a privilege card.
class Fund_Module final : public FeatureModule<Fund_Module> {
public:
    static constexpr int DAILY_FUND_CARD = 60002;
    static constexpr int GROW_FUND_CARD = 60003;
    static constexpr int GROW_FUND_CARD_2 = 60004;

    enum class EFundType { DailyFund = 0, GrowFund = 1 };

    struct ModuleData {
        int currentDay = 0;
        std::optional<std::vector<int>> GotDaysList;  // absent until a reply names one
        DateTime daily_sendReqDate;
        bool hasAvailableAwards_DAILY = false;
        int tabID = -1;  // the tab of the last claim
        /// The levels claimed, by tab: the two rounds have rows of the same levels.
        OrderedMap<int, std::vector<int>> GotLvlsList;
        bool hasAvailableAwards_GROW = false;
        int availableTabID = 0;  // 1 tab 1, 2 tab 2, 3 both
    };

    ModuleData& GetModuleData() { return moduleData; }

    static void SendGrowFundPanelReq(int tab);
    static void SendGrowFundGetReq(int tab, const std::vector<int>& levels);
    static void SendDailyFundPanelReq();
    static void SendDailyFundGetReq(const std::vector<int>& days);

    bool HasAvailableAwardsOfDailyFund() const;
    bool HasAvailableAwardsOfGrowFund();
    bool HasAvailableAwards(EFundType fundType);
    /// Whether the growth level of that tab is claimed.
    bool IsGrowLevelGot(int tab, int level) const;
    /// The server's present, by the device clock and the offset measured at login.
    static DateTime SetCurrentTime();

    void GrowFundPanelRsp(const GameClient::TGrowFundPanelRsp& rsp);
    void GrowFundGetRsp(const GameClient::TGrowFundGetRsp& rsp);
    void DailyFundPanelRsp(const GameClient::TDailyFundPanelRsp& rsp);
    void DailyFundGetRsp(const GameClient::TDailyFundGetRsp& rsp);

    /// Back to the start-up state, for the next account, whose fund cards are not known yet.
    void Reset();

private:
    void OnCreate() override;
    void MergeGrowLevels(int tab, const std::vector<int>& levels);
    void AnnounceGrowFund(int tab);

    ModuleData moduleData;
};
