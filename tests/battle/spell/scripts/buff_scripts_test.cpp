/*
 * Checks skills that hand out buffs: a test learns the skill on the hero, provokes it and looks
 * the buff up by its id. Provoking means sending the hero a numbered event, letting time or frames
 * pass, or killing a monster. Each test then forgets the skill and provokes it again, so that a
 * listener or clock outliving RemoveSkill would show as a buff. Buffs from the first half are
 * removed by hand, or a new monster is used, because a leftover would look like a new one.
 */
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_monster.h"
#include "battle/session/rooms/room_info.h"
#include "core/game/game_mgr.h"
#include "support/client/battle_test.h"

namespace {

constexpr int kChill = 1022;
constexpr int kPoison = 1031;
constexpr int kScorched = 1012211;
constexpr int kRush = 3004;
constexpr int kSecondSkin = 1003;

using BuffScripts = BattleTest;

bool Has(const Ref<CEntityBase>& entity, int buff) {
    return static_cast<bool>(entity->GetBuffByID(buff));
}

TEST_F(BuffScripts, TheOtherPartyOfAHitIsChilledButNeverTheOwnerItself) {
    for (const int skill : {1012203, 1012207}) {
        Hero()->LearnSkill(skill);
        const Ref<CEntityMonster> struck = Spawn(kDummy, 0, 4);
        // Event 10 carries the other party and the signed change of health, so -5 is a loss.
        Hero()->DispatchEvent("10", {struck, int64_t{-5}});
        EXPECT_TRUE(Has(struck, kChill)) << skill;
        // Healing itself makes the owner the other party of its own change.
        Hero()->DispatchEvent("10", {Hero(), int64_t{5}});
        EXPECT_FALSE(Has(Hero(), kChill)) << skill;

        Hero()->RemoveSkill(skill);
        // A second monster is needed: the first may still carry its chill, which would say nothing
        // about the forgotten skill.
        const Ref<CEntityMonster> later = Spawn(kDummy, 2, 4);
        Hero()->DispatchEvent("10", {later, int64_t{-5}});
        EXPECT_FALSE(Has(later, kChill)) << skill << " forgotten";
        Kill(struck);
        Kill(later);
    }
    EndBattle();
}

TEST_F(BuffScripts, KillsAndDodgesRushTheHeroUntilForgotten) {
    const Ref<CEntityMonster> dead = Spawn(kDummy, 0, 4);
    struct Case {
        int skill;
        const char* event;
        EventArgs args;
    };
    // Event 22 carries the entity that died and a Vec3, event 6 carries nothing; both must lead to
    // the same buff.
    const Case cases[] = {{1012202, "22", {dead, Vec3{}}}, {1012201, "6", {}}};
    for (const Case& one : cases) {
        Hero()->LearnSkill(one.skill);
        Hero()->DispatchEvent("22", {Hero(), Vec3{}});  // its own death is no kill
        EXPECT_FALSE(Has(Hero(), kRush)) << one.skill;
        Hero()->DispatchEvent(one.event, one.args);
        EXPECT_TRUE(Has(Hero(), kRush)) << one.skill;
        // Cleared by hand, or the last check of this pass would find the old rush.
        Hero()->RemoveBuffByID(kRush);
        Hero()->RemoveSkill(one.skill);
        RunSeconds(0.8f);  // past the time in which a buff sent again is ignored
        Hero()->DispatchEvent(one.event, one.args);
        EXPECT_FALSE(Has(Hero(), kRush)) << one.skill << " forgotten";
    }
    EndBattle();
}

TEST_F(BuffScripts, TheEmberRingScorchesOnlyWhatStandsInsideItsReach) {
    Hero()->LearnSkill(1012204);  // a reach of 2.5
    const Vec3 at = Hero()->Position();
    const Ref<CEntityMonster> inside = Spawn(kDummy, at.x + 2.45f, at.z);
    // Exactly on the radius. 2.45 away counts as inside and 2.5 does not, so the bound itself is
    // excluded.
    const Ref<CEntityMonster> edge = Spawn(kDummy, at.x, at.z + 2.5f);
    RunFrames(2);
    EXPECT_TRUE(Has(inside, kScorched));
    EXPECT_FALSE(Has(edge, kScorched));
    EXPECT_FALSE(Has(Hero(), kScorched));
    Hero()->RemoveSkill(1012204);
    // The skill is forgotten first, since a ring still at work could scorch the monster again.
    inside->RemoveBuffByID(kScorched);
    RunFrames(2);
    EXPECT_FALSE(Has(inside, kScorched));
    EndBattle();
}

TEST_F(BuffScripts, ClockedBuffsComeOnTheirPeriodAndStopWhenForgotten) {
    const Ref<CEntityMonster> monster = Spawn(kDummy, 3, 6);
    Hero()->LearnSkill(1012205);  // poison for everyone each second
    Hero()->LearnSkill(1012206);  // the owner's second skin each 10 s
    // 0.8 s falls short of the 1 s period and 0.8 + 0.4 = 1.2 s is past it; the 9 s below make
    // 10.2 s, past the 10 s of the second skin.
    RunSeconds(0.8f);
    EXPECT_FALSE(Has(monster, kPoison));
    RunSeconds(0.4f);
    EXPECT_TRUE(Has(monster, kPoison));
    RunSeconds(9);
    EXPECT_TRUE(Has(Hero(), kSecondSkin));

    Hero()->RemoveSkill(1012205);
    Hero()->RemoveSkill(1012206);
    monster->RemoveBuffByID(kPoison);
    Hero()->RemoveBuffByID(kSecondSkin);
    // Longer than both periods, so either clock would have come round again if it still ran.
    RunSeconds(10.5f);
    EXPECT_FALSE(Has(monster, kPoison));
    EXPECT_FALSE(Has(Hero(), kSecondSkin));
    EndBattle();
}

TEST_F(BuffScripts, AKillPoisonsTheMonstersAroundButNotTheOneThatDied) {
    Hero()->LearnSkill(1011203);  // within 3
    const Ref<CEntityMonster> dead = Spawn(kDummy, 0, 5);
    // 2 away from the monster that dies, within the 3 of the skill; the next one is 4 away,
    // outside it.
    const Ref<CEntityMonster> near = Spawn(kDummy, 2, 5);
    const Ref<CEntityMonster> far = Spawn(kDummy, 0, 9);
    Kill(dead);
    EXPECT_TRUE(Has(near, kPoison));
    EXPECT_FALSE(Has(far, kPoison));
    EXPECT_FALSE(Has(dead, kPoison));
    near->RemoveBuffByID(kPoison);
    Hero()->RemoveSkill(1011203);
    Kill(far);
    EXPECT_FALSE(Has(near, kPoison));
    EndBattle();
}

}  // namespace
