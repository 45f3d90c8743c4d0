/*
 * Checks how the skin module resolves a look from two sources: a suit's own row, and the break
 * rows of its hero. The fixture puts small tables in place and loads both modules from them before
 * each test body runs. The first two tests query suits and break rows directly, while the last
 * feeds in a hero message and then asks for the looks that result, where the suit comes first and
 * the break row fills what it lacks.
 */
#include <gtest/gtest.h>

#include "config/schema/all_game_cfg.h"
#include "features/heroes/role_module.h"
#include "features/heroes/skin_module.h"
#include "support/client/edit_tables.h"
#include "support/client/network_test.h"

using namespace GameClient;
using SkinType = Skin_Module::SkinType;

namespace {

class SkinModuleTest : public NetworkTest {
protected:
    SkinModuleTest() {
        EditTables([](cfg::TAllGameCfg& tables) {
            tables.reptCharacter_Char = {{.iID = 1001, .iTypeID = 1}};
            tables.reptCharacter_Skin = {
                {.iID = 7, .iHeroId = 1001, .sModuleId = "hero_a", .iHittedEffectID = 3001},
                {.iID = 8, .iHeroId = 1001, .sWeaponID = "x1"}};
            // The rows stand out of level order (5, 1, 3), so the lookups below hold only if they
            // do not lean on table order.
            tables.reptHero_Break = {
                {.iID = 1, .iHeroId = 1001, .iBreakLvl = 5, .sAwardEffect = "eModelRole;hero_b"},
                {.iID = 2,
                 .iHeroId = 1001,
                 .iBreakLvl = 1,
                 .sAwardEffect = "eDebut;2|eRevive;Revive_01|eStep;1;2|eUnknown;4"},
                {.iID = 3, .iHeroId = 1001, .iBreakLvl = 3, .sAwardEffect = "3;9"}};
        });
        Role_Module::GetModule().LoadBeans();
        skins.LoadBeans();
    }

    Skin_Module& skins = Skin_Module::GetModule();
};

TEST_F(SkinModuleTest, SuitsTakeTheirRowsLooks) {
    const Skin_Module::Skin_Suit* suit = skins.GetSuit(7);
    ASSERT_TRUE(suit);
    EXPECT_EQ(suit->skins.size(), 3u);
    EXPECT_EQ(suit->GetSkin(SkinType::eModelRole)->Path, "hero_a");
    EXPECT_EQ(suit->GetSkin(SkinType::eSoundHitted)->ID, 3001);
    // Suit 8 fills only its weapon id, which gives no eModelWeapon look.
    EXPECT_FALSE(skins.GetSkinBySuit(SkinType::eModelWeapon, 8));
}

TEST_F(SkinModuleTest, BreakLooksFallToTheHighestLevelBelow) {
    const struct { int asked, found; } cases[] = {{4, 3}, {5, 5}, {9, 5}, {1, 1}};
    for (const auto& c : cases)
        EXPECT_EQ(skins.GetIntensify(c.asked, 1001)->level, c.found) << c.asked;
    // Zero lies below the lowest row, so there is nothing to fall to.
    EXPECT_FALSE(skins.GetIntensify(0, 1001));

    const Skin_Module::Skin_Intensify* first = skins.GetIntensify(1, 1001);
    EXPECT_EQ(first->GetSkin(SkinType::eDebut)->ID, 2);
    EXPECT_EQ(first->GetSkin(SkinType::eRevive)->Path, "Revive_01");
    // Of the row's four parts, the two-valued eStep and the unknown name add no look.
    EXPECT_EQ(first->skins.size(), 2u);
    // A type may also be given by number: "3;9" reads as eRevive with ID 9.
    EXPECT_EQ(skins.GetIntensify(3, 1001)->GetSkin(SkinType::eRevive)->ID, 9);
}

TEST_F(SkinModuleTest, TheWornSuitWinsOverTheBreakLook) {
    const auto enter = [](int breakLevel) {
        ProtoController::simuRecvMsg(
            msg::E_SVR_MSG_ID_GET_HERO_INFO,
            {.iCurHeroID = 1001,
             .reptHeroInfo = {{.iRoleID = 1001, .iSkinId = 7, .iBreakLvl = breakLevel}}});
    };
    enter(1);
    ASSERT_TRUE(skins.GetSkin(SkinType::eModelRole));
    EXPECT_EQ(skins.GetSkin(SkinType::eModelRole)->Path, "hero_a");
    ASSERT_TRUE(skins.GetSkin(SkinType::eDebut));
    EXPECT_EQ(skins.GetSkin(SkinType::eDebut)->ID, 2);
    // Neither suit 8 nor the level 1 row names a model, so the result is null.
    EXPECT_FALSE(skins.GetSkin(SkinType::eModelRole, 1001, 8));

    enter(5);
    ASSERT_TRUE(skins.GetSkin(SkinType::eModelRole, 1001, 8));
    EXPECT_EQ(skins.GetSkin(SkinType::eModelRole, 1001, 8)->Path, "hero_b");
}

}  // namespace
