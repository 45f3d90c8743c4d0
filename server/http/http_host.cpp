#include "server/http/http_host.h"

#include <httplib.h>
#include <strings.h>

#include <algorithm>
#include <condition_variable>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>

#include "server/http/guarded_server.h"

namespace server {
namespace {

constexpr size_t kPieceBytes = 256 * 1024;  // read from the file per call of the body's provider
// Counts distinct field names, since a repeated name adds no entry to the request's files.
constexpr size_t kMaxFormParts = 16;

/// The folder's file for a request path, or nothing for one that would leave the folder, also
/// by a link inside it that leads out.
std::optional<std::filesystem::path> FileUnder(const std::filesystem::path& root,
                                               const std::string& path) {
    // Dropping the leading slash matters: joining the root with an absolute path would discard the
    // root. Normalizing folds inner steps, so "/a/../b" becomes "b", while "/../b" keeps its ".."
    // and is turned away below.
    const std::filesystem::path relative =
        std::filesystem::path(path).relative_path().lexically_normal();
    if (relative.empty()) return std::nullopt;
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    std::error_code error;
    // Resolves links and fails for a path that does not exist, so the comparison below sees where
    // the file really lies.
    const std::filesystem::path file = std::filesystem::canonical(root / relative, error);
    if (error || !std::filesystem::is_regular_file(file, error)) return std::nullopt;
    const std::filesystem::path folder = std::filesystem::canonical(root, error);
    if (error) return std::nullopt;
    // Compares whole path components, not characters: with the folder /srv/www, the file
    // /srv/www2/a stops at "www" against "www2" and is turned away. The file is inside only when
    // every component of the folder was matched.
    const auto [inFolder, inFile] =
        std::mismatch(folder.begin(), folder.end(), file.begin(), file.end());
    if (inFolder != folder.end()) return std::nullopt;
    return file;
}

/// The bytes on the wire of a body of `bytes`, framed in chunks: the library reads a chunk's
/// size line and its ending beside its bytes.
size_t WithFraming(size_t bytes) {
    // The share grows with the body, and the fixed part leaves room for small ones: 6400 bytes
    // give 6400 + 100 + 4096 = 10596.
    return bytes + bytes / 64 + (4 << 10);
}

}  // namespace

// Compares names without regard to case and returns the first match. A missing header and one with
// an empty value both give an empty string. The lengths are compared first because a string_view
// need not end in a zero byte.
std::string HttpHost::Request::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0)
            return value;
    return {};
}

