#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "server/store/database.h"

namespace server {

struct Account {
    uint32_t uin = 0;
    int64_t created = 0;
    std::optional<int64_t> lastEntered;

    /// Says nothing of the account's name, since the client logs it.
    std::string OpenId() const { return "local-" + std::to_string(uin); }
};

/// What a password's hash is made of.
struct PasswordInput {
    std::string password;
    std::string salt;
    int rounds = 0;

    bool operator==(const PasswordInput&) const = default;
};

/// Thrown where a password's hash is needed that the serving thread leaves to another: the request
/// is served again once it is known. It is no `std::exception`, so that no handler catches it.
struct HashNeeded {
    std::string subject;  // whose failures a wrong password counts as: the account, or the name
    PasswordInput input;
};

/// What one request has drawn and had hashed, so that serving it again draws the same secrets and
/// finds its hashes.
struct RequestSecrets {
    std::vector<std::string> drawn;
    size_t nextDrawn = 0;
    std::vector<std::pair<PasswordInput, std::string>> hashes;
    bool wrongPassword = false;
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

    /// Unguessable text of twice as many hexadecimal digits, kept in the request's secrets, so
    /// that serving the request again draws it again.
    std::string DrawSecret(size_t bytes);
    /// Slow on purpose: it takes the account's rounds of hashing.
    static std::string Hash(const PasswordInput& input);

    /// Until it is called again, the requests' secrets go to `secrets` and their hashes come from
    /// it, and a missing hash throws `HashNeeded`. Without any, hashes are worked out at once.
    void Keep(RequestSecrets* secrets) { kept = secrets; }

private:
    static std::string RandomText(size_t bytes);
    std::optional<Account> FindBy(const char* column, const Database::Value& value) const;
    std::string HashFor(const std::string& subject, PasswordInput input) const;

    Database& database;
    int passwordRounds;
    RequestSecrets* kept = nullptr;
};

}  // namespace server
