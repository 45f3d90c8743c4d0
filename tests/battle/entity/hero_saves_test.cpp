/*
 * Exercises what can keep a hero alive after a lethal blow: an extra life, a one-time rescue near
 * death, and revives granted by a skill. Heroes are made without a battle, on edited tables that
 * fix the rescue's chance at 100 %, so the outcomes do not hang on luck. Spent revives are counted
 * in the CGameDataSave singleton, which outlives each hero and links one room to the next.
 */
#include "battle/entity/attack_data.h"
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/game_data_save.h"
#include "config/schema/all_game_cfg.h"
#include "core/events/event_mgr.h"
#include "engine/physics/collider.h"
#include "support/client/core_test.h"
#include "support/client/edit_tables.h"
#include "support/logged_errors.h"

namespace {

constexpr int kHero = 1001;
constexpr int kRevivingHero = 1002;  // born with revives
constexpr int kTwoRevives = 990001;
constexpr int kFirstDeadRecoverChance = 20;  // the config entry, in whole percent
constexpr int kRelifeBuff = 9408;

/// The player's bare hero, of 100 HP, whose first rescue from a lethal blow always succeeds.
class HeroSaves : public CoreTest {
protected:
    HeroSaves() {
        EditTables([](cfg::TAllGameCfg& tables) {
            tables.reptCharacter_Char = {
                {.iID = kHero, .iTypeID = 1, .iHP = 100},
                {.iID = kRevivingHero, .iTypeID = 1, .iHP = 100, .sSkills = "990001"}};
            tables.reptSkill_skill.push_back(
                {.iSkillID = kTwoRevives, .sAttributes = "RebornCount + 2|RebornHP% + 50"});
            // Any row already there for this entry is removed first, so that the one of 100 is the
            // only one to be found.
            std::erase_if(tables.reptConfig_config,
                          [](const auto& row) { return row.iID == kFirstDeadRecoverChance; });
            tables.reptConfig_config.push_back({.iID = kFirstDeadRecoverChance, .sValue = "100"});
            tables.reptBuff_alone.push_back({.iBuffID = kRelifeBuff, .iTime = 1000});
        });
        hero = MakeHero(kHero);
    }

    // The collider is added, and the hero marked as the player's own, before Initialize runs.
    static Ref<CEntityHero> MakeHero(int id) {
        const Ref<SceneObject> node = SceneObject::Create("hero");
        node->AddComponent<CapsuleCollider>()->SetRadius(0.5f);
        const Ref<CEntityHero> made = node->AddComponent<CEntityHero>();
        made->IsPlayerSelf = true;
        made->Initialize(id);
        TakeLoggedErrors();  // the hero's effects, which are not found outside a battle
        return made;
    }

    CEntityData& Data() const { return *hero->DataEntity; }
    static void LethalBlow(const Ref<CEntityHero>& target) {
        target->DataEntity->ChangeHP(nullptr, -1000);
    }

    Ref<CEntityHero> hero;
};

TEST_F(HeroSaves, AnExtraLifeLeavesTheHeroAtOneOfOne) {
    Data().CurrentHP = 3;
    Data().SetRelifeCount(1);
    int fullHp = 0;
    hero->AddEvent(EntityEvent::FullHP, {hero, [&](const EventArgs&) { ++fullHp; }});
    // 3 - 50 leaves -47, beyond the 30 % of the maximum that the rescue covers, so it is the extra
    // life that saves the hero here.
    Data().ChangeHP(nullptr, -50);
    EXPECT_EQ(Data().CurrentHP, 1);
    EXPECT_EQ(Data().MaxHP, 1);
    EXPECT_EQ(Data().RelifeNum, 0);
    EXPECT_EQ(fullHp, 1);
}

TEST_F(HeroSaves, ALethalBlowNearDeathIsSurvivedOnce) {
    Data().CurrentHP = 5;
    Data().ChangeHP(nullptr, -30);  // leaves -25, a quarter of the maximum
    // The health given back is not fixed, so only its range is checked.
    EXPECT_GE(Data().CurrentHP, 1);
    EXPECT_LE(Data().CurrentHP, 49);
    EXPECT_EQ(Data().mDeadRecover, 0);
    Data().ChangeHP(nullptr, -1000);
    EXPECT_TRUE(hero->GetIsDead());
}

TEST_F(HeroSaves, ABlowFarPastDeathKeepsTheRescue) {
    Data().CurrentHP = 5;
    Data().ChangeHP(nullptr, -40);  // leaves -35: more than 30 % of the maximum
    EXPECT_TRUE(hero->GetIsDead());
    EXPECT_EQ(Data().mDeadRecover, 1);
}

TEST_F(HeroSaves, AHitAtTenOrLessSpendsTheRescueInsteadOfHealth) {
    // The old hit time and the interval of 0 let two hits land in the same moment without the
    // second being ignored.
    hero->LastHittedTime = -10;
    Data().HittedInterval = 0;
    Data().CurrentHP = 8;
    CAttackData hit{.attack_Before = -5, .sourcetype = EAttackSource::eTrap, .attackRatio = 1};
    hero->ExeCmd(GameBattleActType::EBattle_Action_Hitted_Once, &hit);
    EXPECT_EQ(Data().CurrentHP, 8);
    EXPECT_EQ(Data().mDeadRecover, 0);
    // With the rescue spent, the same hit now costs health: 8 - 5 = 3.
    hero->ExeCmd(GameBattleActType::EBattle_Action_Hitted_Once, &hit);
    EXPECT_EQ(Data().CurrentHP, 3);
}

// The hero's data is made again in each room, and a revive spent in one room stays spent.
TEST_F(HeroSaves, RevivesSpentInOneRoomAreGoneInTheNext) {
    CGameDataSave& save = CGameDataSave::Instance();
    auto revivesOf = [](const Ref<CEntityHero>& made) {
        return made->DataEntity->attribute->RebornCount.Value();
    };
    const int64_t revives = revivesOf(MakeHero(kRevivingHero));
    ASSERT_GE(revives, 2);
    // With 2 revives, the first hero starts with 2 and dies once, the second starts with 1, and
    // the hero made after the loop has none.
    for (int spent = 0; spent < revives; ++spent) {
        const Ref<CEntityHero> room = MakeHero(kRevivingHero);
        EXPECT_EQ(revivesOf(room), revives - spent);
        // From 100 HP this leaves -900, far outside the rescue's reach, so surviving it must be
        // paid for with a revive.
        LethalBlow(room);
        EXPECT_FALSE(room->GetIsDead()) << spent;
        EXPECT_GT(room->DataEntity->CurrentHP, 0);
        EXPECT_EQ(save.BattleIn_GetRebornSkill(), spent + 1);
    }
    const Ref<CEntityHero> last = MakeHero(kRevivingHero);
    LethalBlow(last);
    EXPECT_TRUE(last->GetIsDead());

    // A new battle has them all again.
    save.BattleIn_Dispose();
    // Disposing of the battle's save clears the count of spent revives, so a new hero gets the
    // full number.
    EXPECT_EQ(revivesOf(MakeHero(kRevivingHero)), revives);
}

}  // namespace
