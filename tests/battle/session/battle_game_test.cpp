/*
 * Checks the static helpers of CBattleGame that build hit records, read element keys, number
 * bullets and choose the curves of the damage numbers. They are called without a battle, with null
 * where an entity would go. The bullet counter and the loaded curves are state that lasts between
 * calls, so the order of steps matters in the tests that touch them.
 */
#include "battle/session/battle_game.h"

#include "battle/entity/attack_data.h"
#include "config/schema/all_game_cfg.h"
#include "engine/animation/curve.h"
#include "support/client/core_test.h"
#include "support/client/edit_tables.h"

namespace {

using HitRecords = CoreTest;

// A buff's id goes to idBuff and leaves idSource at 0; the other senders with an id do the
// reverse. The sign decides the kind for a buff, where 5 becomes Add and -5 stays Normal, while
// GetRecoverStruct makes Add even of -3. Only the bullet is given a ratio; the rest have 1.
TEST_F(HitRecords, EachSenderFillsItsOwnKindAndAnyGainHeals) {
    struct Case {
        const char* name;
        CAttackData hs;
        EAttackType type;
        EAttackSource source;
        int idSource, idBuff;
        float ratio;
    };
    const auto fire = GameBattleElementEnum::eFire;
    // The checks after the loop pick the buff and the body by index, 3 and 2, so a new case
    // belongs at the end.
    const Case cases[] = {
        {"bullet",
         CBattleGame::GetBulletHitStruct(nullptr, -50, 0.5f, EAttackType::Crit, nullptr, 9),
         EAttackType::Crit, EAttackSource::eBullet, 9, 0, 0.5f},
        {"trap", CBattleGame::GetTrapHitStruct(-5, 7), EAttackType::Normal, EAttackSource::eTrap, 7,
         0, 1},
        {"body", CBattleGame::GetBodyHitStruct(nullptr, -5, 4), EAttackType::Normal,
         EAttackSource::eBody, 4, 0, 1},
        {"buff", CBattleGame::GetBuffHitStruct(nullptr, -5, fire, 33), EAttackType::Normal,
         EAttackSource::eBuff, 0, 33, 1},
        {"healing buff", CBattleGame::GetBuffHitStruct(nullptr, 5, fire, 33), EAttackType::Add,
         EAttackSource::eBuff, 0, 33, 1},
        {"skill", CBattleGame::GetSkillHitStruct(0, 8), EAttackType::Normal, EAttackSource::eSkill,
         8, 0, 1},
        {"heal", CBattleGame::GetRecoverStruct(-3), EAttackType::Add, EAttackSource::eRecover, 0, 0,
         1},
    };
    for (const Case& each : cases) {
        EXPECT_EQ(each.hs.type, each.type) << each.name;
        EXPECT_EQ(each.hs.sourcetype, each.source) << each.name;
        EXPECT_EQ(each.hs.idSource, each.idSource) << each.name;
        EXPECT_EQ(each.hs.idBuff, each.idBuff) << each.name;
        EXPECT_EQ(each.hs.attackRatio, each.ratio) << each.name;
        EXPECT_EQ(each.hs.attack_Real, 0) << each.name;
    }
    EXPECT_EQ(cases[3].hs.elementType, fire);

    // A rebound changes only the type among the fields checked here: the source kind and the
    // amount of -5 are those of the hit it answers.
    const CAttackData rebound = CBattleGame::GetReboundHitStruct(nullptr, cases[2].hs);
    EXPECT_EQ(rebound.type, EAttackType::Rebound);
    EXPECT_EQ(rebound.sourcetype, EAttackSource::eBody);
    EXPECT_EQ(rebound.attack_Before, -5);
}

TEST_F(HitRecords, ElementsNeedTheExactKeyAndBulletsCountUp) {
    EXPECT_EQ(CBattleGame::GetElement("Att_Thunder"), GameBattleElementEnum::eThunder);
    EXPECT_EQ(CBattleGame::GetElement("Att_Poison"), GameBattleElementEnum::ePoison);
    EXPECT_EQ(CBattleGame::GetElement("att_fire"), GameBattleElementEnum::eNone);
    EXPECT_EQ(CBattleGame::GetTeam(nullptr), 2);

    // The counter may already have moved in this boot, so only the step of one is checked; after
    // Restart it begins at 0 again.
    const int first = CBattleGame::GetBulletID();
    EXPECT_EQ(CBattleGame::GetBulletID(), first + 1);
    Restart();
    EXPECT_EQ(CBattleGame::GetBulletID(), 0);
}

// Each curve has one key at time 0 whose value names its row, 1 for 100013 up to 5 for 100017, so
// Evaluate(0) tells which was chosen. A headshot takes the last row and a miss the first; for a
// crit the curve argument chooses between 100016, 100014 and 100015.
TEST_F(HitRecords, TheNumbersCurvesDependOnTheKindOfHitAndAreKept) {
    EditTables([](cfg::TAllGameCfg& tables) {
        tables.reptCurve_curve = {
            {100013, "", "0;1;0;0"}, {100014, "", "0;2;0;0"}, {100015, "", "0;3;0;0"},
            {100016, "", "0;4;0;0"}, {100017, "", "0;5;0;0"},
        };
    });
    const auto value = [](EAttackType type, int curve) {
        return CBattleGame::GetHPChangerAnimation(type, curve).Evaluate(0);
    };
    EXPECT_EQ(value(EAttackType::HeadShot, 0), 5);
    EXPECT_EQ(value(EAttackType::Crit, 0), 4);
    EXPECT_EQ(value(EAttackType::Miss, 0), 1);
    EXPECT_EQ(value(EAttackType::Crit, 1), 2);
    EXPECT_EQ(value(EAttackType::Crit, 2), 3);

    // With the table empty, the 4 can only come from the curve loaded before. An edit to a curve
    // that was already used therefore has no effect.
    EditTables([](cfg::TAllGameCfg& tables) { tables.reptCurve_curve.clear(); });
    EXPECT_EQ(value(EAttackType::Crit, 0), 4);
}

}  // namespace
