#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/entity/entity_monster.h"
#include "support/client/battle_test.h"

namespace {

using LeapLanding = BattleTest;

// The tutorial's leaper plays its leap through the "Skill" state, and at the clip's end the machine
// goes on to "SkillEnd". Its body has that clip, so it lands into it; without it each landing
// logged a warning and jumped back to the pose from before the leap.
TEST_F(LeapLanding, TheTutorialLeaperLandsIntoItsRecoveryPose) {
    const Ref<CEntityMonster> monster = Spawn(100101, 0, 4);
    ASSERT_TRUE(monster && monster->AniFSMMachine);
    bool leapt = false;
    bool landed = false;
    for (int frame = 0; frame < 300 && !landed; ++frame) {
        RunFrames(1);
        const Ref<AniFSMState_base> state = monster->AniFSMMachine->CurState();
        leapt = leapt || (state && state->Name == "Skill");
        landed = leapt && state && state->Name == "SkillEnd";
    }
    EXPECT_TRUE(leapt);
    EXPECT_TRUE(landed);
}

}  // namespace
