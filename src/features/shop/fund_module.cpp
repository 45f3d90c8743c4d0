/*
 * Holds the client's state of the daily fund, claimed by day, and the growth fund, claimed by
 * level in two tabs. The Send methods ask the server, and the callbacks registered in OnCreate
 * take the answers. Each successful answer updates moduleData, works out again whether something
 * can be claimed, and then notifies the interface. The card flags live in Player_Module and must
 * be written before that check, which reads them.
 */
#include "features/shop/fund_module.h"

#include <algorithm>

#include "config/facades/shop_tables.h"
#include "config/game/game_state.h"
#include "core/env/build.h"
#include "core/timing/time_util.h"
#include "features/main/player_module.h"
#include "features/social/account_reset.h"
#include "features/social/server_clock.h"
#include "net/proto_controller.h"
#include "net/proto_error_tip.h"
#include "ui/frame/mvc/notify_strings.h"
#include "ui/frame/mvc/ui_frame.h"

using namespace GameClient;

namespace {

constexpr int kSecondTab = 2;
// Stands in for a split level of 0. Otherwise every row that belongs to neither round would
// satisfy level >= 0 and count for the second tab.
constexpr int kNoSplitLevel = 1000;

// Keeps the order of first appearance and also drops repeats within the added values: {1, 2} with
// {2, 3, 3} becomes {1, 2, 3}.
void AppendOnce(std::vector<int>& list, const std::vector<int>& added) {
    for (const int value : added) {
        if (std::ranges::find(list, value) == list.end()) list.push_back(value);
    }
}

void Send(const char* name, AnyValue body = {}) {
    CUIFrame::SendNotification(name, std::move(body), "1");
}

// The variable exists for its initializer, which registers the reset at startup. The module itself
// is looked up only when the reset runs.
[[maybe_unused]] const bool forgotten = AccountReset::Add([] { Fund_Module::GetModule().Reset(); });

}  // namespace

// Clearing moduleData alone would leave the previous account's fund cards set, because those flags
// belong to Player_Module.
void Fund_Module::Reset() {
    moduleData = ModuleData();
    Player_Module& player = Player_Module::GetModule();
    player.bDailyFundCard = false;
    player.bGrowFundCard = false;
    player.bGrowFundCard_2 = false;
}

void Fund_Module::OnCreate() {
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_GROW_FUND_PANEL,
                                     {this, &Fund_Module::GrowFundPanelRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_GROW_FUND_GET,
                                     {this, &Fund_Module::GrowFundGetRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_DAILY_FUND_PANEL,
                                     {this, &Fund_Module::DailyFundPanelRsp});
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_DAILY_FUND_GET,
                                     {this, &Fund_Module::DailyFundGetRsp});
}

void Fund_Module::SendGrowFundPanelReq(int tab) {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_GROW_FUND_PANEL, {.iTabID = tab});
}

void Fund_Module::SendGrowFundGetReq(int tab, const std::vector<int>& levels) {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_GROW_FUND_GET, {.iTabID = tab, .reptLevel = levels});
}

void Fund_Module::SendDailyFundPanelReq() {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_DAILY_FUND_PANEL);
}

void Fund_Module::SendDailyFundGetReq(const std::vector<int>& days) {
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_DAILY_FUND_GET, {.reptDay = days});
}

// A day can be claimed when it has been reached and is not in the claimed list; with current day 3
// and days 1 and 2 claimed, day 3 makes this true. A missing list counts as nothing claimed, and
// without the card the answer is false.
bool Fund_Module::HasAvailableAwardsOfDailyFund() const {
    if (!Player_Module::GetModule().bDailyFundCard) return false;
    const std::vector<int> got = moduleData.GotDaysList.value_or(std::vector<int>());
    for (const auto& row : CDTMgr::Instance().DT_DailyFund.GetAllItems()) {
        if (row->iDay <= moduleData.currentDay && std::ranges::find(got, row->iDay) == got.end())
            return true;
    }
    return false;
}

bool Fund_Module::IsGrowLevelGot(int tab, int level) const {
    const std::vector<int>* got = moduleData.GotLvlsList.Find(tab);
    return got && std::ranges::find(*got, level) != got->end();
}

// Besides its result, this writes availableTabID: 0 for none, 1 for the first tab, 2 for the
// second and 3 for both. It is cleared first so that the early return without a card leaves no old
// value.
bool Fund_Module::HasAvailableAwardsOfGrowFund() {
    moduleData.availableTabID = 0;
    const Player_Module& player = Player_Module::GetModule();
    const bool first = player.bGrowFundCard;
    const bool second = player.bGrowFundCard_2;
    if (!first && !second) return false;

    const auto& facade = CDTMgr::Instance().DT_GrowFund;
    int split = facade.Tab_MinLevel().ValueOr(kSecondTab);
    if (split == 0) split = kNoSplitLevel;
    const int level = GameState::Current().PlayerLevel();
    bool firstMarked = false;
    bool secondMarked = false;
    for (const auto& row : facade.GetAllItems()) {
        // Rows of a round need that round's card, while rows of neither round need both cards.
        if ((row->iTab == 1 && !first) || (row->iTab == kSecondTab && !second)) continue;
        if (row->iTab != 1 && row->iTab != kSecondTab && !(first && second)) continue;
        if (row->iLevel > level || IsGrowLevelGot(row->iTab, row->iLevel)) continue;
        // A row of either round marks its own tab: each round starts with a free step at level
        // 0, which the second round's level would give to the first. A row of no round is
        // placed by that level.
        const bool ofSecond = row->iTab == kSecondTab || (row->iTab != 1 && row->iLevel >= split);
        (ofSecond ? secondMarked : firstMarked) = true;
    }
    moduleData.availableTabID = (firstMarked ? 1 : 0) + (secondMarked ? 2 : 0);
    return moduleData.availableTabID > 0;
}

