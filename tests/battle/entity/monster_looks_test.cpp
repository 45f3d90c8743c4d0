// How chapter 1's monsters stand in a room: the entity sets its model's root to unit scale, so a
// size that the model's template gives must still show.

#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_monster.h"
#include "support/client/battle_test.h"
#include "support/picture.h"

namespace {

using MonsterLooks = BattleTest;

float HeadHeight(const Ref<CEntityMonster>& monster) {
    return monster->BodyObj->HeadMask->Position().y;
}

// A boss is told from its monsters at a glance: it stands well above the biggest of them.
TEST_F(MonsterLooks, ABossStandsFarAboveTheMonstersOfItsChapter) {
    constexpr int kMossBlob = 101101;
    constexpr int kTideLord = 101206;  // the chapter's biggest elite
    const Ref<CEntityMonster> blob = Spawn(kMossBlob, -3, 3);
    const Ref<CEntityMonster> elite = Spawn(kTideLord, 3, 3);
    ASSERT_TRUE(blob->BodyObj && elite->BodyObj);
    EXPECT_GT(HeadHeight(elite), HeadHeight(blob) * 1.2f) << "an elite is bigger than a monster";
    for (const int boss : {101401, 101402, 101403, 101404}) {
        const Ref<CEntityMonster> made = Spawn(boss, 0, 7);
        ASSERT_TRUE(made->BodyObj) << boss;
        EXPECT_GT(HeadHeight(made), HeadHeight(elite) * 1.4f) << boss;
        if (boss == 101402) Picture::Take().Save("boss_101402_720x1280");
        made->Node()->Destroy();
        RunFrames();
    }
}

}  // namespace
