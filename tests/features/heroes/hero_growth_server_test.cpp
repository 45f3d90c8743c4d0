// The heroes' training, breaks, resets and skins on the local server.

#include "net/protocol/hero.h"
#include "net/protocol/player.h"
#include "server/features/bag.h"
#include "server/features/heroes.h"
#include "server/features/rewards.h"
#include "support/client/server_test.h"

using namespace GameClient;
using namespace RouterClient;

namespace {

// Sends hero requests to the local server as a client would, then checks the reply and what the
// server stored. The fixture writes a known player into the records; a test may change them with
// AsPlayer, sends a request through player.Ask and reads the outcome back with Hero, Held or
// Stored. Replies show what a client is told, Stored shows the records themselves. State carries
// over from one request to the next within a test, so the order of the steps matters.
constexpr int kHero = 1001;
constexpr int kEmber = 40001;  // trains
constexpr int kCrest = 40002;  // breaks
constexpr int kDefaultSkin = 100100;
constexpr int kFrostfall = 100101;

// The sums in the tests rest on the figures set here, 30, 150, 500 and 5, so a change to one must
// be carried through to them.
class HeroGrowthServerTest : public ServerTest {
protected:
    HeroGrowthServerTest() {
        AsPlayer([](server::Call& call) {
            call.State<TBasic>().nLevel = 30;
            call.State<TBasic>().nDiamonds = 150;
            // Assigning the list replaces the whole bag and puts the embers first, which the case
            // that writes reptItem[0] relies on.
            call.State<server::TBagRecords>().reptItem = {
                {.iItemId = kEmber, .iItemCount = 500, .iItemType = 2},
                {.iItemId = kCrest, .iItemCount = 5, .iItemType = 2}};
        });
    }

    // Reads the stored bag rather than a reply, and gives the count of the first entry with this
    // id, or 0 when there is none.
    int Held(int item) {
        for (const TItemInfo& held : Stored<server::TBagRecords>().reptItem) {
            if (held.iItemId == item) return held.iItemCount;
        }
        return 0;
    }

    // An empty reply gives a blank THeroInfo, so a test then fails on its expectations instead of
    // reading past the end of the list.
    THeroInfo Hero() {
        const auto reply = player.Ask(msg::E_SVR_MSG_ID_GET_HERO_INFO, {.iRoleID = kHero});
        EXPECT_EQ(reply.iRet, 0);
        return reply.reptHeroInfo.empty() ? THeroInfo{} : reply.reptHeroInfo[0];
    }

    int Upgrade() {
        return player.Ask(msg::E_SVR_MSG_ID_UPGRADE_HERO_STAR, {.iHeroID = kHero}).iRet;
    }

    void SetStar(int level) {
        AsPlayer([&](server::Call& call) {
            for (THeroInfo& hero : call.State<server::THeroRecords>().reptHero)
                if (hero.iRoleID == kHero) hero.iStarLvl = level;
        });
    }

    static bool Has(const std::vector<TProperty>& properties, const std::string& key) {
        return std::ranges::any_of(properties,
                                   [&](const TProperty& p) { return p.sPropName == key; });
    }
};

// Nine trainings lead from level 1 to 10 and cost 142 embers, leaving 358. The next one is refused
// until a break, which itself raises the level to 11, takes 2 of the 5 crests and records 10 as
// the level broken. At 11 a second break is refused.
TEST_F(HeroGrowthServerTest, TrainingPaysItsItemAndEveryTenthLevelNeedsABreak) {
    ASSERT_EQ(Hero().iStarLvl, 1);
    for (int level = 2; level <= 10; ++level) ASSERT_EQ(Upgrade(), 0) << level;
    const THeroInfo trained = Hero();
    EXPECT_EQ(trained.iStarLvl, 10);
    EXPECT_EQ(500 - Held(kEmber), 4 + 6 + 9 + 12 + 15 + 18 + 22 + 26 + 30);
    EXPECT_EQ(trained.reptStarProperties.size(), 18u);  // attack and health for each of nine

    EXPECT_EQ(Upgrade(), E_SVR_RET_STAR_LVL_NEED_BREAK);
    const auto broken = player.Ask(msg::E_SVR_MSG_ID_BREAK_HERO_STAR, {.iHeroID = kHero});
    ASSERT_EQ(broken.iRet, 0);
    EXPECT_EQ(broken.iCurStarLvl, 11);
    EXPECT_EQ(Held(kCrest), 3);
    const THeroInfo past = Hero();
    EXPECT_EQ(past.iBreakLvl, 10);
    EXPECT_TRUE(Has(past.reptStarProperties, "HPMax%"));
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_BREAK_HERO_STAR, {.iHeroID = kHero}).iRet,
              E_SVR_RET_STAR_LVL_NO_NEED_BREAK);
}

