// The flame thrower in the arena: its tank, its fire states, its front-side defence, and the
// skills that only it learns.

#include <cmath>

#include "assets/pools/auto_release.h"
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/buffs/buff_effect.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_monster.h"
#include "battle/entity/hero/entity_hero_fire.h"
#include "battle/entity/skill_agent.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/rooms/room_info.h"
#include "battle/spell/spell.h"
#include "battle/weapon/bullet/bullet_kinds.h"
#include "config/schema/all_game_cfg.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/render/mesh_renderer.h"
#include "features/heroes/role_module.h"
#include "support/client/battle_test.h"
#include "support/client/edit_tables.h"
#include "support/logged_errors.h"

namespace {

constexpr int kFireHero = 1003;
constexpr int kOverload = 1012603;  // 100 gauge, -5 every 0.2 s; 2 % of max HP a second
constexpr int kOverloadBuff = 1012603;

/// The flame thrower in the arena, facing +z.
class FireHero : public BattleTest {
protected:
    // Start::Later holds the battle back, because the table edit and the chosen role must be in
    // place before StartBattle builds the hero. Only then is there a hero whose EndAttackCb can be
    // joined.
    FireHero() : BattleTest(Start::Later) {
        EditTables(BattleTestDummies::AddSeenDummy);
        Role_Module& heroes = Role_Module::GetModule();
        heroes.LoadBeans();
        heroes.GetModuleData().curRoleId = kFireHero;
        StartBattle();
        Fire()->EndAttackCb += {Fire().Get(), [this](float length) { attacks.push_back(length); }};
    }

    static Ref<EntityHeroFire> Fire() { return Hero().As<EntityHeroFire>(); }
    static CEntityData& Data() { return *Hero()->DataEntity; }
    static EntityFireState State() { return Fire()->GetFsmState(); }

    /// Runs until the state is `state`; the seconds that took.
    float Until(EntityFireState state, float most) {
        // Time is counted in frames of 1/30 s. Running out of time is not reported: the result is
        // then just `most` or slightly over, so a caller must check the state or the returned
        // time. If the state already holds, no frame runs and the result is 0.
        float passed = 0;
        while (State() != state && passed < most) {
            RunFrames(1);
            passed += 1.0f / 30;
        }
        return passed;
    }

    /// The flames that skills left burning on the ground.
    static int Fields() {
        // A child counts only when it is active and carries both components, so objects lying idle
        // in the pool are left out.
        int count = 0;
        for (const Ptr<SceneObject>& child : CGameMgr::ObjNode().m_PoolParent()->Children()) {
            if (child->ActiveSelf() && child->GetComponent<BulletFireLineRange>() &&
                child->GetComponent<AutoRelease>())
                ++count;
        }
        return count;
    }

