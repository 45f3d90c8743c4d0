#include "engine/text/text_layout.h"

#include <algorithm>
#include <limits>

#include "engine/scene/fields.h"
#include "engine/text/markup.h"

void TextStyle::Describe(Fields& fields) {
    fields("size", size)("bold", bold)("align", align)("lineSpacing", lineSpacing)("rich", rich);
    fields("wrap", wrap)("truncate", truncate)("bestFit", bestFit)("minSize", minSize);
}

namespace typeset {
namespace {

using Role = MarkedCharacter::Role;

constexpr float kUnbounded = std::numeric_limits<float>::infinity();
constexpr float kLineHeight = Typeface::kAscent + Typeface::kDescent;
/// In ems. A box made to the preferred size must still fit after rounding.
constexpr float kSlack = 0.01f;
constexpr int kSpacesPerTab = 4;
constexpr int kBestFitSteps = 6;

bool IsSpace(char32_t c) {
    return c == ' ' || c == '\t' || c == U'\u3000';
}

bool IsInvisible(char32_t c) {
    return (c < ' ' && c != '\t') || (c >= 0x200B && c <= 0x200F) || c == 0xFE0F || c == 0xFEFF;
}

/// Of a script that is written without spaces.
bool IsIdeograph(char32_t c) {
    return (c >= 0x2E80 && c <= 0x9FFF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFF00 && c <= 0xFFEF) || (c >= 0x20000 && c <= 0x3FFFF);
}

bool MayBreakBetween(char32_t before, char32_t after) {
    constexpr std::u32string_view kNeverFirst = U"，。、！？：；）】》」』”’…％,.!?:;)]%";
    constexpr std::u32string_view kNeverLast = U"（【《「『“‘([";
    if (IsSpace(after)) return false;
    // A count ("Wooden Key ×1") stays on the line of its name.
    if (after == U'×') return false;
    if (IsSpace(before)) return true;
    if (kNeverFirst.find(after) != kNeverFirst.npos) return false;
    if (kNeverLast.find(before) != kNeverLast.npos) return false;
    const bool hyphen = before == '-' && (after < '0' || after > '9');
    return hyphen || IsIdeograph(before) || IsIdeograph(after);
}

/// A character measured at the style's own size.
struct Cell {
    MarkedCharacter mark;
    float size = 0;
    float kerning = 0;  // against the letter before, if that is on the same line
    float advance = 0;
    Rect ink;
    bool solid = false;  // it counts towards a line's width
    bool mayStartLine = false;
    bool endsLine = false;
};

Cell Measure(const MarkedCharacter& mark, const TextStyle& style) {
    Cell cell{.mark = mark, .size = mark.size.value_or(style.size)};
    cell.mark.bold |= style.bold;
    const char32_t c = mark.character;
    if (mark.role == Role::Gap) {
        cell.advance = cell.size;
        cell.ink = {0, -0.15f * cell.size, cell.size, cell.size};
        cell.solid = true;
    } else if (mark.role == Role::Letter && !IsInvisible(c)) {
        const auto& [advance, ink] =
            Typeface::Instance().Metrics({c == '\t' ? U' ' : c, cell.mark.bold});
        cell.advance = advance * cell.size * (c == '\t' ? kSpacesPerTab : 1);
        cell.ink = Rect::FromCorners(ink.Min() * cell.size, ink.Max() * cell.size);
        cell.solid = !IsSpace(c);
    }
    cell.endsLine = mark.role == Role::Letter && c == '\n';
    return cell;
}

/// The narrow form of a full-width mark of punctuation ("：" for ":"), or 0.
char32_t NarrowFormOf(char32_t c) {
    constexpr char32_t kWideOffset = 0xFEE0;
    if (c < 0xFF01 || c > 0xFF5E) return 0;
    const char32_t narrow = c - kWideOffset;
    const bool punctuation = (narrow >= '!' && narrow <= '/') || (narrow >= ':' && narrow <= '@') ||
                             (narrow >= '[' && narrow <= '`') || (narrow >= '{' && narrow <= '~');
    return punctuation ? narrow : 0;
}

/// A full-width mark among Latin letters keeps its own glyph but takes the room of its narrow
/// form, with a space after it where a letter follows: its wide bearings would otherwise open a
/// gap of half an em on either side, twice the space that a reader expects after a colon.
void NarrowWidePunctuation(std::vector<Cell>& cells) {
    // The visible character on either side; a picture stands as an ideograph does.
    const auto neighbour = [&](size_t from, int step) -> char32_t {
        for (size_t i = from + step; i < cells.size(); i += step) {
            if (cells[i].endsLine) return 0;
            if (cells[i].advance > 0)
                return cells[i].mark.role == Role::Gap ? U'口' : cells[i].mark.character;
        }
        return 0;
    };
    for (size_t i = 0; i < cells.size(); ++i) {
        Cell& cell = cells[i];
        const char32_t narrow =
            cell.mark.role == Role::Letter ? NarrowFormOf(cell.mark.character) : 0;
        if (!narrow || cell.ink.width <= 0) continue;
        const GlyphMetrics& own = Typeface::Instance().Metrics({narrow, cell.mark.bold});
        const float size = cell.size;
        const char32_t before = neighbour(i, -1);
        const char32_t after = neighbour(i, 1);
        if (before && !IsIdeograph(before)) {
            // Drawn from further left, so that what follows moves left with it.
            cell.kerning -= std::max(cell.ink.x - own.ink.x * size, 0.f);
        }
        if (after && !IsIdeograph(after)) {
            const float space =
                IsSpace(after) ? 0 : Typeface::Instance().Metrics({U' ', cell.mark.bold}).advance;
            const float bearing = cell.advance - cell.ink.Max().x;
            const float wanted = (own.advance - own.ink.Max().x + space) * size;
            cell.advance -= std::max(bearing - wanted, 0.f);
        }
    }
}

std::vector<Cell> Measure(std::string_view source, const TextStyle& style) {
    std::vector<Cell> cells;
    char32_t before = 0;
    for (const auto& mark : style.rich ? markup::Read(source) : markup::ReadPlain(source)) {
        Cell& cell = cells.emplace_back(Measure(mark, style));
        if (cell.endsLine) before = 0;
        if (cell.advance == 0) continue;
        // A picture breaks lines as an ideograph does.
        const char32_t c = mark.role == Role::Gap ? U'口' : mark.character;
        if (before) {
            cell.kerning = Typeface::Instance().Kerning(before, c) * cell.size;
            cell.mayStartLine = MayBreakBetween(before, c);
        }
        before = c;
    }
    NarrowWidePunctuation(cells);
    return cells;
}

struct Line {
    size_t begin = 0;
    size_t end = 0;
    float width = 0;
    float size = 0;          // of its largest letter
    float baseline = 0;      // below the top of the block
    bool overflows = false;  // by a word wider than the room

