#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/scene/asset.h"

/// A small hand-made table of texts. A cell that is missing or unfit reads as "" or 0.
class ScriptableTable : public Asset {
public:
    struct ScriptableTableItem {
        std::string GetString(int index) const;
        std::string GetString(std::string_view column) const { return GetString(IndexOf(column)); }
        int GetInt(int index) const;
        int GetInt(std::string_view column) const { return GetInt(IndexOf(column)); }
        float GetFloat(int index) const;
        float GetFloat(std::string_view column) const { return GetFloat(IndexOf(column)); }

        /// -1 without a table, or without such a column.
        int IndexOf(std::string_view column) const;

        Ref<ScriptableTable> table;
        std::vector<std::string> param;
    };

    std::vector<std::string> head;
    std::vector<ScriptableTableItem> data;
};
