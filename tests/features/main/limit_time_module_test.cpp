// The reward dungeons' entry states and the choice of the one the battle page shows.

#include <gtest/gtest.h>

#include "battle/session/game_battle_module.h"
#include "config/schema/all_game_cfg.h"
#include "features/main/limit_time_module.h"
#include "features/main/player_module.h"
#include "net/protocol/player.h"
#include "support/client/edit_tables.h"
#include "support/client/network_test.h"
#include "support/logged_errors.h"

using namespace GameClient;
using State = LimitTimeState;

namespace {

// The content's reward modes and their dungeons: gold opens on days 1, 3, 5 and 0 from level 6,
// dust on 2, 4, 6 and 0 from level 8, bosses on 5, 6 and 0 from level 10.
constexpr int kGold = 20001, kDust = 20002, kChief = 20003;
// These are the activity ids the server uses, while the constants above are the client's dungeon
// types. Receive takes modes and StateOf takes types, so the two must not be mixed up.
constexpr int kGoldMode = 10011, kDustMode = 20011, kChiefMode = 30011;

// The fixture feeds the module by hand: weekday, player level and server records are the three
// inputs from which it works out each dungeon's state and the current choice.
class LimitTimeModuleTest : public NetworkTest {
protected:
    // Replaces the whole account info, so everything except the id and the level falls back to its
    // default.
    void AtLevel(int level) {
        Player_Module::GetModule().SetAccountInfo({.uUin = 7, .stBasic = TBasic{.nLevel = level}});
    }

    /// Each mode with its free tries.
    void Receive(std::vector<std::pair<int, int>> modes) {
        std::vector<TRewardPlayData> records;
        for (const auto& [mode, free] : modes)
            records.push_back({.iActivityID = mode, .iPayTimes = 3, .iFreeTimes = free});
        dungeons.InitDataByServer(records);
    }

    // Only for dungeons that made it into the list; the lookup gives null for the others.
    State StateOf(int type) { return dungeons.GetLimitTimeVoSingle(type)->state; }

    LimitTime_Module& dungeons = LimitTime_Module::GetModule();
};

TEST_F(LimitTimeModuleTest, StatesFollowTheWeekdayTheLevelAndTheFreeTries) {
    struct Case {
        int day, level, free;
        State gold, dust, chief;
    };
    // In the last row, day 5 at level 9, gold is open, dust is closed by the weekday, and bosses
    // have their day but lack one level.
    const Case cases[] = {
        {0, 20, 1, State::OpenState, State::OpenState, State::OpenState},
        {0, 20, 0, State::NoLeftBattleNum, State::NoLeftBattleNum, State::NoLeftBattleNum},
        {2, 20, 1, State::TimeNoOpen, State::OpenState,
         State::TimeNoOpen},  // closed whatever the level
        {5, 9, 1, State::OpenState, State::TimeNoOpen, State::LevelNoAchieve},
    };
    for (const Case& c : cases) {
        // Day and level come before the records, so that the states are worked out from this case
        // and not from the one before.
        dungeons.SetCurDay(c.day);
        AtLevel(c.level);
        Receive({{kGoldMode, c.free}, {kDustMode, c.free}, {kChiefMode, c.free}});
        EXPECT_EQ(StateOf(kGold), c.gold) << "day " << c.day;
        EXPECT_EQ(StateOf(kDust), c.dust) << "day " << c.day;
        EXPECT_EQ(StateOf(kChief), c.chief) << "day " << c.day;
    }
}

TEST_F(LimitTimeModuleTest, ReachingTheLevelOpensADungeonOrFindsItSpent) {
    dungeons.SetCurDay(0);
    AtLevel(9);
    Receive({{kChiefMode, 1}, {kGoldMode, 0}});
    ASSERT_EQ(StateOf(kChief), State::LevelNoAchieve);
    // The spent gold dungeon is the only choice while bosses wait.
    EXPECT_EQ(dungeons.GetCurrentBattleType(), kGold);
    AtLevel(10);
    // The level change is applied to the records already received; no new ones are sent.
    dungeons.UpdateDateByLevel();
    EXPECT_EQ(StateOf(kChief), State::OpenState);
    EXPECT_EQ(dungeons.GetCurrentBattleType(), kChief);
    EXPECT_TRUE(dungeons.IsShowRedPoint());

    dungeons.SetCurDay(0);
    AtLevel(9);
    // The same step up to level 10, but with no free try left: the dungeon goes from locked
    // straight to spent and raises no red point.
    Receive({{kChiefMode, 0}});
    AtLevel(10);
    dungeons.UpdateDateByLevel();
    EXPECT_EQ(StateOf(kChief), State::NoLeftBattleNum);
    EXPECT_FALSE(dungeons.IsShowRedPoint());
}

TEST_F(LimitTimeModuleTest, OnlyTheFirstRecordOfADungeonCountsAndTheListIsByType) {
    dungeons.SetCurDay(0);
    AtLevel(20);
    // Dust comes first and twice. Its first record has no free try, so a later record winning
    // would show as open, and a list kept in order of arrival would start with dust.
    Receive({{kDustMode, 0}, {kGoldMode, 1}, {kDustMode, 1}});
    const std::vector<LimitTimeVo> list = dungeons.GetLimitTimeVoList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].id, kGold);
    EXPECT_EQ(list[1].id, kDust);
    EXPECT_EQ(list[1].state, State::NoLeftBattleNum);
    EXPECT_EQ(list[0].GetName(), "Gold Rush");
    // The days keep the order of the settings, with Sunday as 0 at the end; they are not sorted.
    EXPECT_EQ(list[0].validDay, (std::vector<int>{1, 3, 5, 0}));
    EXPECT_EQ(list[0].UnlockLevel, 6);
}

