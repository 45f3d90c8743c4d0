/*
 * Checks the client's equipment rules: what a slot's next step costs, when a piece can be upgraded
 * or appraised, its quality colours and the name it is shown under. The fixture adds an invented
 * ring, with its own slot and price rows, to the config tables. Tests then set the slot's level,
 * the bag and the account as they need, and compare the answers of Equip_Module. The modules are
 * reached through GetModule or static calls and not built for each test, so the fixture clears the
 * bag and the slot first.
 */
#include <gtest/gtest.h>

#include "config/schema/all_game_cfg.h"
#include "features/heroes/bag_item_module.h"
#include "features/heroes/equip/equip_module.h"
#include "features/main/player_module.h"
#include "support/client/edit_tables.h"
#include "support/client/network_test.h"

using namespace GameClient;

namespace {

constexpr int kRing = 1999902;  // worn in a slot of its own, so only these rows price it
constexpr int kSlot = 64;
constexpr int kStone = 1001;  // the upgrade material
constexpr int kLens = 1002;   // the evaluation material

class EquipRulesTest : public NetworkTest {
protected:
    EquipRulesTest() {
        EditTables([](cfg::TAllGameCfg& tables) {
            // A copy of an existing row fills the fields that are not set below. It is taken by
            // value, since push_back may move the table's storage, and the table must not be empty
            // for front() to be valid.
            cfg::TEquip ring = tables.reptEquip.front();
            ring.iID = kRing;
            ring.sName = "Ring";
            ring.iPosition = kSlot;
            ring.iLevelLimit = 0;
            ring.sEvaluationMaterial = "1002;x;3";
            ring.iEvaluationCost = 50;
            tables.reptEquip.push_back(ring);
            // Upgrade rows are found by the level they lead to: a slot at level 0 pays the row
            // with iLvl 1, a slot at level 1 the row with iLvl 2.
            tables.reptEquipUpgrade.push_back(
                {.iID = 990001, .iEquipPos = kSlot, .iLvl = 1, .sUpMaterials = "1001;5"});
            tables.reptEquipUpgrade.push_back(
                {.iID = 990002, .iEquipPos = kSlot, .iLvl = 2, .sUpMaterials = "1001;5;1"});
            tables.reptEquipBreak.push_back(
                {.iID = 990003, .iEquipPos = kSlot, .iBreakLvl = 10, .sUpMaterials = "1001;9"});
            // Other rows for "*" could be picked instead of the one added next, and the name tests
            // expect "Keen".
            std::erase_if(tables.reptEquipPrefix,
                          [](const auto& prefix) { return prefix.sAttributeName == "*"; });
            tables.reptEquipPrefix.push_back(
                {.iID = 990004, .sAttributeName = "*", .sPrefixName = "Keen "});
        });
        // bag is declared further down but already bound here, because member initialisers run
        // before the constructor's body.
        bag.ClearItems();
        Equip_Module::UpdateEquipGridLevel(0, {.iPos = kSlot, .nLevel = 0, .nBreakLvl = 0});
    }

    static Ptr<Equip_Module::Equip> Ring(bool evaluated) {
        auto ring = Equip_Module::GenerateEquip(kRing);
        ring->SetData({.sUniqueID = "ring", .nEquipID = kRing, .bEvaluation = evaluated});
        return ring;
    }

    // Passes a complete account record, so whatever a test leaves out goes in at its default: with
    // {.nCoins = 49} the level is not kept from an earlier call.
    void Hold(TBasic basic) { player.SetAccountInfo({.uUin = 7, .stBasic = basic}); }

