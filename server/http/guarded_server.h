#pragma once

// Only the HTTP host's own sources include this, for the library's server class.
#include <httplib.h>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace server {

/// What the HTTP host allows its clients, so that no client can hold it up or fill its memory.
struct HttpLimits {
    /// Connections served at once. A new one takes the place of the one that has waited longest
    /// for its next request, and is refused only when every connection is busy with one.
    size_t maxConnections = 128;
    /// To send a request's line and headers, counted from the connection or the previous answer.
    std::chrono::milliseconds requestTime{5000};
    size_t maxHeaderLines = 100;         // beside the request line
    size_t maxHeaderBytes = 64 << 10;    // the request line and the headers together
    size_t bodyBytesAtOnce = 128 << 20;  // of all the posts being received at one time
    int backlog = 1024;                  // connections that the system holds until they are taken
};

/// The library's server, with each connection on a thread of its own and read through a stream
/// that holds the request to the limits: a request whose headers come too slowly, too many or
/// too long ends its connection, and a body may have only as many bytes as its handler allows.
class GuardedServer final : public httplib::Server {
public:
    explicit GuardedServer(const HttpLimits& limits);
    ~GuardedServer() override;

    /// After a bind: the system's queue of connections not yet taken gets the limits' depth.
    void DeepenBacklog();

    /// For a handler, about the connection of the request it answers: the body may have at most
    /// `bytes` bytes on the wire, framing included (none until a handler says so).
    static void AllowBody(size_t bytes);
    /// The connection ends after this answer, so that a body that was not read is never taken
    /// for the next request.
    static void EndAfterReply();

private:
    class Connection;
    class Queue;

    bool process_and_close_socket(socket_t sock) override;
    void Serve(Connection& connection);
    void Finish(const std::shared_ptr<Connection>& connection, uint64_t thread);
    /// Ends every connection and waits for their threads.
    void EndAll();
    void HeaderDone(Connection& connection);
    void WaitForRequest(Connection& connection);

    static thread_local Connection* current;  // whose request this thread answers

    const HttpLimits limits;

    std::mutex mutex;  // guards everything below
    bool ending = false;
    std::vector<std::shared_ptr<Connection>> open;  // not yet ended, oldest first
    std::map<uint64_t, std::thread> threads;
    std::vector<uint64_t> finished;  // threads that are done and wait to be joined
    uint64_t nextThread = 0;
};

}  // namespace server
