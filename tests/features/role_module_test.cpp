/*
 * Feeds made-up server replies to the hero module and checks what its getters then say about the
 * roster, worn pieces, properties, skins, unlock rules and shop neighbours. The fixture replaces
 * the character table before the module loads it, so the expected ids and orders follow from those
 * four rows. Replies go in through ProtoController::simuRecvMsg, and results are read back through
 * Role_Module's static functions. One test enters the game and asks the server itself. The later
 * tests reuse the fixture to parse rule cells into conditions.
 */
#include <gtest/gtest.h>

#include "base/text.h"
#include "config/schema/all_game_cfg.h"
#include "features/heroes/role_module.h"
#include "support/client/edit_tables.h"
#include "support/client/network_test.h"
#include "support/logged_errors.h"

using namespace GameClient;

namespace {

class RoleModuleTest : public NetworkTest {
protected:
    // Rows of type 1 make up the roster, and 2001, of type 2, stays outside it. The rows are not
    // in id order, so a sorted roster can't come from merely copying the table.
    RoleModuleTest() {
        EditTables([](cfg::TAllGameCfg& tables) {
            tables.reptCharacter_Char = {
                {.iID = 1003, .iTypeID = 1, .iProfession = 2},
                {.iID = 1001, .iTypeID = 1, .iProfession = 3},
                {.iID = 2001, .iTypeID = 2},
                {.iID = 1002, .iTypeID = 1, .iProfession = 3},
            };
        });
        // Loading has to follow the edit, since the roster is built from the rows present at this
        // call.
        module.LoadBeans();
    }

    // An entry as the server sends it for a hero. Despite its name, bLock = true goes with heroes
    // that the tests expect to be unlocked.
    static THeroInfo Hero(int id, std::vector<TEquipmentItem> worn = {}) {
        return {.iRoleID = id, .reptEquipmentItem = std::move(worn), .bLock = true};
    }

    Role_Module& module = Role_Module::GetModule();
};

TEST_F(RoleModuleTest, RosterHoldsTheHeroesInOrderAndWrapsAround) {
    EXPECT_EQ(module.GetModuleData().sortedRoles, (std::vector{1001, 1002, 1003}));
    // False steps forward and true steps back, so from the last hero, 1003, forward comes to 1001,
    // and from 1001 back comes to 1003.
    EXPECT_EQ(Role_Module::GetNearRole(1003, false)->Bean()->iID, 1001);
    EXPECT_EQ(Role_Module::GetNearRole(1001, true)->Bean()->iID, 1003);

    // A hero outside the roster gives null and also logs an error naming the id.
    EXPECT_EQ(Role_Module::GetRole(2001), nullptr);
    ExpectLoggedError("【角色】找不到指定id = 2001的角色");
}

// The reply names 1002, 2001 and 1003. Of these 2001 has no place in the roster, and 1001, which
// the reply leaves out, stays locked.
TEST_F(RoleModuleTest, HeroReplyFillsOnlyHeroesOfTheRoster) {
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_GET_HERO_INFO,
                                 {.iCurHeroID = 1002,
                                  .iReviveCnt = 2,
                                  .reptHeroInfo = {Hero(1002), Hero(2001), Hero(1003)}});
    EXPECT_EQ(Role_Module::CurRole()->Bean()->iID, 1002);
    EXPECT_EQ(module.GetModuleData().reviveCount, 2);
    EXPECT_TRUE(Role_Module::GetRole(1003)->IsUnlock());
    EXPECT_FALSE(Role_Module::GetRole(1001)->IsUnlock());
    // Id 0 stands for the current hero, here 1002.
    EXPECT_EQ(Role_Module::GetRole(0), Role_Module::CurRole());

    // A refusal changes nothing.
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_GET_HERO_INFO, {.iRet = 5, .iCurHeroID = 1001});
    EXPECT_EQ(module.GetModuleData().curRoleId, 1002);
}