    BagItem_Module& bag = BagItem_Module::GetModule();
    Player_Module& player = Player_Module::GetModule();
};

TEST_F(EquipRulesTest, TheNextStepOfASlotCostsTheMaterialOfItsUpgradeOrBreakRow) {
    struct Case {
        int level, breakLevel;
        const char* material;
    };
    // Levels 10 and 20 stand ten above their break level, so the next step is a break. Level 5
    // would need a row for level 6, which this slot lacks, and gets an empty string.
    for (const Case& c : {Case{0, 0, "1001;5"}, Case{1, 0, "1001;5;1"}, Case{10, 0, "1001;9"},
                          Case{20, 10, "1001;9"}, Case{5, 0, ""}}) {
        Equip_Module::UpdateEquipGridLevel(
            0, {.iPos = kSlot, .nLevel = c.level, .nBreakLvl = c.breakLevel});
        EXPECT_EQ(Equip_Module::GetUpgradeCostMaterialNum(kSlot), c.material) << c.level;
    }
}

TEST_F(EquipRulesTest, MaterialIsEnoughOnlyForTwoNumbersAndAFullEnoughBag) {
    const auto ring = Ring(true);
    EXPECT_FALSE(Equip_Module::IsMaterialEnough(ring)) << "not in the bag";
    bag.UpdateItems({{.iItemId = kStone, .iItemCount = 4}});
    EXPECT_FALSE(Equip_Module::IsMaterialEnough(ring));
    bag.UpdateItems({{.iItemId = kStone, .iItemCount = 5}});
    EXPECT_TRUE(Equip_Module::IsMaterialEnough(ring));
    // The bag still holds five stones, so the refusal comes from the form of "1001;5;1" and not
    // from the count.
    Equip_Module::UpdateEquipGridLevel(0, {.iPos = kSlot, .nLevel = 1});
    EXPECT_FALSE(Equip_Module::IsMaterialEnough(ring)) << "three parts";
    EXPECT_FALSE(Equip_Module::IsMaterialEnough(nullptr));
}

TEST_F(EquipRulesTest, OnlyAnEvaluatedPieceBelowThePlayersLevelWithItsCostAtHandUpgrades) {
    Hold({.nCoins = 1000000, .nLevel = 1});
    bag.UpdateItems({{.iItemId = kStone, .iItemCount = 5}});
    EXPECT_TRUE(Equip_Module::CanUpgrade(Ring(true)));
    EXPECT_FALSE(Equip_Module::CanUpgrade(Ring(false)));
    EXPECT_FALSE(Equip_Module::CanUpgrade(nullptr));
    Equip_Module::UpdateEquipGridLevel(0, {.iPos = kSlot, .nLevel = 1});
    bag.UpdateItems({{.iItemId = kStone, .iItemCount = 50}});
    EXPECT_FALSE(Equip_Module::CanUpgrade(Ring(true))) << "the slot is at the player's level";
    // Level 30 over a slot at 0 meets the level rule and the 50 stones cover the material, which
    // leaves gold as the one thing lacking.
    Hold({.nCoins = 0, .nLevel = 30});
    Equip_Module::UpdateEquipGridLevel(0, {.iPos = kSlot, .nLevel = 0});
    EXPECT_FALSE(Equip_Module::CanUpgrade(Ring(true))) << "no gold";
}

TEST_F(EquipRulesTest, EvaluationNeedsItsGoldAndTheNumbersOfItsMaterial) {
    const auto ring = Ring(false);
    // "1002;x;3" drops the word and asks for three lenses.
    bag.UpdateItems({{.iItemId = kLens, .iItemCount = 2}});
    EXPECT_FALSE(Equip_Module::IsItemEnoughEvaluation(ring));
    bag.UpdateItems({{.iItemId = kLens, .iItemCount = 3}});
    EXPECT_TRUE(Equip_Module::IsItemEnoughEvaluation(ring));
    // The row asks for 50 gold: 49 is one short, and exactly 50 is enough.
    Hold({.nCoins = 49});
    EXPECT_FALSE(Equip_Module::IsGoldEnoughEvaluation(ring));
    Hold({.nCoins = 50});
    EXPECT_TRUE(Equip_Module::IsGoldEnoughEvaluation(ring));
    EXPECT_FALSE(Equip_Module::IsGoldEnoughEvaluation(nullptr));
}

TEST_F(EquipRulesTest, QualityColours) {
    EXPECT_EQ(Equip_Module::GetQualityColor(1), Color::White());
    EXPECT_EQ(Equip_Module::GetQualityTitleColor(1), Color::Bytes(150, 162, 188));
    EXPECT_EQ(Equip_Module::GetQualityColor(6), Color::Bytes(255, 58, 62));
    // Quality 7 has no colour of its own, so text and title both fall back to white.
    EXPECT_EQ(Equip_Module::GetQualityColor(7), Color::White());
    EXPECT_EQ(Equip_Module::GetQualityTitleColor(7), Color::White());
}

TEST_F(EquipRulesTest, APieceTakesAPrefixOnlyWithMoreThanTwoRandomAttributes) {
    const auto ring = Ring(true);
    // resize adds blank attributes, as only their number matters here: two leave the bare name,
    // three bring the prefix.
    ring->Data()->reptProperties.resize(2);
    EXPECT_EQ(Equip_Module::GetEquipName(ring), "Ring");
    ring->Data()->reptProperties.resize(3);
    EXPECT_EQ(Equip_Module::GetEquipName(ring), "Keen Ring");
}

TEST_F(EquipRulesTest, ThePrefixStandsWhereTheLanguagePutsIt) {
    // {0} stands for the prefix and {1} for the piece's name, so this pattern puts the prefix
    // last. The blank that ends "Keen " in the table does not reach the expected name.
    EditTables([](cfg::TAllGameCfg& tables) {
        for (cfg::TCommonText& row : tables.reptCommonText)
            if (row.iID == 800090) row.sEN_Notes = "{1} {0}";
    });
    const auto ring = Ring(true);
    ring->Data()->reptProperties.resize(3);
    EXPECT_EQ(Equip_Module::GetEquipName(ring), "Ring Keen");
}

}  // namespace
