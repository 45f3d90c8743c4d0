#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "base/clock.h"
#include "net/transport/connect_state.h"
#include "net/transport/decoder.h"
#include "net/transport/socket_state_listener.h"

namespace RoDurir {

/// The half of `KoNetwork` that the socket's threads call. It keeps the state, the traffic counts
/// and the latency under a lock, feeds the decoder, and relays the rest to the main thread.
class ConnectionMonitor final : public ISocketStateListener {
public:
    /// Each may be called on any thread.
    struct Relays {
        std::function<void(EConnectState)> stateChanged;
        std::function<void(int socketID)> ready;
        std::function<void(int socketID)> firstBytes;
        std::function<void(int milliseconds)> speedChanged;
    };

    struct Traffic {
        int64_t NetworkSendFlowCount = 0;
        int64_t NetworkReceiveFlowCount = 0;
        int64_t LastSendFlowCount = 0;
        int64_t LastReceiveFlowCount = 0;
        int SpeedMsgTime = 0;    // ms from the last send or connect to what followed
        double EndTestTime = 0;  // the clock's monotonic seconds at the last sign of life
    };

    ConnectionMonitor(std::shared_ptr<Clock> clock, Relays relays);

    /// From now on only this attempt's bytes are decoded.
    void BeginAttempt(int socketID, std::shared_ptr<Decoder> attemptDecoder);

    EConnectState State() const;
    void SetState(EConnectState value);
    bool HasError() const { return error; }
    void ClearError() { error = false; }

    Traffic GetTraffic() const;
    void SetNetSpeed(int milliseconds);
    /// Ends a measurement that has waited too long, with the time so far as its result.
    void ReportSlowReply();

    void onCreate(std::string_view description, int socketID) override;
    void onConnecting(std::string_view description, int socketID) override;
    void onConnected(std::string_view description, int socketID) override;
    void onReady(std::string_view description, int socketID) override;
    void onClose(std::string_view description, int socketID) override;
    void onError(std::string_view description, int socketID) override;
    void onStartSenderThread(std::string_view description, int socketID) override;
    void onStartReceiveThread(std::string_view description, int socketID) override;
    void onCloseSenderThread(std::string_view description, int socketID) override;
    void onCloseReceiveThread(std::string_view description, int socketID) override;
    void onSend(std::string_view bytes, int socketID) override;
    void onReceive(std::string_view bytes, int socketID) override;

private:
    using Lock = std::lock_guard<std::recursive_mutex>;

    void Report(EConnectState newState, std::string_view description, int socketID);
    void ReportProgress(EConnectState newState, std::string_view description, int socketID);
    void ReportThreadEnd(std::string_view description, int socketID);
    void EndSpeedTest();
    int SpeedTestMilliseconds() const;

    const std::shared_ptr<Clock> clock;
    const Relays relays;
    std::atomic<bool> error = false;

    mutable std::recursive_mutex mutex;
    EConnectState state = EConnectState::ENotConnected;
    int attemptSocketID = 0;  // of the latest attempt
    int currentSocketID = 0;  // the same, but 0 once it is closed
    std::shared_ptr<Decoder> decoder;
    bool receivedAny = false;
    Traffic traffic;
    std::optional<double> speedTestStart;
};

}  // namespace RoDurir