TEST_F(RoleModuleTest, WornPiecesDecideTheFreeSlots) {
    ProtoController::simuRecvMsg(
        msg::E_SVR_MSG_ID_GET_HERO_INFO,
        {.iCurHeroID = 1001, .reptHeroInfo = {Hero(1001, {{.sUniqueID = "a", .iPos = 1}})}});
    // With position 1 taken, asking with 3 finds position 2, while asking with 1 finds nothing
    // free and gives -1.
    EXPECT_EQ(Role_Module::GetEmptyPosition(3, 1001), 2);
    EXPECT_EQ(Role_Module::GetEmptyPosition(1, 1001), -1);
    EXPECT_FALSE(Role_Module::IsWearEmpty(1, 1001));
    // False does not prove that a piece is worn: position 0 holds none and still isn't reported as
    // empty.
    EXPECT_FALSE(Role_Module::IsWearEmpty(0, 1001));
    EXPECT_EQ(Role_Module::GetWears(1001).size(), 1u);
    EXPECT_TRUE(Role_Module::IsWearEquip("a", 1001));
    EXPECT_EQ(Role_Module::AnyWearEquip("a"), std::vector{1001});

    // The new list replaces the old one whole, so "a" is gone. It keeps the order given, with
    // position 2 ahead of position 1, and is not sorted by position.
    Role_Module::UpdateRoleEquips(*Role_Module::GetRole(1001),
                                  {{.sUniqueID = "b", .iPos = 2}, {.sUniqueID = "c", .iPos = 1}});
    const auto& worn = Role_Module::GetRole(1001)->Data()->reptEquipmentItem;
    ASSERT_EQ(worn.size(), 2u);
    EXPECT_EQ(worn[0].sUniqueID, "b");
    EXPECT_EQ(worn[1].sUniqueID, "c");
}

// A result of 0 means that the piece fits. Otherwise the result is the kind of rule that failed:
// "1|3" asks for profession 3, so 1003, of profession 2, gets 1, and "2|1001" asks for that hero,
// so 1002 gets 2. An empty rule, an unknown kind or a part that isn't a number gives -1.
TEST_F(RoleModuleTest, EquipmentRulesFitByProfessionOrHero) {
    const struct {
        const char* rule;
        int hero;
        int fit;
    } cases[] = {{"0", 1002, 0},      {"1|3", 1001, 0}, {"1|3", 1003, 1},  {"2|1001", 1001, 0},
                 {"2|1001", 1002, 2}, {"", 1001, -1},   {"3|1", 1001, -1}, {"1|x", 1001, -1}};
    for (const auto& c : cases) EXPECT_EQ(Role_Module::IsEquipFit(c.rule, c.hero), c.fit) << c.rule;
}

TEST_F(RoleModuleTest, AttributeStringsListPropertiesInOrder) {
    ProtoController::simuRecvMsg(
        msg::E_SVR_MSG_ID_GET_HERO_INFO,
        {.iCurHeroID = 1001,
         .reptHeroInfo = {
             {.iRoleID = 1001,
              .reptWearProperties =
                  {{.sPropName = "AttackValue", .iPropValue = 10, .oper = E_PROPERTIES_OPER_ADD}},
              .reptCollectProperties = {
                  {.sPropName = "HP", .iPropValue = 2.5, .oper = E_PROPERTIES_OPER(7)}}}}});
    std::vector<std::string> strings;
    Role_Module::GetAttributeSkin(Role_Module::CurRole(), strings);
    // Worn properties come before collected ones. An operator without a sign leaves its place
    // empty, hence the two spaces in "HP  2.5".
    EXPECT_EQ(strings, (std::vector<std::string>{"AttackValue + 10", "HP  2.5"}));

    // Atlas properties add up over calls, so A and B both remain. Achievement properties are
    // replaced, so D alone is left of C and D.
    Role_Module::UpdateAtlasAttribute(1001, {{.sPropName = "A"}});
    Role_Module::UpdateAtlasAttribute(1001, {{.sPropName = "B"}});
    Role_Module::UpdateAttributeAchievement(1001, {{.sPropName = "C"}});
    Role_Module::UpdateAttributeAchievement(1001, {{.sPropName = "D"}});
    EXPECT_EQ(Role_Module::CurRole()->Data()->reptAtlasProperties.size(), 2u);
    ASSERT_EQ(Role_Module::CurRole()->Data()->reptAchiProperties.size(), 1u);
    EXPECT_EQ(Role_Module::CurRole()->Data()->reptAchiProperties[0].sPropName, "D");
}

