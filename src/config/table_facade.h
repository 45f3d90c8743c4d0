#pragma once

#include "base/format.h"
#include "config/cdt_mgr.h"
#include "config/data_table_mgr.h"

/// What `CDTMgr` tells every facade.
class CDataTableBase {
public:
    virtual ~CDataTableBase() = default;

    /// The tables were loaded: rebuild whatever is derived from them.
    virtual void Reset() {}
    /// Copies the current language's texts into the rows. `allGameCfg` is null when nothing is
    /// loaded. All overrides are in language/row_texts.cpp.
    virtual void OnLangueChange([[maybe_unused]] cfg::TAllGameCfg* allGameCfg) {}

    /// The same as `CDTMgr::SpliteStrToString`.
    static std::vector<std::string> SpliteString(std::string_view str, char splitChar) {
        return CDTMgr::SpliteStrToString(str, splitChar);
    }

protected:
    static void LogAbsentTable(std::string_view facade, std::string_view operation,
                               const text::Argument& key);
};

/// A facade over one table whose rows are found by one column. It keeps no copy of the table, so
/// its lookups see a reload at once.
template <class T, class Key = int>
class TableFacade : public CDataTableBase {
public:
    /// The first row with the key, or an empty handle. Only an absent table is logged.
    Row<T> GetItemByID(const Key& id) const {
        return index.Find(RequireTable("GetItemByID", id), keyColumn, id);
    }

    Table<T> GetAllItems() const { return (DataTableMgr::Instance().*getter)(); }

protected:
    using Getter = Table<T> (DataTableMgr::*)() const;

    TableFacade(const char* nameInLog, Getter tableGetter, Key T::*key)
        : name(nameInLog), getter(tableGetter), keyColumn(key) {}

    /// The table, after an error line if it is absent.
    Table<T> RequireTable(std::string_view operation, const text::Argument& key) const {
        Table<T> table = GetAllItems();
        if (!table) LogAbsentTable(name, operation, key);
        return table;
    }

private:
    const char* name;
    Getter getter;
    Key T::*keyColumn;
    mutable RowIndex<T, Key> index;
};
