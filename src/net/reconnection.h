#pragma once

namespace RoDurir {

/// Hears of reconnects. A listener is also an `Object`, and is held weakly.
class IReconnection {
public:
    virtual void NotifyReplayStart() {}
    /// The socket is back. Entering the game again is the listener's job.
    virtual void NotifyConnectSuc() {}
    virtual void NotifyReplayLoginSuc() {}

protected:
    ~IReconnection() = default;
};

}  // namespace RoDurir
