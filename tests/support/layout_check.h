#pragma once

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "base/ptr.h"

#include "engine/math/vector.h"

class SceneObject;
class Text;

/// What a picture test asks of a laid-out window beyond the rules that hold for every one.
///
/// A part is named by a path of names under the root; it stands for the objects at that path
/// anywhere under the root, and for all that is under them: "Close" names every object called
/// Close, "Content/1" every "1" directly under a "Content".
struct LayoutRules {
    /// Each must be shown: there, active, seen and wholly on the screen.
    std::vector<std::string> shown;
    /// Pairs of parts that are meant to overlap each other, such as a count laid over the corner
    /// of its icon, or the cards of a carousel; what lies within one of them is checked still.
    std::vector<std::pair<std::string, std::string>> overlaps;
    /// Left out of every check, such as a banner that is meant to run off the screen.
    std::vector<std::string> ignored;
};

/// The smallest size of letters that a text fitted to its box may shrink to, in design units: the
/// least size that the kit gives its texts.
inline constexpr float kLegibleTextSize = 12;

/// Where a text's letters are drawn, in the world; none while it draws none.
std::optional<Rect> LettersOf(const Text& text);

/// Checks what is drawn under `root`, as it is laid out now, and names every fault with its path
/// and rectangles (from the screen's bottom left, in design units):
/// - every seen text and control lies on the screen;
/// - every seen text fits its box, and one that shrinks to fit stays legible;
/// - no two texts' letters overlap, nothing is drawn over a text's letters but what belongs to
///   it, no text lies across the edge of a control, and no two controls overlap unless one lies
///   wholly within the other;
/// - the parts that `rules` names are shown.
/// A text or control clipped by a mask counts only as far as it is seen through it.
///
///     EXPECT_TRUE(LaidOut(ViewOf(WindowID_Mail), {.shown = {"Content/1"}})) << height;
testing::AssertionResult LaidOut(const Ref<SceneObject>& root, const LayoutRules& rules = {});