// The server's callbacks hold `this`, so the object must stay where it was made, and its
// destructor joins the listening thread before the members go.
class HttpHost::Impl {
public:
    Impl(const std::filesystem::path& root, const HttpLimits& limits)
        : root(root),
          http(limits),
          bodyBytesAtOnce(limits.bodyBytesAtOnce),
          bodyBytesPerAddress(limits.bodyBytesPerAddress) {
        // The library makes its range pattern on first use, under a guard that the thread checker
        // cannot see in a library built without it: made here, before the serving threads, it is
        // plainly theirs to read.
        httplib::Ranges ranges;
        httplib::detail::parse_range_header("bytes=0-0", ranges);
        http.set_keep_alive_max_count(1000);
        http.set_pre_routing_handler([this](const httplib::Request& req, httplib::Response& res) {
            return Refused(req, res) ? httplib::Server::HandlerResponse::Handled
                                     : httplib::Server::HandlerResponse::Unhandled;
        });
        // A client that sends "Expect: 100-continue" waits for leave before sending its body, so
        // the check runs here first: 100 gives leave, and another status is the answer itself. A
        // request that passes is checked again before routing, which records nothing and only sets
        // the same allowance once more.
        http.set_expect_100_continue_handler(
            [this](const httplib::Request& req, httplib::Response& res) {
                return Refused(req, res) ? res.status : 100;
            });
        // The library routes HEAD requests here too, so handlers and the record see them as GET.
        http.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            Serve("GET", req, res);
        });
        // Taking a content reader keeps the library from gathering the body itself, which lets
        // `Receive` count each piece before keeping it.
        http.Post(".*",
                  [this](const httplib::Request& req, httplib::Response& res,
                         const httplib::ContentReader& reader) { Receive(req, res, reader); });
    }

    ~Impl() {
        {
            // The flag changes under the mutex so that a sleeper cannot miss it between testing
            // its condition and starting to wait.
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        http.stop();
        // The thread was never started when `Listen` threw, as on a port already in use.
        if (thread.joinable()) thread.join();
    }

    // Port 0 lets the system choose a free port. Throws when the bind fails; otherwise returns
    // once the server runs.
    void Listen(uint16_t port) {
        const int bound = port ? (http.bind_to_port("127.0.0.1", port) ? port : -1)
                               : http.bind_to_any_port("127.0.0.1");
        if (bound <= 0)
            throw std::runtime_error("HTTP host: cannot bind 127.0.0.1:" + std::to_string(port));
        // Written before the listening thread starts and not changed after, which is why `Port`
        // and `Url` read it without the mutex.
        this->port = static_cast<uint16_t>(bound);
        http.DeepenBacklog();
        // The wait below also matters for a host destroyed at once: the library's stop does
        // nothing to a server that is not running yet, and the join would then wait without end.
        thread = std::thread([this] { http.listen_after_bind(); });
        while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    /// Whether a request is answered before its body is read: a method that the host has no
    /// use for, a post to no route, a body in a coding or of a length that its route refuses.
    bool Refused(const httplib::Request& req, httplib::Response& res) {
        const auto refuse = [&](int status, const char* reason) {
            res.status = status;
            res.set_content(reason, "text/plain");
            GuardedServer::EndAfterReply();
            Record(req.method.c_str(), req, status);
            return true;
        };
        if (req.method == "GET" || req.method == "HEAD") return false;
        if (req.method != "POST") return refuse(405, "not a method of this host");
        // No value means no such route, which differs from a route whose limit is 0.
        const std::optional<size_t> bound = BodyBound(req.path);
        if (!bound) return refuse(404, "no such route");
        // The limits count bytes as they are sent, and a compressed body could unfold into far
        // more. "identity" means no coding.
        const std::string coding = req.get_header_value("Content-Encoding");
        if (!coding.empty() && coding != "identity")
            return refuse(415, "a coded body is not taken");
        // Turns away early a body that tells its length; a length equal to the limit passes. A
        // chunked body tells none and is held by the allowance below and by the count in
        // `Receive`.
        if (req.has_header("Content-Length") &&
            req.get_header_value<uint64_t>("Content-Length") > *bound)
            return refuse(413, "the body is too large");
        GuardedServer::AllowBody(WithFraming(*bound));
        return false;
    }

    std::optional<size_t> BodyBound(const std::string& path) {
        const std::lock_guard lock(mutex);
        const auto found = posts.find(path);
        if (found == posts.end()) return std::nullopt;
        return found->second.maxBodyBytes;
    }

    void Serve(const char* method, const httplib::Request& req, httplib::Response& res) {
        Handler handler;
        {
            // A handler registered for the exact path goes before a file of the same name. The
            // copy keeps the mutex free while the handler runs.
            const std::lock_guard lock(mutex);
            if (const auto found = gets.find(req.path); found != gets.end())
                handler = found->second;
        }
        if (handler) return Answer(method, handler(Converted(method, req)), req, res);
        const auto file = FileUnder(root, req.path);
        if (!file) {
            res.status = 404;
            Record(method, req, 404);
            return;
        }
        ServeFile(req, res, *file);
    }

    /// Takes a post's body as it comes, into the memory that the host keeps for bodies, which
    /// counts each piece as it arrives: a length told in advance reserves nothing.
    void Receive(const httplib::Request& req, httplib::Response& res,
                 const httplib::ContentReader& reader) {
        // A copy, so that a `Post` replacing the route during the transfer changes neither the
        // handler nor the limit for this body. Without a route the handler stays empty.
        PostRoute route;
        {
            const std::lock_guard lock(mutex);
            if (const auto found = posts.find(req.path); found != posts.end())
                route = found->second;
        }
        const auto refuse = [&](int status, const char* reason) {
            GuardedServer::EndAfterReply();
            Answer("POST", {.status = status, .body = reason}, req, res);
        };
        if (!route.handler) return refuse(404, "no such route");
        // This post's share of the memory for bodies, given back on every way out of `Receive`,
        // exceptions included. It is declared before `request`, so the body is freed before its
        // share is returned, and the share is still held while the handler runs.
        struct Taken {
            Impl& host;
            const std::string& address;
            size_t bytes = 0;
            /// Whether `count` more bytes fit in the memory for bodies, which they then take.
            bool More(size_t count) {
                const std::lock_guard lock(host.mutex);
                const auto ofAddress = host.bodyBytesByAddress.find(address);
                // Subtracting from the limits avoids the overflow that adding could bring, and the
                // counts never pass the limits, so the differences do not wrap. With 64 MiB per
                // address and 60 held, a piece of 5 MiB is refused even if the total has room.
                if (count > host.bodyBytesAtOnce - host.bodyBytesTaken ||
                    count >
                        host.bodyBytesPerAddress -
                            (ofAddress == host.bodyBytesByAddress.end() ? 0 : ofAddress->second))
                    return false;
                host.bodyBytesTaken += count;
                host.bodyBytesByAddress[address] += count;
                bytes += count;
                return true;
            }
            ~Taken() {
                // Without bytes taken there may be no entry for the address to look up.
                if (bytes == 0) return;
                const std::lock_guard lock(host.mutex);
                host.bodyBytesTaken -= bytes;
                const auto ofAddress = host.bodyBytesByAddress.find(address);
                if ((ofAddress->second -= bytes) == 0) host.bodyBytesByAddress.erase(ofAddress);
            }
        } taken{*this, req.remote_addr};

        HttpHost::Request request = Converted("POST", req);
        bool tooLarge = false, crowded = false;
        const auto take = [&](std::string& into, const char* bytes, size_t count) {
            // Covers all parts of a form together. The bytes taken never exceed the limit, so the
            // subtraction cannot wrap: with a limit of 100 and 90 taken, a piece of 11 is too
            // large and one of 10 fits.
            tooLarge = count > route.maxBodyBytes - taken.bytes;
            // Asked only when the route's own limit holds, so an oversized piece takes no shared
            // memory and the two refusals stay distinct.
            crowded = !tooLarge && !taken.More(count);
            if (tooLarge || crowded) return false;
            into.append(bytes, count);
            return true;
        };
        bool read;
        if (req.is_multipart_form_data()) {
            // A field sent twice keeps its first part, and the others are only counted.
            std::string unused, *part = &unused;
            read = reader(
                [&](const httplib::MultipartFormData& field) {
                    // Stopping here sets neither flag, so the post ends in the 400 below. Once the
                    // files are full, a repeated name stops it as well.
                    if (request.files.size() >= kMaxFormParts) return false;
                    const auto [entry, added] = request.files.try_emplace(field.name);
                    // Keeps at most one dropped part in memory, though its bytes stay counted
                    // until the post ends.
                    unused.clear();
                    part = added ? &entry->second : &unused;
                    return true;
                },
                [&](const char* bytes, size_t count) { return take(*part, bytes, count); });
        } else {
            read = reader(
                [&](const char* bytes, size_t count) { return take(request.body, bytes, count); });
        }
        if (!read) {
            if (tooLarge) return refuse(413, "the body is too large");
            if (crowded) return refuse(503, "too many posts at once; try again later");
            return refuse(400, "a broken body");
        }
        // A prefix test, because a charset may follow the type. The fields join those of the
        // query, and the raw body stays in the request.
        if (req.get_header_value("Content-Type").starts_with("application/x-www-form-urlencoded")) {
            httplib::Params form;
            httplib::detail::parse_query_text(request.body, form);
            for (const auto& [name, value] : form) request.params.emplace(name, value);
        }
        Answer("POST", route.handler(request), req, res);
    }

    // The content is set after the headers, so `contentType` replaces a Content-Type among them.
    // The request is recorded before the library sends the answer, so the record does not show
    // that the client received it.
    void Answer(const char* method, const Reply& reply, const httplib::Request& req,
                httplib::Response& res) {
        res.status = reply.status;
        for (const auto& [name, value] : reply.headers) res.set_header(name, value);
        res.set_content(reply.body, reply.contentType);
        Record(method, req, reply.status);
    }

    void ServeFile(const httplib::Request& req, httplib::Response& res,
                   const std::filesystem::path& file) {
        const std::vector<HttpFault> faults = TakeFaults(req.path);
        bool ignoreRange = false;
        // -1 means no such fault. The last matching fault wins, and a cut and a stall share
        // `cutAt`, so a cut that follows a stall moves the place but keeps the wait.
        int64_t cutAt = -1, wrongAt = -1;
        std::chrono::milliseconds stall{0};
        for (const HttpFault& fault : faults) {
            switch (fault.kind) {
                case HttpFault::Kind::CutMidFile: cutAt = fault.atByte; break;
                case HttpFault::Kind::IgnoreRange: ignoreRange = true; break;
                case HttpFault::Kind::Stall:
                    cutAt = fault.atByte;
                    stall = fault.stall;
                    break;
                case HttpFault::Kind::WrongCrc: wrongAt = fault.atByte; break;
            }
        }
        if (ignoreRange && !req.ranges.empty()) {
            // The request is the library's own object, not a constant one: clearing its ranges is
            // what keeps it from cutting the whole file down to the range asked for.
            const_cast<httplib::Request&>(req).ranges.clear();
            res.status = 200;
        }
        const int status = req.ranges.empty() ? 200 : 206;
        Record("GET", req, status);

        const auto size = static_cast<size_t>(std::filesystem::file_size(file));
        // The provider runs after this method has returned and must be copyable, which a stream is
        // not; hence the shared pointers.
        auto stream = std::make_shared<std::ifstream>(file, std::ios::binary);
        // Counts the body's bytes, which with a range start at the range's first byte.
        auto sent = std::make_shared<int64_t>(0);
        res.set_content_provider(
            size, "application/octet-stream",
            [this, stream, sent, cutAt, wrongAt, stall](size_t offset, size_t length,
                                                        httplib::DataSink& sink) {
                size_t piece = std::min(length, kPieceBytes);
                // Shortens the last piece to end exactly at the cut. With `cutAt` 300000 in a
                // larger file, the calls send 262144 and 37856 bytes, and the third returns false,
                // which breaks off the answer before its announced length.
                if (cutAt >= 0) {
                    if (*sent >= cutAt) {
                        if (stall.count() > 0) Sleep(stall);
                        return false;
                    }
                    piece = std::min<size_t>(piece, static_cast<size_t>(cutAt - *sent));
                }
                std::string bytes(piece, '\0');
                stream->seekg(static_cast<std::streamoff>(offset));
                stream->read(bytes.data(), static_cast<std::streamsize>(piece));
                // A file that shrank after its size was taken cannot fill the announced length, so
                // the transfer ends.
                if (stream->gcount() != static_cast<std::streamsize>(piece)) return false;
                // `wrongAt` is a place in the file, while `cutAt` counts bytes sent. For a range
                // from byte 1000, a `wrongAt` of 1200 alters byte 200 of the body, and a `cutAt`
                // of 200 ends just before it.
                if (wrongAt >= static_cast<int64_t>(offset) &&
                    wrongAt < static_cast<int64_t>(offset + piece))
                    bytes[static_cast<size_t>(wrongAt) - offset] ^= 0x5a;
                *sent += static_cast<int64_t>(piece);
                return sink.write(bytes.data(), bytes.size());
            });
    }

    // Leaves the body and files empty; `Receive` fills them as they arrive.
    HttpHost::Request Converted(const char* method, const httplib::Request& req) {
        HttpHost::Request request{.method = method, .path = req.path, .address = req.remote_addr};
        for (const auto& [name, value] : req.headers) request.headers.emplace(name, value);
        for (const auto& [name, value] : req.params) request.params.emplace(name, value);
        return request;
    }

    // Uses up one turn of each fault that matches; a fault with an empty path matches every
    // request. With `times` 2 it serves two requests and is erased at the second, while a negative
    // `times` lasts until the faults are cleared.
    std::vector<HttpFault> TakeFaults(const std::string& path) {
        const std::lock_guard lock(mutex);
        std::vector<HttpFault> taken;
        for (auto fault = faults.begin(); fault != faults.end();) {
            if (!fault->path.empty() && fault->path != path) {
                ++fault;
                continue;
            }
            taken.push_back(*fault);
            if (fault->times > 0 && --fault->times == 0)
                fault = faults.erase(fault);
            else
                ++fault;
        }
        return taken;
    }

    void Record(const char* method, const httplib::Request& req, int status) {
        Seen request{method, req.path, req.get_header_value("Range"), status};
        std::function<void(const Seen&)> told;
        {
            const std::lock_guard lock(mutex);
            seen.push_back(request);
            told = watcher;
        }
        // Called on the thread that serves the request, so calls may overlap and the watcher must
        // guard its own state.
        if (told) told(request);
    }

    /// Ends early when the host stops, so that a stalled transfer never holds up its destruction,
    /// and when the stalls are ended.
    void Sleep(std::chrono::milliseconds duration) {
        std::unique_lock lock(mutex);
        // Remembering the count ends only the stalls already under way; one that starts later
        // compares with the new count and waits its full time.
        const int ofStalls = stallsEnded;
        wake.wait_for(lock, duration, [&] { return stopping || stallsEnded != ofStalls; });
    }

    struct PostRoute {
        Handler handler;
        size_t maxBodyBytes = 0;
    };

    const std::filesystem::path root;
    GuardedServer http;
    const size_t bodyBytesAtOnce, bodyBytesPerAddress;
    std::thread thread;
    uint16_t port = 0;

    std::mutex mutex;  // guards everything below
    std::condition_variable wake;
    bool stopping = false;
    int stallsEnded = 0;  // how many times the stalls under way were ended
    std::map<std::string, Handler> gets;
    std::map<std::string, PostRoute> posts;
    size_t bodyBytesTaken = 0;                         // by the posts being received
    std::map<std::string, size_t> bodyBytesByAddress;  // the same by their client, never zero
    std::vector<HttpFault> faults;
    std::vector<Seen> seen;
    std::function<void(const Seen&)> watcher;
};

HttpHost::HttpHost(std::filesystem::path root, uint16_t port)
    : HttpHost(std::move(root), port, {}) {}

HttpHost::HttpHost(std::filesystem::path root, uint16_t port, const HttpLimits& limits)
    : root(std::move(root)), impl(std::make_unique<Impl>(this->root, limits)) {
    impl->Listen(port);
}

// Defined here, where `Impl` is complete, as the owning pointer needs in order to delete it.
HttpHost::~HttpHost() = default;

uint16_t HttpHost::Port() const {
    return impl->port;
}

// The path is appended as given, with nothing escaped, so it should begin with a slash.
std::string HttpHost::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(impl->port) + std::string(path);
}