TEST_F(LimitTimeModuleTest, TheChoiceMovesToAnOpenDungeonAndOtherwiseStays) {
    dungeons.SetCurDay(0);
    AtLevel(20);
    Receive({{kGoldMode, 0}, {kDustMode, 0}});
    ASSERT_EQ(dungeons.GetCurrentBattleType(), kGold);
    // Nothing open: the spent choice stays.
    Receive({{kGoldMode, 0}, {kDustMode, 0}});
    EXPECT_EQ(dungeons.GetCurrentBattleType(), kGold);
    Receive({{kGoldMode, 0}, {kDustMode, 2}});
    EXPECT_EQ(dungeons.GetCurrentBattleType(), kDust);

    // Starting the last free run of dust spends it and the choice moves on to gold, once open.
    Receive({{kGoldMode, 1}, {kDustMode, 1}});
    // Dust is chosen explicitly, so that the move to gold can only come from the start reply.
    dungeons.SetCurrentBattleType(kDust);
    dungeons.UpdateData(TStartRewardStageRsp{.iActivityID = kDustMode, .iFreeTimes = 0});
    EXPECT_EQ(StateOf(kDust), State::NoLeftBattleNum);
    EXPECT_EQ(dungeons.GetCurrentBattleType(), kGold);
    // The reply's counts overwrite the record: it names no bought tries, so the 3 received before
    // become 0.
    EXPECT_EQ(dungeons.GetLimitTimeVoSingle(kDust)->serverData->iPayTimes, 0);

    // An award names the mode the next run sends, and changes nothing else.
    dungeons.UpdateDataByReward(
        {.stRewardGameData =
             TRewardGameData{.reptRewardPlayData = {{.iActivityID = kGoldMode, .iFreeTimes = 9}}}});
    // Still the 1 received above, not the 9 that came with the award.
    EXPECT_EQ(dungeons.GetLimitTimeVoSingle(kGold)->serverData->iFreeTimes, 1);
}

TEST_F(LimitTimeModuleTest, BrokenSettingsAreLoggedAndSkipped) {
    // The settings are changed before the records arrive, because they are read when the dungeons
    // are built from them. Level 0 keeps gold listed but locked, while a level that is no number
    // drops dust from the list.
    EditTables([](cfg::TAllGameCfg& tables) {
        for (auto& row : tables.reptGlobal) {
            if (row.iID == kGold) row.sParam3 = "0";
            if (row.iID == kDust) row.sParam3 = "soon";
        }
    });
    dungeons.SetCurDay(0);
    AtLevel(20);
    // 99 belongs to no dungeon; it is logged and skipped without stopping the records beside it.
    Receive({{kGoldMode, 1}, {kDustMode, 1}, {99, 1}});
    EXPECT_EQ(StateOf(kGold), State::LockState);
    EXPECT_EQ(dungeons.GetLimitTimeVoSingle(kDust), nullptr);
    ExpectLoggedError("解锁等级或者日期数据出错");
    ExpectLoggedError("限时副本的入口类型出错id：10001 iActivityID:99");
    // A dungeon switched off stays off through a start reply.
    dungeons.GetLimitTimeVoSingle(kGold)->UpdateData(State::OpenState, {});
    EXPECT_EQ(StateOf(kGold), State::LockState);

    // An empty answer is logged and also clears the dungeons listed before.
    dungeons.InitDataByServer({});
    ExpectLoggedError("限时副本资源数据为空");
    EXPECT_TRUE(dungeons.GetLimitTimeVoList().empty());
}

TEST_F(LimitTimeModuleTest, TheServerListsEveryDungeon) {
    StartServer();
    EnterGame();
    // The result is dropped; the call only makes sure that the module is there before the reply
    // arrives.
    GameBattle_Module::GetModule();
    Ask(msg::E_SVR_MSG_ID_QUERY_REWARD_STAGE_INFO);
    // Nothing is fed in by hand here: the list is filled from the real server's reply with gold,
    // dust and bosses.
    EXPECT_EQ(dungeons.GetLimitTimeVoList().size(), 3u);
}

}  // namespace
