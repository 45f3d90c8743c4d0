/*
 * Takes the callbacks of the socket's threads and turns them into a state, traffic counts and a
 * latency, which it relays as they change. `BeginAttempt` must come before the attempt's
 * callbacks, since its id and decoder settle which bytes are decoded and which thread ends count.
 * A latency measurement starts with an attempt or a send, and ends at the next bytes, at
 * readiness, at an error or when it has taken too long. The mutex is recursive because the methods
 * that hold it call one another.
 */
#include "net/transport/connection_monitor.h"

#include <utility>

#include "base/log.h"

namespace RoDurir {
namespace {

constexpr int kSlowReplyMilliseconds = 2000;

void LogEvent(std::string_view description, int socketID) {
    logging::Info("Net {} SocketID:{}", description, socketID);
}

}  // namespace

ConnectionMonitor::ConnectionMonitor(std::shared_ptr<Clock> clock, Relays relays)
    : clock(std::move(clock)), relays(std::move(relays)) {}

void ConnectionMonitor::BeginAttempt(int socketID, std::shared_ptr<Decoder> attemptDecoder) {
    const Lock lock(mutex);
    // Both ids start equal, but a close zeroes only the current one. Late bytes are then no longer
    // decoded, while the ends of the attempt's own threads still match.
    attemptSocketID = currentSocketID = socketID;
    decoder = std::move(attemptDecoder);
    receivedAny = false;
    // The connect itself is the attempt's first measurement.
    speedTestStart = clock->Monotonic();
}

EConnectState ConnectionMonitor::State() const {
    const Lock lock(mutex);
    return state;
}

void ConnectionMonitor::SetState(EConnectState value) {
    // Relayed under the lock, so that the main thread hears the changes in their order.
    const Lock lock(mutex);
    state = value;
    relays.stateChanged(value);
}

ConnectionMonitor::Traffic ConnectionMonitor::GetTraffic() const {
    const Lock lock(mutex);
    return traffic;
}

void ConnectionMonitor::SetNetSpeed(int milliseconds) {
    const Lock lock(mutex);
    // The relay is called only when the value differs: 40, 40, 55 is heard as 40 and 55.
    if (std::exchange(traffic.SpeedMsgTime, milliseconds) != milliseconds) {
        relays.speedChanged(milliseconds);
    }
}

void ConnectionMonitor::ReportSlowReply() {
    const Lock lock(mutex);
    // At exactly 2000 ms it still waits; at 2001 it reports 2001. The reset below makes this
    // happen once per measurement, and a reply that comes later finds no start and leaves the
    // reported latency alone.
    if (!speedTestStart || SpeedTestMilliseconds() <= kSlowReplyMilliseconds) return;
    SetNetSpeed(SpeedTestMilliseconds());
    speedTestStart.reset();
}

void ConnectionMonitor::onCreate(std::string_view description, int socketID) {
    ReportProgress(EConnectState::EToConnect, description, socketID);
}

void ConnectionMonitor::onConnecting(std::string_view description, int socketID) {
    ReportProgress(EConnectState::EConnecting, description, socketID);
}

void ConnectionMonitor::onConnected(std::string_view description, int socketID) {
    ReportProgress(EConnectState::EConnected, description, socketID);
}

void ConnectionMonitor::ReportProgress(EConnectState newState, std::string_view description,
                                       int socketID) {
    // The connecting thread may only now get as far as a step of an attempt that has already
    // failed, timed out while it resolved the host, say. The failure stands until the next attempt.
    if (error) return LogEvent(description, socketID);
    Report(newState, description, socketID);
}

void ConnectionMonitor::onReady(std::string_view description, int socketID) {
    LogEvent(description, socketID);
    relays.ready(socketID);
    EndSpeedTest();
}

void ConnectionMonitor::onClose(std::string_view description, int socketID) {
    const Lock lock(mutex);
    // Zeroed under the same lock that `onReceive` takes, so that no bytes of the closed socket are
    // decoded after this.
    currentSocketID = 0;
    Report(EConnectState::ENotConnected, description, socketID);
}

void ConnectionMonitor::onError(std::string_view description, int socketID) {
    // Set before the state is relayed, so that whoever hears of ERROR also finds `HasError` true.
    error = true;
    Report(EConnectState::ERROR, description, socketID);
    EndSpeedTest();
}

void ConnectionMonitor::onStartSenderThread(std::string_view description, int socketID) {
    LogEvent(description, socketID);
}

void ConnectionMonitor::onStartReceiveThread(std::string_view description, int socketID) {
    LogEvent(description, socketID);
}

void ConnectionMonitor::onCloseSenderThread(std::string_view description, int socketID) {
    ReportThreadEnd(description, socketID);
}

void ConnectionMonitor::onCloseReceiveThread(std::string_view description, int socketID) {
    ReportThreadEnd(description, socketID);
}

void ConnectionMonitor::onSend(std::string_view bytes, int) {
    const Lock lock(mutex);
    traffic.LastSendFlowCount = std::ssize(bytes);
    traffic.NetworkSendFlowCount += std::ssize(bytes);
    // Each send restarts the measurement, so with sends at 1.0 s and 1.5 s and bytes at 1.75 s the
    // latency is 250 ms.
    speedTestStart = clock->Monotonic();
}

void ConnectionMonitor::onReceive(std::string_view bytes, int socketID) {
    const Lock lock(mutex);
    traffic.LastReceiveFlowCount = std::ssize(bytes);
    traffic.NetworkReceiveFlowCount += std::ssize(bytes);
    // Bytes of another socket still count as traffic and still end the measurement, but do not
    // reach the decoder.
    if (decoder && socketID == currentSocketID) {
        decoder->DecoderFromByteArray(bytes);
        // Once per attempt, and after decoding, so the messages of these bytes are queued before
        // the relay is called.
        if (!std::exchange(receivedAny, true)) relays.firstBytes(socketID);
    }
    EndSpeedTest();
}

void ConnectionMonitor::Report(EConnectState newState, std::string_view description, int socketID) {
    LogEvent(description, socketID);
    SetState(newState);
}

void ConnectionMonitor::ReportThreadEnd(std::string_view description, int socketID) {
    // Held over both the comparison and the report, or a new attempt could begin between them and
    // have its state overwritten.
    const Lock lock(mutex);
    // The threads of an attempt end after its close. A newer attempt's state is not theirs to set.
    if (socketID == attemptSocketID)
        return Report(EConnectState::ENotConnected, description, socketID);
    LogEvent(description, socketID);
}

void ConnectionMonitor::EndSpeedTest() {
    const Lock lock(mutex);
    // Stamped even when no measurement is running, since it also serves as the last sign of life.
    traffic.EndTestTime = clock->Monotonic();
    if (speedTestStart) SetNetSpeed(SpeedTestMilliseconds());
    speedTestStart.reset();
}

// `speedTestStart` must be set. The clock counts in seconds, and fractions of a millisecond are
// cut off.
int ConnectionMonitor::SpeedTestMilliseconds() const {
    return static_cast<int>((clock->Monotonic() - *speedTestStart) * 1000);
}

}  // namespace RoDurir