// Replaces an earlier handler for the path. Requests look handlers up as they come, so this also
// works while the host runs.
void HttpHost::Get(std::string path, Handler handler) {
    const std::lock_guard lock(impl->mutex);
    impl->gets[std::move(path)] = std::move(handler);
}

void HttpHost::Post(std::string path, Handler handler, size_t maxBodyBytes) {
    const std::lock_guard lock(impl->mutex);
    impl->posts[std::move(path)] = {std::move(handler), maxBodyBytes};
}

void HttpHost::AddFault(HttpFault fault) {
    const std::lock_guard lock(impl->mutex);
    // A fault with no turns is dropped here, because `TakeFaults` would take 0 for unlimited and
    // never erase it.
    if (fault.times != 0) impl->faults.push_back(std::move(fault));
}

// Transfers under way keep the faults they took when they started.
void HttpHost::ClearFaults() {
    const std::lock_guard lock(impl->mutex);
    impl->faults.clear();
}

// Released transfers do not resume: each is cut off at once instead of after its full wait.
void HttpHost::EndStalls() {
    {
        const std::lock_guard lock(impl->mutex);
        ++impl->stallsEnded;
    }
    impl->wake.notify_all();
}

std::vector<HttpHost::Seen> HttpHost::Requests() const {
    const std::lock_guard lock(impl->mutex);
    return impl->seen;
}

void HttpHost::ClearRequests() {
    const std::lock_guard lock(impl->mutex);
    impl->seen.clear();
}

// A request that copied the former watcher just before the change may still call it after this
// returns, so what it uses must live on until then.
void HttpHost::OnRequest(std::function<void(const Seen&)> watcher) {
    const std::lock_guard lock(impl->mutex);
    impl->watcher = std::move(watcher);
}

}  // namespace server
