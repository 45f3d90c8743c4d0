#include "battle/entity/attack_data.h"
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/hero/hero_skill_random.h"
#include "battle/entity/skill_agent.h"
#include "config/game/game_state.h"
#include "config/schema/all_game_cfg.h"
#include "core/events/event_mgr.h"
#include "engine/physics/collider.h"
#include "net/protocol/player.h"
#include "support/client/core_test.h"
#include "support/client/edit_tables.h"
#include "support/client/sent_requests.h"
#include "tools/gm_tool_proxy.h"

namespace {

constexpr int kHero = 1001;

/// A bare hero of the player's, with no model or weapon, in no battle, and a pool of
/// twelve skills, of which the last needs the first.
class Heroes : public CoreTest {
protected:
    Heroes() {
        EditTables([](cfg::TAllGameCfg& tables) {
            tables.reptCharacter_Char = {
                {.iID = kHero, .iTypeID = 1, .iHP = 500, .sBackRatio = "1"}};
            tables.reptSkill_skill.clear();
            tables.reptSkill_slotin.clear();
            for (int skill = 1; skill <= 12; ++skill) {
                tables.reptSkill_skill.push_back({.iSkillID = skill});
                tables.reptSkill_slotin.push_back({.iCharID = kHero,
                                                   .iSkillID = skill,
                                                   .iWeight = 10,
                                                   .iNewbieWeight = 10,
                                                   .iPrevSkillID = skill == 12 ? 1 : 0});
            }
        });
    }

    Ref<CEntityHero> Make(int id = kHero) {
        const Ref<SceneObject> node = SceneObject::Create("hero");
        node->AddComponent<CapsuleCollider>()->SetRadius(0.5f);
        const Ref<CEntityHero> hero = node->AddComponent<CEntityHero>();
        hero->IsPlayerSelf = true;
        hero->Initialize(id);
        hero->LastHittedTime = -1;  // not within a hit interval at the start
        return hero;
    }

    static std::vector<int> PoolIds(const CEntityHero& hero) {
        std::vector<int> ids;
        for (const CSkillRandomData& entry : hero.SkillPool().Pool()) ids.push_back(entry.SkillID);
        return ids;
    }
};

TEST_F(Heroes, AFrontShieldDefendsOnlyWhatComesFromTheFront) {
    const Ref<CEntityHero> hero = Make();
    EXPECT_EQ(hero->GetHittedData(false, 180).type, EAttackedType::eNormal);
    hero->DataEntity->Modify_FrontShield(1);
    struct Case {
        bool through;
        float angle;
        EAttackedType expected;
    };
    for (const Case& c :
         {Case{false, 180, EAttackedType::eDefence}, Case{false, 100, EAttackedType::eDefence},
          Case{false, 10, EAttackedType::eNormal},  // from behind
          Case{false, 350, EAttackedType::eNormal}, Case{true, 180, EAttackedType::eNormal}}) {
        EXPECT_EQ(hero->GetHittedData(c.through, c.angle).type, c.expected) << c.angle;
    }
}

// The console's switch that stops the hero attacking stops its charges too.
TEST_F(Heroes, AnAttackChargesTheStoreUnlessTheConsoleStopsTheHeroAttacking) {
    const Ref<CEntityHero> hero = Make();
    hero->mAttackStoreData.mEnable = true;
    hero->mAttackStoreData.mTrigEvent = AttackStoreTrigTimeEvent::Attack;
    bool& noAttack = GMToolProxy::GetModule().GetModuleData().mHeroNoAttack;
    noAttack = true;
    hero->PlayAttack();
    noAttack = false;
    EXPECT_EQ(hero->mAttackStoreData.mCurLev, 0);
    hero->PlayAttack();
    EXPECT_EQ(hero->mAttackStoreData.mCurLev, 1);
}

TEST_F(Heroes, LevelBoundAttributesComeAgainAtEachLevelUp) {
    const Ref<CEntityHero> hero = Make();
    const int64_t attack = hero->DataEntity->attribute->AttackValue.Value();
    hero->DataEntity->ExcuteAttributes("LevelUp:Attack", 5);
    EXPECT_EQ(hero->DataEntity->attribute->AttackValue.Value(), attack);
    hero->DispatchEvent(EntityEvent::LevelUp, {2});
    hero->DispatchEvent(EntityEvent::LevelUp, {3});
    EXPECT_EQ(hero->DataEntity->attribute->AttackValue.Value(), attack + 10);
    hero->DispatchEvent(EntityEvent::LevelUp);  // without the level, nothing
    EXPECT_EQ(hero->DataEntity->attribute->AttackValue.Value(), attack + 10);
}

TEST_F(Heroes, ADrawOfNineKeepsThePoolAndPutsTheFirstThreeAtTheCorners) {
    const Ref<CEntityHero> hero = Make();
    EXPECT_EQ(PoolIds(*hero).size(), 11u);  // skill 12 waits for skill 1
    const std::vector<int> drawn = hero->GetSkill9();
    ASSERT_EQ(drawn.size(), 9u);
    EXPECT_EQ(std::set<int>(drawn.begin(), drawn.end()).size(), 9u);
    std::vector<int> pool = PoolIds(*hero);
    EXPECT_EQ(pool.size(), 11u);
    // The drawn go back to the end in the order drawn: 0, 4, 8 were the first three.
    EXPECT_EQ((std::vector<int>(pool.end() - 9, pool.end() - 6)),
              (std::vector<int>{drawn[0], drawn[4], drawn[8]}));
}

TEST_F(Heroes, LearningTakesTheSkillOutOfThePoolAndUnlocksWhatFollowsIt) {
    const Ref<CEntityHero> hero = Make();
    hero->LearnSkill(1);
    EXPECT_EQ(hero->GetLearnSkillCount(), 1);
    EXPECT_EQ(hero->SkillAgent->GetSkillList(), std::vector<int>{1});
    const std::vector<int> pool = PoolIds(*hero);
    EXPECT_EQ(std::count(pool.begin(), pool.end(), 1), 0);
    EXPECT_EQ(pool.back(), 12);
    hero->LearnSkill(1);  // once learnt, again changes nothing
    EXPECT_EQ(hero->SkillAgent->GetSkillList(), std::vector<int>{1});
}

}  // namespace