// The cases run in order on one player and the loop puts nothing back between them. The 3 embers
// of the first case are still there in the next two, where the refusal for the level is expected
// ahead of the shortage. Level 60 is a tenth level, yet the refusal for the last level is expected
// and not the one for a break.
TEST_F(HeroGrowthServerTest, AStepThePlayerMayNotTakeChangesNothing) {
    struct Case {
        const char* what;
        std::function<void(server::Call&)> prepare;
        int hero;
        int code;
    };
    const Case cases[] = {
        {"too few embers",
         [](server::Call& call) { call.State<server::TBagRecords>().reptItem[0].iItemCount = 3; },
         kHero, E_SVR_RET_BAG_ITEM_NOT_ENOUGH},
        {"before training opens", [](server::Call& call) { call.State<TBasic>().nLevel = 2; },
         kHero, E_SVR_RET_LEVEL_NOT_ENOUGH},
        {"training up to the player's level",
         [](server::Call& call) {
             call.State<TBasic>().nLevel = 4;
             call.State<server::THeroRecords>().reptHero[0].iStarLvl = 4;
         },
         kHero, E_SVR_RET_NEED_UPGRADE_HERO_LVL},
        {"a hero not owned", [](server::Call&) {}, 1002, E_SVR_RET_ROLE_LOCK},
        {"past the last level",
         [](server::Call& call) {
             call.State<TBasic>().nLevel = 99;
             call.State<server::THeroRecords>().reptHero[0].iStarLvl = 60;
         },
         kHero, E_SVR_RET_UP_MAX_STAR_LVL},
    };
    for (const Case& c : cases) {
        AsPlayer(c.prepare);
        // Taken after prepare, so that the comparison below covers the request alone.
        const auto heroes = Stored<server::THeroRecords>();
        const auto bag = Stored<server::TBagRecords>();
        EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_UPGRADE_HERO_STAR, {.iHeroID = c.hero}).iRet, c.code)
            << c.what;
        EXPECT_EQ(wire::Encode(Stored<server::THeroRecords>()), wire::Encode(heroes)) << c.what;
        EXPECT_EQ(wire::Encode(Stored<server::TBagRecords>()), wire::Encode(bag)) << c.what;
    }
}

// Four trainings cost 4 + 6 + 9 + 12 = 31 embers, and the reset brings the 469 left back to 500.
// The later steps need a price above 75 and of at most 150, so that 150 diamonds pay for one reset
// and the rest falls short of a second.
TEST_F(HeroGrowthServerTest, AResetGivesTheMaterialsBackFreeOnceThenForDiamonds) {
    for (int i = 0; i < 4; ++i) ASSERT_EQ(Upgrade(), 0);
    ASSERT_EQ(Hero().iStarLvl, 5);
    EXPECT_LT(Hero().iFreeResetLeftTime, 0);  // free now

    ASSERT_EQ(player.Ask(msg::E_SVR_MSG_ID_RESET_HERO_STAR, {.iHeroID = kHero}).iRet, 0);
    const THeroInfo reset = Hero();
    EXPECT_EQ(reset.iStarLvl, 1);
    EXPECT_TRUE(reset.reptStarProperties.empty());
    EXPECT_EQ(Held(kEmber), 500);  // all of it, as the tables say
    EXPECT_GT(reset.iFreeResetLeftTime, 0);
    EXPECT_EQ(Stored<TBasic>().nDiamonds, 150u);

    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_RESET_HERO_STAR, {.iHeroID = kHero}).iRet,
              E_SVR_RET_BASIC_INVALID_VALUE);  // nothing to reset at level 1
    ASSERT_EQ(Upgrade(), 0);
    ASSERT_EQ(player.Ask(msg::E_SVR_MSG_ID_RESET_HERO_STAR, {.iHeroID = kHero}).iRet, 0);
    EXPECT_EQ(Stored<TBasic>().nDiamonds, 150u - reset.iResetPrice);

    ASSERT_EQ(Upgrade(), 0);
    const auto heroes = Stored<server::THeroRecords>();
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_RESET_HERO_STAR, {.iHeroID = kHero}).iRet,
              E_SVR_RET_DIAMOND_NOT_ENOUGH);
    EXPECT_EQ(wire::Encode(Stored<server::THeroRecords>()), wire::Encode(heroes));
}

TEST_F(HeroGrowthServerTest, SkinsAreWornAndLevelledWithTheirSpareCopies) {
    const auto skins = player.Ask(msg::E_SVR_MSG_ID_QUERY_ALL_SKIN).reptSkinList;
    ASSERT_EQ(skins.size(), 1u);
    EXPECT_EQ(skins[0].iSkinID, kDefaultSkin);
    EXPECT_EQ(Hero().iSkinId, kDefaultSkin);

    EXPECT_EQ(
        player.Ask(msg::E_SVR_MSG_ID_SELECT_HERO, {.iRoleID = kHero, .iSkinID = kFrostfall}).iRet,
        E_SVR_RET_SKIN_NOT_FOUND);
    AsPlayer([](server::Call& call) {
        server::Give(call, {{.iItemId = kFrostfall, .iItemCount = 3, .iItemType = 9}});
    });
    const auto worn =
        player.Ask(msg::E_SVR_MSG_ID_SELECT_HERO, {.iRoleID = kHero, .iSkinID = kFrostfall});
    ASSERT_EQ(worn.iRet, 0);
    ASSERT_TRUE(worn.stHeroInfo);
    EXPECT_EQ(worn.stHeroInfo->iSkinId, kFrostfall);
    EXPECT_TRUE(Has(worn.stHeroInfo->reptWearProperties, "Attack"));
    EXPECT_TRUE(Has(worn.stHeroInfo->reptCollectProperties, "Attack"));

    // Level 1 takes one spare copy and level 2 two, so three copies make level 2 and no more.
    const auto first = player.Ask(msg::E_SVR_MSG_ID_UPGRADE_SKIN, {.iSkinID = kFrostfall});
    ASSERT_EQ(first.iRet, 0);
    EXPECT_EQ(first.stSkinInfo->iLvl, 2);
    // The count includes the copy that makes the skin owned: 3 given less 1 spent leaves 2, of
    // which one is spare.
    EXPECT_EQ(first.stSkinInfo->iCount, 2);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_UPGRADE_SKIN, {.iSkinID = kFrostfall}).iRet,
              E_SVR_RET_BAG_ITEM_NOT_ENOUGH);
    EXPECT_EQ(player.Ask(msg::E_SVR_MSG_ID_UPGRADE_SKIN, {.iSkinID = 100201}).iRet,
              E_SVR_RET_SKIN_NOT_FOUND);
}

}  // namespace
