/*
 * Splits a cell into entries and each entry into numbers, keeping a 0 for an unreadable piece so
 * that the count of pieces still tells whether an entry is whole.
 */
#include "config/reward_cells.h"

#include "base/parse.h"
#include "base/text.h"

namespace reward_cells {

std::vector<int> Numbers(std::string_view entry) {
    std::vector<int> numbers;
    for (const std::string& piece : text::Split(entry, ';')) {
        numbers.push_back(parse::TryInt(piece).value_or(0));
    }
    return numbers;
}

std::vector<GameClient::TItemInfo> Items(std::string_view cell) {
    std::vector<GameClient::TItemInfo> items;
    for (const std::string& entry : text::Split(cell, '|')) {
        const std::vector<int> numbers = Numbers(entry);
        if (numbers.size() != 3) continue;
        // The type comes first in the cell: "1;20;5" becomes five of item 20, type 1.
        items.push_back({.iItemId = numbers[1], .iItemCount = numbers[2], .iItemType = numbers[0]});
    }
    return items;
}

}  // namespace reward_cells
