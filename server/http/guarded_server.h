#pragma once

// Only the HTTP host's own sources include this, for the library's server class.
#include <httplib.h>

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace server {

/// What the HTTP host allows its clients, so that no client can hold it up or fill its memory.
struct HttpLimits {
    /// Connections served at once, and of one address. A new connection over either takes the
    /// place of one of the busiest address (its own when it is the busiest; of addresses that
    /// keep as many, the one whose connections have most often ended with no answer of late): the
    /// one that has waited longest for its next request, else the slowest transfer. An address's
    /// own newcomers displace only a transfer that has fallen behind its floor rate, or has spent a
    /// whole floor window waiting on its client; a newcomer is refused only when none of them can
    /// give way.
    size_t maxConnections = 128;
    size_t maxConnectionsPerAddress = 32;
    /// To send a request's line and headers, counted from the connection or the previous answer.
    std::chrono::milliseconds requestTime{5000};
    size_t maxHeaderLines = 100;       // beside the request line
    size_t maxHeaderBytes = 64 << 10;  // the request line and the headers together
    /// A request's body or its answer is ended when it moves fewer than `floorBytesPerSecond`
    /// bytes in a window of `floorWindow` spent waiting on the client, or when it takes longer
    /// than `transferTime` from the end of the headers. Any honest client on this machine moves
    /// megabytes a second.
    size_t floorBytesPerSecond = 16 << 10;
    std::chrono::milliseconds floorWindow{10000};
    std::chrono::milliseconds transferTime{120000};
    /// Of the posts being received at one time, counted as their bytes come: in all, and from one
    /// address.
    size_t bodyBytesAtOnce = 128 << 20;
    size_t bodyBytesPerAddress = 64 << 20;
    int backlog = 1024;  // connections that the system holds until they are taken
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
    /// Joins the threads of the connections that ended, away from the thread that takes new ones:
    /// a thread's end can take longer than a newcomer should wait.
    void Reap();
    void HeaderDone(Connection& connection);
    void WaitForRequest(Connection& connection);
    /// Under the mutex: makes room for a newcomer from `address` where the limits ask for it;
    /// false when no connection can give way.
    bool MakeRoom(const std::string& address);
    /// Under the mutex: counts a connection that ends with no answer against its address, once.
    void NoteUnanswered(Connection& connection);
    /// Under the mutex: forgets an open connection.
    void Drop(std::vector<std::shared_ptr<Connection>>::iterator connection);

    static thread_local Connection* current;  // whose request this thread answers

    const HttpLimits limits;

    std::mutex mutex;  // guards everything below
    bool ending = false;
    std::vector<std::shared_ptr<Connection>> open;  // not yet ended, oldest first
    std::map<std::string, size_t> openByAddress;    // of those, never zero
    /// How many connections of each address have ended of late with no answer, each fading as
    /// it ages.
    struct Fading {
        double At(std::chrono::steady_clock::time_point now) const;
        double count = 0;
        std::chrono::steady_clock::time_point at;
    };
    std::map<std::string, Fading> unanswered;
    std::map<uint64_t, std::thread> threads;
    std::vector<uint64_t> finished;  // threads that are done and wait to be joined
    std::condition_variable reap;    // tells the reaper of them
    std::thread reaper;
    uint64_t nextThread = 0;
};

}  // namespace server