#include "support/client/battle_test.h"

namespace {

class HeroInBattle : public BattleTest {};

TEST_F(HeroInBattle, TheBattleMakesThePlayersHeroFromItsTemplate) {
    const Ref<CEntityHero> hero = Hero();
    ASSERT_TRUE(hero);
    EXPECT_TRUE(hero->IsSelf());
    EXPECT_EQ(hero->IDEntity, kHero);
    EXPECT_GT(hero->DataEntity->CurrentHP, 0);
    EXPECT_TRUE(hero->BodyObj);
    EXPECT_TRUE(hero->FootDirection);
}

// Only some weapons are drawn in the hand; the hero's arrow is, across its front.
TEST_F(HeroInBattle, TheHeroHoldsItsArrowOnItsCentreNode) {
    const Ref<CEntityHero> hero = Hero();
    ASSERT_TRUE(hero && hero->BodyObj);
    ASSERT_TRUE(hero->m_WeaponHand);
    EXPECT_EQ(hero->m_WeaponHand->Parent(), hero->BodyObj->CenterWeapon);
}

// A level gained lights a ring at the hero's feet, and one more before the choice of the first
// flashes on the hero; neither is missing from the tables.
TEST_F(HeroInBattle, ALevelGainedShowsOnTheHero) {
    const Ref<CEntityHero> hero = Hero();
    ASSERT_TRUE(hero && hero->BodyObj && hero->BodyObj->FootMask);
    const size_t atFeet = hero->BodyObj->FootMask->Children().size();
    hero->DispatchEvent(EntityEvent::LevelUp, {2});
    EXPECT_EQ(hero->BodyObj->FootMask->Children().size(), atFeet + 1);
    hero->LevelUp();
    RunFrames();
}

TEST_F(HeroInBattle, ADeathInTheChapterWithNoReviveLeftEndsTheRun) {
    const Ref<CEntityHero> hero = Hero();
    ASSERT_TRUE(hero);
    hero->ChangeHPMust(nullptr, -hero->DataEntity->CurrentHP);
    EXPECT_TRUE(hero->GetIsDead());
    RunFrames(30);
    EXPECT_FALSE(hero);  // the run is over, and the hero gone
    EXPECT_FALSE(Battle().EntSelf());
}

class NewPlayer final : public GameState {
public:
    bool NeedsTutorial() const override { return true; }
};

// A death for good during the tutorial tells the server that the tutorial is over.
TEST_F(HeroInBattle, ADeathForGoodInTheTutorialEndsItsGuide) {
    GameState::Replace(std::make_shared<NewPlayer>());
    const SentRequests sent;
    Hero()->Reborn_DeadEnd();
    GameState::Replace(std::make_shared<GameState>());
    const auto steps = sent.Of(msg::E_SVR_MSG_ID_SET_NEWBIE_STEP);
    ASSERT_EQ(steps.size(), 1u);
    EXPECT_EQ(std::pair(steps[0].iStep, steps[0].iNewBieType), std::pair(3, 0));
}

}  // namespace