    float Bottom() const { return baseline + Typeface::kDescent * size; }
};

/// The longest line from `begin` that is no wider than `room`. It takes at least one word,
/// whole: a word wider than the room overflows it on a line of its own.
Line FillLine(const std::vector<Cell>& cells, size_t begin, float room) {
    Line line{.begin = begin, .end = begin};
    std::optional<Line> atLastBreak;
    float pen = 0;
    while (line.end < cells.size()) {
        const Cell& cell = cells[line.end];
        const bool started = line.width > 0;
        if (started && cell.mayStartLine) {
            if (line.overflows) return line;
            atLastBreak = line;
        }
        pen += cell.advance + (pen > 0 ? cell.kerning : 0);
        if (started && cell.solid && pen > room && !line.overflows) {
            if (atLastBreak) return *atLastBreak;
            line.overflows = true;
        }
        if (cell.solid) line.width = pen;
        if (cell.advance > 0) line.size = std::max(line.size, cell.size);
        ++line.end;
        if (cell.endsLine) break;
    }
    return line;
}

/// A text broken into lines at the style's own size. Best fit scales the result as a whole.
struct Block {
    Block(const std::vector<Cell>& cells, const TextStyle& style, float room) {
        room = style.wrap ? room + kSlack * style.size : kUnbounded;
        size_t next = 0;
        bool more = true;
        while (more) {
            Line line = FillLine(cells, next, room);
            next = line.end;
            more = next < cells.size() || (line.end > line.begin && cells.back().endsLine);
            Append(line, style);
        }
    }

