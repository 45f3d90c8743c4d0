#include "battle/ai/anim/ani_fsm_entity.h"
#include "battle/entity/entity_monster.h"
#include "support/client/battle_test.h"

namespace {

using SkillRecovery = BattleTest;

// The tutorial's leaper and chapter 1's charging golems play a move through the "Skill" state,
// and at the clip's end the machine goes on to "SkillEnd". Their bodies have that clip, so they
// go into it; without it each such move logged a warning and snapped back to the pose from before.
TEST_F(SkillRecovery, MonstersWhoseMovesEndASkillClipGoOnIntoTheirRecoveryPose) {
    for (const int id : {100101, 101108, 101208}) {
        const Ref<CEntityMonster> monster = Spawn(id, 0, 4);
        ASSERT_TRUE(monster && monster->AniFSMMachine) << id;
        bool skill = false;
        bool recovered = false;
        for (int frame = 0; frame < 300 && !recovered; ++frame) {
            RunFrames(1);
            const Ref<AniFSMState_base> state = monster->AniFSMMachine->CurState();
            skill = skill || (state && state->Name == "Skill");
            recovered = skill && state && state->Name == "SkillEnd";
        }
        EXPECT_TRUE(skill) << id;
        EXPECT_TRUE(recovered) << id;
        Kill(monster);
        RunFrames(30);
    }
}

}  // namespace