// The skin belongs to 1002, yet its collection property must reach 1001 as well. The skin's id is
// listed under its owner.
TEST_F(RoleModuleTest, SkinRepliesSpreadCollectionPropertiesToEveryHero) {
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_GET_HERO_INFO,
                                 {.iCurHeroID = 1001, .reptHeroInfo = {Hero(1001), Hero(1002)}});
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_QUERY_ALL_SKIN,
                                 {.reptSkinList = {{.iSkinID = 7,
                                                    .iHeroID = 1002,
                                                    .reptCollectProperties = {{.sPropName = "HP"}},
                                                    .iCount = 3}}});
    EXPECT_EQ(Role_Module::GetRole(1001)->Data()->reptCollectProperties.size(), 1u);
    EXPECT_EQ(Role_Module::GetRoleSkinIDs(1002), std::vector{7});

    // An empty list leaves the heroes' properties as they were.
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_QUERY_ALL_SKIN, {});
    // The skin itself is forgotten, although the property that it brought stays.
    EXPECT_FALSE(Role_Module::IsHadSkin(7));
    EXPECT_EQ(Role_Module::GetRole(1001)->Data()->reptCollectProperties.size(), 1u);
}

TEST_F(RoleModuleTest, AskingForAHeroReachesTheServer) {
    EnterGame();
    // The real reply must pass through the module too, or the hero would still be locked below.
    const TGetRoleInfoRsp reply = Ask(msg::E_SVR_MSG_ID_GET_HERO_INFO, {.iRoleID = 1001});
    EXPECT_EQ(reply.iRet, 0);
    EXPECT_TRUE(Role_Module::GetRole(1001)->IsUnlock());
}

}  // namespace

#include "features/heroes/role_condi.h"
#include "features/shop/shopping_proxy.h"

namespace {

// Parses a cell of three parts: the way to get the hero (1 recruit, 2 buy), the condition (1
// level, 2 room) and the condition's number. The caller owns the result, which is null when the
// cell can't be used.
std::unique_ptr<RoleCondiBase> Rule(const std::string& cell, int hero = 1001) {
    return RoleCondiMgr::ParseCondi(hero, text::Split(cell, '|'));
}

// Way 4 and condition 5 are unknown, and the third cell lacks its number.
TEST_F(RoleModuleTest, RulesNeedThreeKnownParts) {
    EXPECT_FALSE(Rule("4|1|20"));
    EXPECT_FALSE(Rule("1|5|20"));
    EXPECT_FALSE(Rule("1|1"));
    EXPECT_TRUE(Rule("1|1|20"));
}

// The last two digits are the room and the thousands digit is the chapter; other digits are
// ignored. So 3115 gives 3 and 15, and 12015 gives 2 and 15. A parameter that isn't a plain number
// leaves both at 0.
TEST_F(RoleModuleTest, RoomRuleReadsChapterAndRoom) {
    const struct {
        const char* param;
        int stage, layer;
    } cases[] = {{"3015", 3, 15}, {"3115", 3, 15}, {"12015", 2, 15}, {"3015;2", 0, 0}};
    for (const auto& c : cases) {
        const auto rule = Rule(std::string("2|2|") + c.param);
        auto& room = dynamic_cast<RoleCondiRoom&>(*rule);
        // Called for its effect, not its text: the two fields are read after it.
        room.GetCondiStr();
        EXPECT_EQ(room.stageId, c.stage) << c.param;
        EXPECT_EQ(room.layerId, c.layer) << c.param;
    }
}

// A locked hero's tip is its condition followed by its way, as the button shows them.
TEST_F(RoleModuleTest, TheTipOfAnUnmetRuleIsItsConditionThenItsWay) {
    for (const auto& [cell, tip] : {
             std::pair{"1|1|10", "Reach level 10\nRecruit"},
             std::pair{"2|1|10", "Reach level 10\nBuy"},
             std::pair{"2|2|1010", "Clear room 1-10\nBuy"},
         })
        EXPECT_EQ(Rule(cell)->GetTipStr(), tip) << cell;
}

TEST_F(RoleModuleTest, ComingSoonIsNeverMetAndSignInNeedsTheServersHero) {
    // Way 3 has a single space for its text, and the tip ends with it.
    auto soon = Rule("3|0|0");
    EXPECT_FALSE(soon->CondiJudge());
    EXPECT_EQ(soon->GetWay().GetWayStr(), " ");
    EXPECT_EQ(soon->GetTipStr(), soon->GetCondiStr() + " ");

    auto signIn = Rule("1|3|0", 1002);
    EXPECT_FALSE(signIn->CondiJudge());
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_GET_HERO_INFO,
                                 {.reptHeroInfo = {{.iRoleID = 1002}}});
    // The same rule object now passes, so the judgement looks at the hero's present state and not
    // at that of parsing.
    EXPECT_TRUE(signIn->CondiJudge());
}

