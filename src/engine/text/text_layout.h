#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/text/typeface.h"
#include "engine/ui/alignment.h"

/// How a text is set in its box.
struct TextStyle {
    bool operator==(const TextStyle&) const = default;
    void Describe(Fields& fields);

    float size = 28;  // of an em, in the box's units
    bool bold = false;
    Alignment align = Alignment::Center;
    float lineSpacing = 1;
    bool rich = true;       // tags are read
    bool wrap = true;       // between words; a word wider than the box stands whole on its line
    bool truncate = false;  // lines below the box are left out, but never the first
    bool bestFit = false;   // shrinks towards `minSize` until it fits with every word whole
    float minSize = 12;
};

/// Where one character of a text ended up.
struct PlacedCharacter {
    /// False for blanks, tags and what was truncated.
    bool IsDrawn() const { return quad >= 0; }

    Glyph glyph;
    float size = 0;
    std::optional<Color> color;  // from a tag
    Vec2 pen;                    // on the baseline
    float advance = 0;
    Rect ink;  // the drawn shape, or the square that a "quad" tag keeps free
    int line = 0;
    int quad = -1;  // its place among the drawn characters, and so in the text's mesh
};

struct TextLayout {
    /// One for every character of the source, those of its tags included.
    std::vector<PlacedCharacter> characters;
    int lineCount = 0;
    float fontSize = 0;  // after best fit
    Rect bounds;         // of the lines, without the blanks at their ends
    /// The text does not fit its box, even after best fit: a word is wider than the box, lines
    /// were left out, or the lines reach past the box.
    bool overflows = false;
};

/// Sets texts. None of it needs a display.
namespace typeset {

TextLayout Arrange(std::string_view source, const TextStyle& style, const Rect& box);
/// The width at which nothing wraps or shrinks.
float PreferredWidth(std::string_view source, const TextStyle& style);
/// The height at which nothing is truncated or shrinks. An empty text is one line high.
float PreferredHeight(std::string_view source, const TextStyle& style, float width);

}  // namespace typeset
