/*
 * Checks that looking up a key in a map node stays right when its public list of items is changed
 * directly, with no call that tells the node. Each case builds a map, looks a key up once, applies
 * one change and looks again. The cases cover changes that alter the number of items, that keep
 * it, and that replace the whole list.
 */
#include "engine/scene/data_node.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Entry i has the key "k" and i, and the text i, so the expected text follows from the key.
DataNode MapOf(int keys) {
    DataNode map{.kind = DataNode::Kind::Map};
    for (int key = 0; key < keys; ++key)
        map.items.push_back({.kind = DataNode::Kind::Scalar,
                             .key = "k" + std::to_string(key),
                             .text = std::to_string(key)});
    return map;
}

// The pointer leads into the map's own items, so a change to the list may leave it dangling.
const std::string* TextOf(const DataNode& map, std::string_view key) {
    const DataNode* entry = map.Find(key);
    return entry ? &entry->text : nullptr;
}

TEST(DataNode, ALargeMapIsLookedUpThroughItsIndexAfterEachKindOfChange) {
    const struct {
        const char* change;
        std::function<void(DataNode&)> make;
        const char* key;
        const char* text;  // null when the key must be missing
    } cases[] = {
        {"none", [](DataNode&) {}, "k17", "17"},
        {"a key never written", [](DataNode&) {}, "k99", nullptr},
        {"an entry added", [](DataNode& map) { map.items.push_back({.key = "new", .text = "n"}); },
         "new", "n"},
        {"an erase and an addition",
         [](DataNode& map) {
             // One out and one in leaves 30 items, so a check of the count alone would miss this.
             // Entries after the fourth also move down by one.
             map.items.erase(map.items.begin() + 3);
             map.items.push_back({.key = "late", .text = "l"});
         },
         "late", "l"},
        {"an erased key", [](DataNode& map) { map.items.erase(map.items.begin() + 3); }, "k3",
         nullptr},
        {"the last key renamed", [](DataNode& map) { map.items.back().key = "renamed"; }, "renamed",
         "29"},
        {"a repeated key",
         [](DataNode& map) { map.items.push_back({.key = "k5", .text = "again"}); }, "k5", "5"},
        {"entries replaced", [](DataNode& map) { map.items = MapOf(40).items; }, "k35", "35"},
    };
    for (const auto& [change, make, key, text] : cases) {
        DataNode map = MapOf(30);
        ASSERT_NE(TextOf(map, "k0"), nullptr) << change;  // the index is made before the change
        make(map);
        const std::string* found = TextOf(map, key);
        // A case with a missing key ends here, as there is no entry to compare or to look up in a
        // copy.
        if (!text) {
            EXPECT_EQ(found, nullptr) << change;
            continue;
        }
        ASSERT_NE(found, nullptr) << change;
        EXPECT_EQ(*found, text) << change;
        const DataNode copy = map;
        ASSERT_NE(TextOf(copy, key), nullptr) << change;
        EXPECT_EQ(TextOf(copy, key), &copy.Find(key)->text) << "the copy finds its own entry";
    }
}

}  // namespace
