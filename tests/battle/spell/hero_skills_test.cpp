// The shields, the extra shots and the heroes' own mechanics, each learnt by the ranger in the
// arena and then forgotten.

#include <cmath>
#include <functional>
#include <string_view>

#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/buffs/buff_effect.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_monster.h"
#include "battle/entity/skill_agent.h"
#include "battle/session/battle_game.h"
#include "battle/session/controls/walk_ctrl.h"
#include "battle/session/game_battle_data.h"
#include "battle/session/rooms/room_info.h"
#include "battle/spell/spell.h"
#include "battle/weapon/bullet/bullet_atk_data.h"
#include "battle/weapon/bullet/bullet_mgr.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "config/schema/all_game_cfg.h"
#include "config/schema/weapon.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/scene/scene_object.h"
#include "support/client/battle_test.h"
#include "support/client/edit_tables.h"
#include "support/logged_errors.h"
#include "ui/widgets/effects/shader_effects.h"

namespace {

/// An active object whose name ends with `part`, anywhere under `root`.
Ref<SceneObject> FindUnder(const Ref<SceneObject>& root, std::string_view part) {
    // A missing root finds nothing, so a caller may pass a node without checking it first.
    if (!root) return nullptr;
    for (const Ptr<SceneObject>& child : root->Children()) {
        // Skipping an inactive child also skips its whole subtree, so an effect under a
        // switched-off parent counts as not shown.
        if (!child->ActiveSelf()) continue;
        // The search goes depth first and tries a child before its descendants, so within a branch
        // the upper match wins.
        if (child->Name().ends_with(part)) return child;
        if (const Ref<SceneObject> below = FindUnder(child, part)) return below;
    }
    return nullptr;
}

bool Shows(const Ref<SceneObject>& root, std::string_view part) {
    return static_cast<bool>(FindUnder(root, part));
}

/// The bullets of an id that are out, under the pool's node.
std::vector<Ref<CBulletObjBase>> BulletsOf(int id) {
    std::vector<Ref<CBulletObjBase>> found;
    // The order of the checks below matters: a child may have no bullet component, and a bullet
    // may have no weapon row, so both are tested before the id is read.
    for (const Ptr<SceneObject>& child : CGameMgr::ObjNode().m_PoolParent()->Children()) {
        const Ref<CBulletObjBase> bullet = child->GetComponent<CBulletObjBase>();
        if (child->ActiveSelf() && bullet && bullet->GetInit() && bullet->WeaponCfg() &&
            bullet->WeaponCfg()->iWeaponID == id)
            found.push_back(bullet);
    }
    return found;
}

// Runs with the battle started late, because the table edits must be in place before it begins.
// The dummy is static so that the static helpers can reach it; it is spawned afresh for each test.
class HeroSkills : public BattleTest {
protected:
    HeroSkills() : BattleTest(Start::Later) {
        EditTables([](cfg::TAllGameCfg& tables) {
            BattleTestDummies::AddSeenDummy(tables);
            // Stars at every attack, so that a test need not wait for luck.
            for (cfg::TSkill_skill& skill : tables.reptSkill_skill) {
                // The first field is the bullet's id and the last is its share of the attack, so
                // the star test below depends on both 10020103 and 1.5.
                if (skill.iSkillID == 1012506) skill.sArgs = "10020103|100|1.5";
            }
        });
        StartBattle();
    }

    /// A body blow of `damage` on the hero, outside its interval between hits.
    static void Hit(int64_t damage) {
        // Without this, several blows struck in the same frame, as the charge test does, could be
        // ignored as coming too soon.
        Hero()->LastHittedTime = -100;
        // The blow travels as a change of health, hence the minus: Hit(50) sends -50.
        CBattleGame::SendHit_Body(Hero(), dummy, -damage, 0);
    }

    static CEntityData& Data() { return *Hero()->DataEntity; }
    static void RoomChange() { Battle().Action_OnGotoNextRoom(CRoomInfo{}); }

    static inline Ref<CEntityMonster> dummy;

