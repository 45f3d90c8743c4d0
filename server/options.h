#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "base/clock.h"

namespace server {

/// How hard guessing passwords is made: after `freeFailures` failed logins in a row, each next
/// attempt waits `firstDelay`, doubled with every further failure up to `longestDelay`. A count is
/// forgotten once it has had no failure for `forgetAfter`.
struct LoginDelays {
    int freeFailures = 3;
    std::chrono::milliseconds firstDelay{1000};
    std::chrono::milliseconds longestDelay{60'000};
    std::chrono::milliseconds forgetAfter{15 * 60'000};
};

struct Options {
    uint16_t port = 0;  // 0 takes any free one
    /// The folder that the HTTP host serves, with updates and pictures; none, no HTTP host.
    std::filesystem::path httpRoot;
    uint16_t httpPort = 0;  // 0 takes any free one
    /// The port that the zone list names, when clients come through a proxy; 0 for the real one.
    uint16_t advertisedPort = 0;
    /// Where the database lives. Without one, nothing outlasts the server.
    std::filesystem::path dataDir;
    /// The compiled config tables; by default those that the build made for the client.
    std::filesystem::path tablesFile;
    /// The room maps, which tell what can die in a room; by default the content's own.
    std::filesystem::path mapsDir;
    /// The updates that the server offers, which its HTTP host serves on loopback; without a
    /// folder it offers none. "update.ini" there says what they are (server/features/updates.h).
    std::filesystem::path updatesDir;
    /// The HTTP host's address, with its slash, which the update replies name. The server sets it
    /// as it starts the host.
    std::string updatesUrl;
    std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
    /// Of drops and draws. Tokens and salts never come from it.
    std::optional<uint64_t> seed;
    int passwordRounds = 200'000;
    /// Threads that hash passwords, so that no login holds up the others' requests. With none the
    /// serving thread hashes, and nothing slows down failed logins: only a handler's test wants it.
    int passwordWorkers = 2;
    /// Failed logins, counted by account over each connection and by connection. The owner logs in
    /// over a connection of its own, so another's guesses never slow it down; a connection may try
    /// a few more accounts than one, as a player who has mistyped its name does.
    LoginDelays accountConnectionDelays;
    LoginDelays connectionDelays{.freeFailures = 10};
    /// Password checks that may wait for the workers at once. Past it a check turns away the
    /// newest of the address with the most waiting, or is itself turned away ("login overload").
    /// Well below `maxConnections`, since a connection whose check waits keeps its place.
    size_t maxWaitingChecks = 64;
    /// Of them, those of one address. Past it a check of that address is turned away: its
    /// waiting connections may not hold every place that `maxConnectionsPerPeer` leaves it, or
    /// the one left to make room would be a player's.
    size_t maxWaitingChecksPerPeer = 16;
    /// Connections open at once, in all and from one address. Past either, a new one takes the
    /// place of the longest idle one that has not logged in and waits for no check of its
    /// password, of the address with the most that have not logged in, else of a player (see
    /// `missedHeartbeat`).
    size_t maxConnections = 512;
    size_t maxConnectionsPerPeer = 64;
    /// Connections logged in at once, as one account and from one address. Past either, a login
    /// takes the place of another of them (see `missedHeartbeat`). A client holds a login and a
    /// game connection, and may open new ones before the server sees the old ones go. Device logins
    /// make accounts freely, and every client of a loopback server shares one address, so that cap
    /// stays below `maxConnectionsPerPeer`: places are left for connections that have yet to log
    /// in.
    size_t maxLoginsPerAccount = 4;
    size_t maxLoginsPerPeer = 48;
    /// A connection that sends no whole frame for this long is closed. The client sends its
    /// heartbeat every 21 s once logged in, and gives up itself after 90 s of silence.
    std::chrono::milliseconds idleTimeout{120'000};
    /// A player silent for this long has missed that heartbeat twice. Past a cap, players make
    /// room in this order: those who have missed it, the longest silent first; those who have
    /// sent more than a frame every `busyInterval` of late (over about ten of them),
    /// the busiest first; then the newest login. Those of the address with the most players go
    /// first within each of the last two. So a flood of logins that comes again and again never
    /// pushes out a player who keeps to the heartbeat.
    std::chrono::milliseconds missedHeartbeat{45'000};
    std::chrono::milliseconds busyInterval{1'000};
    /// The longest request frame, and so what a connection may hold of one that is still coming.
    /// The client's own requests are far shorter.
    size_t maxRequestBytes = 64 * 1024;
    /// What may wait to be sent to one connection. A client that lets more pile up is not reading,
    /// and is closed. Twice the longest frame that a client takes, so far above any reply.
    size_t maxQueuedBytes = 1024 * 1024;
    /// The development switch: only with it does the server take the GM console's requests,
    /// which hand out anything and move the clock. Without it they are refused.
    bool gmCommands = false;
};

}  // namespace server
