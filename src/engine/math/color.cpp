/*
 * Reads colour text by trying the name table first and hex digits second, and blends colours.
 * Names must match exactly, in lower case and before any "#" is dropped, so "#red" goes on to the
 * hex digits and fails there.
 */
#include "engine/math/color.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr std::pair<std::string_view, Color> kNamedColors[] = {
    {"white", Color::White()},        {"black", Color::Black()},
    {"clear", Color::Clear()},        {"red", Color::Hex(0xff0000)},
    {"green", Color::Hex(0x008000)},  {"lime", Color::Hex(0x00ff00)},
    {"blue", Color::Hex(0x0000ff)},   {"yellow", Color::Hex(0xffff00)},
    {"cyan", Color::Hex(0x00ffff)},   {"magenta", Color::Hex(0xff00ff)},
    {"orange", Color::Hex(0xffa500)}, {"purple", Color::Hex(0x800080)},
    {"brown", Color::Hex(0xa52a2a)},  {"grey", Color::Hex(0x808080)},
    {"gray", Color::Hex(0x808080)},   {"silver", Color::Hex(0xc0c0c0)},
};

}  // namespace

std::optional<Color> Color::Parse(std::string_view text) {
    for (const auto& [name, color] : kNamedColors) {
        if (name == text) return color;
    }
    if (text.starts_with('#')) text.remove_prefix(1);
    // Up to four digits means one per channel, more means two. Five digits then give a count of 2
    // and seven leave a remainder, so both are refused.
    const size_t digits = text.size() <= 4 ? 1 : 2;
    const size_t count = text.size() / digits;
    if (count < 3 || count > 4 || text.size() % digits != 0) return std::nullopt;

    unsigned channels[4] = {0, 0, 0, 255};
    for (size_t index = 0; index < count; ++index) {
        const char* first = text.data() + index * digits;
        // Parsing stops at the first character that is not hex, so "1g" ends one short and is
        // refused.
        if (std::from_chars(first, first + digits, channels[index], 16).ptr != first + digits) {
            return std::nullopt;
        }
        // Repeats the digit, so that f becomes 0xff (255) and 8 becomes 0x88 (136).
        if (digits == 1) channels[index] *= 0x11;
    }
    return Bytes(channels[0], channels[1], channels[2], channels[3]);
}

Color Lerp(Color from, Color to, float t) {
    return from + (to - from) * std::clamp(t, 0.f, 1.f);
}
