#pragma once

/// Handles on the rows of the tables. They share in the loaded file, so they stay valid when the
/// tables are loaded again, and can be stored with only a forward declaration of the row type.

#include <iterator>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/numbers.h"

namespace QELGameDataConfig {}
namespace cfg = QELGameDataConfig;

[[noreturn]] void ThrowMissingRow(const char* typeName);

/// One row, or none. It tests false when empty, and throws `std::out_of_range` when gone through.
template <class T>
class Row {
public:
    Row() = default;
    Row(std::nullptr_t) {}
    explicit Row(std::shared_ptr<const T> shared) : row(std::move(shared)) {}

    /// A row that belongs to no table.
    static Row Of(T values) { return Row(std::make_shared<T>(std::move(values))); }

    explicit operator bool() const { return row != nullptr; }
    const T* operator->() const {
        if (!row) ThrowMissingRow(T::kTypeName);
        return row.get();
    }
    const T& operator*() const { return *operator->(); }

    /// Identity, not equal cells.
    bool operator==(const Row&) const = default;

private:
    std::shared_ptr<const T> row;
};

template <class T>
using RowList = std::vector<Row<T>>;

/// A whole table, in file order. It tests false when the table is absent, which is the same as
/// having no rows; it can be walked and searched all the same.
template <class T>
class Table {
public:
    class Iterator {
    public:
        using iterator_concept = std::forward_iterator_tag;
        using iterator_category = std::input_iterator_tag;
        using value_type = Row<T>;
        using reference = Row<T>;
        using pointer = void;
        using difference_type = std::ptrdiff_t;

        Iterator() = default;
        Iterator(Table walked, int64_t start) : table(std::move(walked)), position(start) {}

        Row<T> operator*() const { return table[position]; }
        Iterator& operator++() {
            ++position;
            return *this;
        }
        Iterator operator++(int) { return {table, position++}; }
        bool operator==(const Iterator& other) const { return position == other.position; }

    private:
        Table table;
        int64_t position = 0;
    };

    Table() = default;
    explicit Table(std::shared_ptr<const std::vector<T>> shared) : rows(std::move(shared)) {}

    explicit operator bool() const { return !empty(); }
    bool empty() const { return size() == 0; }
    size_t size() const { return rows ? rows->size() : 0; }
    Iterator begin() const { return {*this, 0}; }
    Iterator end() const { return {*this, CountOf(*this)}; }

    /// The row at a position; empty outside the table.
    Row<T> operator[](int64_t position) const {
        return HasIndex(*this, position) ? Share((*rows)[position]) : nullptr;
    }

    /// The first row that passes `test(const T&)`.
    template <class Test>
    Row<T> Find(Test test) const {
        for (size_t i = 0; i < size(); ++i) {
            if (test((*rows)[i])) return Share((*rows)[i]);
        }
        return nullptr;
    }
    /// The first row with a value in a column: `Find(&cfg::TGlobal::iID, 11)`.
    template <class Cell>
    Row<T> Find(Cell T::*column, const std::type_identity_t<Cell>& value) const {
        return Find([&](const T& row) { return row.*column == value; });
    }

    /// All rows that pass `test(const T&)`.
    template <class Test>
    RowList<T> Where(Test test) const {
        RowList<T> found;
        for (size_t i = 0; i < size(); ++i) {
            if (test((*rows)[i])) found.push_back(Share((*rows)[i]));
        }
        return found;
    }
    template <class Cell>
    RowList<T> Where(Cell T::*column, const std::type_identity_t<Cell>& value) const {
        return Where([&](const T& row) { return row.*column == value; });
    }

    RowList<T> ToList() const { return {begin(), end()}; }

    /// Whether both are the same list of the same load.
    bool operator==(const Table&) const = default;

private:
    Row<T> Share(const T& row) const { return Row<T>({rows, &row}); }

    std::shared_ptr<const std::vector<T>> rows;
};

/// Finds rows by a column in constant time. Of two rows with one key the earlier wins. It indexes
/// anew whenever it is shown another table, so it follows a reload by itself.
template <class T, class Key = int>
class RowIndex {
public:
    Row<T> Find(const Table<T>& table, Key T::*column, const Key& key) {
        if (table != indexed) {
            indexed = table;
            rows.clear();
            for (const Row<T>& row : table) rows.try_emplace((*row).*column, row);
        }
        const auto found = rows.find(key);
        return found == rows.end() ? nullptr : found->second;
    }

private:
    Table<T> indexed;
    std::unordered_map<Key, Row<T>> rows;
};
