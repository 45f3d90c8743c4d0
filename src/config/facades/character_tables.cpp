/*
 * Maps each attribute to its fighting weight, with 0 for an unreadable number.
 */
#include "config/facades/character_tables.h"

#include "base/parse.h"

using namespace cfg;

void CDT_Character_Fighting::Reset() {
    weights.Clear();
    for (const auto& row : GetAllItems()) {
        weights.TryAdd(row->sAttribute, parse::TryFloat(row->sWeight).value_or(0));
    }
}
