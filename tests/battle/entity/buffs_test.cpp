/*
 * Sends buffs to bare entities and follows them on the game clock. The fixture first replaces the
 * character and buff tables, then each test makes its entities, sends a buff by id, lets frames
 * run and reads the holder's health, attributes or buff list. Covered are the ways a repeated buff
 * renews, stacks or gains levels, the timing of effects and delays, removal, and the scripts that
 * act on speed, health or other entities. Most times are picked just before or after a moment at
 * which something must change.
 */
#include <cmath>

#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/buffs/buff_effect.h"
#include "battle/entity/buffs/buff_mgr.h"
#include "battle/entity/entity_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_manager.h"
#include "battle/session/battle_game.h"
#include "battle/session/game_battle_mgr.h"
#include "config/schema/all_game_cfg.h"
#include "core/timing/game_updater.h"
#include "engine/physics/collider.h"
#include "support/client/core_test.h"
#include "support/client/edit_tables.h"

namespace {

constexpr int kSoldier = 101105;
constexpr int kHealth = 1000;

constexpr int kSingle = 5001;
constexpr int kStacked = 5002;
constexpr int kLevelled = 5003;
constexpr int kFireLevelled = 5004;
constexpr int kDelayedPoison = 5005;
constexpr int kLasting = 5006;
constexpr int kSpeed = 5010;
constexpr int kFreeze = 5011;
constexpr int kHpShare = 5012;
constexpr int kRemover = 5013;
constexpr int kArea = 5014;
constexpr int kDrain = 5015;
// The row of kArea does not name this id; its script picks it, so the constant has to match the
// script.
constexpr int kAreaSent = 1010;
constexpr int kThunder = 5016;

using cfg::TBuff_alone;

float Now() {
    return Ko::Util::CGameUpdater::TimeAlive();
}

/// Bare entities of one character, with no model, bar or weapon, in no battle, and a few buffs.
class Buffs : public CoreTest {
protected:
    Buffs() {
        EditTables([](cfg::TAllGameCfg& tables) {
            tables.reptCharacter_Char = {
                {.iID = kSoldier, .iTypeID = 11, .iSpeed = 300, .iHP = kHealth}};
            // iTime is in milliseconds, and a row with 0 lasts until it is removed, whereas
            // iDelay_time is in seconds. An effect such as "FixedDamage - 1000/10" means 10 damage
            // every 1000 ms, and sFirstEffects act once, as the buff is added. iOverType decides
            // what a second add does: unset renews the buff, 1 puts another beside it, 2 raises
            // its level.
            tables.reptBuff_alone = {
                {.iBuffID = kSingle, .iTime = 3000},
                {.iBuffID = kStacked, .iOverType = 1, .iTime = 2500},
                {.iBuffID = kLevelled,
                 .iOverType = 2,
                 .sAttributes = "Attack + 10|(Defence + 5):*:BuffLv",
                 .iTime = 0,
                 .sMaxLev = "3"},
                {.iBuffID = kFireLevelled, .iOverType = 2, .sAttribute = "Att_Fire", .iTime = 0},
                {.iBuffID = kDelayedPoison,
                 .sFirstEffects = "AttackBase% - 50",
                 .sEffects = "FixedDamage - 1000/10",
                 .iTime = 3000,
                 .iDelay_time = 1},
                {.iBuffID = kLasting, .iBuffNewType = 3, .iTime = 0},
                {.iBuffID = kSpeed, .iTime = 2000, .sScriptID = "SpeedUp"},
                {.iBuffID = kFreeze, .iDizzyChance = 100, .iTime = 5000, .sScriptID = "Freeze"},
                {.iBuffID = kHpShare, .iTime = 1000, .sScriptID = "BattleHpPer"},
                {.iBuffID = kRemover, .iTime = 1000, .sScriptID = "RemoveBuffType"},
                {.iBuffID = kArea,
                 .sEffects = "FixedDamage - 1000/1",
                 .sArgs = "3",
                 .iTime = 2500,
                 .sScriptID = "Range"},
                {.iBuffID = kAreaSent, .iTime = 500},
                {.iBuffID = kThunder,
                 .sAttribute = "Att_Thunder",
                 .sFirstEffects = "OtherFixedDamage - 30|Range + 3",
                 .iTime = 1000},
                {.iBuffID = kDrain,
                 .sEffects = "FixedDamage - 1000/1",
                 .sArgs = "5|10|50",
                 .iTime = 1500,
                 .sScriptID = "HpAbSorb"},
            };
        });
    }

