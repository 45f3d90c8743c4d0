#pragma once

#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace server {

struct HttpLimits;

/// A way of serving a file badly on purpose, so that a test can see what the client makes of a
/// broken transfer. A fault applies to the GET requests of one path, or of every file when its
/// path is empty, for `times` requests (every one while it is negative).
struct HttpFault {
    enum class Kind {
        CutMidFile,   // closes the connection after `atByte` bytes of the body
        IgnoreRange,  // answers a ranged request with 200 and the whole file
        Stall,        // sends `atByte` bytes of the body, waits `stall`, then closes
        WrongCrc,     // serves the file with the byte at `atByte` of the file changed
    };

    Kind kind = Kind::CutMidFile;
    std::string path;  // as requested, with its leading "/"
    int64_t atByte = 0;
    std::chrono::milliseconds stall{0};
    int times = -1;
};

/// The HTTP side of the local server: it serves the files of a folder on the loopback address,
/// with byte ranges, and answers the routes that a caller adds. It runs on threads of its own from
/// construction to destruction.
class HttpHost {
public:
    struct Request {
        std::string method;
        std::string path;
        std::string address;                              // the client's
        std::multimap<std::string, std::string> headers;  // names as sent
        std::map<std::string, std::string> params;        // of the query and of a urlencoded form
        std::map<std::string, std::string> files;         // a multipart form's files, by field
        std::string body;

        /// The first value of a header, looked up without regard to case; empty when absent.
        std::string Header(std::string_view name) const;
    };

    struct Reply {
        int status = 200;
        std::string contentType = "text/plain";
        std::string body;
        std::multimap<std::string, std::string> headers;  // such as a redirect's "Location"
    };

    using Handler = std::function<Reply(const Request&)>;

    /// What the host saw of one request, in the order they came.
    struct Seen {
        std::string method;
        std::string path;
        std::string range;  // the "Range" header, empty when absent
        int status = 0;
    };

    /// A post's body, unless its route allows more.
    static constexpr size_t kMaxBodyBytes = 64 << 10;

    /// Serves `root` under "/". Binds 127.0.0.1 only; throws when the port is taken.
    explicit HttpHost(std::filesystem::path root, uint16_t port = 0);
    HttpHost(std::filesystem::path root, uint16_t port, const HttpLimits& limits);
    ~HttpHost();
    HttpHost(const HttpHost&) = delete;
    HttpHost& operator=(const HttpHost&) = delete;

    uint16_t Port() const;
    /// "http://127.0.0.1:" + port + path.
    std::string Url(std::string_view path = "/") const;
    const std::filesystem::path& Root() const { return root; }

    /// A route for one exact path, which takes precedence over the folder. Safe at any time.
    /// A post whose body, as it comes, grows past `maxBodyBytes` is refused with 413, and one
    /// whose bytes, as they come, would take the memory of the posts being received beyond the
    /// host's limits, in all or for its address, with 503.
    void Get(std::string path, Handler handler);
    void Post(std::string path, Handler handler, size_t maxBodyBytes = kMaxBodyBytes);

    void AddFault(HttpFault fault);
    void ClearFaults();
    /// Ends the stalls under way now, as if their time were up.
    void EndStalls();

    std::vector<Seen> Requests() const;
    void ClearRequests();
    /// Called with each request as it is recorded, on the serving thread, with no lock held.
    void OnRequest(std::function<void(const Seen&)> watcher);

private:
    class Impl;

    std::filesystem::path root;
    std::unique_ptr<Impl> impl;
};

}  // namespace server
