/*
 * Reads values out of one map node and notes the keys asked for along the way. Count looks its
 * entry up through Find, and Finish has to come after the last lookup, since it fails an entry
 * whose key is not among those noted by then. The free functions turn a single node into a
 * range-checked number, points or colours.
 */
#include "engine/assets/source/entries.h"

#include <fmt/format.h>

const DataNode* Entries::Find(std::string_view key) {
    // The key is noted even when the map lacks it, so that Finish can list it among the choices. A
    // view is stored, so the key's characters must outlive this object.
    if (std::ranges::count(asked, key) == 0) asked.push_back(key);
    const DataNode* entry = map.Find(key);
    return entry && !entry->IsNull() ? entry : nullptr;
}

int Entries::Count(std::string_view key, int fallback, int least, int most) {
    const DataNode* entry = Find(key);
    // The fallback is returned as it is, without the range check.
    return entry ? ReadCount(*entry, least, most) : fallback;
}

void Entries::Finish() const {
    for (const DataNode& entry : map.items) {
        if (std::ranges::count(asked, entry.key) == 0) {
            entry.Fail(fmt::format("\"{}\" has no meaning here; there are: {}", entry.key,
                                   fmt::join(asked, ", ")));
        }
    }
}

int ReadCount(const DataNode& node, int least, int most) {
    const int count = node.AsInt();
    if (count < least || count > most) node.Fail(fmt::format("expected {} to {}", least, most));
    return count;
}

std::vector<glm::vec2> ReadPoints(const DataNode& node, size_t least) {
    if (node.AsList().size() < least) node.Fail(fmt::format("expected at least {} points", least));
    std::vector<glm::vec2> points;
    for (const DataNode& point : node.items) points.push_back(ToGlm(assets::Read<Vec2>(point)));
    return points;
}

std::vector<Color> ReadColors(const DataNode& node) {
    // [colour, alpha] and [r, g, b] end in a short number; no colour's spelling is one.
    const auto isChannel = [](const DataNode& item) {
        return item.IsScalar() && !Color::Parse(item.text);
    };
    // An empty list is read as a single colour, which also keeps back() from being called on it.
    if (!node.IsList() || node.items.empty() || isChannel(node.items.back())) {
        return {assets::Read<Color>(node)};
    }
    return assets::Read<std::vector<Color>>(node);
}