    Ref<CEntityBase> Make(std::initializer_list<const char*> goods = {},
                          EEntityType type = EEntityType::Invalid) {
        const Ref<SceneObject> node = SceneObject::Create("entity");
        node->AddComponent<CapsuleCollider>()->SetRadius(0.5f);
        const Ref<CEntityBase> entity = node->AddComponent<CEntityBase>();
        if (type != EEntityType::Invalid) entity->SetEntityType(type);
        entity->Initialize(kSoldier);
        entity->LastHittedTime = -1;  // not within a hit interval at the start
        for (const char* text : goods) entity->DataEntity->ExcuteAttributes(std::string_view(text));
        return entity;
    }

    static Ref<CBuffMgr> BuffsOf(const Ref<CEntityBase>& entity) {
        return entity->GetController<CBuffMgr>();
    }
    static int64_t HP(const Ref<CEntityBase>& entity) { return entity->DataEntity->CurrentHP; }

    /// Counts the buffs that a manager announces, and when each went.
    struct Listener : Object {
        void Added(const Ref<CBuffEffect>&) { added += 1; }
        void Removed(const Ref<CBuffEffect>&) { removedAt.push_back(Now()); }
        int added = 0;
        std::vector<float> removedAt;
    };
    // Hears only what happens after this call, so a test can subscribe late to leave earlier adds
    // and removals out of its counts.
    Ptr<Listener> Listen(const Ref<CEntityBase>& entity) {
        const Ptr<Listener> listener = New<Listener>();
        BuffsOf(entity)->_ActAdd += {listener, &Listener::Added};
        BuffsOf(entity)->_ActRm += {listener, &Listener::Removed};
        return listener;
    }
};

TEST_F(Buffs, ASecondAddWithinThreeQuartersOfASecondIsDroppedAndALaterOneRenews) {
    const Ref<CEntityBase> holder = Make();
    const Ptr<Listener> listener = Listen(holder);
    CBattleGame::SendBuff(holder, kSingle);
    const Ref<CBuffEffect> buff = holder->GetBuffByID(kSingle);
    ASSERT_TRUE(buff);
    const float firstEnd = buff->EndTime();
    EXPECT_FLOAT_EQ(firstEnd, Now() + 3);

    RunSeconds(0.5f);
    CBattleGame::SendBuff(holder, kSingle);
    EXPECT_FLOAT_EQ(buff->EndTime(), firstEnd);

    // Now 0.8 s after the first add, the send counts. It moves the end of the same buff from 3 s
    // to 3.8 s and is not announced as an added one, so the run to 4 s sees a single removal.
    RunSeconds(0.3f);
    CBattleGame::SendBuff(holder, kSingle);
    EXPECT_EQ(holder->GetBuffByID(kSingle), buff);
    EXPECT_FLOAT_EQ(buff->EndTime(), Now() + 3);
    EXPECT_EQ(listener->added, 1);

    RunSeconds(3.2f);
    EXPECT_FALSE(holder->GetBuffByID(kSingle));
    EXPECT_EQ(listener->removedAt.size(), 1u);
}

TEST_F(Buffs, StackedBuffsEachKeepTheirOwnTime) {
    const Ref<CEntityBase> holder = Make();
    const Ptr<Listener> listener = Listen(holder);
    const float start = Now();
    // The sends come at 0, 1 and 2 s and each lasts 2.5 s, so the ends fall at 2.5, 3.5 and 4.5 s.
    // A renewal would have left one buff with one end.
    for (int i = 0; i < 3; ++i) {
        CBattleGame::SendBuff(holder, kStacked);
        RunSeconds(1);
    }
    EXPECT_EQ(BuffsOf(holder)->GetOverBuffList().size(), 2u);  // the first has ended at 2.5 s
    EXPECT_EQ(listener->added, 3);
    RunSeconds(3);
    EXPECT_TRUE(BuffsOf(holder)->GetOverBuffList().empty());
    ASSERT_EQ(listener->removedAt.size(), 3u);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(listener->removedAt[i] - start, 2.5f + i, 0.05f);
}

TEST_F(Buffs, LevelsRaiseScaledAttributesByTheDifferenceAndTheEndTakesAllBack) {
    const Ref<CEntityBase> holder = Make();
    const CAttributeBase& A = *holder->DataEntity->attribute;
    // The Defence part is multiplied by the level, so each step adds only the missing 5: 5, 10,
    // 15, and the fourth send adds nothing. The plain Attack part is given once and stays 10. The
    // second between sends keeps them from being dropped as too close together.
    for (int level = 1; level <= 4; ++level) {
        CBattleGame::SendBuff(holder, kLevelled);
        const int expected = std::min(level, 3);  // the row's cap
        EXPECT_EQ(holder->GetBuffByID(kLevelled)->Level(), expected);
        EXPECT_EQ(A.DefenceValue.Value(), 5 * expected);
        EXPECT_EQ(A.AttackValue.Value(), 10);
        RunSeconds(1);
    }
    EXPECT_TRUE(holder->RemoveBuffByID(kLevelled));
    EXPECT_EQ(A.DefenceValue.Value(), 0);
    EXPECT_EQ(A.AttackValue.Value(), 0);
}

TEST_F(Buffs, ALevelledBuffTakesTheSendersStepsAndCapForItsElement) {
    const Ref<CEntityBase> holder = Make();
    const Ref<CEntityBase> source = Make({"BuffLevExtraLimit + 2"});
    source->DataEntity->mBuffLevData = {
        .mMaxLev = 3, .mIncLev = 1, .mDecLev = 1, .mElemType = GameBattleElementEnum::eFire};
    // The row sets no cap of its own; the sender's level data applies because its element, fire,
    // is that of the row. Six sends are one more than the five levels allowed, so the cap is
    // really met.
    for (int i = 0; i < 6; ++i) {
        CBattleGame::SendBuff(holder, source, kFireLevelled);
        RunSeconds(1);
    }
    const Ref<CBuffEffect> buff = holder->GetBuffByID(kFireLevelled);
    EXPECT_EQ(buff->Level(), 5);  // its cap of 3, and 2 more that the sender allows
    buff->DecreaseLevel();
    EXPECT_EQ(buff->Level(), 4);
}

TEST_F(Buffs, ADelayedBuffHurtsOnlyOnceItActsAndCatchesUpOnItsPeriods) {
    const Ref<CEntityBase> holder = Make();
    // The first effects do not wait for the delay, so the 100 is gone at once; only the periodic
    // damage is held back.
    CBattleGame::SendBuff(holder, kDelayedPoison);
    // Without a sender, half of an attack of 200.
    EXPECT_EQ(HP(holder), kHealth - 100);
    RunSeconds(0.9f);
    EXPECT_EQ(HP(holder), kHealth - 100);
    // Its period counts from its making: once it acts it catches up, then hits each second up to
    // its end, at 1, 2, 3 and 4 s.
    RunSeconds(4);
    EXPECT_EQ(HP(holder), kHealth - 100 - 4 * 10);
    // The delay does not eat into the buff's time: 1 s of waiting and 3 s of acting put the end at
    // 4 s, and the clock is at 4.9 s.
    EXPECT_FALSE(holder->GetBuffByID(kDelayedPoison));
}

TEST_F(Buffs, RemovalsSpareWhatCannotBeRemovedAndStacks) {
    const Ref<CEntityBase> holder = Make();
    for (int id : {kSingle, kStacked, kLasting, kLevelled}) CBattleGame::SendBuff(holder, id);
    holder->ExeCmd(GameBattleActType::EBattle_Action_Remove_Buff,
                   GameBattleTransle::BuffStruct{.buffId = kLasting});
    // Its type of 3 is what protects it: kLevelled also has a time of 0 and is removed below.
    EXPECT_TRUE(holder->GetBuffByID(kLasting));

    CBattleGame::SendBuff(holder, kRemover, {1});  // every removable one, whatever the type
    for (int id : {kSingle, kLevelled}) EXPECT_FALSE(holder->GetBuffByID(id)) << id;
    EXPECT_TRUE(holder->GetBuffByID(kLasting));
    EXPECT_TRUE(holder->GetBuffByID(kStacked));
    // Removal through another buff also takes back what the levelled one gave, its 10 attack.
    EXPECT_EQ(holder->DataEntity->attribute->AttackValue.Value(), 0);

    const Ptr<Listener> listener = Listen(holder);
    // Dropping the whole manager announces no removals, and asking the entity for a buff
    // afterwards finds none instead of failing.
    holder->RemoveController<CBuffMgr>();
    EXPECT_TRUE(listener->removedAt.empty());
    EXPECT_FALSE(holder->GetBuffByID(kLasting));
}

TEST_F(Buffs, ASpeedBuffFollowsItsCurveAndOneWithoutArgumentsLeavesTheSpeedAlone) {
    const Ref<CEntityBase> holder = Make();
    CBattleGame::SendBuff(holder, holder, kSpeed, {0, 0, 1, 1, 2, 1});
    RunFrames(1);
    // An iSpeed of 300 reads as a speed of 3, so the buff doubles it here, and its end gives back
    // exactly 3.
    EXPECT_FLOAT_EQ(holder->DataEntity->GetSpeed(), 6);
    RunSeconds(2.5f);
    EXPECT_FALSE(holder->GetBuffByID(kSpeed));
    EXPECT_FLOAT_EQ(holder->DataEntity->GetSpeed(), 3);

    const Ref<CEntityBase> other = Make();
    CBattleGame::SendBuff(other, kSpeed);
    RunSeconds(2.5f);
    EXPECT_FALSE(other->GetBuffByID(kSpeed));
    EXPECT_FLOAT_EQ(other->DataEntity->GetSpeed(), 3);
}

TEST_F(Buffs, AFreezeWithoutASenderHasNothingToFreezeWith) {
    const Ref<CEntityBase> holder = Make();
    CBattleGame::SendBuff(holder, kFreeze);
    // Long enough for a freeze to have shown, as the one with a sender below sets in after 1 s.
    RunSeconds(2);
    EXPECT_EQ(holder->DataEntity->DizzyCount, 0);

    const Ref<CEntityBase> source = Make();
    source->DataEntity->mIceExtraData = {
        .mInterval = 1500, .mDizzyTime = 500, .mFormuStr = "(0 + 0 * x)", .mCD = 0};
    const Ref<CEntityBase> frozen = Make();
    CBattleGame::SendBuff(frozen, source, kFreeze);
    RunSeconds(0.9f);
    EXPECT_EQ(frozen->DataEntity->DizzyCount, 0);  // 1500 ms count as a whole second
    RunSeconds(0.2f);
    EXPECT_EQ(frozen->DataEntity->DizzyCount, 1);
    // At 1.7 s the 500 ms of dizziness that began at 1 s are over, and the next period, at 2 s,
    // has not come yet.
    RunSeconds(0.6f);
    EXPECT_EQ(frozen->DataEntity->DizzyCount, 0);
}

TEST_F(Buffs, AShareOfHealthIsTakenOnce) {
    const Ref<CEntityBase> holder = Make();
    holder->DataEntity->CurrentHP = 801;
    CBattleGame::SendBuff(holder, kHpShare, {-50});
    // The share is of the current health, not of the full 1000, which would leave 301. Half of 801
    // is 400.5, of which 400 is taken. The later check runs past the buff's end to show that no
    // period takes it again.
    EXPECT_EQ(HP(holder), 401);
    RunSeconds(1.5f);
    EXPECT_EQ(HP(holder), 401);
}

/// A hero at the origin among monsters on the x axis, all in the battle's registry.
class AreaBuffs : public Buffs {
protected:
    // Places the monster before it joins the registry; a monster made with Make alone would not be
    // registered.
    Ref<CEntityBase> Monster(float x) {
        const Ref<CEntityBase> monster = Make({}, EEntityType::Soldier);
        monster->SetPosition({x, 0, 0});
        CGameBattleMgr::Instance().Entity().Add(monster);
        return monster;
    }

