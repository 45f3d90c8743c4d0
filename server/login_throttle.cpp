/*
 * Decides when a password may next be checked, by counting wrong ones per connection, per address
 * and per account over a connection. An attempt asks `FreeAt` first, then `Begin` marks its
 * connection as busy, and `End` frees it again and books the outcome. `FreeAt` takes the later of
 * the pair's and the connection's times, while the address's count goes only into the standing.
 */
#include "server/login_throttle.h"

#include <algorithm>

namespace server {
namespace {

std::chrono::milliseconds DelayAfter(int failures, const LoginDelays& delays) {
    const int doublings = failures - delays.freeFailures;
    if (doublings < 0) return {};
    // Past this the doubled delay is beyond any sensible longest one anyway.
    constexpr int kEnoughDoublings = 30;
    // With the default delays the third failure in a row gives 1 s, the fourth 2 s, and the ninth
    // 64 s, which is cut to 60 s. The cap on the shift keeps the product well within 64 bits.
    const auto doubled = delays.firstDelay * (int64_t{1} << std::min(doublings, kEnoughDoublings));
    return std::min<std::chrono::milliseconds>(doubled, delays.longestDelay);
}

}  // namespace

std::optional<LoginThrottle::Time> LoginThrottle::FreeAt(const Names& names, Time now) {
    const std::optional<Time> connection = connections.FreeAt(names.connection, now);
    if (!connection) return std::nullopt;
    // The pair's time can be read unchecked, since `Begin` marks only connections as busy.
    return std::max(*pairs.FreeAt(PairName(names), now), *connection);
}

LoginThrottle::Standing LoginThrottle::StandingOf(const Names& names, Time now) const {
    return {addresses.Failures(names.address, now), connections.Failures(names.connection, now)};
}

void LoginThrottle::Begin(const Names& names) {
    connections.records[names.connection].busy = true;
}

void LoginThrottle::End(const Names& names, Outcome outcome, Time now) {
    pairs.End(PairName(names), outcome, true, now);
    connections.End(names.connection, outcome, false, now);
    addresses.End(names.address, outcome, false, now);
}

std::optional<LoginThrottle::Time> LoginThrottle::Counts::FreeAt(const std::string& name,
                                                                 Time now) const {
    const auto found = records.find(name);
    if (found == records.end()) return now;
    const Record& record = found->second;
    if (record.busy) return std::nullopt;
    if (now - record.lastFailure > delays.forgetAfter) return now;
    return record.lastFailure + DelayAfter(record.failures, delays);
}

int LoginThrottle::Counts::Failures(const std::string& name, Time now) const {
    const auto found = records.find(name);
    if (found == records.end()) return 0;
    const Record& record = found->second;
    return now - record.lastFailure > delays.forgetAfter ? 0 : record.failures;
}

void LoginThrottle::Counts::End(const std::string& name, Outcome outcome, bool clears, Time now) {
    Record& record = records[name];
    record.busy = false;
    if (outcome == Outcome::WrongPassword) {
        if (now - record.lastFailure > delays.forgetAfter) record.failures = 0;
        record.failures += 1;
        record.lastFailure = now;
    } else if (outcome == Outcome::Passed && clears) {
        record.failures = 0;
    }
    // Every name is swept here, including one that `records[name]` has just made for a passed
    // login, so the map keeps no clean or stale records.
    std::erase_if(records, [&](const auto& entry) {
        const Record& kept = entry.second;
        return !kept.busy && (kept.failures == 0 || now - kept.lastFailure > delays.forgetAfter);
    });
}

}  // namespace server
