#include "core/util/scriptable_table.h"

#include <algorithm>

#include "base/numbers.h"
#include "base/parse.h"

std::string ScriptableTable::ScriptableTableItem::GetString(int index) const {
    return HasIndex(param, index) ? param[index] : "";
}

int ScriptableTable::ScriptableTableItem::GetInt(int index) const {
    return parse::TryInt(GetString(index)).value_or(0);
}

float ScriptableTable::ScriptableTableItem::GetFloat(int index) const {
    return parse::TryFloat(GetString(index)).value_or(0);
}

int ScriptableTable::ScriptableTableItem::IndexOf(std::string_view column) const {
    if (!table) return -1;
    const auto found = std::ranges::find(table->head, column);
    return found == table->head.end() ? -1 : static_cast<int>(found - table->head.begin());
}
