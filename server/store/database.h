#pragma once

#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace server {

/// The SQLite file that holds accounts and progress. Every failure throws.
class Database {
public:
    /// A whole number, or text or bytes (both stored as bytes).
    using Value = std::variant<int64_t, std::string>;

    struct Row {
        int64_t Number(size_t column) const { return std::get<int64_t>(values.at(column)); }
        const std::string& Bytes(size_t column) const {
            return std::get<std::string>(values.at(column));
        }

        std::vector<Value> values;
    };

    /// Undoes everything done during its life unless it is committed.
    class Transaction {
    public:
        explicit Transaction(Database& database);
        Transaction(const Transaction&) = delete;
        Transaction& operator=(const Transaction&) = delete;
        ~Transaction();

        void Commit();

    private:
        Database& database;
    };

    /// Opens or makes the database in `folder`, or one in memory when that is empty.
    explicit Database(const std::filesystem::path& folder);

    /// Runs one statement, with `values` in place of its question marks.
    std::vector<Row> Run(const char* sql, std::initializer_list<Value> values = {});

private:
    void Check(int result) const;

    std::unique_ptr<sqlite3, int (*)(sqlite3*)> handle;
};

}  // namespace server
