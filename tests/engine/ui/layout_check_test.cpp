/*
 * Checks that LaidOut accepts a well arranged board and describes what is wrong with a spoiled
 * one. The fixture builds a board without faults, a test changes or adds parts, and Faults turns
 * the verdict into a string that is empty on success. Comparing with an empty string therefore
 * proves a pass, while substring matches pin the wording, paths and rectangles of a failure. Parts
 * are placed relative to their parent's bottom left corner, whereas the messages give screen
 * coordinates.
 */
#include "support/layout_check.h"

#include <gmock/gmock.h>

#include "engine/ui/controls/button.h"
#include "engine/ui/mask.h"
#include "engine/ui/text/text.h"
#include "support/ui_test.h"

namespace {

using testing::HasSubstr;
using testing::Not;

/// A small board: a title, a line of prose under it and a button below them.
class LayoutCheckTest : public UiTest {
protected:
    LayoutCheckTest() { MakeBoard(); }

    // Runs from the constructor and again after each spoiled case, so it replaces both board and
    // button. The frames at the end let the new parts settle before a test touches them.
    void MakeBoard() {
        board = AddImage("Board", {60, 300, 600, 600});
        AddText("Title", "Daily rewards", {20, 500, 560, 80}, board);
        AddText("Prose", "Come back tomorrow", {20, 400, 560, 60}, board);
        button = AddImage("Claim", {200, 40, 200, 100}, board);
        button->AddComponent<Button>();
        AddText("Label", "Claim", {0, 0, 200, 100}, button);
        RunFrames();
    }

    Ref<Text> AddText(std::string name, std::string content, const Rect& area,
                      const Ref<SceneObject>& parent, const TextStyle& style = {}) {
        const Ref<Text> label = AddBox(std::move(name), area, parent)->AddComponent<Text>();
        label->SetText(std::move(content));
        label->SetStyle(style);
        return label;
    }

    // Runs frames first so that changes made just before the call have taken effect when LaidOut
    // looks. The message is returned instead of failing the test, which lets a test expect a
    // fault.
    std::string Faults(const LayoutRules& rules = {}) {
        RunFrames();
        const testing::AssertionResult result = LaidOut(board, rules);
        return result ? "" : result.message();
    }