TEST_F(RoleModuleTest, ShopNeighboursWrapAndBuyingNeedsAnOffer) {
    // Creates the shop's module before the reply arrives, so that the sale list has a receiver.
    ShoppingProxy::GetModule();
    ProtoController::simuRecvMsg(
        msg::E_SVR_MSG_ID_QUERY_SALE_ITEM_LIST,
        {.reptSaleItemList = {{.eSaleType = EN_SALE_TYPE_HERO,
                               .reptSaleItemList = {{.iSaleId = 1, .iItemId = 1001},
                                                    {.iSaleId = 2, .iItemId = 1002},
                                                    {.iSaleId = 3, .iItemId = 1003}}}},
         .eSaleType = EN_SALE_TYPE_HERO});
    ASSERT_TRUE(Role_Module::GetNearRoleInShop(1003, false));
    EXPECT_EQ(Role_Module::GetNearRoleInShop(1003, false)->Bean()->iID, 1001);
    EXPECT_EQ(Role_Module::GetNearRoleInShop(1001, true)->Bean()->iID, 1003);
    Role_Module::BuyHero(2001);  // no offer: no window, so no error of a window missing
}

TEST_F(RoleModuleTest, AllStringsComeInTheirSourcesOrder) {
    // Without a role the result is an empty list, not an error.
    EXPECT_TRUE(Role_Module::GetAttributeAll(nullptr, nullptr).empty());
    ProtoController::simuRecvMsg(
        msg::E_SVR_MSG_ID_GET_HERO_INFO,
        {.iCurHeroID = 1001,
         .reptHeroInfo = {{.iRoleID = 1001,
                           .reptWearProperties = {{.sPropName = "A"}},
                           .reptCollectProperties = {{.sPropName = "B"}},
                           .reptAtlasProperties = {{.sPropName = "F"}},
                           .reptEquipAtlasProperties = {{.sPropName = "E"}},
                           .reptStarProperties = {{.sPropName = "C"}},
                           .reptAchiProperties = {{.sPropName = "D"}}}}});
    // Each source holds one property with a one-letter name, so the first letters spell the order:
    // worn, collected, star, achievement, equipment atlas, atlas.
    std::string order;
    for (const std::string& text : Role_Module::GetAttributeAll(Role_Module::CurRole(), nullptr))
        order += text[0];
    EXPECT_EQ(order, "ABCDEF");
}

}  // namespace
