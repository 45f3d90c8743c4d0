#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/math/color.h"

/// A character of a text with what the tags around it ask for.
struct MarkedCharacter {
    enum class Role {
        Letter,
        Tag,  // part of a tag: it takes no room
        Gap,  // the first character of a "quad" tag: it keeps a square free for a picture
    };

    char32_t character = 0;
    Role role = Role::Letter;
    bool bold = false;
    std::optional<float> size;
    std::optional<Color> color;
};

/// Reads `<b>`, `<color=red>`, `<color=#RRGGBB>`, `<size=30>` and `<quad size=30 />`; anything else
/// in angle brackets is ordinary text. A text may be cut short anywhere, as a typewriter does: an
/// open tag holds to the end, and half a tag at the end stays unseen.
namespace markup {

/// One entry for every character of `source`, those of its tags included.
std::vector<MarkedCharacter> Read(std::string_view source);
/// The same, with tags as ordinary text.
std::vector<MarkedCharacter> ReadPlain(std::string_view source);

}  // namespace markup
