/*
 * Plays experience gains into a progress control and checks it twice: first the level and rest it
 * holds shortly after Play, then what it has reported once the animation has run out. The
 * fixture's callback gathers those reports in levelUps and last, so time has to run before either
 * says anything about the end.
 */
#include "battle/ui/counters/progress_animation_control.h"
#include "support/engine_test.h"

namespace {

/// Ten experience, a thousand hundredths, for each of levels 1 to 4; level 5 has no row.
class ExpAnimation : public EngineTest {
protected:
    ExpAnimation() {
        bar->Init(1, 0, {{1, 10}, {2, 10}, {3, 10}, {4, 10}});
        bar->SetMaxLevel(11);
        // Keeps each level-up in the order it is reported, but only the newest report in last.
        bar->SetUpdate({bar, [this](const ProgressAnimationControl::ProgressTransfer& shown) {
                            if (shown.islevelup) levelUps.push_back(shown.currentlevel);
                            last = shown;
                        }});
    }

    const Ptr<ProgressAnimationControl> bar = New<ProgressAnimationControl>();
    std::vector<int> levelUps;
    ProgressAnimationControl::ProgressTransfer last;
};

TEST_F(ExpAnimation, PlansTheLevelAndTheRestThatItWillEndAt) {
    struct Case {
        std::vector<float> gains;
        int level;
        float value;
        std::vector<int> levelUps;
    };
    const Case cases[] = {
        {{4}, 1, 400, {}},
        {{25}, 3, 500, {2, 3}},      // two levels crossed, then the rest
        {{6, 7}, 2, 300, {2}},       // the second gain carries what the first had to show
        {{45}, 5, 0, {2, 3, 4, 5}},  // level 5 has no row: the bar stops there
    };
    for (const Case& c : cases) {
        // Puts the bar back to level 1 and zero, so that no case starts from the one before.
        bar->Init(1, 0, {{1, 10}, {2, 10}, {3, 10}, {4, 10}});
        levelUps.clear();
        for (const float gain : c.gains) {
            bar->Play(gain);
            RunSeconds(0.3f);
        }
        // The plan for a gain of 25: 2500 hundredths less 1000 for level 1 and 1000 for level 2
        // leave 500 at level 3.
        EXPECT_EQ(bar->currentlevel, c.level) << c.gains.front();
        EXPECT_FLOAT_EQ(bar->currentvalue, c.value) << c.gains.front();
        RunSeconds(5);
        EXPECT_EQ(levelUps, c.levelUps) << c.gains.front();
        EXPECT_EQ(last.currentlevel, c.level) << c.gains.front();
        EXPECT_FLOAT_EQ(last.currentvalue(), c.value) << c.gains.front();
        EXPECT_TRUE(last.isend) << c.gains.front();
    }
}

TEST_F(ExpAnimation, AtTheHighestLevelTheBarStaysFull) {
    bar->SetMaxLevel(3);
    bar->Play(25);
    // The same gain of 25 as above, but level 3 is now the highest, so the 500 left over is not
    // shown: the bar reports 1 and no end.
    EXPECT_EQ(bar->currentlevel, 3);
    RunSeconds(5);
    EXPECT_EQ(levelUps, (std::vector<int>{2, 3}));
    EXPECT_FLOAT_EQ(last.currentvalue(), 1);
    EXPECT_FALSE(last.isend);
}

}  // namespace
