/*
 * Covers the text layer: pattern formatting with plural choice, number styles, strict parsing, and
 * string tools that count characters rather than bytes. Malformed input must be refused, by an
 * exception or, in the Try variants, by an empty result. The plural rule is shared state that
 * outlives a call, so the test that changes it also sets it back.
 */
#include "base/text.h"

#include <gtest/gtest.h>

#include <cmath>

#include "base/format.h"
#include "base/parse.h"

namespace {

using Pieces = std::vector<std::string>;

TEST(Format, FillsPlaceholdersInAnyOrder) {
    // Doubled braces stand for one, so {{{1}}} is a literal brace, argument 1 and a literal brace.
    // The argument that no placeholder uses is ignored.
    EXPECT_EQ(Format("{1}:{0:D2} {{{1}}}", 7, std::string("a"), "spare"), "a:07 {a}");
    // A positive width pads on the left, a negative one on the right. The three-byte 金 counts as
    // one character and so gets two spaces.
    EXPECT_EQ(Format("[{0, 5}][{1,-3}]{2}{3}", 42, "金", true, '!'), "[   42][金  ]True!");
    EXPECT_EQ(Format("plain"), "plain");
}

TEST(Format, RejectsMalformedPatterns) {
    // Some patterns are well formed and fail on the argument: {1} has none to take, and D2 wants
    // an integer but gets 1.5.
    for (const char* pattern : {"{1}", "{", "}", "{}", "{x}", "{-1}", "{0,x}", "{0:D2}", "{0:Q}"}) {
        EXPECT_THROW(Format(pattern, 1.5f), std::invalid_argument) << pattern;
    }
}

TEST(Format, ChoosesWordsByTheLanguagesPluralRule) {
    const struct {
        text::PluralRule rule;
        std::vector<std::pair<text::Argument, const char*>> counts;
    } cases[] = {
        {text::PluralRule::OneIsSingular,
         {{1, "1 day"},
          {0, "0 days"},
          {2, "2 days"},
          {-1, "-1 day"},
          {1.5f, "1.5 days"},
          {"1", "1 day"}}},
        {text::PluralRule::ZeroAndOneSingular, {{0, "0 day"}, {1, "1 day"}, {2, "2 days"}}},
        {text::PluralRule::NoSingular, {{1, "1 days"}, {7u, "7 days"}}},
    };
    for (const auto& [rule, counts] : cases) {
        // The rule applies to every later Format call until it is set again.
        text::SetPluralRule(rule);
        for (const auto& [count, expected] : counts) {
            EXPECT_EQ(text::FormatList("{0} {0|day|days}", std::span(&count, 1)), expected);
        }
    }
    text::SetPluralRule(text::PluralRule::OneIsSingular);
    for (const char* pattern : {"{0|a}", "{0|a|b|c}", "{1|a|b}", "{x|a|b}"}) {
        EXPECT_THROW(Format(pattern, 1), std::invalid_argument) << pattern;
    }
    // Text that is no number takes the second word, whereas "1" in the table above counts as one.
    EXPECT_EQ(Format("{0|a|b}", ""), "b") << "not a count";
}

TEST(Format, WritesCountsWithTheirSign) {
    EXPECT_EQ(Times(300), "\u00d7300");
    EXPECT_EQ(Counted("Appraiser's Lens", 1), "Appraiser's Lens \u00d71");
    EXPECT_EQ(Counted("", 5), "\u00d75");
}

TEST(Format, WritesNumbersInEveryStyle) {
    // Floats are written to seven significant digits, so 0.07f * 100 reads 7. Halves round away
    // from zero on the short decimal form: 0.285f lies slightly below 0.285 in binary and still
    // gives 0.29. A negative value that rounds to zero loses its sign.
    const struct {
        text::Argument value;
        const char* style;
        const char* expected;
    } cases[] = {
        {0.1f, "", "0.1"},
        {1.f / 3, "", "0.3333333"},
        {0.07f * 100, "", "7"},
        {1e7f, "", "1E+07"},
        {1e-5f, "", "1E-05"},
        {-0.f, "", "0"},
        {0.1 + 0.2, "", "0.3"},
        {NAN, "F2", "NaN"},
        {-5, "D2", "-05"},
        {123, "d2", "123"},
        {0, "D0", "0"},
        {0.285f, "F2", "0.29"},
        {9.995, "F2", "10.00"},
        {2.5f, "f0", "3"},
        {-0.001f, "F1", "0.0"},
        {0.005, "F2", "0.01"},
        {3, "F1", "3.0"},
        {1234567, "N0", "1,234,567"},
        {255, "X4", "00FF"},
        {10u, "x2", "0a"},
        {0.125f, "P1", "12.5%"},
        {7, "000", "007"},
        {3.456f, "00.00", "03.46"},
        {2.5f, "0.##", "2.5"},
        {2.f, "0.##", "2"},
        {0.5f, "0%", "50%"},
        {INT64_MIN, "D", "-9223372036854775808"},
    };
    for (const auto& [value, style, expected] : cases) EXPECT_EQ(ToText(value, style), expected);
}

TEST(Parse, TakesOnlyWholeNumbers) {
    EXPECT_EQ(parse::Int(" +12\n"), 12);
    EXPECT_EQ(parse::Long("-9000000000"), -9000000000);
    EXPECT_EQ(parse::Float(".5"), 0.5f);
    EXPECT_EQ(parse::TryHex("fF"), 255u);
    EXPECT_EQ(parse::TryBool(" TRUE"), true);
    // Spaces may surround a number but not split it. The last entry is INT_MAX + 1, refused rather
    // than clamped.
    for (const char* bad : {"", " ", "+", "+-1", "1.0", "1 2", "0x10", "2147483648"}) {
        EXPECT_FALSE(parse::TryInt(bad)) << bad;
    }
    for (const char* bad : {"1,5", "1f", "inf", "nan", "1e99"}) {
        EXPECT_THROW(parse::Float(bad), std::invalid_argument) << bad;
    }
    // A minus sign is refused, not wrapped to a huge unsigned value.
    EXPECT_FALSE(parse::TryULong("-1"));
}

TEST(TextTools, SplitsKeepingEmptyPieces) {
    // Four commas make five pieces, including the empty ones at both ends.
    EXPECT_EQ(text::Split(",a,,b,", ','), (Pieces{"", "a", "", "b", ""}));
    EXPECT_EQ(text::Split("", ','), Pieces{""});
    EXPECT_EQ(text::Split("a::b::", "::", text::Empties::Drop), (Pieces{"a", "b"}));
    EXPECT_EQ(text::SplitAny("a+b-c", "+-"), (Pieces{"a", "b", "c"}));
    EXPECT_EQ(text::Join(std::vector{1, 2}, ", "), "1, 2");
    // The first two letters match and become "aab", then the last "a" follows. Inserted text is
    // not searched again, or this would never end.
    EXPECT_EQ(text::Replace("aaa", "aa", "aab"), "aaba");
    EXPECT_EQ(text::Replace("abc", "", "x"), "abc");
    EXPECT_EQ(text::Trim(" \t"), "");
}

TEST(TextTools, ResolvesEscapes) {
    // Octal \101 is 65, the letter A, and \cA is the control character 1. A backslash before a
    // point or 金 just drops away, but before q or _ it is an error, as shown below.
    EXPECT_EQ(text::Unescape(R"(a\n\\n\x41\u91d1\101\cA\.\金)"), "a\n\\nA金A\x01.金");
    EXPECT_EQ(text::TryUnescape(R"(\x41\.)"), "A.");
    for (const char* bad : {"\\", "\\q", "\\_", "\\x4", "\\u12g4", "\\c"}) {
        EXPECT_THROW(text::Unescape(bad), std::invalid_argument) << bad;
        EXPECT_EQ(text::TryUnescape(bad), std::nullopt) << bad;
    }
}

TEST(TextTools, CountsCharactersNotBytes) {
    // One, two, three, four and one bytes: eleven bytes for five characters.
    const std::string mixed = "aé金😀z";
    EXPECT_EQ(text::Length(mixed), 5);
    EXPECT_EQ(text::Encode(text::Decode(mixed)), mixed);
    EXPECT_EQ(text::Substring(mixed, 2, 2), "金😀");
    // A start just past the last character is valid and gives nothing. Left shortens a count that
    // is too large, while Substring throws for it.
    EXPECT_EQ(text::Substring(mixed, 5), "");
    EXPECT_EQ(text::Left(mixed, 9), mixed);
    EXPECT_EQ(text::IndexOf(mixed, "z"), 4);
    EXPECT_THROW(text::Substring(mixed, 4, 2), std::out_of_range);
    EXPECT_THROW(text::Substring(mixed, -1), std::out_of_range);
    // An overlong pair and a cut-off sequence: each of the four bytes becomes its own replacement
    // character.
    EXPECT_EQ(text::Decode("\xC0\x80\xE9\x87"), std::u32string(4, U'\uFFFD'));
}

}  // namespace
