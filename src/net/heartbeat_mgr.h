#pragma once

#include <cstdint>
#include <string_view>

#include "engine/scene/component.h"

namespace RouterClient {
struct THelloRsp;
}

/// Keeps the connection of a logged-in player alive, and tells the server the round trip. Finding
/// a dead connection is not its job but `KoNetwork`'s. It stands in the boot scene.
class HeartbeatMgr final : public Component {
public:
    static Ref<HeartbeatMgr> getInstance();

    void OnCreated() override;
    void OnFrame() override;

    void startHeartbeat();
    void stopHeartbeat();
    void setInterval(float seconds, std::string_view reason);
    /// One hello now, whether or not the heartbeat runs.
    void sendPack();

private:
    void OnHello(const RouterClient::THelloRsp& reply);

    float interval = 20;  // whole seconds must exceed it, so a hello goes every 21
    bool running = false;
    int nIndex_hello = 0;
    int64_t lastRttMs = 0;
    int64_t LastSendTime = 0;  // Unix seconds
};
