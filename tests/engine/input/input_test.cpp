/*
 * Feeds raw pointer, key and wheel events to Input and checks what each following frame reports.
 */
#include "engine/input/input.h"

#include <gmock/gmock.h>

#include "support/engine_test.h"

using InputTest = EngineTest;

TEST_F(InputTest, ATapWithinOneFrameStillBeginsAndEndsInTurn) {
    Input& input = Input::Instance();
    // Six events arrive before any frame, yet each frame shows one phase. The move to 12 is folded
    // into the end, so its delta is 15 - 10 = 5.
    for (int tap = 0; tap < 2; ++tap) {
        input.PressPointer(0, {10, 10});
        input.MovePointer(0, {12, 10});
        input.ReleasePointer(0, {15, 10});
    }
    for (TouchPhase phase :
         {TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began, TouchPhase::Ended}) {
        RunFrames();
        ASSERT_EQ(input.Touches().size(), 1u);
        EXPECT_EQ(input.Touches()[0].phase, phase);
        EXPECT_EQ(input.Touches()[0].delta.x, phase == TouchPhase::Ended ? 5 : 0);
    }
    // A pointer that is not pressed makes no touch.
    input.MovePointer(0, {50, 50});
    RunFrames();
    EXPECT_TRUE(input.Touches().empty());
}

TEST_F(InputTest, KeystrokesAndTheWheelKeepTheirOrderAndLastOneFrame) {
    Input& input = Input::Instance();
    input.TypeText("ab");
    input.PressKey(Key::Back);
    input.TurnWheel(1.5f);
    input.TurnWheel(-0.5f);
    // Events wait for the next frame; the two wheel turns then add up to 1.5 - 0.5 = 1.
    EXPECT_FALSE(input.WasPressed(Key::Back));
    RunFrames();
    EXPECT_THAT(input.Keystrokes(), testing::ElementsAre(Keystroke("ab"), Keystroke(Key::Back)));
    EXPECT_EQ(input.Wheel(), 1);
    RunFrames();
    EXPECT_FALSE(input.WasPressed(Key::Back));
    EXPECT_EQ(input.Wheel(), 0);
}
