// Runs the local server alone, until it is interrupted.

#include <fmt/core.h>

#include <CLI/CLI.hpp>
#include <csignal>

#include "server/http/http_host.h"
#include "server/local_server.h"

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
    app.add_option("--max-connections", options.maxConnections, "Connections open at once, in all")
        ->capture_default_str();
    app.add_option("--max-connections-per-peer", options.maxConnectionsPerPeer,
                   "Connections open at once from one address")
        ->capture_default_str();
    int idleSeconds = static_cast<int>(options.idleTimeout.count() / 1000);
    app.add_option("--idle-timeout", idleSeconds,
                   "Seconds after which a connection that sends no whole frame is closed")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    app.add_option("--password-workers", options.passwordWorkers,
                   "Threads that hash passwords beside the one that serves requests")
        ->capture_default_str()
        ->check(CLI::PositiveNumber);
    app.failure_message(
        [](const CLI::App*, const CLI::Error& error) { return fmt::format("{}\n", error.what()); });
    CLI11_PARSE(app, argc, argv);
    options.idleTimeout = std::chrono::seconds(idleSeconds);

    // Blocked before the server's thread starts, so that only the wait below takes them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    try {
        const server::LocalServer server(options);
        fmt::print("Listening on 127.0.0.1:{}\n", server.Port());
        if (server.Http()) fmt::print("HTTP on 127.0.0.1:{}\n", server.Http()->Port());
        if (!server.UpdatesUrl().empty())
            fmt::print("Serving updates at {}\n", server.UpdatesUrl());
        std::fflush(stdout);
        int received = 0;
        sigwait(&stopSignals, &received);
    } catch (const std::exception& error) {
        fmt::print(stderr, "Cannot start the server: {}\n", error.what());
        return 1;
    }
    return 0;
}
