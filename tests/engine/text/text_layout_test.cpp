/*
 * Lays out short texts with typeset::Arrange and checks their lines, pens, colours, sizes and
 * overflow. Most boxes are measured with PreferredWidth from a sample string, so the wrapping
 * cases hold no pixel widths of the font. Drawn turns a layout back into one string per line for
 * comparison. A layout has one entry per source character, hidden ones included, and the tests
 * that look up single characters rely on that.
 */
#include "engine/text/text_layout.h"

#include <gtest/gtest.h>

#include "base/text.h"

namespace {

using Lines = std::vector<std::string>;

constexpr Rect kWide{0, 0, 2000, 400};

/// The drawn characters of each line.
Lines Drawn(const TextLayout& layout) {
    // A line on which nothing is drawn keeps its empty string, so "a\n\nb\n" gives four entries.
    Lines lines(layout.lineCount);
    for (const PlacedCharacter& placed : layout.characters) {
        // Spaces, line breaks and tags have entries that are not drawn, which is why the expected
        // strings lack their spaces: "one two" reads "onetwo".
        if (placed.IsDrawn()) text::AppendCharacter(lines[placed.line], placed.glyph.character);
    }
    return lines;
}

Rect BoxFor(std::string_view widest, float height = 400) {
    // The box is exactly as wide as the sample in the default style, so the sample just fits and a
    // wider text has to wrap, shrink or overflow.
    return {0, 0, typeset::PreferredWidth(widest, {}), height};
}

TEST(TextLayout, WrapsWhereAReaderExpects) {
    const struct {
        const char* source;
        const char* widest;
        Lines expected;
    } cases[] = {
        {"one two   three", "one two", {"onetwo", "three"}},
        {"a\n\nb\n", "wide", {"a", "", "b", ""}},
        // A word wider than the box stands whole on a line of its own.
        {"mmmmm", "mm", {"mmmmm"}},
        {"ab", "", {"ab"}},
        {"to the adventure! go", "to adven", {"tothe", "adventure!", "go"}},
        {"金币金币，钻石", "金币金币", {"金币金", "币，钻石"}},
        {"to <color=red>be</color>ar", "to bea", {"to", "bear"}},
        {"hp -25", "hp -2", {"hp", "-25"}},
        {"the demon's bargain", "the demon", {"the", "demon's", "bargain"}},
        // A word is never cut at its apostrophe, nor a number from its unit.
        {"win in 8s", "win in 8", {"winin", "8s"}},
        // Nor a count from its name.
        {"Wooden Key \u00d71", "Wooden Key", {"Wooden", "Key\u00d71"}},
    };
    // The box for "金币金币" has room for four ideographs, but the comma may not open a line, so the
    // fourth goes down with it and the first line holds three.
    for (const auto& [source, widest, expected] : cases) {
        EXPECT_EQ(Drawn(typeset::Arrange(source, {}, BoxFor(widest))), expected) << source;
    }
}

TEST(TextLayout, HidesOnlyItsOwnTags) {
    const std::pair<const char*, const char*> cases[] = {
        {"<b>a</b></b><size=x>b", "ab"},
        {"a<b<i>c", "a<b<i>c"},
        {"1<2<b>x", "1<2x"},
        {"a<color=#ff", "a"},
        {"<color=red>a</col", "a"},
        {"a<", "a<"},
        {"a<quad sprite=x size=9 />", "a"},
    };
    // A known tag is hidden even when it closes nothing, has a bad value or is cut off by the end
    // of the text, while a lone "<" is drawn.
    for (const auto& [source, expected] : cases) {
        const TextLayout layout = typeset::Arrange(source, {}, kWide);
        EXPECT_EQ(Drawn(layout), Lines{expected}) << source;
        EXPECT_EQ(std::ssize(layout.characters), text::Length(source));
    }
    EXPECT_EQ(Drawn(typeset::Arrange("<b>", {.rich = false}, kWide)), Lines{"<b>"});
}

TEST(TextLayout, NestsTagsAndMapsCharactersToQuads) {
    const std::string source =
        "金 <color=00ff00>x<size=56><color=red>y</color><b>z</b></size></color>w";
    const TextLayout layout = typeset::Arrange(source, {}, kWide);
    // The source starts with an ideograph of several bytes, so the index has to count characters,
    // not bytes. The searches use "z<" because a bare "z" would first match inside "size".
    const auto at = [&](const char* find) {
        return layout.characters[text::IndexOf(source, find)];
    };

    EXPECT_EQ(at("x").color, Color::Hex(0x00FF00));
    EXPECT_EQ(at("y").color, Color::Parse("red"));
    EXPECT_EQ(at("z<").color, at("x").color);
    EXPECT_TRUE(at("z<").glyph.bold);
    EXPECT_EQ(at("z<").size, 56);
    EXPECT_FALSE(at("w").color);
    // Quads go to drawn characters alone: the ideograph, x, y and z take 0 to 3, which leaves 4
    // for w.
    EXPECT_EQ(at("w").quad, 4);
    EXPECT_EQ(at("w").pen.y, at("y").pen.y);
    // The largest size on the line sets its height.
    EXPECT_FLOAT_EQ(layout.bounds.height, 56 * 1.2f);
}

TEST(TextLayout, AlignsAndSpacesLines) {
    const Rect box{-100, -50, 200, 100};
    EXPECT_EQ(typeset::Arrange("Hi", {.align = Alignment::TopLeft}, box).characters[0].pen.x, -100);
    const Rect corner = typeset::Arrange("Hi  ", {.align = Alignment::BottomRight}, box).bounds;
    EXPECT_NEAR(corner.Max().x, 100, 1e-3);
    // y grows upwards, so the bottom edge of the box is its smaller y.
    EXPECT_NEAR(corner.y, -50, 1e-3);
    EXPECT_LT(typeset::Arrange("H", {}, box).characters[0].ink.Center().Length(), 0.5f);
    // The first line takes 10 * 1.2 = 12, and the doubled spacing makes the step to the second 24,
    // together 36.
    EXPECT_FLOAT_EQ(typeset::PreferredHeight("a\nb", {.size = 10, .lineSpacing = 2}, 99), 36);
    // Kerning draws A and V together, so the pair is narrower than its letters measured apart.
    EXPECT_LT(typeset::PreferredWidth("AV", {}),
              typeset::PreferredWidth("A", {}) + typeset::PreferredWidth("V", {}));
}

TEST(TextLayout, SetsAWideColonAmongLettersAsANarrowOneWithASpace) {
    // The room between the letters on either side of the colon, which stands between them.
    const auto gap = [](std::string_view source) {
        const TextLayout layout = typeset::Arrange(source, {}, kWide);
        const size_t colon = std::string_view("Strengths").size();
        // After "Strengths: " this index holds the space, so the search moves on until it reaches
        // the "S" of "Safe".
        size_t after = colon + 1;
        while (!layout.characters[after].IsDrawn()) ++after;
        const float left = layout.characters[colon - 1].ink.Max().x;
        const float right = layout.characters[after].ink.x;
        EXPECT_GE(layout.characters[colon].ink.x, left) << source;
        EXPECT_LE(layout.characters[colon].ink.Max().x, right) << source;
        return right - left;
    };
    const float narrow = gap("Strengths: Safe");
    EXPECT_NEAR(gap("Strengths\uff1aSafe"), narrow, 0.1f * TextStyle{}.size);
    EXPECT_NEAR(gap("Strengths\uff1a Safe"), narrow, 0.1f * TextStyle{}.size);
    // Among ideographs it keeps its full width.
    EXPECT_NEAR(typeset::PreferredWidth("\u91d1\uff1a\u5e01", {}),
                typeset::PreferredWidth("\u91d1", {}) + typeset::PreferredWidth("\uff1a", {}) +
                    typeset::PreferredWidth("\u5e01", {}),
                0.01f);
}

TEST(TextLayout, ShrinksOrTruncatesToItsBox) {
    const TextStyle fitting{.bestFit = true};
    EXPECT_EQ(typeset::Arrange("Victory", fitting, BoxFor("Victory")).fontSize, 28);
    // Nothing fits in this box, so shrinking stops at the least size, 12.
    EXPECT_EQ(typeset::Arrange("Victory", fitting, {0, 0, 5, 5}).fontSize, 12);

    const Rect narrow = BoxFor("Victo");
    const TextLayout shrunk = typeset::Arrange("Victory", fitting, narrow);
    EXPECT_EQ(shrunk.lineCount, 1);
    EXPECT_NEAR(shrunk.bounds.width, narrow.width, 1.5f);

    // Two lines of 28 * 1.2 = 33.6 take 67.2 and fit into 70; a third would need 100.8.
    EXPECT_EQ(Drawn(typeset::Arrange("a\nb\nc", {.truncate = true}, BoxFor("a b", 70))),
              (Lines{"a", "b"}));
    // The first line is kept even when the box is too low for it.
    EXPECT_EQ(Drawn(typeset::Arrange("a\nb", {.truncate = true}, BoxFor("a b", 1))), Lines{"a"});
}

TEST(TextLayout, KnowsWhenATextDoesNotFitItsBox) {
    const struct {
        const char* source;
        TextStyle style;
        Rect box;
        bool overflows;
    } cases[] = {
        {"Victory", {}, BoxFor("Victory"), false},
        {"Great victory", {}, BoxFor("victory"), false},           // wraps between words
        {"Victory", {}, BoxFor("Victo"), true},                    // a word wider than the box
        {"Victory", {.bestFit = true}, BoxFor("Victo"), false},    // shrinks instead
        {"Victory", {.bestFit = true}, {0, 0, 5, 5}, true},        // not even at its least
        {"Victory", {.wrap = false}, BoxFor("Victo"), true},       // runs past the side
        {"a\nb\nc", {}, BoxFor("a b", 70), true},                  // runs below
        {"a\nb\nc", {.truncate = true}, BoxFor("a b", 70), true},  // leaves a line out
    };
    for (const auto& each : cases) {
        EXPECT_EQ(typeset::Arrange(each.source, each.style, each.box).overflows, each.overflows)
            << each.source << " in " << each.box.width << "x" << each.box.height;
    }
}

}  // namespace