bool Fund_Module::HasAvailableAwards(EFundType fundType) {
    return fundType == EFundType::DailyFund ? HasAvailableAwardsOfDailyFund()
                                            : HasAvailableAwardsOfGrowFund();
}

// Returns a time and stores nothing. Outside development builds the local clock is shifted by the
// server delay, so a delay of 5 turns 12:00:00 into 12:00:05.
DateTime Fund_Module::SetCurrentTime() {
    if (RoDurir::Build::IsDev()) return DateTime::Now();
    const int64_t local = TimeUtil::GetTimestampByDataTime(DateTime::Now());
    return TimeUtil::GetDataTimeByTimestamp(local + ServerClock::DelaySeconds());
}

// Adds to the tab's list and never removes from it; only Reset empties it. The check comes after
// the merge so that levels just claimed no longer count, and it refreshes availableTabID as well.
void Fund_Module::MergeGrowLevels(int tab, const std::vector<int>& levels) {
    AppendOnce(moduleData.GotLvlsList[tab], levels);
    moduleData.hasAvailableAwards_GROW = HasAvailableAwardsOfGrowFund();
}

void Fund_Module::AnnounceGrowFund(int tab) {
    Send(NotifyStrings::Fund::Grow_Fund_Update, tab);
    Send(NotifyStrings::Fund::Update_GrowFund_RedPoint);
}

void Fund_Module::GrowFundPanelRsp(const TGrowFundPanelRsp& rsp) {
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    Player_Module& player = Player_Module::GetModule();
    // The card flag goes in before MergeGrowLevels, whose check would otherwise use the old one. A
    // tab other than 1 or 2 changes neither flag.
    if (rsp.iTabID == kSecondTab) player.bGrowFundCard_2 = rsp.bPrivilege;
    if (rsp.iTabID == 1) player.bGrowFundCard = rsp.bPrivilege;
    MergeGrowLevels(rsp.iTabID, rsp.reptGetList);
    AnnounceGrowFund(rsp.iTabID);
}

void Fund_Module::GrowFundGetRsp(const TGrowFundGetRsp& rsp) {
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    moduleData.tabID = rsp.iTabID;
    MergeGrowLevels(rsp.iTabID, rsp.reptLevel);
    AnnounceGrowFund(rsp.iTabID);
    Send(NotifyStrings::Fund::Grow_Fund_Get_Successed, rsp.reptLevel);
}

void Fund_Module::DailyFundPanelRsp(const TDailyFundPanelRsp& rsp) {
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    moduleData.currentDay = rsp.iCurrDay;
    // Replaces the list where the growth fund merges, so days claimed in an earlier round do not
    // linger. An empty list is stored as no list.
    moduleData.GotDaysList =
        rsp.reptGetList.empty() ? std::nullopt : std::optional(rsp.reptGetList);
    Player_Module::GetModule().bDailyFundCard = rsp.bPrivilege;
    // Depends on the day, the claimed list and the card flag, so all three are stored first.
    moduleData.hasAvailableAwards_DAILY = HasAvailableAwardsOfDailyFund();
    moduleData.daily_sendReqDate = SetCurrentTime();
    Send(NotifyStrings::Fund::Daily_Fund_Update);
    Send(NotifyStrings::Fund::Update_DailyFund_RedPoint);
}

void Fund_Module::DailyFundGetRsp(const TDailyFundGetRsp& rsp) {
    if (ProtoErrorTip::Failed(rsp.iRet)) return;
    // value_or passes a copy to emplace, so the days already claimed survive the replacement, and
    // the optional holds a list even if it had none.
    std::vector<int>& got =
        moduleData.GotDaysList.emplace(moduleData.GotDaysList.value_or(std::vector<int>()));
    got.insert(got.end(), rsp.reptDay.begin(), rsp.reptDay.end());
    const size_t merged = got.size();
    std::vector<int> once;
    AppendOnce(once, got);
    got = once;
    moduleData.hasAvailableAwards_DAILY = HasAvailableAwardsOfDailyFund();
    Send(NotifyStrings::Fund::Update_DailyFund_RedPoint);
    if (merged == CDTMgr::Instance().DT_DailyFund.GetAllItems().size()) {
        // The answer to this request brings a new current day and claimed list, which take the
        // place of the finished round's.
        SendDailyFundPanelReq();
        Send(NotifyStrings::Fund::Daily_Fund_NextRound);
    }
    Send(NotifyStrings::Fund::Daily_Fund_Get_Successed, rsp.reptDay);
}

REGISTER_MODULE(Fund_Module);
