/*
 * Gives typed access to the values of a content tree and turns each mismatch into a
 * `ContentError`. The readers check the kind first and then convert; `Fail` throws, so the code
 * after a check can rely on it. Key lookups go through the map's `KeyIndex`, a mutable member that
 * even a const `Find` may build or extend.
 */
#include "engine/scene/data_node.h"

#include <fmt/core.h>

#include <charconv>
#include <limits>
#include <unordered_map>

namespace {

constexpr size_t kIndexFrom = 16;  // entries; a shorter map is searched

template <class Number>
Number ReadNumber(const DataNode& node, std::string_view expected) {
    const std::string& text = node.AsText();
    const char* last = text.data() + text.size();
    Number value{};
    const auto [end, error] = std::from_chars(text.data(), last, value);
    // The whole text must be the number: "12px" stops at the p and fails, as do "1.5" read as an
    // int, an empty text and a value out of range.
    if (error != std::errc() || end != last)
        node.Fail(fmt::format("\"{}\" is not {}", text, expected));
    return value;
}

}  // namespace

struct KeyIndex::State {
    std::unordered_multimap<size_t, size_t> positions;  // by the hash of the key
    const DataNode* storage = nullptr;                  // of the entries indexed
    size_t covered = 0;                                 // entries indexed, from the first
    std::string first, last;                            // their first and last keys
};

KeyIndex::KeyIndex() = default;
KeyIndex::KeyIndex(const KeyIndex&) {}

KeyIndex& KeyIndex::operator=(const KeyIndex&) {
    // Assigning a vector may reuse its storage, so the address check in `Find` could take the old
    // index for a current one.
    state.reset();
    return *this;
}

KeyIndex::KeyIndex(KeyIndex&&) noexcept = default;
KeyIndex& KeyIndex::operator=(KeyIndex&&) noexcept = default;
KeyIndex::~KeyIndex() = default;

const DataNode* KeyIndex::Find(const std::vector<DataNode>& entries, std::string_view key) {
    if (entries.size() < kIndexFrom) {
        for (const DataNode& entry : entries)
            if (entry.key == key) return &entry;
        return nullptr;
    }
    if (!state) state = std::make_unique<State>();
    State& index = *state;
    // The size test must come before the last key's: after a shrink from 20 entries to 18,
    // `entries[19]` would be out of bounds.
    const bool stale = index.storage != entries.data() || index.covered > entries.size() ||
                       (index.covered > 0 && (entries.front().key != index.first ||
                                              entries[index.covered - 1].key != index.last));
    if (stale) {
        index.positions.clear();
        index.storage = entries.data();
        index.covered = 0;
    }
    const std::hash<std::string_view> hash;
    if (index.covered < entries.size()) {
        // If three entries join 20 indexed ones in the same storage, this adds only positions 20
        // to 22.
        for (; index.covered < entries.size(); ++index.covered)
            index.positions.emplace(hash(entries[index.covered].key), index.covered);
        index.first = entries.front().key;
        index.last = entries.back().key;
    }
    size_t found = std::numeric_limits<size_t>::max();
    const auto [from, to] = index.positions.equal_range(hash(key));
    // Different keys may share a hash, and the table promises no order by position, so the key is
    // compared and the lowest position wins. A duplicate key thus yields its first entry, as in
    // the short search above.
    for (auto position = from; position != to; ++position) {
        if (position->second < found && entries[position->second].key == key)
            found = position->second;
    }
    return found < entries.size() ? &entries[found] : nullptr;
}

const DataNode* DataNode::Find(std::string_view name) const {
    return IsMap() ? index.Find(items, name) : nullptr;
}

const DataNode& DataNode::Require(std::string_view name) const {
    const DataNode* entry = Find(name);
    if (!entry) Fail(fmt::format("\"{}\" is missing", name));
    return *entry;
}

const std::string& DataNode::AsText() const {
    if (!IsScalar()) Fail("expected a single value");
    return text;
}

bool DataNode::AsBool() const {
    // `AsText` runs first, so `text` is compared only once the node is known to be a scalar.
    if (AsText() != "true" && text != "false") Fail("expected true or false");
    return text == "true";
}

int DataNode::AsInt() const {
    return ReadNumber<int>(*this, "a whole number");
}

float DataNode::AsFloat() const {
    return ReadNumber<float>(*this, "a number");
}

const std::vector<DataNode>& DataNode::AsList() const {
    if (!IsList() && !IsNull()) Fail("expected a list");
    return items;
}

const std::vector<DataNode>& DataNode::AsMap() const {
    if (!IsMap() && !IsNull()) Fail("expected a map");
    return items;
}

void DataNode::Fail(std::string_view reason) const {
    throw ContentError(fmt::format("{}:{}: {}", file ? *file : "<memory>", line, reason));
}
