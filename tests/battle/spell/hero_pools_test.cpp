// Every skill that a hero's level-up may offer, learnt by that hero in the arena beside a
// monster and forgotten again: none may log an error, and the flame thrower keeps its flame.

#include <gmock/gmock.h>

#include <vector>

#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_monster.h"
#include "battle/weapon/weapon_base.h"
#include "config/data_table_mgr.h"
#include "config/schema/skill.h"
#include "features/heroes/role_module.h"
#include "support/client/battle_test.h"
#include "support/logged_errors.h"

namespace {

constexpr int kFireHero = 1003;

class HeroPools : public BattleTest, public testing::WithParamInterface<int> {
protected:
    HeroPools() : BattleTest(Start::Later) {
        Role_Module& heroes = Role_Module::GetModule();
        heroes.LoadBeans();
        heroes.GetModuleData().curRoleId = GetParam();
        StartBattle();
    }

    static std::vector<int> Pool(int hero) {
        std::vector<int> skills;
        for (const auto& row : DataTableMgr::Instance().GetAllSkill_slotin())
            if (row->iCharID == hero) skills.push_back(row->iSkillID);
        return skills;
    }
};

TEST_P(HeroPools, EachSkillOfTheDrawWorksForItsHero) {
    ASSERT_EQ(Hero()->IDEntity, GetParam());
    const std::vector<int> pool = Pool(GetParam());
    ASSERT_FALSE(pool.empty());
    const Ref<CEntityMonster> monster = Spawn(kDummy, 0, 3);  // for the skills that need a foe
    const Ref<WpObj_Base> weapon = Hero()->WeaponObj;
    for (const int skill : pool) {
        SCOPED_TRACE(skill);
        Hero()->LearnSkill(skill);
        RunSeconds(0.3f);
        Hero()->RemoveSkill(skill);
        EXPECT_THAT(TakeLoggedErrors(), testing::IsEmpty());
        if (GetParam() == kFireHero) {
            ASSERT_EQ(Hero()->WeaponObj.Get(), weapon.Get()) << "the flame was swapped";
        }
    }
    EndBattle();
}

INSTANTIATE_TEST_SUITE_P(Heroes, HeroPools, testing::Values(1001, 1002, kFireHero));

}  // namespace