    // Base classes are built first, so the edited tables are in place when this initializer makes
    // the hero from its row.
    Ref<CEntityBase> hero = Make({"Attack + 100"}, EEntityType::Hero);
};

TEST_F(AreaBuffs, AnAreaSendsItsBuffToOpponentsInRangeAtEachPeriod) {
    const Ref<CEntityBase> near = Monster(2);
    const Ref<CEntityBase> far = Monster(4);
    CBattleGame::SendBuff(hero, kArea);
    // The range is 3, between the monsters at 2 and 4. Sendings fall at 1 and 2 s and the sent
    // buff lasts half a second, so it is missing at 0.9 s, there at 1.1 s, gone at 1.6 s and back
    // at 2.1 s.
    RunSeconds(0.9f);
    EXPECT_FALSE(near->GetBuffByID(kAreaSent));
    RunSeconds(0.2f);
    EXPECT_TRUE(near->GetBuffByID(kAreaSent));
    EXPECT_FALSE(far->GetBuffByID(kAreaSent));
    EXPECT_EQ(HP(hero), kHealth);  // the line only times the sending
    RunSeconds(0.5f);
    EXPECT_FALSE(near->GetBuffByID(kAreaSent));
    RunSeconds(0.5f);
    EXPECT_TRUE(near->GetBuffByID(kAreaSent));
}

TEST_F(AreaBuffs, ALifeDrainHurtsTheNearestOpponentAndHealsTheHolder) {
    const Ref<CEntityBase> near = Monster(3);
    Monster(4);
    // Starts the hero well below full health so that the healing has room to show. The row's 10
    // and 50 are percents, of the holder's HP base and attack, and its 1.5 s allow a single
    // period, at 1 s.
    hero->DataEntity->CurrentHP = 500;
    CBattleGame::SendBuff(hero, kDrain);
    RunSeconds(1.1f);
    EXPECT_EQ(HP(near), kHealth - 50);  // half of an attack count of 100
    EXPECT_EQ(HP(hero), 500 + 100);     // a tenth of the HP base
}

TEST_F(AreaBuffs, ThunderThatChainsHurtsEveryMonsterInRangeOfItsHolder) {
    const Ref<CEntityBase> struck = Monster(2);
    const Ref<CEntityBase> beside = Monster(4);
    const Ref<CEntityBase> far = Monster(9);
    hero->DataEntity->ExcuteAttributes(std::string_view("ThunderEffect% + 100"));
    // The range of 3 is measured from the struck holder at 2, not from the sender: the monster at
    // 4 is 2 away from it but 4 from the hero, and the one at 9 is 7 away. The damage is a first
    // effect, so no time has to pass, and the holder is hurt only once.
    CBattleGame::SendBuff(struck, hero, kThunder);
    EXPECT_EQ(HP(struck), kHealth - 30);
    EXPECT_EQ(HP(beside), kHealth - 30);
    EXPECT_EQ(HP(far), kHealth);
}

}  // namespace
