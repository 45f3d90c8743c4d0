/*
 * Checks how equipment pieces are valued, pooled, replaced, melted and put into words. The fixture
 * adds two rows to the equipment table; the tests then call the module directly or feed it
 * simulated server messages and read the state that results. The pool belongs to one module object
 * that the static calls read too, so the tests that count pieces empty it first.
 */
#include <gtest/gtest.h>

#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/attributes/hero_attribute.h"
#include "config/schema/all_game_cfg.h"
#include "features/heroes/equip/equip_module.h"
#include "features/heroes/role_module.h"
#include "features/main/player_module.h"
#include "net/proto_controller.h"
#include "support/client/edit_tables.h"
#include "support/client/network_test.h"
#include "support/client/sent_requests.h"

using namespace GameClient;
using namespace RouterClient;

namespace {

constexpr int kBow = 1010101;    // "Attack + 30", upgrades "Attack + 6"
constexpr int kCharm = 1999901;  // a percent modifier, added for these tests
constexpr int kBlade = 1999902;  // a flat and a percent modifier of one attribute
constexpr int kNoSuchPiece = 1999999;

class EquipModuleTest : public NetworkTest {
protected:
    EquipModuleTest() {
        EditTables([](cfg::TAllGameCfg& tables) {
            // A copy of an existing row fills the fields that the tests do not care about. It has
            // to be a copy and not a reference, because push_back may move the rows in memory.
            cfg::TEquip charm = tables.reptEquip.front();
            charm.iID = kCharm;
            charm.sAttributes = "Attack% + 10|HPMax + 50";
            charm.sAttributesUp = "Attack% + 1";
            // The doubled bar is intended: it leaves an empty entry between the two skills, which
            // the skill test below expects to find.
            charm.sAdditionSkills = "9100001||9100002";
            tables.reptEquip.push_back(charm);
            // The same copy is changed again, so whatever is not overwritten carries over from the
            // charm. The blade therefore has the upgrade text "Attack% + 1" as well.
            charm.iID = kBlade;
            charm.sAttributes = "Attack + 100|Attack% + 10";
            charm.sAdditionSkills = "";
            tables.reptEquip.push_back(charm);
        });
    }

    static TEquipmentItem Piece(const std::string& uid, int id) {
        return {.sUniqueID = uid, .nEquipID = static_cast<uint32_t>(id), .bEvaluation = true};
    }

