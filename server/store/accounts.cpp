/*
 * Creates accounts, checks their passwords and finds them by number, name or token. Passwords go
 * through PBKDF2 with a salt and a round count stored for each account, tokens through a single
 * SHA-256. With secrets set by `Keep`, a password hash that is not known yet leaves the call as
 * `HashNeeded`, and the request runs again from its start once it is. A request must therefore
 * draw its secrets in the same order on each run, starting with `nextDrawn` at 0.
 */
#include "server/store/accounts.h"

#include <fmt/format.h>
#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>
#include <openssl/sha.h>

#include <stdexcept>

namespace server {
namespace {

constexpr size_t kSaltBytes = 16;
constexpr size_t kTokenBytes = 32;

const unsigned char* BytesOf(const std::string& text) {
    return reinterpret_cast<const unsigned char*>(text.data());
}

unsigned char* BytesOf(std::string& text) {
    return reinterpret_cast<unsigned char*>(text.data());
}

/// A token is long and random, so one quick round protects it.
std::string HashToken(const std::string& token) {
    std::string hash(SHA256_DIGEST_LENGTH, '\0');
    SHA256(BytesOf(token), token.size(), BytesOf(hash));
    return hash;
}

}  // namespace

Accounts::Accounts(Database& database, int passwordRounds)
    : database(database), passwordRounds(passwordRounds) {}

std::optional<Account> Accounts::Find(uint32_t uin) const {
    return FindBy("uin", uin);
}

std::optional<Account> Accounts::FindByName(const std::string& name) const {
    return FindBy("name", name);
}

std::optional<Account> Accounts::FindByToken(const std::string& token) const {
    return FindBy("token_hash", HashToken(token));
}

Account Accounts::Create(const std::string& name, const std::string& password, int64_t now) {
    // The salt has to be a kept secret: a fresh one on each run would make a new input whose hash
    // is never known, and the request would never finish. The row is written only after the hash
    // is there, so a run that is cut short leaves nothing behind.
    const std::string salt = DrawSecret(kSaltBytes);
    const std::string hash = HashFor("name " + name, {password, salt, passwordRounds});
    database.Run(
        "INSERT INTO account (name, salt, rounds, password_hash, created) VALUES (?, ?, ?, ?, ?)",
        {name, salt, passwordRounds, hash, now});
    // Read back for the `uin`, which the insert leaves to the database.
    return FindByName(name).value();
}

bool Accounts::PasswordMatches(const Account& account, const std::string& password) const {
    const Database::Row row =
        database.Run("SELECT salt, rounds, password_hash FROM account WHERE uin = ?", {account.uin})
            .at(0);
    // Hashes with the account's stored rounds, not the current setting, so older accounts still
    // match after that setting changes.
    const std::string hash = HashFor("account " + std::to_string(account.uin),
                                     {password, row.Bytes(0), static_cast<int>(row.Number(1))});
    const std::string& stored = row.Bytes(2);
    // The sizes are compared first because `CRYPTO_memcmp` reads the same length from both. Its
    // time does not depend on where the bytes differ.
    const bool matches =
        stored.size() == hash.size() && !CRYPTO_memcmp(stored.data(), hash.data(), hash.size());
    if (kept && !matches) kept->wrongPassword = true;
    return matches;
}

std::string Accounts::IssueToken(const Account& account) {
    // 32 random bytes make 64 digits. Only the hash is stored, so the token itself cannot be read
    // back later.
    std::string token = RandomText(kTokenBytes);
    database.Run("UPDATE account SET token_hash = ? WHERE uin = ?",
                 {HashToken(token), account.uin});
    return token;
}

void Accounts::MarkEntered(const Account& account, int64_t now) {
    database.Run("UPDATE account SET last_entered = ? WHERE uin = ?", {now, account.uin});
}

std::string Accounts::RandomText(size_t bytes) {
    std::vector<unsigned char> random(bytes);
    if (RAND_bytes(random.data(), static_cast<int>(bytes)) != 1) {
        throw std::runtime_error("No secure random source");
    }
    // Two digits for each byte, with leading zeros, so that the length is fixed: the bytes 10 and
    // 255 give "0aff".
    return fmt::format("{:02x}", fmt::join(random, ""));
}

std::string Accounts::DrawSecret(size_t bytes) {
    if (!kept) return RandomText(bytes);
    // On the first run the list grows by one with each draw; on a later run the same positions are
    // read again, and `bytes` no longer matters.
    if (kept->nextDrawn == kept->drawn.size()) kept->drawn.push_back(RandomText(bytes));
    return kept->drawn.at(kept->nextDrawn++);
}

std::string Accounts::Hash(const PasswordInput& input) {
    std::string hash(SHA256_DIGEST_LENGTH, '\0');
    if (!PKCS5_PBKDF2_HMAC(input.password.data(), static_cast<int>(input.password.size()),
                           BytesOf(input.salt), static_cast<int>(input.salt.size()), input.rounds,
                           EVP_sha256(), SHA256_DIGEST_LENGTH, BytesOf(hash))) {
        throw std::runtime_error("Cannot hash a password");
    }
    return hash;
}

std::string Accounts::HashFor(const std::string& subject, PasswordInput input) const {
    if (!kept) return Hash(input);
    for (const auto& [known, hash] : kept->hashes) {
        // Password, salt and rounds must all be equal, so a hash made for another attempt is never
        // taken for this one.
        if (known == input) return hash;
    }
    throw HashNeeded{subject, std::move(input)};
}

std::optional<Account> Accounts::FindBy(const char* column, const Database::Value& value) const {
    // The column becomes part of the statement's text, so it must be a literal from this class;
    // the value is bound. The fourth result column tells an account that has never entered from
    // one whose time is 0.
    const std::string sql = fmt::format(
        "SELECT uin, created, last_entered, last_entered IS NULL FROM account WHERE {} = ?",
        column);
    const std::vector<Database::Row> rows = database.Run(sql.c_str(), {value});
    if (rows.empty()) return std::nullopt;

    const Database::Row& row = rows.front();
    Account account{.uin = static_cast<uint32_t>(row.Number(0)), .created = row.Number(1)};
    if (!row.Number(3)) account.lastEntered = row.Number(2);
    return account;
}

}  // namespace server
