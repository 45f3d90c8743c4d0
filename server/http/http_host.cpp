#include "server/http/http_host.h"

#include <httplib.h>
#include <strings.h>

#include <condition_variable>
#include <fstream>
#include <mutex>
#include <stdexcept>
#include <thread>

namespace server {
namespace {

constexpr size_t kPieceBytes = 256 * 1024;  // read from the file per call of the body's provider
constexpr size_t kServingThreads = 24;      // eight workers of each of a few downloads, and spare

/// The folder's file for a request path, or nothing for one that would leave the folder.
std::optional<std::filesystem::path> FileUnder(const std::filesystem::path& root,
                                               const std::string& path) {
    const std::filesystem::path relative =
        std::filesystem::path(path).relative_path().lexically_normal();
    if (relative.empty()) return std::nullopt;
    for (const auto& part : relative)
        if (part == "..") return std::nullopt;
    std::filesystem::path file = root / relative;
    std::error_code error;
    if (!std::filesystem::is_regular_file(file, error)) return std::nullopt;
    return file;
}

}  // namespace

std::string HttpHost::Request::Header(std::string_view name) const {
    for (const auto& [key, value] : headers)
        if (key.size() == name.size() && strncasecmp(key.data(), name.data(), name.size()) == 0)
            return value;
    return {};
}

class HttpHost::Impl {
public:
    explicit Impl(const std::filesystem::path& root) : root(root) {
        // The library makes its range pattern on first use, under a guard that the thread checker
        // cannot see in a library built without it: made here, before the serving threads, it is
        // plainly theirs to read.
        httplib::Ranges ranges;
        httplib::detail::parse_range_header("bytes=0-0", ranges);
        http.new_task_queue = [] { return new httplib::ThreadPool(kServingThreads); };
        http.set_keep_alive_max_count(1000);
        http.Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
            Serve("GET", req, res);
        });
        http.Post(".*", [this](const httplib::Request& req, httplib::Response& res) {
            Serve("POST", req, res);
        });
    }

    ~Impl() {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_all();
        http.stop();
        if (thread.joinable()) thread.join();
    }

    void Listen(uint16_t port) {
        const int bound = port ? (http.bind_to_port("127.0.0.1", port) ? port : -1)
                               : http.bind_to_any_port("127.0.0.1");
        if (bound <= 0)
            throw std::runtime_error("HTTP host: cannot bind 127.0.0.1:" + std::to_string(port));
        this->port = static_cast<uint16_t>(bound);
        thread = std::thread([this] { http.listen_after_bind(); });
        while (!http.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }

    void Serve(const char* method, const httplib::Request& req, httplib::Response& res) {
        Handler handler;
        {
            const std::lock_guard lock(mutex);
            auto& table = method[0] == 'G' ? gets : posts;
            if (const auto found = table.find(req.path); found != table.end())
                handler = found->second;
        }
        if (handler) {
            const Reply reply = handler(Converted(method, req));
            res.status = reply.status;
            for (const auto& [name, value] : reply.headers) res.set_header(name, value);
            res.set_content(reply.body, reply.contentType);
            Record(method, req, reply.status);
            return;
        }
        const auto file = method[0] == 'G' ? FileUnder(root, req.path) : std::nullopt;
        if (!file) {
            res.status = 404;
            Record(method, req, 404);
            return;
        }
        ServeFile(req, res, *file);
    }

    void ServeFile(const httplib::Request& req, httplib::Response& res,
                   const std::filesystem::path& file) {
        const std::vector<HttpFault> faults = TakeFaults(req.path);
        bool ignoreRange = false;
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
        auto stream = std::make_shared<std::ifstream>(file, std::ios::binary);
        // Counts the body's bytes, which with a range start at the range's first byte.
        auto sent = std::make_shared<int64_t>(0);
        res.set_content_provider(
            size, "application/octet-stream",
            [this, stream, sent, cutAt, wrongAt, stall](size_t offset, size_t length,
                                                        httplib::DataSink& sink) {
                size_t piece = std::min(length, kPieceBytes);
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
                if (stream->gcount() != static_cast<std::streamsize>(piece)) return false;
                if (wrongAt >= static_cast<int64_t>(offset) &&
                    wrongAt < static_cast<int64_t>(offset + piece))
                    bytes[static_cast<size_t>(wrongAt) - offset] ^= 0x5a;
                *sent += static_cast<int64_t>(piece);
                return sink.write(bytes.data(), bytes.size());
            });
    }

    HttpHost::Request Converted(const char* method, const httplib::Request& req) {
        HttpHost::Request request{.method = method, .path = req.path, .body = req.body};
        for (const auto& [name, value] : req.headers) request.headers.emplace(name, value);
        for (const auto& [name, value] : req.params) request.params.emplace(name, value);
        for (const auto& [field, file] : req.files) request.files.emplace(field, file.content);
        return request;
    }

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
        if (told) told(request);
    }

    /// Ends early when the host stops, so that a stalled transfer never holds up its destruction,
    /// and when the stalls are ended.
    void Sleep(std::chrono::milliseconds duration) {
        std::unique_lock lock(mutex);
        const int ofStalls = stallsEnded;
        wake.wait_for(lock, duration, [&] { return stopping || stallsEnded != ofStalls; });
    }

    const std::filesystem::path root;
    httplib::Server http;
    std::thread thread;
    uint16_t port = 0;

    std::mutex mutex;  // guards everything below
    std::condition_variable wake;
    bool stopping = false;
    int stallsEnded = 0;  // how many times the stalls under way were ended
    std::map<std::string, Handler> gets, posts;
    std::vector<HttpFault> faults;
    std::vector<Seen> seen;
    std::function<void(const Seen&)> watcher;
};

HttpHost::HttpHost(std::filesystem::path root, uint16_t port)
    : root(std::move(root)), impl(std::make_unique<Impl>(this->root)) {
    impl->Listen(port);
}

HttpHost::~HttpHost() = default;

uint16_t HttpHost::Port() const {
    return impl->port;
}

std::string HttpHost::Url(std::string_view path) const {
    return "http://127.0.0.1:" + std::to_string(impl->port) + std::string(path);
}

void HttpHost::Get(std::string path, Handler handler) {
    const std::lock_guard lock(impl->mutex);
    impl->gets[std::move(path)] = std::move(handler);
}

void HttpHost::Post(std::string path, Handler handler) {
    const std::lock_guard lock(impl->mutex);
    impl->posts[std::move(path)] = std::move(handler);
}

void HttpHost::AddFault(HttpFault fault) {
    const std::lock_guard lock(impl->mutex);
    if (fault.times != 0) impl->faults.push_back(std::move(fault));
}

void HttpHost::ClearFaults() {
    const std::lock_guard lock(impl->mutex);
    impl->faults.clear();
}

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

void HttpHost::OnRequest(std::function<void(const Seen&)> watcher) {
    const std::lock_guard lock(impl->mutex);
    impl->watcher = std::move(watcher);
}

}  // namespace server