    Equip_Module& equips = Equip_Module::GetModule();
    Player_Module& player = Player_Module::GetModule();  // hears the pushes
};

TEST_F(EquipModuleTest, AnOwnedPieceCountsItsPercentModifiersOnce) {
    // At slot level 0 the upgrades add nothing, so the owned piece is worth its preview.
    for (const int id : {kBow, kCharm}) {
        const std::string uid = "piece" + std::to_string(id);
        equips.UpdateEquips({Piece(uid, id)});
        const Ptr<Equip_Module::Equip> owned = Equip_Module::GetEquip(uid);
        ASSERT_TRUE(owned);
        // Piece sets no upgrades, so the ones found here were filled in when the module took the
        // piece over.
        EXPECT_FALSE(owned->Data()->reptUpProperties.empty());
        // For the charm, a percent counted twice would make 20 out of its 10, and the owned piece
        // would no longer match its preview.
        EXPECT_EQ(owned->Attribute().EquipFighting(),
                  Equip_Module::GenerateEquip(id)->Attribute().EquipFighting())
            << id;
        // Without this, two pieces both worth nothing would pass as equal.
        EXPECT_GT(owned->Attribute().EquipFighting(), 0) << id;
    }
}

// The worn pieces' upgrades alone: a percent upgrade is worth what its own text is worth, however
// often the piece's modifiers name its key.
TEST_F(EquipModuleTest, TheUpgradesOfTheWornPiecesCountTheirPercentOnce) {
    constexpr int kHero = 1001;
    TEquipmentItem worn = Piece("worn", kBlade);
    // These values differ from the blade's own modifiers, 100 flat and 10 percent, so a mix-up of
    // the two sources changes the result. The blade names Attack in both of its modifiers, which
    // is the case where a percent upgrade could be counted more than once.
    worn.reptUpProperties = {
        {.sPropName = "Attack", .iPropValue = 40, .oper = E_PROPERTIES_OPER_ADD},
        {.sPropName = "Attack%", .iPropValue = 3, .oper = E_PROPERTIES_OPER_ADD}};
    Role_Module::GetModule().LoadBeans();
    ProtoController::simuRecvMsg(
        msg::E_SVR_MSG_ID_GET_HERO_INFO,
        {.iCurHeroID = kHero,
         .reptHeroInfo = {{.iRoleID = kHero, .reptEquipmentItem = {worn}, .bLock = true}}});
    // The message gives the same id for the current hero and for the one hero in its list, which
    // makes the wearer of the blade the current role. The calculation below depends on that.
    ASSERT_TRUE(Role_Module::CurRole() && Role_Module::CurRole()->Data());
    // The expected value is built from the two upgrade texts alone, 40 flat and 3 percent, without
    // the blade's own modifiers.
    const Ptr<CAttributeBase> expected = New<CAttributeBase>();
    expected->Excute("Attack + 40");
    expected->Excute("Attack% + 3");
    const int fighting = Fighting::CalculateFighting(*expected, 0);
    EXPECT_GT(fighting, 0);
    EXPECT_EQ(Equip_Module::CalculateCurEquipFightingOnlyUpgrade(), fighting);
}

TEST_F(EquipModuleTest, APieceWithoutARowStaysOutOfThePool) {
    equips.ClearEquips();
    // The unknown piece stands in the middle, so the count of two shows that the piece after it is
    // still taken.
    equips.UpdateEquips({Piece("a", kBow), Piece("ghost", kNoSuchPiece), Piece("b", kBow)});
    EXPECT_EQ(Equip_Module::GetEquipsCount(), 2);
    EXPECT_FALSE(Equip_Module::FindEquip("ghost"));

    // A push that names one goes on to the pieces after it.
    ProtoController::simuRecvMsg(
        msg::E_SVR_MSG_ID_PUSH_MSG_ATTR_VALUE,
        {.reptDataGroup = {{.eNotifyType = NotifyType_EquipmentAdd,
                            .reptDataItem = {{.iItemID = kNoSuchPiece, .sUinqID = "ghost2"},
                                             {.iItemID = kBow, .sUinqID = "c", .sData = "1"}}}}});
    ASSERT_TRUE(Equip_Module::FindEquip("c"));
    // The push has no such fields of its own: both flags are set while the pushed item is turned
    // into a piece.
    EXPECT_TRUE(Equip_Module::FindEquip("c")->Data()->bEvaluation);
    EXPECT_TRUE(Equip_Module::FindEquip("c")->Data()->bNew);
    // The two earlier pieces stay and "c" is added; "ghost2" adds nothing.
    EXPECT_EQ(Equip_Module::GetEquipsCount(), 3);
}

TEST_F(EquipModuleTest, AKnownPieceIsReplacedInPlace) {
    equips.ClearEquips();
    equips.UpdateEquips({Piece("a", kBow), Piece("b", kBow)});
    TEquipmentItem again = Piece("a", kBow);
    // The changed flag tells the new data from the old, since the id and the row are the same.
    again.bNew = true;
    equips.UpdateEquips({again});
    ASSERT_EQ(Equip_Module::GetEquipsCount(), 2);
    // Still at the front: the piece keeps its place and is not removed and appended behind "b".
    EXPECT_EQ(equips.GetModuleData().Equips.front()->Data()->sUniqueID, "a");
    EXPECT_TRUE(equips.GetModuleData().Equips.front()->Data()->bNew);
    // The argument is built anew, so removal cannot depend on being handed the stored object.
    equips.RemoveEquips({Piece("a", kBow)});
    EXPECT_EQ(Equip_Module::GetEquipsCount(), 1);
}

TEST_F(EquipModuleTest, ASlotBreaksAtEveryTenthLevelUntilBroken) {
    struct Case {
        int level, breakLevel;
        bool breaks;
    };
    // Level 10 with break level 0 is due, and with break level 10 it is done. Level 20 with break
    // level 10 is due again. Level 0 is a multiple of ten but never due, and 15 lies between two
    // breaks.
    for (const Case& c : {Case{10, 0, true}, Case{10, 10, false}, Case{0, 0, false},
                          Case{20, 10, true}, Case{15, 10, false}}) {
        Equip_Module::UpdateEquipGridLevel(
            0, {.iPos = 1, .nLevel = c.level, .nBreakLvl = c.breakLevel});
        EXPECT_EQ(Equip_Module::IsPosBreak(1), c.breaks) << c.level << "/" << c.breakLevel;
    }
    // The loop only writes position 1, so this reads a position that was never set: its level is
    // 0.
    EXPECT_EQ(Equip_Module::GetEquipGridLevel(4), 0);
}

TEST_F(EquipModuleTest, AFailedMeltStillEndsTheWait) {
    Equip_Module::SendSaleEquipReq({});
    // The flag goes up on sending, even for an empty list.
    EXPECT_TRUE(Equip_Module::waitSaleEquipRsp);
    ProtoController::simuRecvMsg(msg::E_SVR_MSG_ID_SALE_EQUIPMENT_BATCH,
                                 {.iRet = 3, .iSmeltLvl = 5, .iSmeltExp = 7});
    EXPECT_FALSE(Equip_Module::waitSaleEquipRsp);
    // The failed answer carries level 5, which must not be taken over.
    EXPECT_EQ(equips.GetModuleData().SmeltLevel, 0);
}

// A melt names its pieces in the caller's order and no hero: the hero keeps its default, which
// is not written.
TEST_F(EquipModuleTest, AMeltNamesItsPiecesInOrderAndNoHero) {
    // Has to exist before the request goes out in order to record it.
    const SentRequests sent;
    Equip_Module::SendSaleEquipReq({Piece("b", kBow), Piece("a", kCharm)});
    const auto melts = sent.Of(msg::E_SVR_MSG_ID_SALE_EQUIPMENT_BATCH);
    ASSERT_EQ(melts.size(), 1u);
    // 1 is what the field reads when nobody has written it, so any other value means that a hero
    // was put in.
    EXPECT_EQ(melts[0].iRoleID, 1) << "a hero was written";
    ASSERT_EQ(melts[0].reptEquipmentItemID.size(), 2u);
    // The ids were passed as "b", then "a", so sorting them on the way would show here.
    EXPECT_EQ(melts[0].reptEquipmentItemID[0].sUniqueID, "b");
    EXPECT_EQ(melts[0].reptEquipmentItemID[1].nEquipID, static_cast<uint32_t>(kCharm));
}

TEST_F(EquipModuleTest, AtlasTextsShowAPercentAsWrittenAndDropItsFraction) {
    // The fraction is cut off, so 2.5 becomes 2. The sign is written anew from the value: 50 gets
    // a plus, -20 a minus, and 0 also comes out with a minus.
    EXPECT_EQ(
        Equip_Module::GetAttributeAtlas(
            {"Attack% + 10", "Attack% + 2.5", "HPMax + 50", "HPMax - 20", "Attack + 0"}, nullptr),
        (std::vector<std::string>{"Attack% + 10", "Attack% + 2", "HPMax + 50", "HPMax - 20",
                                  "Attack - 0"}));
    EXPECT_TRUE(Equip_Module::GetAttributeAtlas({}, nullptr).empty());
}

TEST_F(EquipModuleTest, APieceAddsTheSkillsOfItsCellAsWritten) {
    std::vector<std::string> skills;
    Equip_Module::GetAttributeSkill(Equip_Module::GenerateEquip(kBlade), skills);
    EXPECT_TRUE(skills.empty());
    Equip_Module::GetAttributeSkill(Equip_Module::GenerateEquip(kCharm), skills);
    // The empty entry between the two bars is kept, so positions in the result match those in the
    // cell.
    EXPECT_EQ(skills, (std::vector<std::string>{"9100001", "", "9100002"}));
}

TEST_F(EquipModuleTest, PropertyTexts) {
    EXPECT_EQ(Equip_Module::GetAttributeStr(
                  {.sPropName = "Attack", .iPropValue = 6, .oper = E_PROPERTIES_OPER_ADD}),
              "Attack + 6");
    // An operator without a sign leaves its place empty, hence the two spaces. The fraction stays
    // here, unlike in the atlas texts.
    EXPECT_EQ(
        Equip_Module::GetAttributeStr(
            {.sPropName = "Attack", .iPropValue = 2.5f, .oper = static_cast<E_PROPERTIES_OPER>(7)}),
        "Attack  2.5");
}

}  // namespace
