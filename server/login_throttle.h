#pragma once

#include <chrono>
#include <map>
#include <optional>
#include <string>

#include "server/options.h"

namespace server {

/// Keeps the failed logins of each connection, and of each account over each connection, so that
/// a flood of guesses costs only the guesser: an account's owner, who logs in over a connection of
/// its own, never waits for another's wrong passwords. A connection has at most one check of a
/// password under way at a time. The failures of each address are kept too, but only to rank the
/// checks that wait: a guesser who opens a new connection for every guess starts each one with a
/// clean connection, not with a clean address. It reads no clock: every call is told the time.
class LoginThrottle {
public:
    using Time = std::chrono::steady_clock::time_point;

    /// The names that one attempt counts under: its account (or the name it tries) and its
    /// connection. Every client of a loopback server shares one address, and anyone may try any
    /// account, so neither an address nor an account alone may make others pay.
    struct Names {
        std::string account;
        std::string connection;
        std::string address;  // where the connection comes from
    };

    /// The failures still remembered of an attempt's address, then of its connection: the fewer,
    /// the sooner it is checked.
    using Standing = std::pair<int, int>;

    /// An address's failures are forgotten as a connection's are.
    LoginThrottle(LoginDelays perAccountAndConnection, LoginDelays perConnection)
        : pairs{perAccountAndConnection}, connections{perConnection}, addresses{perConnection} {}

    /// Nothing while a check over the connection is under way; otherwise when the attempt may be
    /// checked, `now` or earlier when it may go at once.
    std::optional<Time> FreeAt(const Names& names, Time now);
    Standing StandingOf(const Names& names, Time now) const;
    /// A check over this connection has begun, and its next one waits for `End`.
    void Begin(const Names& names);
    enum class Outcome { WrongPassword, Passed, Unknown };
    /// A wrong password counts against the connection, its address and the account over it; one
    /// that passes clears only the last, since a guesser may well own an account of its own.
    void End(const Names& names, Outcome outcome, Time now);

private:
    struct Record {
        int failures = 0;
        Time lastFailure;
        bool busy = false;
    };

    /// The records of accounts over connections, of connections or of addresses. Only names with a
    /// check under way or a failure to remember have one.
    struct Counts {
        std::optional<Time> FreeAt(const std::string& name, Time now) const;
        int Failures(const std::string& name, Time now) const;
        void End(const std::string& name, Outcome outcome, bool clears, Time now);

        LoginDelays delays;
        std::map<std::string, Record> records;
    };

    /// Connections are named by number, so a space parts the two names.
    static std::string PairName(const Names& names) {
        return names.connection + ' ' + names.account;
    }

    Counts pairs;
    Counts connections;
    Counts addresses;  // whose delays are not applied
};

}  // namespace server
