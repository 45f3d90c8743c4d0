/*
 * Keeps socket threads in step with simulated frames. `SettleNetwork` frees the network, polls
 * `IsSettled` through `AwaitOtherThreads`, then holds it again if there is a server.
 */
#include "support/client/network_sync.h"

#include <chrono>
#include <thread>

#include "net/transport/ko_network.h"
#include "server/local_server.h"

namespace {

using RoDurir::SocketConnection;

constexpr std::chrono::seconds kPatience{20};
constexpr std::chrono::microseconds kPollInterval{50};

bool IsSettled(const SocketConnection::Status& client, server::LocalServer* server) {
    if (client.phase == SocketConnection::Phase::Connecting) return false;
    if (client.phase != SocketConnection::Phase::Open || !server) return true;
    // A connection that the server lacks is about to be accepted, or to be seen as closed.
    const auto progress = server->ProgressOf(client.localPort);
    // Both directions must match: with 120 bytes queued by the client and 80 served, the wait goes
    // on even if every sent byte has arrived.
    return progress && progress->served == client.bytesQueued &&
           progress->sent == client.bytesReceived;
}

}  // namespace

void AwaitOtherThreads(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + kPatience;
    // The condition is tested before the deadline, so one that already holds returns without
    // sleeping.
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            throw std::runtime_error("Gave up waiting for another thread");
        }
        std::this_thread::sleep_for(kPollInterval);
    }
}

void SettleNetwork(server::LocalServer* server) {
    const Ref<RoDurir::KoNetwork> network = RoDurir::Services::GetNetBehaviour();
    if (!network) return;
    network->SetHeld(false);
    AwaitOtherThreads([&] { return IsSettled(network->ConnectionStatus(), server); });
    network->SetHeld(server != nullptr);
}
