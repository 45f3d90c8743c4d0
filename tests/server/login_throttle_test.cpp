#include "server/login_throttle.h"

#include <gtest/gtest.h>

using namespace std::chrono_literals;
using server::LoginThrottle;
using Outcome = LoginThrottle::Outcome;

namespace {

const server::LoginDelays kDelays{
    .freeFailures = 2, .firstDelay = 100ms, .longestDelay = 350ms, .forgetAfter = 10s};
const LoginThrottle::Time kStart{1h};

/// Fails `names` once a check at `now`, and says how long the next one waits.
std::chrono::milliseconds FailAndWait(LoginThrottle& throttle, const LoginThrottle::Names& names,
                                      LoginThrottle::Time now) {
    throttle.Begin(names);
    throttle.End(names, Outcome::WrongPassword, now);
    return std::chrono::duration_cast<std::chrono::milliseconds>(
        throttle.FreeAt(names, now).value() - now);
}

TEST(LoginThrottle, EachFailurePastTheFreeOnesDoublesTheWaitUpToTheLongest) {
    LoginThrottle throttle(kDelays, kDelays);
    for (const auto expected : {0ms, 100ms, 200ms, 350ms, 350ms}) {
        EXPECT_EQ(FailAndWait(throttle, {"account 1", "connection"}, kStart), expected);
    }
}

TEST(LoginThrottle, OneCheckAtATimeOverEachConnection) {
    LoginThrottle throttle(kDelays, kDelays);
    throttle.Begin({"account 1", "connection a"});
    EXPECT_FALSE(throttle.FreeAt({"account 2", "connection a"}, kStart));
    // Another connection may try the same account meanwhile.
    EXPECT_EQ(throttle.FreeAt({"account 1", "connection b"}, kStart), kStart);
    throttle.End({"account 1", "connection a"}, Outcome::Unknown, kStart);
    EXPECT_EQ(throttle.FreeAt({"account 2", "connection a"}, kStart), kStart);
}

// However many guesses an account has had over other connections, its owner is not slowed down:
// only the guesser's connection is, at the account it tried and, past its own free failures, at
// any other.
TEST(LoginThrottle, AGuessersFailuresSlowOnlyItsOwnConnection) {
    const server::LoginDelays perConnection{.freeFailures = 5, .firstDelay = 100ms};
    LoginThrottle throttle(kDelays, perConnection);
    for (int guess = 0; guess < 3; ++guess) FailAndWait(throttle, {"victim", "guesser"}, kStart);
    EXPECT_GT(throttle.FreeAt({"victim", "guesser"}, kStart), kStart);
    EXPECT_EQ(throttle.FreeAt({"own account", "guesser"}, kStart), kStart);
    for (int guess = 0; guess < 3; ++guess) FailAndWait(throttle, {"other", "guesser"}, kStart);
    EXPECT_GT(throttle.FreeAt({"own account", "guesser"}, kStart), kStart);

    for (int guesser = 0; guesser < 50; ++guesser) {
        const std::string connection = "guesser " + std::to_string(guesser);
        for (int guess = 0; guess < 5; ++guess)
            FailAndWait(throttle, {"victim", connection}, kStart);
    }
    EXPECT_EQ(throttle.FreeAt({"victim", "owner"}, kStart), kStart);
}

TEST(LoginThrottle, ARightPasswordClearsTheAccountOverItsConnectionButNotTheConnection) {
    const struct {
        Outcome outcome;
        bool accountCleared;
    } cases[] = {{Outcome::Passed, true}, {Outcome::Unknown, false}};
    const server::LoginDelays perConnection{.freeFailures = 2, .firstDelay = 10ms};
    for (const auto& [outcome, accountCleared] : cases) {
        LoginThrottle throttle(kDelays, perConnection);
        for (int guess = 0; guess < 3; ++guess)
            FailAndWait(throttle, {"victim", "connection"}, kStart);
        const LoginThrottle::Time later = kStart + 150ms;
        throttle.Begin({"victim", "connection"});
        throttle.End({"victim", "connection"}, outcome, later);

        EXPECT_EQ(throttle.FreeAt({"victim", "connection"}, later) == later, accountCleared);
        EXPECT_GT(throttle.FreeAt({"other account", "connection"}, kStart), kStart);
    }
}

// A guesser's new connection starts clean, but its address does not: each failure over any of its
// connections ranks its next checks lower, a right password clears nothing of it, and only a
// quiet spell does.
TEST(LoginThrottle, AnAddressKeepsTheFailuresOfAllItsConnections) {
    LoginThrottle throttle(kDelays, kDelays);
    for (int connection = 0; connection < 3; ++connection) {
        FailAndWait(throttle, {"victim", std::to_string(connection), "10.0.0.9"}, kStart);
    }
    const LoginThrottle::Names fresh{"victim", "new", "10.0.0.9"};
    EXPECT_EQ(throttle.StandingOf(fresh, kStart), LoginThrottle::Standing(3, 0));
    EXPECT_EQ(throttle.StandingOf({"victim", "owner", "10.0.0.1"}, kStart),
              LoginThrottle::Standing(0, 0));
    throttle.Begin(fresh);
    throttle.End(fresh, Outcome::Passed, kStart);
    EXPECT_EQ(throttle.StandingOf(fresh, kStart).first, 3);
    const LoginThrottle::Time quiet = kStart + kDelays.forgetAfter + 1ms;
    EXPECT_EQ(throttle.StandingOf(fresh, quiet).first, 0);
}

TEST(LoginThrottle, ForgetsFailuresAfterAQuietSpell) {
    LoginThrottle throttle(kDelays, kDelays);
    for (int guess = 0; guess < 5; ++guess) FailAndWait(throttle, {"victim", "connection"}, kStart);
    const LoginThrottle::Time quiet = kStart + kDelays.forgetAfter + 1ms;
    EXPECT_EQ(throttle.FreeAt({"victim", "connection"}, quiet), quiet);
    // Counting begins again: this failure is a free one.
    EXPECT_EQ(FailAndWait(throttle, {"victim", "connection"}, quiet), 0ms);
}

}  // namespace