    void SetUp() override { dummy = Spawn(kSeenDummy, 0, 6); }
    // A static reference would otherwise keep the monster past the end of its test.
    void TearDown() override { dummy = nullptr; }
};

TEST_F(HeroSkills, ChargesStopWholeBlowsAndComeBackAtTheirMoment) {
    enum class Refill { Never, Room, Boss };
    struct Case {
        int skill;
        int64_t charges;
        Refill refill;
    } cases[] = {
        {1012401, 1, Refill::Never}, {1012402, 1, Refill::Room}, {1012403, 2, Refill::Boss}};
    for (const Case c : cases) {
        SCOPED_TRACE(c.skill);
        Hero()->LearnSkill(c.skill);
        EXPECT_EQ(Data().Shield_CurrentCount, c.charges);
        EXPECT_TRUE(Shows(Hero()->Node(), "ProtectCntLayerReset.tpl"));
        const int64_t hp = Data().CurrentHP;
        // No frame runs between the blows, so the number of charges spent equals the number of
        // calls.
        for (int64_t i = 0; i < c.charges; ++i) Hit(50);
        EXPECT_EQ(Data().CurrentHP, hp) << "every charge stopped a whole blow";
        EXPECT_EQ(Data().Shield_CurrentCount, 0);
        EXPECT_FALSE(Shows(Hero()->Node(), "ProtectCntLayerReset.tpl"));
        // The other moment does nothing.
        if (c.refill == Refill::Boss) RoomChange();
        if (c.refill == Refill::Room) Hero()->DispatchEvent(EntityEvent::InBossRoom);
        EXPECT_EQ(Data().Shield_CurrentCount, 0);
        if (c.refill == Refill::Room) RoomChange();
        if (c.refill == Refill::Boss) Hero()->DispatchEvent(EntityEvent::InBossRoom);
        if (c.refill == Refill::Never) RoomChange();
        // After its own moment a skill is back at its full grant: 1 for the room skill, 2 for the
        // boss skill, and still 0 for the one that never refills.
        const int64_t back = c.refill == Refill::Never ? 0 : c.charges;
        EXPECT_EQ(Data().Shield_CurrentCount, back);
        EXPECT_EQ(Shows(Hero()->Node(), "ProtectCntLayerReset.tpl"), back > 0);

        Hit(50);  // one spent before forgetting, when there was one
        Hero()->RemoveSkill(c.skill);
        EXPECT_EQ(Data().Shield_Count, 0);
        // Forgetting subtracts the whole grant from what is left, so the count drops below zero.
        // With 2 charges, one blow leaves 1 and removal makes it 1 - 2 = -1. With no refill there
        // was nothing to spend, so it is 0 - 1 = -1. All three cases end at -1, which the reset
        // below clears.
        EXPECT_EQ(Data().Shield_CurrentCount, back - 1 - c.charges + (back == 0 ? 1 : 0));
        EXPECT_FALSE(Shows(Hero()->Node(), "ProtectCntLayerReset.tpl"));
        RoomChange();
        Data().ResetShieldCount();  // leaves the next case at no charges
    }
}

TEST_F(HeroSkills, PlatesAbsorbDamageAndAreMendedAtTheirMoment) {
    enum class Refill { Never, Room, Campfire };
    struct Case {
        int skill;
        int64_t amount;
        Refill refill;
    } cases[] = {{1012404, 120, Refill::Never},
                 {1012405, 80, Refill::Room},
                 {1012406, 150, Refill::Campfire}};
    for (const Case c : cases) {
        SCOPED_TRACE(c.skill);
        Hero()->LearnSkill(c.skill);
        EXPECT_EQ(Data().attribute->Shield.Value(), c.amount);
        EXPECT_EQ(Data().Shield_CurrentHitValue, c.amount);
        // The blow exceeds the plates by 500, so they must stop at exactly 0 and not go below.
        Hit(c.amount + 500);
        EXPECT_EQ(Data().Shield_CurrentHitValue, 0);
        // Both moments pass before the check, so a skill of either refill kind is expected to be
        // whole again.
        RoomChange();
        Hero()->DispatchEvent(EntityEvent::MeetFire);
        EXPECT_EQ(Data().Shield_CurrentHitValue, c.refill == Refill::Never ? 0 : c.amount);
        Hero()->RemoveSkill(c.skill);
        EXPECT_EQ(Data().attribute->Shield.Value(), 0);
        RoomChange();
        Hero()->DispatchEvent(EntityEvent::MeetFire);
        // The bound is an upper one: what counts is that nothing is left to absorb damage, so a
        // negative value passes too.
        EXPECT_LE(Data().Shield_CurrentHitValue, 0) << "nothing mends it once forgotten";
        Data().ResetShieldHitValue();
        // Heals what the blow took beyond the plates, so that the next case does not start with a
        // weakened hero.
        Data().CurrentHP = Data().MaxHP;
    }
}

// The scripts check the class of the hero when they are installed, and the ranger is not the one
// they ask for. Learning still goes through, so the skill must be removed as usual, and some
// scripts log a second refusal then. A null in the last column means that no message is awaited on
// removal.
TEST_F(HeroSkills, TheFlameThrowersSkillsRefuseAnotherHero) {
    struct Case {
        int skill;
        const char* learnt;
        const char* forgotten;  // or nothing
    } cases[] = {
        {1012407, "[CPassiveSpellShieldNew] OnInstall m_Entity is not EntityHero", nullptr},
        {1012601, "[CPassiveSpellContinueBurn] OnInstall m_Entity is not EntityHeroFire",
         "[CPassiveSpellContinueBurn] OnUnLoad m_Entity is not EntityHeroFire"},
        {1012602, "[CPassiveSpellFrontFight] OnInstall m_Entity is not EntityHeroFire", nullptr},
        {1012603, "[CPassiveSpellOverload] OnInstall m_Entity is not EntityHeroFire",
         "[CPassiveSpellOverload] OnUnLoad m_Entity is not EntityHeroFire"},
        {1012604, "[CPassiveSpellOverloadLimit] OnInstall m_Entity is not EntityHeroFire",
         "[CPassiveSpellOverloadLimit] OnUnLoad m_Entity is not EntityHeroFire"},
        {1012605, "[CPassiveSpellOilAdd] OnInstall m_Entity is not EntityHeroFire", nullptr},
    };
    for (const Case& c : cases) {
        Hero()->LearnSkill(c.skill);
        ExpectLoggedError(c.learnt);
        Hero()->RemoveSkill(c.skill);
        if (c.forgotten) ExpectLoggedError(c.forgotten);
    }
    EXPECT_EQ(Data().attribute->Shield.Value(), 0) << "the heat shield granted nothing";
}

TEST_F(HeroSkills, ExtraShotsFireAtTheirMomentAndStopWhenForgotten) {
    struct Case {
        int skill;
        int bullet;
        size_t count;
        std::function<void()> trigger;
    } cases[] = {
        {1012501, 10020003, 4, [] { Hero()->DispatchEvent(EntityEvent::Miss); }},
        {1012506, 10020103, 1, [] { Hero()->Action_OnAttack(); }},
        {1012502, 10020005, 2, [] { Hero()->Action_OnAttack(); }},
        {1012508, 3001, 8,
         [] {
             // The event carries the one that died and the direction of the blow, and the ring of
             // bolts is turned by that direction.
             Hero()->DispatchEvent(EntityEvent::Kill, {dummy, Vec3{0, 0, 1}});
         }},
        {1012505, 1010101, 3,
         [this] {
             // Sets the walking flag directly, without joystick input, since this skill fires
             // while the hero moves. It is lowered again afterwards so that the later cases run
             // with a standing hero.
             Hero()->WalkCtrl->bMoveing = true;
             RunSeconds(1.25f);
             Hero()->WalkCtrl->bMoveing = false;
         }},
        {1012507, 10020105, 1, [this] { RunSeconds(1.55f); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.skill);
        // Bullets of the same id may already be out, so the skill's own shots are measured as a
        // difference.
        const size_t before = BulletsOf(c.bullet).size();
        Hero()->LearnSkill(c.skill);
        c.trigger();
        EXPECT_EQ(BulletsOf(c.bullet).size(), before + c.count);
        Hero()->RemoveSkill(c.skill);
        RunSeconds(2);  // the shots fly off
        // Counted anew after the wait, because the earlier figure may no longer hold once bullets
        // have ended.
        const size_t after = BulletsOf(c.bullet).size();
        c.trigger();
        EXPECT_EQ(BulletsOf(c.bullet).size(), after) << "forgotten, it fires no more";
    }
}

TEST_F(HeroSkills, AKillBurstsIntoARingTurnedWithItsBlowThatSparesTheDead) {
    Hero()->LearnSkill(1012508);
    // 0.1745329 radians are 10 degrees, and sine on x with cosine on z makes that a yaw of 10.
    Hero()->DispatchEvent(EntityEvent::Kill,
                          {dummy, Vec3{std::sin(0.1745329f), 0, std::cos(0.1745329f)}});
    std::vector<float> yaws;
    for (const Ref<CBulletObjBase>& bolt : BulletsOf(3001)) {
        // Brings the yaw into the range from 0 to 360, as an angle may be reported as negative:
        // -35 becomes 325.
        yaws.push_back(std::fmod(bolt->Node()->EulerAngles().y + 360, 360.0f));
        EXPECT_NEAR(bolt->Node()->Position().y, 1, 1e-4f);
    }
    ASSERT_EQ(yaws.size(), 8u);
    // Eight bolts share a full turn, 45 degrees apart, starting from the blow: 10, 55, 100 and so
    // on up to 325. The comparison also fixes their order under the pool's node.
    for (size_t i = 0; i < 8; ++i) EXPECT_NEAR(yaws[i], 10 + 45.0f * i, 0.05f) << i;
    // The event merely names the dummy as dead while it still stands in the arena, so a bolt that
    // did not spare it would show as lost health.
    const int64_t hp = dummy->DataEntity->CurrentHP;
    RunSeconds(0.5f);
    EXPECT_EQ(dummy->DataEntity->CurrentHP, hp) << "the bolts pass the one that died";
}

TEST_F(HeroSkills, AFallingStarDropsOnACellNearTheOwnerWithItsShareOfAttack) {
    Hero()->LearnSkill(1012506);
    Hero()->Action_OnAttack();
    const std::vector<Ref<CBulletObjBase>> stars = BulletsOf(10020103);
    ASSERT_EQ(stars.size(), 1u);
    EXPECT_NEAR(stars[0]->Node()->Position().y, 21, 1e-3f);
    const auto base = static_cast<float>(Data().GetAttackBase());
    // The share is rounded up to a whole number: a base attack of 101 gives 151.5, and the star
    // carries 152.
    EXPECT_EQ(stars[0]->RunningAtkData()->GetAttack(),
              static_cast<int64_t>(std::ceil(1.5f * base)));
    RunSeconds(1.5f);
    EXPECT_TRUE(BulletsOf(10020103).empty()) << "it ends on the ground";
}

TEST_F(HeroSkills, ExtraLivesLeaveTheHeroOnOnePointUntilTheyRunOut) {
    Hero()->LearnSkill(1012701);
    EXPECT_EQ(Data().MaxHP, 1);
    EXPECT_EQ(Data().CurrentHP, 1);
    EXPECT_EQ(Data().RelifeNum, 2);
    EXPECT_EQ(Hero()->mTSkillModifyDic[9000196], "2");
    EXPECT_TRUE(Hero()->GetBuffByID(9408));
    RunSeconds(2);            // the buff of a life wears off
    Data().mDeadRecover = 0;  // the first lethal blow of a run is forgiven apart
    // A blow of 100 against one point of health is lethal, so it costs a life, 2 down to 1, and
    // health returns to 1.
    Hit(100);
    EXPECT_EQ(Data().CurrentHP, 1);
    EXPECT_EQ(Data().RelifeNum, 1);
    // The skill and its effect share one id here, hence the same number twice. An index that the
    // script does not know must be logged and must leave the lives as they were.
    Hero()->SkillAgent->GetSkillByID(1012701)->GetSpellEffByID(1012701)->ModifyAttr(1, "5");
    ExpectLoggedError("[CPassiveSpellPlayerRelife] OnModifyAttr attrIdx out of range, attrIdx = 1");
    EXPECT_EQ(Data().RelifeNum, 1);
    // One of the two lives is already spent, so removal has to end at 0 and not at 1 - 2 = -1.
    Hero()->RemoveSkill(1012701);
    EXPECT_EQ(Data().RelifeNum, 0);
    EXPECT_FALSE(Hero()->mTSkillModifyDic.contains(9000196));
    EXPECT_EQ(Data().MaxHP, 1) << "the maximum is not given back";
}

TEST_F(HeroSkills, BloodRageHoldsItsBuffWhileHealthMeetsTheComparison) {
    constexpr int kRage = 1012702;
    Hero()->LearnSkill(kRage);
    // Read after learning, so the steps are measured against the maximum that the skill works
    // with. The threshold of 40 percent is inclusive: with a maximum of 1000, 410 stays calm and
    // 400 rages.
    const int64_t max = Data().MaxHP;
    struct Step {
        int64_t hp;
        bool raging;
    } steps[] = {{max * 41 / 100, false}, {max * 40 / 100, true}, {max, false}, {1, true}};
    for (const Step step : steps) {
        RunSeconds(1.1f);  // a buff is not sent twice within 0.75 s
        // The call takes a change, not a target, so the current health is subtracted from the
        // wanted one.
        Hero()->ChangeHPMust(Hero(), step.hp - Data().CurrentHP);
        EXPECT_EQ(static_cast<bool>(Hero()->GetBuffByID(kRage)), step.raging) << step.hp;
    }
    Hero()->RemoveSkill(kRage);
    // The last step left the hero raging, so the buff is taken by hand; the check after it then
    // shows whether anything puts it back.
    Hero()->RemoveBuffByID(kRage);
    Hero()->ChangeHPMust(Hero(), 1 - Data().CurrentHP);
    EXPECT_FALSE(Hero()->GetBuffByID(kRage)) << "forgotten, it hears no more";
}

TEST_F(HeroSkills, TheClimberIsStrongerOnlyBesideTheRoomsWalls) {
    constexpr int kClimb = 1012703;
    Hero()->LearnSkill(kClimb);
    ASSERT_TRUE(SceneObject::FindInScene("ClimbRoot"));
    RunSeconds(0.5f);
    EXPECT_FALSE(Hero()->GetBuffByID(kClimb)) << "in the middle of the arena";
    Hero()->SetPosition({-4.6f, 0, 0});
    RunSeconds(0.5f);
    EXPECT_TRUE(Hero()->GetBuffByID(kClimb));
    Hero()->SetPosition({});
    RunSeconds(0.5f);
    EXPECT_FALSE(Hero()->GetBuffByID(kClimb));
    // Back to the wall, so that the buff is held again at the moment the skill is forgotten.
    Hero()->SetPosition({-4.6f, 0, 0});
    RunSeconds(0.5f);
    Hero()->RemoveSkill(kClimb);
    EXPECT_FALSE(Hero()->GetBuffByID(kClimb)) << "taken at once when forgotten";
    // The buff must go within the call, but the scene object is given one frame to disappear.
    RunFrames(1);
    EXPECT_FALSE(SceneObject::FindInScene("ClimbRoot"));
}

TEST_F(HeroSkills, TheGuardianStarWarnsThenGuardsThenBlinksEveryPeriod) {
    Hero()->LearnSkill(1012704);  // every 12 s: 1 s of warning, 3 s guarded, 1.5 s blinking
    const auto guarded = [] { return Data().GetInvincible(); };
    // The 12 s run from one warning to the next. Warning starts at 12 s, the guard at 13 and the
    // blinking at 16, with the hero still invincible until 17.5; the next warning comes at 24. The
    // sample times lie inside these spans, away from their edges.
    struct Step {
        float until;
        bool invincible;
        bool warning;
        bool blinking;
    } steps[] = {{11.9f, false, false, false}, {12.5f, false, true, false},
                 {14, true, false, false},     {16.5f, true, false, true},
                 {18, false, false, false},    {24.5f, false, true, false},
                 {26, true, false, false}};
    float now = 0;
    for (const Step step : steps) {
        // Each step holds a moment since learning, while the call takes a span: from 11.9 to 12.5
        // it runs 0.6 s.
        RunSeconds(step.until - now);
        now = step.until;
        SCOPED_TRACE(now);
        EXPECT_EQ(guarded(), step.invincible);
        EXPECT_EQ(Shows(Hero()->Node(), "InvincibleWarning"), step.warning);
        // The slash is part of the suffix, so a node whose name merely ends in the same word does
        // not match.
        EXPECT_EQ(Shows(Hero()->Node(), "/Invincible"), step.invincible);
        const Ref<SceneObject> star = FindUnder(Hero()->Node(), "/Invincible");
        // There is no star outside the guard, and a missing one counts as not blinking.
        const Ref<RenderShine> shine = star ? star->GetComponent<RenderShine>() : nullptr;
        EXPECT_EQ(shine && shine->Enabled(), step.blinking);
    }
    Hero()->RemoveSkill(1012704);  // in the middle of a guard
    EXPECT_FALSE(guarded());
    EXPECT_FALSE(Shows(Hero()->Node(), "Invincible"));
    // Longer than a whole period, so a cycle still running would have reached its next warning.
    RunSeconds(13);
    EXPECT_FALSE(guarded()) << "no further cycle";
}

}  // namespace
