#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "server/store/database.h"

namespace server {

struct Account {
    uint32_t uin = 0;
    int64_t created = 0;
    std::optional<int64_t> lastEntered;

    /// Says nothing of the account's name, since the client logs it.
    std::string OpenId() const { return "local-" + std::to_string(uin); }
};

/// Who may log in. Neither passwords nor tokens are stored, only their hashes.
class Accounts {
public:
    Accounts(Database& database, int passwordRounds);

    std::optional<Account> Find(uint32_t uin) const;
    std::optional<Account> FindByName(const std::string& name) const;
    std::optional<Account> FindByToken(const std::string& token) const;

    /// The name must be free.
    Account Create(const std::string& name, const std::string& password, int64_t now);
    bool PasswordMatches(const Account& account, const std::string& password) const;
    /// A new token, which replaces the account's last one and outlasts a restart.
    std::string IssueToken(const Account& account);
    void MarkEntered(const Account& account, int64_t now);

    /// Unguessable text of twice as many hexadecimal digits.
    static std::string RandomText(size_t bytes);

private:
    std::optional<Account> FindBy(const char* column, const Database::Value& value) const;

    Database& database;
    int passwordRounds;
};

}  // namespace server