    // Filled by the callback joined in the constructor, in seconds. It stays empty while an attack
    // is still going on.
    std::vector<float> attacks;  // the lengths that the end of each attack told
};

TEST_F(FireHero, TheFlameThrowerTakesTheFieldWithAFullTank) {
    const Ref<EntityHeroFire> fire = Fire();
    ASSERT_TRUE(fire);
    EXPECT_TRUE(fire->IsFireRole());
    EXPECT_EQ(fire->MaxOil(), 100);
    EXPECT_EQ(fire->Oil(), 100);
    EXPECT_EQ(State(), EntityFireState::Idle);
}

TEST_F(FireHero, ItBurnsAtAnEnemyInReachUntilTheTankRunsDry) {
    const Ref<CEntityMonster> dummy = Spawn(kSeenDummy, 0, 4);
    Battle().BattleData().AttackEnable = true;
    ASSERT_TRUE(RunUntil([&] { return State() == EntityFireState::Attack; }, 3));
    EXPECT_FALSE(Fire()->GetFireList().empty());
    RunSeconds(1);
    EXPECT_LT(dummy->DataEntity->CurrentHP, kDummyHealth);
    // The start leaves 80 oil, which lasts 3.2 s at 5 a step. One second is already gone, so 4 s
    // more is ample for the tank to run dry.
    ASSERT_TRUE(RunUntil([&] { return State() == EntityFireState::Idle; }, 4));
    EXPECT_TRUE(Fire()->mWaitOilFull);
    RunSeconds(0.2f);
    EXPECT_TRUE(Fire()->GetFireList().empty()) << "the flames die down";
}

TEST_F(FireHero, AnAttackPaysItsStartAndEachStepAndRestRefillsTheTank) {
    Fire()->SetFsmState(EntityFireState::Attack);
    // Starting costs 20 at once. The remaining 80 pays for 16 steps of 5, and 16 × 0.2 s gives the
    // 3.2 s expected below.
    EXPECT_EQ(Fire()->Oil(), 80);
    const float dry = Until(EntityFireState::Idle, 5);
    EXPECT_NEAR(dry, 3.2f, 0.05f) << "5 a step of 0.2 s";
    EXPECT_EQ(Fire()->Oil(), 0);
    ASSERT_EQ(attacks.size(), 1u);
    EXPECT_NEAR(attacks[0], 3.2f, 0.05f);
    EXPECT_TRUE(Fire()->mWaitOilFull);
    EXPECT_FALSE(Fire()->CheckCanAttackStart());
    // Idle refills 5 every 0.2 s, so 0.8 s brings 4 × 5 = 20, exactly the price of a start. The
    // wait flag still stands, because it clears on a full tank and not on an affordable start.
    RunSeconds(0.8f);
    EXPECT_NEAR(Fire()->Oil(), 20, 0.01f);
    EXPECT_TRUE(Fire()->CheckCanAttackStart()) << "the start's cost is in the tank";
    EXPECT_TRUE(Fire()->mWaitOilFull);
    // The missing 80 takes 16 refills, or 3.2 s; the extra 0.05 s keeps the last one from falling
    // just past the end.
    RunSeconds(3.25f);
    EXPECT_EQ(Fire()->Oil(), 100);
    EXPECT_FALSE(Fire()->mWaitOilFull) << "a full tank may start again";
}

TEST_F(FireHero, TheTankComesFullWhenItGrowsAndSpillsWhenItShrinks) {
    struct Case {
        float spend, grow, oil, max;
    } cases[] = {{50, 20, 120, 120}, {10, -50, 70, 70}, {60, -20, 10, 50}};
    // The cases run on one tank, each from where the last ended, so their order matters. 100 - 50
    // = 50 fills up to the new 120; 120 - 10 = 110 is cut to the new 70; 70 - 60 = 10 fits under
    // the new 50 and stays.
    for (const Case c : cases) {
        Fire()->UpdateOil(-c.spend);
        Fire()->UpdateOilMax(c.grow);
        EXPECT_EQ(Fire()->Oil(), c.oil);
        EXPECT_EQ(Fire()->MaxOil(), c.max);
    }
    Fire()->UpdateOil(-1000);
    EXPECT_EQ(Fire()->Oil(), 0) << "never below empty";
}

TEST_F(FireHero, ADryTankOverloadsWhileTheFlamesBurnOnAndPaysWithHealth) {
    Hero()->LearnSkill(kOverload);
    ASSERT_TRUE(Fire()->mOverloadData.mEnable);
    // Both are noted before the attack, since the overload raises the attack value and drains
    // health; the checks at the end compare against them.
    const int64_t attack = Data().GetAttack();
    const int64_t hp = Data().CurrentHP;
    Fire()->SetFsmState(EntityFireState::Attack);
    Until(EntityFireState::Overload, 4);
    ASSERT_EQ(State(), EntityFireState::Overload);
    EXPECT_TRUE(attacks.empty()) << "the attack goes on as the overload";
    EXPECT_FALSE(Fire()->mWaitOilFull);
    EXPECT_GT(Data().GetAttack(), attack);
    const Ref<MeshRenderer> body = Hero()->BodyObj->BodyRenderer();
    EXPECT_EQ(body->SharedMaterials().size(), 2u) << "red over its own look";
    // 100 / 5 = 20 steps of 0.2 s make the 4 s. The end callback comes only now, yet the length it
    // tells leaves those 4 s out.
    const float burnt = Until(EntityFireState::Idle, 6);
    EXPECT_NEAR(burnt, 4, 0.1f) << "the gauge of 100 loses 5 every 0.2 s";
    ASSERT_EQ(attacks.size(), 1u);
    EXPECT_NEAR(attacks[0], 3.2f, 0.05f) << "the length of the attack that led in";
    EXPECT_TRUE(Hero()->GetBuffByID(kOverloadBuff));
    EXPECT_TRUE(Fire()->mWaitOilFull);
    EXPECT_EQ(Data().GetAttack(), attack);
    EXPECT_EQ(body->SharedMaterials().size(), 1u);
    // Each second's cost is rounded up on its own before the four are added. With a maximum of
    // 610, 2 % is 12.2, so a second costs 13 and the overload 52, not 49.
    const auto cost = static_cast<int64_t>(std::ceil(0.02 * static_cast<double>(Data().MaxHP)));
    EXPECT_EQ(Data().CurrentHP, hp - 4 * cost);

    Hero()->RemoveSkill(kOverload);
    EXPECT_FALSE(Fire()->mOverloadData.mEnable);
}

TEST_F(FireHero, AnOverloadBegunWithoutThePassiveDoesNothingUntilItIsLeft) {
    // One overload run to its end, then the passive forgotten: a later overload must not burn
    // on the settings of that first one.
    Hero()->LearnSkill(kOverload);
    // This first overload runs with the passive learnt, so that there are settings which could
    // linger after the skill is removed.
    Fire()->SetFsmState(EntityFireState::Attack);
    Until(EntityFireState::Overload, 4);
    Until(EntityFireState::Idle, 6);
    Hero()->RemoveSkill(kOverload);
    const int64_t hp = Data().CurrentHP;
    // The state is set by hand, past the tank and the passive. Entering it without the passive
    // logs an error, which the test must claim.
    Fire()->SetFsmState(EntityFireState::Overload);
    ExpectLoggedError("EntityFireStateOverload Enter OverloadData not enable");
    // Longer than the 4 s a real overload lasts, so both a health cost and a return to Idle on a
    // spent gauge would have shown by now.
    RunSeconds(5);
    EXPECT_EQ(State(), EntityFireState::Overload) << "it waits to be left";
    EXPECT_EQ(Data().CurrentHP, hp);
    Fire()->SetFsmState(EntityFireState::Idle);
}

TEST_F(FireHero, AnOverloadNeedsItsShareOfHealthUnlessCoolHeadWaivesIt) {
    Hero()->LearnSkill(kOverload);  // needs 30 % to start
    // The change is a negative difference that lands on a quarter of the maximum: from 600 of 600
    // it is 150 - 600 = -450. That leaves 25 %, just under the 30 % needed.
    Hero()->ChangeHPMust(Hero(), Data().MaxHP / 4 - Data().CurrentHP);
    Fire()->SetFsmState(EntityFireState::Attack);
    Until(EntityFireState::Idle, 4);
    EXPECT_EQ(State(), EntityFireState::Idle) << "the tank just runs dry";

    constexpr int kCoolHead = 1012604;
    Hero()->LearnSkill(kCoolHead);
    EXPECT_FALSE(Fire()->EnableOverloadCostHp);
    EXPECT_FALSE(Fire()->EnableOverloadEnterLimit);
    // An empty tank needs 20 refills of 0.2 s, or 4 s, to be full. Health is still at a quarter,
    // so the next overload can start only because the limit is waived.
    RunSeconds(4.5f);
    Fire()->SetFsmState(EntityFireState::Attack);
    Until(EntityFireState::Overload, 4);
    EXPECT_EQ(State(), EntityFireState::Overload);
    const int64_t hp = Data().CurrentHP;
    RunSeconds(2);
    EXPECT_EQ(Data().CurrentHP, hp) << "it costs no health";
    Hero()->RemoveSkill(kCoolHead);
    EXPECT_TRUE(Fire()->EnableOverloadCostHp);
    EXPECT_TRUE(Fire()->EnableOverloadEnterLimit);
}

TEST_F(FireHero, BlowsFromTheFrontAreCutAndGiveOilOnlyWithFlameGuard) {
    const Ref<CEntityMonster> front = Spawn(kSeenDummy, 0, 3);
    const Ref<CEntityMonster> back = Spawn(kSeenDummy, 0, -3);
    // Turned to face +z, the hero has the dummy at z = 3 before it and the one at z = -3 behind
    // it.
    Hero()->Child()->SetEulerAngles({0, 0, 0});
    const auto blow = [&](const Ref<CEntityMonster>& from) {
        // Putting the last hit far into the past keeps the interval between hits from swallowing
        // this blow, as several come within the same moment. Health is put back afterwards, so
        // each blow is measured from the same start.
        Hero()->LastHittedTime = -100;
        const int64_t before = Data().CurrentHP;
        CBattleGame::SendHit_Body(Hero(), from, -100, 0);
        const int64_t taken = before - Data().CurrentHP;
        Data().CurrentHP = before;
        return taken;
    };
    const int64_t plain = blow(front);
    ASSERT_GT(plain, 0);
    Hero()->LearnSkill(1012602);  // 30 % less, 50 % in an overload, 2 oil
    // Makes room in the tank, as a full one could not show the 2 oil gained. No frames run from
    // here to the checks, so the idle refill does not blur the count.
    Fire()->UpdateOil(-50);
    // The cast drops any fraction instead of rounding it: a plain blow of 75 would become 52.5 and
    // count as 52.
    EXPECT_EQ(blow(front), static_cast<int64_t>((1 - 0.3f) * static_cast<float>(plain)));
    EXPECT_EQ(Fire()->Oil(), 52);
    EXPECT_EQ(blow(back), plain);
    EXPECT_EQ(Fire()->Oil(), 52);
    Hero()->RemoveSkill(1012602);
    EXPECT_EQ(blow(front), plain);
}

// A blow that the guard cuts to nothing is no blow: no number rises and no health goes.
TEST_F(FireHero, ABlowTheGuardCutsToNothingShowsNoNumber) {
    const Ref<CEntityMonster> front = Spawn(kSeenDummy, 0, 3);
    Hero()->Child()->SetEulerAngles({0, 0, 0});
    Hero()->LearnSkill(1012602);  // 30 % less from the front
    Hero()->LastHittedTime = -100;
    const auto shown = [] {
        int count = 0;
        for (const Ptr<SceneObject>& child : CGameMgr::ObjNode().m_HP()->Children())
            count += child->ActiveSelf() ? 1 : 0;
        return count;
    };
    const int before = shown();
    const int64_t hp = Data().CurrentHP;
    // A blow of 1 less 30 % is 0.7, which is cut down to 0.
    CBattleGame::SendHit_Body(Hero(), front, -1, 0);
    EXPECT_EQ(Data().CurrentHP, hp);
    EXPECT_EQ(shown(), before);
}

TEST_F(FireHero, ABigTankTakesBackExactlyWhatItGave) {
    constexpr int kBigTank = 1012605;  // +30 oil, refill interval -0.05 s, +2 a refill
    // Half empties the tank first, so that the 130 below shows the growth filling it and not
    // merely adding 30 to 50.
    Fire()->UpdateOil(-50);
    Hero()->LearnSkill(kBigTank);
    EXPECT_EQ(Fire()->MaxOil(), 130);
    EXPECT_EQ(Fire()->Oil(), 130);
    EXPECT_NEAR(Fire()->mOilRecoverInterval, 0.15f, 1e-6f);
    EXPECT_EQ(Fire()->mOilRecoverOnceNum, 7);
    const Ref<CSpell> spell = Hero()->SkillAgent->GetSkillByID(kBigTank);
    // Changes the first attribute of the learnt skill from 30 to 40. The old bonus has to go
    // before the new one counts, giving 100 + 40 and not 130 + 40.
    spell->GetSpellEffByID(kBigTank)->ModifyAttr(0, "40");
    EXPECT_EQ(Fire()->MaxOil(), 140);
    // Removal must take back the changed 40; taking the original 30 would leave a maximum of 110.
    // The oil above 100 spills.
    Hero()->RemoveSkill(kBigTank);
    EXPECT_EQ(Fire()->MaxOil(), 100);
    EXPECT_EQ(Fire()->Oil(), 100);
    EXPECT_NEAR(Fire()->mOilRecoverInterval, 0.2f, 1e-6f);
    EXPECT_EQ(Fire()->mOilRecoverOnceNum, 5);
}

TEST_F(FireHero, AHeatShieldBreaksForItsRewardOnceARoom) {
    constexpr int kShield = 1012407;  // 30 % of max HP; on breaking 20 oil and a burst of speed
    Hero()->LearnSkill(kShield);
    const auto share = [](int percent) {
        return static_cast<int64_t>(static_cast<float>(percent) *
                                    static_cast<float>(Data().GetHpMaxValue()) / 100);
    };
    EXPECT_EQ(Data().attribute->Shield.Value(), share(30));
    EXPECT_EQ(Data().Shield_CurrentHitValue, share(30));
    Fire()->UpdateOil(-50);
    // One point more than the shield holds. Breaking it pays 20 into the 50 left in the tank,
    // hence 70. The exact amount, used further down, breaks it as well.
    Data().GetShieldHitValue(share(30) + 1);
    EXPECT_EQ(Fire()->Oil(), 70);
    EXPECT_TRUE(Hero()->GetBuffByID(kShield));
    Data().ResetShieldHitValue();  // mended by some other means
    Data().GetShieldHitValue(share(30));
    EXPECT_EQ(Fire()->Oil(), 70) << "the reward comes once a room";

    // A new room mends the shield and lets the reward be earned again. The full tank is why 50 is
    // spent once more before the next break.
    Battle().Action_OnGotoNextRoom(CRoomInfo{});  // which fills the tank too
    EXPECT_EQ(Data().Shield_CurrentHitValue, share(30));
    Fire()->UpdateOil(-50);
    Data().GetShieldHitValue(share(30));
    EXPECT_EQ(Fire()->Oil(), 70);

    Battle().Action_OnGotoNextRoom(CRoomInfo{});
    const Ref<CSpell> spell = Hero()->SkillAgent->GetSkillByID(kShield);
    spell->GetSpellEffByID(kShield)->ModifyAttr(0, "50");
    EXPECT_EQ(Data().attribute->Shield.Value(), share(50));
    EXPECT_EQ(Data().Shield_CurrentHitValue, share(50));

    Hero()->RemoveSkill(kShield);
    EXPECT_EQ(Data().attribute->Shield.Value(), 0);
    Data().ResetShieldHitValue();
    // Puts up a shield of 10 that does not come from the skill. Breaking it must leave the oil at
    // 100 - 50, which shows that removal also ended the listening.
    Data().UpdateShieldValueChange(10);
    Fire()->UpdateOil(-50);
    Data().GetShieldHitValue(10);
    EXPECT_EQ(Fire()->Oil(), 50) << "it hears the shield no more";
}

TEST_F(FireHero, ALongEnoughAttackLeavesFlamesBurningUntilTheRoomChanges) {
    Hero()->LearnSkill(1012601);  // after 2 s of fire, for 3 s
    const Ref<CEntityMonster> dummy = Spawn(kSeenDummy, 0, 4);
    Battle().BattleData().AttackEnable = true;
    ASSERT_TRUE(RunUntil([&] { return State() == EntityFireState::Attack; }, 3));
    RunSeconds(1);
    const size_t flames = Fire()->GetFireList().size();
    ASSERT_GT(flames, 0u);
    // The callback is called by hand with a made-up length, so the 2 s limit can be tried from
    // both sides without timing a real attack. Exactly 2 is enough, and each flame then burning
    // leaves one field.
    Fire()->EndAttackCb(1.9f);
    EXPECT_EQ(Fields(), 0) << "too short";
    Fire()->EndAttackCb(2);
    EXPECT_EQ(Fields(), static_cast<int>(flames));
    // Only 1 of the 3 s has passed, so fields that vanish now were cleared by the room change and
    // did not burn out.
    RunSeconds(1);
    Battle().Action_OnGotoNextRoom(CRoomInfo{});
    RunFrames(1);
    EXPECT_EQ(Fields(), 0);
    Hero()->RemoveSkill(1012601);
    EXPECT_FALSE(Fire()->mFieldData.mEnable);
}

}  // namespace
