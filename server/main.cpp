// Runs the local server alone, until it is interrupted.

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <csignal>

#include "base/parse.h"
#include "server/http/http_host.h"
#include "server/local_server.h"

namespace {

/// How long a stalled transfer is held at most when no SIGUSR1 lifts it first.
constexpr std::chrono::minutes kLongestStall{10};

/// A stall of every download of a path, from "PATH:BYTES"; nothing for a malformed one.
std::optional<server::HttpFault> StallOf(const std::string& text) {
    // The last colon parts the two, so a path may hold colons itself: "/a:b:100" stalls "/a:b" at
    // byte 100.
    const size_t colon = text.rfind(':');
    if (colon == std::string::npos || !text.starts_with('/')) return std::nullopt;
    const std::optional<int64_t> bytes = parse::TryLong(std::string_view(text).substr(colon + 1));
    if (!bytes || *bytes < 0) return std::nullopt;
    return server::HttpFault{.kind = server::HttpFault::Kind::Stall,
                             .path = text.substr(0, colon),
                             .atByte = *bytes,
                             .stall = kLongestStall};
}

}  // namespace

int main(int argc, char** argv) {
    server::Options options;
    CLI::App app("The local server of Brightmoor. It listens on loopback only.");
    app.add_option("--port", options.port, "The port to listen on (default: any free one)");
    app.add_option("--data-dir", options.dataDir, "The folder of accounts and progress")
        ->required();
    app.add_option("--seed", options.seed, "The seed of drops and draws");
    app.add_option("--http-root", options.httpRoot,
                   "The folder that the HTTP host serves, with updates and pictures (default: no "
                   "HTTP host)");
    app.add_option("--http-port", options.httpPort, "The HTTP host's port (default: any free one)");
    app.add_flag("--gm", options.gmCommands,
                 "Take the GM console's requests, which hand out anything: for development only");
    app.add_option("--updates", options.updatesDir,
                   "A folder of updates to offer, served over HTTP on loopback");
    // Gathered while the options are parsed and handed over later, since the HTTP host exists only
    // once the server has been built.
    std::vector<server::HttpFault> stalls;
    app.add_option_function<std::vector<std::string>>(
           "--http-stall",
           [&stalls](const std::vector<std::string>& texts) {
               for (const std::string& text : texts) {
                   const auto stall = StallOf(text);
                   // Throwing inside the parse makes a malformed value end the program like any
                   // other bad option, before a port is opened.
                   if (!stall)
                       throw CLI::ValidationError("--http-stall", "not PATH:BYTES: " + text);
                   stalls.push_back(*stall);
               }
           },
           "PATH:BYTES, for tests: each download of PATH sends that many bytes of its body, then "
           "waits until the server gets SIGUSR1, which lifts every stall")
        ->type_name("PATH:BYTES");
    bool logRequests = false;
    app.add_flag("--http-log", logRequests, "Print a line for each request of the HTTP host");
    app.add_option("--max-connections", options.maxConnections, "Connections open at once, in all")
        ->capture_default_str();
    app.add_option("--max-connections-per-peer", options.maxConnectionsPerPeer,
                   "Connections open at once from one address")
        ->capture_default_str();
    // The option is in seconds but the field in milliseconds: 120000 ms shows as a default of 120.
    // The variable must hold that before `capture_default_str` reads it, and the result is written
    // back after the parse.
    int idleSeconds = static_cast<int>(options.idleTimeout.count() / 1000);
    app.add_option("--idle-timeout", idleSeconds,
                   "Seconds after which a connection that sends no whole frame is closed")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    // `Options` also takes 0 workers, but then the serving thread would hash and failed logins
    // would not be slowed down, so the check refuses it here.
    app.add_option("--password-workers", options.passwordWorkers,
                   "Threads that hash passwords beside the one that serves requests")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    // Replaces the library's own message, so that a bad option prints just its error, without the
    // hint about the help.
    app.failure_message(
        [](const CLI::App*, const CLI::Error& error) { return fmt::format("{}\n", error.what()); });
    // This macro returns from `main` itself on an error or after printing the help, so nothing
    // below runs then.
    CLI11_PARSE(app, argc, argv);
    options.idleTimeout = std::chrono::seconds(idleSeconds);

    // Blocked before the server's thread starts, so that only the wait below takes them.
    sigset_t signals;
    sigemptyset(&signals);
    sigaddset(&signals, SIGINT);
    sigaddset(&signals, SIGTERM);
    sigaddset(&signals, SIGUSR1);
    // A thread inherits the signal mask of the one that starts it, so this has to come before the
    // server is built. Left unblocked, SIGTERM or SIGUSR1 would by default kill the process
    // without running any destructor.
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);

    try {
        const server::LocalServer server(options);
        fmt::print("Listening on 127.0.0.1:{}\n", server.Port());
        // Null when there is no HTTP host; the stalls and the request log have no effect then.
        server::HttpHost* const http = server.Http();
        if (http) {
            for (server::HttpFault& stall : stalls) http->AddFault(std::move(stall));
            if (logRequests) {
                http->OnRequest([](const server::HttpHost::Seen& seen) {
                    fmt::print("HTTP {} {} {} {}\n", seen.method, seen.path,
                               seen.range.empty() ? "-" : seen.range, seen.status);
                    // Output to a pipe or a file is buffered in blocks, so without this a reader
                    // would see the requests late.
                    std::fflush(stdout);
                });
            }
            fmt::print("HTTP on 127.0.0.1:{}\n", http->Port());
        }
        if (!server.UpdatesUrl().empty())
            fmt::print("Serving updates at {}\n", server.UpdatesUrl());
        // The ports may have been picked by the system, so whoever started the program may need
        // these lines at once, and the wait below can last for hours.
        std::fflush(stdout);
        // SIGUSR1 keeps the loop going, while SIGINT, SIGTERM or a failed wait ends it. The server
        // is then destroyed on leaving the block and the program returns 0.
        for (int received = 0; sigwait(&signals, &received) == 0 && received == SIGUSR1;) {
            if (!http) continue;
            // The faults go before the held transfers are let on, so that a download that starts
            // between the two calls does not run into a stall again.
            http->ClearFaults();
            http->EndStalls();
        }
    } catch (const std::exception& error) {
        fmt::print(stderr, "Cannot start the server: {}\n", error.what());
        return 1;
    }
    return 0;
}