    void Append(Line line, const TextStyle& style) {
        if (line.size == 0) line.size = style.size;
        const float leading = (style.lineSpacing - 1) * kLineHeight * line.size;
        const float top = lines.empty() ? 0 : lines.back().Bottom() + leading;
        line.baseline = top + Typeface::kAscent * line.size;
        width = std::max(width, line.width);
        overflows |= line.overflows;
        lines.push_back(line);
    }

    float Height() const { return lines.back().Bottom(); }

    std::vector<Line> lines;
    float width = 0;
    bool overflows = false;
};

float BestFitScale(const std::vector<Cell>& cells, const TextStyle& style, Vec2 box) {
    const auto fits = [&](float scale) {
        const Vec2 room = box / scale;
        const Block block(cells, style, room.x);
        const float slack = kSlack * style.size;
        return !block.overflows && block.width <= room.x + slack &&
               block.Height() <= room.y + slack;
    };
    if (!style.bestFit || style.minSize >= style.size || fits(1)) return 1;

    float low = std::max(style.minSize / style.size, 0.01f);
    float high = 1;
    for (int step = 0; step < kBestFitSteps; ++step) {
        const float middle = (low + high) / 2;
        (fits(middle) ? low : high) = middle;
    }
    return low;
}

}  // namespace

TextLayout Arrange(std::string_view source, const TextStyle& style, const Rect& box) {
    const std::vector<Cell> cells = Measure(source, style);
    const float scale = BestFitScale(cells, style, box.Size());
    const Block block(cells, style, box.width / scale);

    int shown = static_cast<int>(block.lines.size());
    const float floor = box.height / scale + kSlack * style.size;
    while (style.truncate && shown > 1 && block.lines[shown - 1].Bottom() > floor) --shown;

    const Vec2 shares = PointOf(style.align);
    const Vec2 size = Vec2(block.width, block.lines[shown - 1].Bottom()) * scale;
    const float slack = kSlack * style.size * scale;
    const float top = box.y + (box.height - size.y) * shares.y + size.y;
    TextLayout layout{
        .lineCount = shown,
        .fontSize = style.size * scale,
        .bounds = {box.x + (box.width - size.x) * shares.x, top - size.y, size.x, size.y},
        .overflows = block.overflows || shown < std::ssize(block.lines) ||
                     size.x > box.width + slack || size.y > box.height + slack};
    layout.characters.reserve(cells.size());

    int quads = 0;
    for (int row = 0; row < std::ssize(block.lines); ++row) {
        const Line& line = block.lines[row];
        const float left = box.x + (box.width - line.width * scale) * shares.x;
        Vec2 pen(left, top - line.baseline * scale);
        for (size_t i = line.begin; i < line.end; ++i) {
            const Cell& cell = cells[i];
            if (pen.x > left) pen.x += cell.kerning * scale;
            const bool drawn = row < shown && cell.mark.role == Role::Letter && cell.ink.width > 0;
            layout.characters.push_back({.glyph = {cell.mark.character, cell.mark.bold},
                                         .size = cell.size * scale,
                                         .color = cell.mark.color,
                                         .pen = pen,
                                         .advance = cell.advance * scale,
                                         .ink = Rect::FromCorners(pen + cell.ink.Min() * scale,
                                                                  pen + cell.ink.Max() * scale),
                                         .line = row,
                                         .quad = drawn ? quads++ : -1});
            pen.x += cell.advance * scale;
        }
    }
    return layout;
}

float PreferredWidth(std::string_view source, const TextStyle& style) {
    return Block(Measure(source, style), style, kUnbounded).width;
}

float PreferredHeight(std::string_view source, const TextStyle& style, float width) {
    return Block(Measure(source, style), style, width).Height();
}

}  // namespace typeset
