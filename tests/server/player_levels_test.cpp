// What the player's level and title give: each level reached pays its row of the level table, and
// every hero carries the title's bonuses, on whatever road the experience came.

#include <functional>
#include <map>

#include "config/schema/all_game_cfg.h"
#include "net/protocol/battle.h"
#include "net/protocol/gm.h"
#include "net/protocol/item.h"
#include "net/protocol/player.h"
#include "server/features/hero_roster.h"
#include "server/features/heroes.h"
#include "server/features/profile.h"
#include "server/features/rewards.h"
#include "support/client/server_test.h"

using namespace GameClient;
using namespace RouterClient;

namespace {

constexpr int kExperience = 5;
constexpr int kAchievementExperience = 6;
constexpr int kToLevelThree = 100 + 150;  // levels 1 and 2 are left at these
constexpr int kFirstHero = 1001;
constexpr int kSecondHero = 1002;

class PlayerLevels : public ServerTest {
protected:
    PlayerLevels() : ServerTest([](server::Options& options) { options.gmCommands = true; }) {}

    const THeroInfo& Hero(const server::THeroRecords& records, int id) {
        const auto found = std::ranges::find(records.reptHero, id, &THeroInfo::iRoleID);
        EXPECT_NE(found, records.reptHero.end()) << id;
        return *found;
    }
};

// Level 2's row pays 200 gold and 10 gems, level 3's 300 and 10: climbing from 1 to 3 pays both
// once, by a battle's settlement, by the console, or as a reward that carries experience, and
// experience that reaches no new level pays nothing more.
TEST_F(PlayerLevels, EveryLevelReachedPaysItsRowOnce) {
    struct Road {
        const char* name;
        std::function<void(int experience)> grant;
    };
    const std::vector<Road> roads = {
        {"settlement",
         [&](int experience) {
             // A fall in the tutorial's first room pays the chapter's base experience, 10, and no
             // gold.
             AsPlayer([&](server::Call& call) {
                 call.State<TBasic>().nExperince += static_cast<uint32_t>(experience - 10);
             });
             ASSERT_EQ(player.Ask(msg::E_SVR_MSG_ID_BATTLE_START, {.iStage = 1}).iRet, 0);
             ASSERT_EQ(player
                           .Ask(msg::E_SVR_MSG_ID_BATTLE_OVER,
                                {.iStageLevel = 1, .eGameResult = E_GAME_RESULT_FAIL, .iStage = 1})
                           .iRet,
                       0);
             ASSERT_EQ(player.Ask(msg::E_SVR_MSG_ID_GAME_OVER_AWARD_CLEARING).iRet, 0);
         }},
        {"console",
         [&](int experience) {
             ASSERT_EQ(player
                           .Ask(msg::E_SVR_MSG_ID_ADD_ITEM_COUNT,
                                {.iItemID = kExperience, .iItemCount = experience})
                           .iRet,
                       0);
         }},
        {"reward",
         [&](int experience) {
             AsPlayer([&](server::Call& call) {
                 server::Give(call, {{.iItemId = kExperience,
                                      .iItemCount = experience,
                                      .iItemType = E_SERVER_ITEM_TYPE_BASE_INFO}});
             });
         }},
    };
    for (const Road& road : roads) {
        AsPlayer([](server::Call& call) {
            TBasic& basic = call.State<TBasic>();
            basic.nLevel = 1;
            basic.nExperince = 0;
            basic.nCoins = basic.nDiamonds = 0;
        });
        player.TakePushes(msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE);
        road.grant(kToLevelThree + 5);
        TBasic basic = Stored<TBasic>();
        EXPECT_EQ(basic.nLevel, 3) << road.name;
        EXPECT_EQ(basic.nExperince, 5u) << road.name;
        EXPECT_EQ(basic.nCoins, 500u) << road.name;
        EXPECT_EQ(basic.nDiamonds, 20u) << road.name;
        // The client hears the new totals as they are paid.
        int coins = -1;
        for (const TDataNotify& push : player.TakePushes(msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE))
            for (const TDataNotifyGroup& group : push.reptDataGroup)
                for (const TDataNotifyItem& item : group.reptDataItem)
                    if (group.eNotifyType == NotifyType_Profile &&
                        item.iItemID == NotifySubType_Coin)
                        coins = item.iTotalCnt;
        EXPECT_EQ(coins, 500) << road.name;

        road.grant(100);  // level 3 is left at 210
        basic = Stored<TBasic>();
        EXPECT_EQ(basic.nLevel, 3) << road.name;
        EXPECT_EQ(basic.nCoins, 500u) << road.name;
        EXPECT_EQ(basic.nDiamonds, 20u) << road.name;
    }
}

// The last level's row is never left, so nothing past it is paid however much is earned.
TEST_F(PlayerLevels, TheLastLevelStaysAndPaysOnce) {
    size_t levels = 0;
    AsPlayer([&](server::Call& call) { levels = call.Tables().reptCharacter_Level.size(); });
    for (int i = 0; i < 2; ++i) {
        player.Ask(msg::E_SVR_MSG_ID_ADD_ITEM_COUNT,
                   {.iItemID = kExperience, .iItemCount = 100'000'000});
    }
    const TBasic basic = Stored<TBasic>();
    EXPECT_EQ(basic.nLevel, static_cast<int>(levels));
    int64_t gold = 0;
    AsPlayer([&](server::Call& call) {
        for (const auto& row : call.Tables().reptCharacter_Level)
            for (const TItemInfo& reward : server::ParseRewards(row.sRewards))
                if (row.iID > 1 && reward.iItemId == 1) gold += reward.iItemCount;
    });
    EXPECT_EQ(basic.nCoins, gold);
}

// The title's bonuses (Pathfinder, at 200: HPMax + 20 and + 50, Attack% + 1) are in every hero's
// record that the server sends, the heroes owned before it and after, also at the next entry.
TEST_F(PlayerLevels, EveryHeroCarriesTheTitlesBonuses) {
    const auto bonuses = [](const THeroInfo& hero) {
        std::map<std::string, float> sums;
        for (const TProperty& property : hero.reptAchiProperties)
            sums[property.sPropName] += property.iPropValue;
        return sums;
    };
    const std::map<std::string, float> wanderer = {{"HPMax", 20}};
    const std::map<std::string, float> pathfinder = {{"HPMax", 70}, {"Attack%", 1}};
    ASSERT_EQ(entry.reptHeroInfo.size(), 1u);
    EXPECT_EQ(bonuses(entry.reptHeroInfo[0]), wanderer);

    ASSERT_EQ(player
                  .Ask(msg::E_SVR_MSG_ID_ADD_ITEM_COUNT,
                       {.iItemID = kAchievementExperience, .iItemCount = 200})
                  .iRet,
              0);
    EXPECT_EQ(bonuses(Hero(Stored<server::THeroRecords>(), kFirstHero)), pathfinder);
    AsPlayer([](server::Call& call) { server::AddHero(call, kSecondHero); });
    EXPECT_EQ(bonuses(Hero(Stored<server::THeroRecords>(), kSecondHero)), pathfinder);

    // A record kept before heroes carried them gets them at the next entry.
    AsPlayer([](server::Call& call) {
        for (THeroInfo& hero : call.State<server::THeroRecords>().reptHero)
            hero.reptAchiProperties.clear();
    });
    const TEnterGameRsp again = player.Enter(login);
    ASSERT_EQ(again.reptHeroInfo.size(), 2u);
    for (const THeroInfo& hero : again.reptHeroInfo) EXPECT_EQ(bonuses(hero), pathfinder);
}

}  // namespace
