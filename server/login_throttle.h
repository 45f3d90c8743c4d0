#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>

#include "server/options.h"

namespace server {

/// Keeps the failed logins of each account and each connection, so that a flood of guesses waits
/// its own turn and costs only the guesser. Each name (an account, a connection) has at most one
/// check of a password under way at a time. It reads no clock: every call is told the time.
class LoginThrottle {
public:
    using Time = std::chrono::steady_clock::time_point;

    /// The names that one attempt counts under: its account and its connection. Every client of
    /// a loopback server shares one address, so an address would make them pay for each other.
    struct Names {
        std::string account;
        std::string connection;
    };

    LoginThrottle(LoginDelays perAccount, LoginDelays perConnection)
        : accounts{perAccount}, connections{perConnection} {}

    /// Nothing while a check under either name is under way; otherwise when the attempt may be
    /// checked, `now` or earlier when it may go at once.
    std::optional<Time> FreeAt(const Names& names, Time now);
    /// A check under these names has begun, and the next one waits for `End`.
    void Begin(const Names& names);
    enum class Outcome { WrongPassword, Passed, Unknown };
    /// A wrong password counts against both names; one that passes clears the account's count
    /// only, since a guesser may well own an account of its own.
    void End(const Names& names, Outcome outcome, Time now);

private:
    struct Record {
        int failures = 0;
        Time lastFailure;
        bool busy = false;
    };

    /// The records of accounts, or of connections. Only names with a check under way or a failure
    /// to remember have one.
    struct Counts {
        std::optional<Time> FreeAt(const std::string& name, Time now) const;
        void End(const std::string& name, Outcome outcome, bool clears, Time now);

        LoginDelays delays;
        std::map<std::string, Record> records;
    };

    Counts accounts;
    Counts connections;
};

}  // namespace server
