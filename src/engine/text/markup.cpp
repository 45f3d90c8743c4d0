/*
 * Turns a string into a list of characters, each stamped with the bold, size and color in force at
 * that point. Read walks the bytes and offers each opening bracket to TakeTag, which updates the
 * shared Nesting and marks the tag's own characters. If TakeTag returns 0, the bracket becomes an
 * ordinary letter.
 */
#include "engine/text/markup.h"

#include <algorithm>

#include "base/parse.h"
#include "base/text.h"

namespace markup {
namespace {

using Role = MarkedCharacter::Role;

constexpr float kLargestSize = 500;
constexpr std::string_view kQuad = "quad ";

std::optional<float> ReadSize(std::string_view value) {
    const std::optional<float> size = parse::TryFloat(value);
    // Zero, negative and unreadable sizes give no value, while 800 is cut to 500.
    return size && *size > 0 ? std::optional(std::min(*size, kLargestSize)) : std::nullopt;
}

std::optional<float> QuadSize(std::string_view tag) {
    constexpr std::string_view kName = " size=";
    // The leading space is found even for the first attribute: in "quad size=30 /" it is the one
    // after "quad", and the value stops at the next blank, giving 30.
    const size_t at = tag.rfind(kName);
    if (at == tag.npos) return std::nullopt;
    tag.remove_prefix(at + kName.size());
    return ReadSize(tag.substr(0, tag.find_first_of(" /%")));
}

/// `rest` is all that follows a "<" that no ">" closes.
bool IsHalfATag(std::string_view rest) {
    constexpr std::string_view kStarts[] = {"b", "/b", "color=", "/color", "size=", "/size"};
    // Either the tail is the beginning of a tag, as "col" is of "color=", or its value is still
    // incomplete, as in "color=re".
    return !rest.empty() && std::any_of(std::begin(kStarts), std::end(kStarts), [&](auto start) {
        return start.starts_with(rest) || (start.ends_with('=') && rest.starts_with(start));
    });
}

template <class T>
void PopAny(std::vector<T>& stack) {
    // A closing tag with nothing open is still taken as a tag, but changes nothing.
    if (!stack.empty()) stack.pop_back();
}

/// The tags that are open.
class Nesting {
public:
    /// `tag` is without its brackets. False when it is not one of ours.
    bool Apply(std::string_view tag) {
        const size_t equals = tag.find('=');
        const std::string name = text::ToLower(tag.substr(0, equals));
        if (equals != tag.npos) return Open(name, text::TrimView(tag.substr(equals + 1), " \"'"));
        if (name == "b") {
            ++boldDepth;
        } else if (name == "/b") {
            boldDepth = std::max(boldDepth - 1, 0);
        } else if (name == "/color") {
            PopAny(colors);
        } else if (name == "/size") {
            PopAny(sizes);
        } else {
            return false;
        }
        return true;
    }

    MarkedCharacter Mark(char32_t character, Role role) const {
        return {character, role, boldDepth > 0, sizes.empty() ? std::nullopt : sizes.back(),
                colors.empty() ? std::nullopt : colors.back()};
    }

private:
    // A value that cannot be read leaves the text's own in force.
    bool Open(std::string_view name, std::string_view value) {
        if (name == "color") colors.push_back(Color::Parse(value));
        // An unreadable value is pushed as an empty entry, so that its closing tag removes this
        // entry and not the enclosing size.
        if (name == "size") sizes.push_back(ReadSize(value));
        return name == "color" || name == "size";
    }

    int boldDepth = 0;
    std::vector<std::optional<float>> sizes;
    std::vector<std::optional<Color>> colors;
};

/// Takes in the tag that `rest` begins with and returns its length in bytes, or 0 if it is none.
size_t TakeTag(std::string_view rest, Nesting& nesting, std::vector<MarkedCharacter>& marked) {
    const size_t close = rest.find_first_of("<>", 1);
    const std::string_view tag = rest.substr(1, close - 1);
    const bool cut = close == rest.npos;
    const bool quad = !cut && tag.starts_with(kQuad);
    // Apply comes last because it changes the nesting: a half tag, a quad, or a bracket followed
    // by another opening one must not reach it.
    if (cut ? !IsHalfATag(tag) : rest[close] != '>' || !(quad || nesting.Apply(tag))) return 0;

    const std::string_view whole = cut ? rest : rest.substr(0, close + 1);
    const size_t first = marked.size();
    for (const char32_t c : text::Decode(whole)) marked.push_back(nesting.Mark(c, Role::Tag));
    if (quad) {
        // Only the first character holds the room; the rest of the tag stays Role::Tag. Without a
        // readable size of its own, it keeps that of the enclosing tag.
        marked[first].role = Role::Gap;
        if (const std::optional<float> size = QuadSize(tag)) marked[first].size = size;
    }
    return whole.size();
}

}  // namespace

std::vector<MarkedCharacter> Read(std::string_view source) {
    std::vector<MarkedCharacter> marked;
    Nesting nesting;
    for (size_t at = 0; at < source.size();) {
        const size_t taken = source[at] == '<' ? TakeTag(source.substr(at), nesting, marked) : 0;
        at += taken;
        // NextCharacter moves `at` past what it reads, which is how the loop advances when no tag
        // was taken.
        if (!taken) marked.push_back(nesting.Mark(text::NextCharacter(source, at), Role::Letter));
    }
    return marked;
}

std::vector<MarkedCharacter> ReadPlain(std::string_view source) {
    std::vector<MarkedCharacter> marked;
    for (const char32_t character : text::Decode(source)) marked.push_back({character});
    return marked;
}

}  // namespace markup