    Ref<SceneObject> board;
    Ref<SceneObject> button;
};

TEST_F(LayoutCheckTest, PassesABoardLaidOutWellAndItsNamedParts) {
    EXPECT_EQ(Faults({.shown = {"Title", "Claim/Label"}}), "");
}

TEST_F(LayoutCheckTest, NamesEachFaultWithThePathAndTheRectangles) {
    const struct {
        const char* fault;
        std::function<void()> spoil;
        const char* expected;
    } cases[] = {
        {"a text on another",
         [this] {
             // Heights 505 to 565 fall inside Title's box of 500 to 580, so the letters of both
             // lines meet.
             UiRect::Of(board->Require("Prose"))->SetOffsets({20, 505}, {580, 565});
         },
         "Title and Prose: letters overlap, at ("},
        {"a text too long for its box",
         [this] { board->Require<Text>("Claim/Label")->SetText("Claim everything that waits"); },
         "Claim/Label: too long for its box (260, 340, 200 x 100)"},
        {"a text shrunk past reading",
         [this] {
             const Ref<Text> label = board->Require<Text>("Claim/Label");
             // Best fit down to size 4 lets the long text below shrink into its box, so the
             // complaint is about its size and not about being too long.
             label->SetStyle({.bestFit = true, .minSize = 4});
             label->SetText(
                 "Claim everything that waits for you today, tomorrow and every day after that, "
                 "all of it at once, and then the gifts of the week and of the month to come, "
                 "and those of the year, with every chest that the chapters hold for you");
         },
         "Claim/Label: shrunk to "},
        {"a text off the screen", [this] { UiRect::Of(board)->SetAnchoredX(-300); },
         "Title: off the screen (0, 0, 720 x 1280)"},
        {"an image over a text",
         [this] {
             // The board's corner (60, 300) plus (240, 500) gives the (300, 800) in the message.
             // Added last, the seal is drawn above Title.
             AddImage("Seal", {240, 500, 80, 80}, board);
         },
         "Seal: drawn over the letters of Title, at (300, 800, 80 x 80)"},
        {"a text across the edge of a button beneath it",
         [this] {
             const Ref<SceneObject> stamp = AddImage("Stamp", {150, 480, 120, 120}, board);
             stamp->AddComponent<Button>();
             // Puts the stamp beneath Title; left as the last child it would cover the letters,
             // which is the fault of the case before.
             stamp->MoveToFirst();
         },
         "Title: its letters cross the edge of Stamp"},
        {"two buttons across each other",
         [this] {
             // Covers 350 to 450 by 20 to 80, while Claim covers 200 to 400 by 40 to 140, so they
             // share a patch of 50 x 40.
             AddImage("Close", {350, 20, 100, 60}, board)->AddComponent<Button>();
         },
         "Claim and Close: controls overlap"},
        {"a text faded out among the parts named",
         [this] { board->Require<Text>("Title")->SetAlpha(0); }, "Title: not shown"},
    };
    // The check before spoil shows that the fault comes from the case itself. The lambdas capture
    // this and read board when called, so they work on the board rebuilt at the end of the
    // previous round.
    for (const auto& each : cases) {
        SCOPED_TRACE(each.fault);
        EXPECT_EQ(Faults({.shown = {"Title"}}), "");
        each.spoil();
        EXPECT_THAT(Faults({.shown = {"Title"}}), HasSubstr(each.expected));
        board->Destroy();
        MakeBoard();
    }
}

TEST_F(LayoutCheckTest, LeavesAloneWhatATestSaysIsMeant) {
    AddImage("Badge", {300, 520, 80, 80}, board);
    const Ref<SceneObject> close = AddImage("Close", {350, 20, 100, 60}, board);
    close->AddComponent<Button>();
    EXPECT_THAT(Faults(), HasSubstr("Badge: drawn over"));
    EXPECT_EQ(Faults({.overlaps = {{"Title", "Badge"}}, .ignored = {"Close"}}), "");
    // Being ignored wins over being named: a part listed in both counts as not shown.
    EXPECT_THAT(Faults({.shown = {"Close"}, .ignored = {"Close"}}), HasSubstr("Close: not shown"));
}

TEST_F(LayoutCheckTest, LetsTwoPartsOfOneNameOverlapAndStillChecksWithinEach) {
    // Two cards of a carousel, the second over the first's right half.
    for (const float x : {20.f, 150.f}) {
        // The cards span 20 to 280 and 150 to 410. At height 620 they stand clear of Title, which
        // ends at 580, so no other fault mixes in.
        const Ref<SceneObject> card = AddImage("Card", {x, 620, 260, 160}, board);
        AddText("Name", "Chapter", {20, 100, 220, 40}, card);
    }
    const LayoutRules cards{.overlaps = {{"Card", "Card"}}};
    EXPECT_THAT(Faults(), HasSubstr("drawn over the letters of Card/Name"));
    EXPECT_EQ(Faults(cards), "");
    // The last child is the second card, where Rank lands exactly on Name. The pair of equal names
    // excuses one card over the other, not two texts inside the same card.
    AddText("Rank", "Chapter", {20, 100, 220, 40}, board->Child(board->ChildCount() - 1));
    EXPECT_THAT(Faults(cards), HasSubstr("Card/Name and Card/Rank: letters overlap"));
}

TEST_F(LayoutCheckTest, CountsWhatAMaskClipsOnlyAsFarAsItIsSeen) {
    // A list in a window, one row scrolled half out of it and one wholly, past the screen's edge.
    const Ref<SceneObject> window = AddBox("Window", {0, 0, 600, 280}, board);
    window->AddComponent<RectMask>();
    // The content reaches from -320 to 280 in the window. Row therefore spans -30 to 30, half
    // clipped and still below Claim at 40, and Hidden spans -330 to -270, which on the screen is
    // -30 to 30, across the bottom edge.
    const Ref<SceneObject> content = AddBox("Content", {0, -320, 600, 600}, window);
    AddText("Row", "Half in view", {20, 290, 560, 60}, content);
    AddText("Hidden", "Out of view, and below the screen", {20, -10, 560, 60}, content);
    EXPECT_EQ(Faults({.shown = {"Window/Content/Row"}}), "");
    EXPECT_THAT(Faults({.shown = {"Hidden"}}), HasSubstr("Hidden: not shown"));
    EXPECT_THAT(Faults(), Not(HasSubstr("off the screen")));
}

}  // namespace
