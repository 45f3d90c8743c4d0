#include <cmath>

#include "battle/entity/entity_data.h"
#include "battle/entity/entity_monster.h"
#include "battle/entity/hero/entity_hero_fire.h"
#include "battle/session/game_battle_data.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "config/schema/all_game_cfg.h"
#include "features/heroes/role_module.h"
#include "support/client/battle_test.h"
#include "support/client/edit_tables.h"
#include "support/logged_errors.h"

namespace {

constexpr int kFireHero = 1003;
constexpr int kSeenDummy = 990160;  // a dummy with a body, which the camera sees

/// The flame thrower in the arena.
class FireHero : public BattleTest {
protected:
    FireHero() : BattleTest(Start::Later) {
        EditTables([](cfg::TAllGameCfg& tables) {
            tables.reptCharacter_Char.push_back(
                {.iID = kSeenDummy, .sName = "Dummy", .iTypeID = 11, .iHP = kDummyHealth});
            tables.reptCharacter_Char.back().iAIScriptId = kDummy;
            tables.reptCharacter_Char.back().sModelID = "Game/Monsters/100100";
        });
        Role_Module& heroes = Role_Module::GetModule();
        heroes.LoadBeans();
        heroes.GetModuleData().curRoleId = kFireHero;
        StartBattle();
    }

    static Ref<EntityHeroFire> Fire() { return Hero().As<EntityHeroFire>(); }
};

TEST_F(FireHero, TheFlameThrowerTakesTheFieldWithAFullTank) {
    const Ref<EntityHeroFire> fire = Fire();
    ASSERT_TRUE(fire);
    EXPECT_TRUE(fire->IsFireRole());
    EXPECT_EQ(fire->MaxOil(), 100);
    EXPECT_EQ(fire->Oil(), 100);
    EXPECT_EQ(fire->GetFsmState(), EntityFireState::Idle);
}

TEST_F(FireHero, ItBurnsAtAnEnemyInReachUntilTheTankRunsDry) {
    const Ref<EntityHeroFire> fire = Fire();
    ASSERT_TRUE(fire);
    const Ref<CEntityMonster> dummy = Spawn(kSeenDummy, 0, 4);
    Battle().BattleData().AttackEnable = true;
    ASSERT_TRUE(RunUntil([&] { return fire->GetFsmState() == EntityFireState::Attack; }, 3));
    EXPECT_FALSE(fire->GetFireList().empty());
    RunSeconds(1);
    EXPECT_LT(dummy->DataEntity->CurrentHP, kDummyHealth);
    ASSERT_TRUE(RunUntil([&] { return fire->GetFsmState() == EntityFireState::Idle; }, 4));
    EXPECT_TRUE(fire->mWaitOilFull);
}

}  // namespace
