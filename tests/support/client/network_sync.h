#pragma once

#include <functional>

namespace server {
class LocalServer;
}

/// Waits, in real time, for something that another thread does. Throws after some seconds.
void AwaitOtherThreads(const std::function<bool()>& done);

/// Call it before every frame of a run on a simulated clock. It lets the client connect and send,
/// waits until every reply and push of `server` is queued in the client, and holds the network
/// still for the frame. So each message always arrives in the same frame.
///
/// Without a server (it is down, or behind a proxy) it only waits for a connect to end.
void SettleNetwork(server::LocalServer* server);
