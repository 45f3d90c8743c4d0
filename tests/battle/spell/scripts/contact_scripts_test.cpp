/*
 * Checks skills that react to the fire hero's hot area, to a move after a hot hit and to a monster
 * touching the hero. Callbacks and events are called directly, so no real flame or collision is
 * needed. HeatScripts starts the battle with the fire hero, while ContactScripts keeps the default
 * one, which the flame skills refuse. Cool-downs are tested by provoking a skill again too early,
 * and forgetting by doing so after the cool-down has run out.
 */
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_monster.h"
#include "battle/entity/hero/entity_hero_fire.h"
#include "battle/entity/skill_agent.h"
#include "battle/session/controls/walk_ctrl.h"
#include "battle/spell/spell.h"
#include "features/heroes/role_module.h"
#include "support/client/battle_test.h"
#include "support/logged_errors.h"

namespace {

constexpr int kFireHero = 1003;
constexpr int kChill = 1022;
constexpr int kPoison = 1031;
constexpr int kRush = 3004;

bool Has(const Ref<CEntityBase>& entity, int buff) {
    return static_cast<bool>(entity->GetBuffByID(buff));
}

/// The flame thrower in the arena.
class HeatScripts : public BattleTest {
protected:
    // The hero is chosen when the battle starts, so the base is told to wait, the role is set, and
    // only then does StartBattle run.
    HeatScripts() : BattleTest(Start::Later) {
        Role_Module& heroes = Role_Module::GetModule();
        heroes.LoadBeans();
        heroes.GetModuleData().curRoleId = kFireHero;
        StartBattle();
    }

    static Ref<EntityHeroFire> Fire() { return Hero().As<EntityHeroFire>(); }
};

TEST_F(HeatScripts, AWiderHotAreaIsGivenBackWhenForgottenAlsoAfterAChange) {
    const float reach = Fire()->HotColidDis();
    Hero()->LearnSkill(1011101);  // +1
    EXPECT_FLOAT_EQ(Fire()->HotColidDis(), reach + 1);
    // The new argument replaces the old one: the area is reach + 2.5, not reach + 1 + 2.5.
    // Forgetting must then give back 2.5, as returning the 1 it was learnt with would leave 1.5
    // behind.
    Hero()->SkillAgent->GetSkillByID(1011101)->GetSpellEffByID(1011101)->ModifyAttr(0, "2.5");
    EXPECT_FLOAT_EQ(Fire()->HotColidDis(), reach + 2.5f);
    Hero()->RemoveSkill(1011101);
    EXPECT_FLOAT_EQ(Fire()->HotColidDis(), reach);
    EndBattle();
}

TEST_F(HeatScripts, HotHitsGiveTheSkillsBuffsUntilItIsForgotten) {
    const float reach = Fire()->HotColidDis();
    Hero()->LearnSkill(1011102);  // chill and poison, 0.5 further
    EXPECT_FLOAT_EQ(Fire()->HotColidDis(), reach + 0.5f);
    const Ref<CEntityMonster> struck = Spawn(kDummy, 0, 3);
    Fire()->HotColidCb(struck);
    EXPECT_TRUE(Has(struck, kChill));
    EXPECT_TRUE(Has(struck, kPoison));
    Hero()->RemoveSkill(1011102);
    EXPECT_FLOAT_EQ(Fire()->HotColidDis(), reach);
    const Ref<CEntityMonster> later = Spawn(kDummy, 2, 3);
    Fire()->HotColidCb(later);
    EXPECT_FALSE(Has(later, kChill));
    EndBattle();
}

TEST_F(HeatScripts, AMoveAfterAHotHitRushesTheHeroOncePerCoolDown) {
    Hero()->LearnSkill(1011103);  // the rush, every 4 s, 20 oil back
    const auto move = [] { Hero()->WalkCtrl->MoveStartOnceCb(); };
    move();
    EXPECT_FALSE(Has(Hero(), kRush)) << "no hot hit before";
    // Longer than the 4 s cool-down, so the move without a hot hit cannot hold back the next one.
    RunSeconds(4.1f);
    Fire()->HotColidMark = true;
    move();
    EXPECT_TRUE(Has(Hero(), kRush));
    // The mark is used up by the rush, so one hot hit pays for one move.
    EXPECT_FALSE(Fire()->HotColidMark);
    Hero()->RemoveBuffByID(kRush);
    RunSeconds(1);
    Fire()->HotColidMark = true;
    move();
    EXPECT_FALSE(Has(Hero(), kRush)) << "within the cool-down";
    Hero()->RemoveSkill(1011103);
    // Past the cool-down again, which leaves the forgotten skill as the only reason for no rush.
    RunSeconds(4.1f);
    Fire()->HotColidMark = true;
    move();
    EXPECT_FALSE(Has(Hero(), kRush)) << "forgotten";
    // Nothing is left to use the mark up, so it stays set.
    EXPECT_TRUE(Fire()->HotColidMark);
    EndBattle();
}

using ContactScripts = BattleTest;

// Both learning and forgetting report the wrong hero, and neither may fail on it.
TEST_F(ContactScripts, FlameSkillsRefuseAnotherHero) {
    Hero()->LearnSkill(1011101);
    ExpectLoggedError("[CPassiveSpellAddHotArea] OnInstall m_Entity is not EntityHeroFire");
    Hero()->RemoveSkill(1011101);
    ExpectLoggedError("[CPassiveSpellAddHotArea] OnUnLoad m_Entity is not EntityHeroFire");
    EndBattle();
}

TEST_F(ContactScripts, ATouchSetsOffTheRulesAMomentLaterOncePerCoolDown) {
    Hero()->LearnSkill(1011104);  // 3 s; chill the toucher, poison those within 3
    const Ref<CEntityMonster> toucher = Spawn(kDummy, 0, 1);
    const Ref<CEntityMonster> near = Spawn(kDummy, 2, 0);
    Hero()->DispatchEvent("2", {toucher});
    // The rules act between 0.2 and 0.4 s after the touch.
    RunSeconds(0.2f);
    EXPECT_FALSE(Has(toucher, kChill));
    RunSeconds(0.2f);
    EXPECT_TRUE(Has(toucher, kChill));
    EXPECT_TRUE(Has(near, kPoison));
    EXPECT_FALSE(Has(Hero(), kPoison));
    toucher->RemoveBuffByID(kChill);
    RunSeconds(1);
    // About 1.4 s after the first touch, inside the 3 s.
    Hero()->DispatchEvent("2", {toucher});
    RunSeconds(0.5f);
    EXPECT_FALSE(Has(toucher, kChill)) << "within the cool-down";
    Hero()->RemoveSkill(1011104);
    // With the 0.5 s above, past the cool-down whichever touch it is counted from.
    RunSeconds(3);
    Hero()->DispatchEvent("2", {toucher});
    RunSeconds(0.5f);
    EXPECT_FALSE(Has(toucher, kChill)) << "forgotten";
    EndBattle();
}

}  // namespace
