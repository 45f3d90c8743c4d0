#include "server/http/http_host.h"

#include <curl/curl.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <fstream>
#include <functional>
#include <mutex>
#include <thread>

#include "server/http/guarded_server.h"
#include "server/http/log_reports.h"
#include "server/local_server.h"
#include "support/client/server_test.h"
#include "support/raw_socket.h"
#include "support/temp_folder.h"

using server::HttpFault;
using server::HttpHost;
using server::HttpLimits;
using namespace std::chrono_literals;

namespace {

// What one transfer gave. A transfer cut short has a status and part of a body as well as an error
// in `code`; `status` is 0 when no answer came at all.
struct Fetched {
    long status = 0;
    std::string body;
    std::string contentRange;
    CURLcode code = CURLE_OK;
};

// libcurl calls this once for each piece that arrives, so it appends. Returning anything but the
// full size would make libcurl abort the transfer.
size_t Append(char* bytes, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(bytes, size * count);
    return size * count;
}

// libcurl passes one whole header line at a time, with its line end.
size_t HeaderLine(char* bytes, size_t size, size_t count, void* range) {
    const std::string line(bytes, size * count);
    // The prefix is 15 characters long. In "Content-Range: bytes 10-19/36" the last character
    // before the line end has index 28, so 28 - 14 = 14 characters are kept: "bytes 10-19/36".
    if (line.rfind("Content-Range: ", 0) == 0)
        *static_cast<std::string*>(range) = line.substr(15, line.find_last_not_of("\r\n") - 14);
    return size * count;
}

// An empty `range` or `post` leaves its option unset, which makes a plain GET of the whole file.
// `form` receives the handle because a multipart body is created for one.
Fetched Fetch(const std::string& url, const std::string& range = {}, const std::string& post = {},
              curl_mime* (*form)(CURL*) = nullptr) {
    Fetched fetched;
    CURL* curl = curl_easy_init();
    curl_mime* const mime = form ? form(curl) : nullptr;
    if (mime) curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    // Without this libcurl would resolve "/../" itself, and the paths that lead out of the folder
    // would never reach the host as written.
    curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
    if (!range.empty()) curl_easy_setopt(curl, CURLOPT_RANGE, range.c_str());
    // libcurl keeps the pointer and does not copy the text, so `post` has to live until the
    // transfer is done.
    if (!post.empty()) curl_easy_setopt(curl, CURLOPT_POSTFIELDS, post.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &fetched.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, HeaderLine);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &fetched.contentRange);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 5000L);
    fetched.code = curl_easy_perform(curl);
    // Read after a failed transfer too: a cut answer still had a status line.
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &fetched.status);
    curl_easy_cleanup(curl);
    // The form is part of the transfer and is freed after it; null is accepted, for calls without
    // a form.
    curl_mime_free(mime);
    return fetched;
}

/// The status of the host's answer on `socket`, read from its status line.
int StatusOn(const RawSocket& socket) {
    // "HTTP/1.1 200" is 12 characters long and the code starts at index 9. A shorter read means
    // that the connection gave no full status line, and the result is 0.
    const std::string line = socket.Read(12);
    return line.size() == 12 ? std::stoi(line.substr(9)) : 0;
}

/// Whether the host ends the connection: what it sends before that is read and dropped.
bool Ends(const RawSocket& socket) {
    // A read that comes back short of 1 MB met the end of the connection first, so this suits
    // answers smaller than that.
    return socket.Read(1 << 20).size() < (1 << 20);
}

// `headers` is a run of complete lines, each with its own line end; the last "\r\n" closes the
// head, and the caller adds whatever body it wants.
std::string Post(const std::string& path, const std::string& headers) {
    return "POST " + path + " HTTP/1.1\r\nHost: h\r\n" + headers + "\r\n";
}

/// Posts a log report of `bytes` from 127.0.0.`from`; the status, or 0 when none came.
long SendReport(const HttpHost& host, uint8_t from = 1, size_t bytes = 1024) {
    const std::string data(bytes, 'z');
    const std::string source = "host!127.0.0." + std::to_string(from);
    CURL* curl = curl_easy_init();
    curl_mime* const form = curl_mime_init(curl);
    curl_mimepart* const part = curl_mime_addpart(form);
    curl_mime_name(part, "file");
    curl_mime_filename(part, "a.zip");
    curl_mime_data(part, data.data(), data.size());
    std::string body;
    curl_easy_setopt(curl, CURLOPT_URL, host.Url(server::kLogReportPath).c_str());
    curl_easy_setopt(curl, CURLOPT_INTERFACE, source.c_str());
    curl_easy_setopt(curl, CURLOPT_MIMEPOST, form);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 5000L);
    long status = 0;
    // The status is taken only from a completed transfer, so a broken answer counts as 0.
    if (curl_easy_perform(curl) == CURLE_OK)
        curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &status);
    curl_easy_cleanup(curl);
    curl_mime_free(form);
    return status;
}

/// A connection from 127.0.0.`from` whose calls wait at most 100 ms, with a receive buffer of
/// `receiveBuffer` bytes unless it is 0; it is not open when the host refuses it.
class Client {
public:
    Client(uint16_t port, uint8_t from, int receiveBuffer = 0)
        : fd(socket(AF_INET, SOCK_STREAM, 0)) {
        constexpr timeval kPatience{.tv_usec = 100'000};
        setsockopt(fd, SOL_SOCKET, SO_RCVTIMEO, &kPatience, sizeof kPatience);
        setsockopt(fd, SOL_SOCKET, SO_SNDTIMEO, &kPatience, sizeof kPatience);
        // Set before connecting, because the receive window offered to the host follows from the
        // buffer.
        if (receiveBuffer)
            setsockopt(fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
        const auto loopback = [](uint16_t port, uint8_t host) {
            return sockaddr_in{.sin_family = AF_INET,
                               .sin_port = htons(port),
                               .sin_addr = {htonl((INADDR_LOOPBACK & ~0xffu) | host)}};
        };
        const sockaddr_in source = loopback(0, from), target = loopback(port, 1);
        open = bind(fd, reinterpret_cast<const sockaddr*>(&source), sizeof source) == 0 &&
               connect(fd, reinterpret_cast<const sockaddr*>(&target), sizeof target) == 0;
    }
    ~Client() { close(fd); }
    Client(const Client&) = delete;
    Client& operator=(const Client&) = delete;

    // True only when all the bytes were taken. MSG_NOSIGNAL turns a write to an ended connection
    // into an error; otherwise SIGPIPE would end the test process.
    bool Send(std::string_view bytes) const {
        return send(fd, bytes.data(), bytes.size(), MSG_NOSIGNAL) ==
               static_cast<ssize_t>(bytes.size());
    }
    /// Up to `count` bytes: 0 when the host has ended the connection, -1 when none came in time.
    ssize_t Receive(size_t count) const {
        std::string bytes(count, '\0');
        const ssize_t got = recv(fd, bytes.data(), count, 0);
        // EAGAIN is the 100 ms timeout and stays -1. Other errors, such as a reset, count as an
        // end, like the 0 that recv gives for an orderly close.
        return got < 0 && errno != EAGAIN ? 0 : got;
    }
    /// Whether the host has answered or ended the connection within `time`.
    bool Answered(std::chrono::milliseconds time) const {
        // poll reports a hang-up or an error even when only POLLIN is asked for, so an ended
        // connection counts as well as an answer.
        pollfd watched{.fd = fd, .events = POLLIN, .revents = 0};
        return poll(&watched, 1, static_cast<int>(time.count())) > 0;
    }

    const int fd;
    bool open = false;
};

/// Clients that misbehave, each on a thread of its own, from 127.0.0.2 onwards over `addresses`
/// addresses, and connect again whenever the host ends them, until the attack is dropped.
class Attack {
public:
    using Play = std::function<void(const Client&, const std::stop_token&)>;

    // `play` handles one connection and has to return soon after a stop is requested, since
    // destroying the Attack waits for its threads. The threads copy the arguments, which are gone
    // once the constructor returns.
    Attack(uint16_t port, int clients, int addresses, Play play, int receiveBuffer = 0) {
        for (int client = 0; client < clients; ++client)
            threads.emplace_back([=, this](const std::stop_token& stop) {
                const auto from = static_cast<uint8_t>(2 + client % addresses);
                while (!stop.stop_requested()) {
                    const Client connection(port, from, receiveBuffer);
                    // Counts each try, also one that the host refused.
                    ++connections;
                    if (connection.open) play(connection, stop);
                }
            });
    }
    int Connections() const { return connections; }

private:
    std::atomic<int> connections = 0;
    // Declared after the counter and so destroyed before it: the threads are stopped and joined
    // while `connections` still exists.
    std::vector<std::jthread> threads;
};

/// A fair client of the host beside an attack, for `rounds` rounds of 100 ms: a GET of a small
/// file each round and a report of 1 KB every fifth, each answered in full within 1 s.
void ExpectFairService(const HttpHost& host, int rounds) {
    for (int round = 0; round < rounds; ++round) {
        const auto before = std::chrono::steady_clock::now();
        // The host's folder must hold a file "f" with the text "fair".
        const Fetched fetched = Fetch(host.Url("/f"));
        EXPECT_EQ(fetched.status, 200) << round;
        EXPECT_EQ(fetched.body, "fair") << round;
        // Rounds 4, 9 and so on, counted from 0, so ten rounds send two reports; the flood test
        // relies on that number.
        if (round % 5 == 4) {
            EXPECT_EQ(SendReport(host), 200) << round;
        }
        // The limit covers the whole round, including the report where there is one.
        EXPECT_LT(std::chrono::steady_clock::now() - before, 1s) << round;
        std::this_thread::sleep_for(100ms);
    }
}

/// The limits of the attacks, scaled down from the host's own: 3 addresses of attackers fill it.
constexpr HttpLimits kAttackLimits{.maxConnections = 24,
                                   .maxConnectionsPerAddress = 8,
                                   .floorBytesPerSecond = 4 << 10,
                                   .floorWindow = 200ms,
                                   .transferTime = 1s};

/// The fair client's small file on a host that keeps log reports in the site's "reports" folder.
struct FairSite {
    // The host is listening before the file is written, which is early enough because no request
    // has been made yet.
    explicit FairSite(const HttpLimits& limits = {}) : host(site.Path(), 0, limits) {
        std::ofstream(site.Path() + "/f") << "fair";
        server::AddLogReportRoute(host, Reports());
    }
    std::string Reports() const { return site.Path() + "/reports"; }

    // Declared before the host, so the folder exists when the host starts and is removed only
    // after the host has ended.
    TempFolder site;
    HttpHost host;
};

/// Lets an attack settle, then holds the fair client's service beside it, and the attackers'
/// places taken back from them.
void ExpectFairServiceDespite(const HttpHost& host, const Attack& attack) {
    // Longer than the 200 ms window of kAttackLimits, so the host has had time to judge the first
    // connections.
    std::this_thread::sleep_for(300ms);
    ExpectFairService(host, 10);
    // The tests that call this run 48 clients, so a count above 48 means that some of them had to
    // connect again.
    EXPECT_GT(attack.Connections(), 48) << "the host ended them";
}

class HttpHostTest : public testing::Test {
protected:
    // Lays out the ways a path can lead: a file, a file in a subfolder, links to a file and to a
    // folder outside, and a link that stays inside. Members are built before this body runs, so
    // the host is already up and has to find the files at the time of a request.
    HttpHostTest() {
        std::ofstream(folder.Path() + "/pack.bin", std::ios::binary) << content;
        std::filesystem::create_directories(folder.Path() + "/sub");
        std::ofstream(folder.Path() + "/sub/a.txt") << "inner";
        std::ofstream(outside.Path() + "/secret") << "not served";
        std::filesystem::create_symlink(outside.Path() + "/secret", folder.Path() + "/out");
        std::filesystem::create_directory_symlink(outside.Path(), folder.Path() + "/outdir");
        std::filesystem::create_symlink("pack.bin", folder.Path() + "/in");
    }

    TempFolder folder, outside;
    const std::string content = "0123456789abcdefghijklmnopqrstuvwxyz";
    HttpHost host{folder.Path()};
};

TEST_F(HttpHostTest, ServesFilesWholeAndByRangeAndNothingOutsideItsFolder) {
    EXPECT_EQ(Fetch(host.Url("/pack.bin")).body, content);
    EXPECT_EQ(Fetch(host.Url("/sub/a.txt")).body, "inner");

    // Both ends of a range are included: 10-19 is ten bytes of the 36.
    const Fetched ranged = Fetch(host.Url("/pack.bin"), "10-19");
    EXPECT_EQ(ranged.status, 206);
    EXPECT_EQ(ranged.body, "abcdefghij");
    EXPECT_EQ(ranged.contentRange, "bytes 10-19/36");
    // A range without an end runs to the end of the file: from byte 30 of 36, six bytes.
    const Fetched open = Fetch(host.Url("/pack.bin"), "30-");
    EXPECT_EQ(open.body, "uvwxyz");

    // Paths that climb out, a folder itself and links that lead outside get the same 404 as a
    // missing file, so the answer does not tell that something is there.
    for (const char* path :
         {"/missing", "/../pack.bin", "/sub/../../etc/passwd", "/sub", "/out", "/outdir/secret"})
        EXPECT_EQ(Fetch(host.Url(path)).status, 404) << path;
    EXPECT_EQ(Fetch(host.Url("/in")).body, content) << "a link that stays inside the folder";
    EXPECT_EQ(host.Url("/x"), "http://127.0.0.1:" + std::to_string(host.Port()) + "/x");
}

TEST_F(HttpHostTest, RoutesTakeTheirPathBeforeTheFolder) {
    host.Post("/report", [](const HttpHost::Request& request) {
        // Neither 201 nor the echoed body could come from the folder, so both show that the
        // route's handler made the answer.
        return HttpHost::Reply{.status = 201, .body = "got " + request.body};
    });
    const Fetched posted = Fetch(host.Url("/report"), {}, "zipped");
    EXPECT_EQ(posted.status, 201);
    EXPECT_EQ(posted.body, "got zipped");
}

TEST_F(HttpHostTest, AWatcherHearsOfEachRequestAsItIsRecorded) {
    std::mutex mutex;
    std::vector<HttpHost::Seen> heard;
    // The host calls this from a thread of its own, hence the mutex around the list.
    host.OnRequest([&](const HttpHost::Seen& seen) {
        const std::lock_guard lock(mutex);
        heard.push_back(seen);
    });
    Fetch(host.Url("/pack.bin"), "4-7");
    Fetch(host.Url("/missing"));
    Fetch(host.Url("/pack.bin"), {}, "posted");
    // Nothing waits for the watcher here, so it has to have heard of a request by the time the
    // fetch for it returns.
    const std::lock_guard lock(mutex);
    ASSERT_EQ(heard.size(), 3u);
    EXPECT_EQ(heard[0].range, "bytes=4-7");
    EXPECT_EQ(heard[0].status, 206);
    EXPECT_EQ(heard[1].status, 404);
    EXPECT_EQ(heard[2].method, "POST");
    const auto recorded = host.Requests();
    for (size_t i = 0; i < heard.size(); ++i) EXPECT_EQ(heard[i].path, recorded[i].path) << i;
}

TEST_F(HttpHostTest, FaultsBreakTheTransferAsAsked) {
    // `times` is 1, so the fault is used up by the first request and the second gets its range.
    host.AddFault({.kind = HttpFault::Kind::IgnoreRange, .path = "/pack.bin", .times = 1});
    const Fetched whole = Fetch(host.Url("/pack.bin"), "10-19");
    EXPECT_EQ(whole.status, 200);
    EXPECT_EQ(whole.body, content);
    EXPECT_EQ(Fetch(host.Url("/pack.bin"), "10-19").status, 206) << "the fault was for one request";

    // Without `times` the fault stays until ClearFaults. `atByte` counts from the start of the
    // answer and not of the file: the range from 20 breaks after bytes 20 to 24, "klmno".
    host.AddFault({.kind = HttpFault::Kind::CutMidFile, .path = "/pack.bin", .atByte = 5});
    const Fetched cut = Fetch(host.Url("/pack.bin"));
    // The answer ended short of the length it announced, which libcurl reports as an error
    // although the status had arrived.
    EXPECT_NE(cut.code, CURLE_OK);
    EXPECT_EQ(cut.body, "01234");
    EXPECT_EQ(Fetch(host.Url("/pack.bin"), "20-").body, "klmno") << "five bytes of the range";
    host.ClearFaults();

    // No path is given, so the fault is not tied to one file. The length stays right and only byte
    // 12 changes, so a client can notice it by checking the content but not the size.
    host.AddFault({.kind = HttpFault::Kind::WrongCrc, .atByte = 12, .times = 1});
    const Fetched wrong = Fetch(host.Url("/pack.bin"));
    ASSERT_EQ(wrong.body.size(), content.size());
    EXPECT_NE(wrong.body[12], content[12]);
    EXPECT_EQ(wrong.body.substr(13), content.substr(13));

    // Three bytes arrive, then nothing for 300 ms, and then the connection ends without the rest,
    // so the body is "012" and the transfer fails.
    host.AddFault({.kind = HttpFault::Kind::Stall,
                   .atByte = 3,
                   .stall = std::chrono::milliseconds(300),
                   .times = 1});
    const auto before = std::chrono::steady_clock::now();
    const Fetched stalled = Fetch(host.Url("/pack.bin"));
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(300));
    EXPECT_EQ(stalled.body, "012");
    EXPECT_NE(stalled.code, CURLE_OK);

    // The record holds the status that was really sent: the ignored range shows 200 although a
    // range was asked for.
    const auto seen = host.Requests();
    ASSERT_FALSE(seen.empty());
    EXPECT_EQ(seen[0].range, "bytes=10-19");
    EXPECT_EQ(seen[0].status, 200);
    EXPECT_EQ(seen[1].status, 206);
}

TEST(HttpHost, AStalledTransferDoesNotHoldUpTheHostsEnd) {
    TempFolder folder;
    std::ofstream(folder.Path() + "/f") << "abcdef";
    std::thread client;
    const auto before = std::chrono::steady_clock::now();
    {
        // The host is destroyed at the end of this block, while the client is still in the middle
        // of the one-minute stall.
        HttpHost host{folder.Path()};
        host.AddFault(
            {.kind = HttpFault::Kind::Stall, .atByte = 1, .stall = std::chrono::minutes(1)});
        // The thread takes the URL by value, because it may outlive the host.
        client = std::thread([url = host.Url("/f")] { Fetch(url); });
        // Gives the request time to reach the stall; a host destroyed earlier would not be tested
        // with a transfer under way.
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    client.join();
    // Fetch gives up after 5 s by itself, so the thread can always be joined; a host that sat out
    // its stall would take a minute.
    EXPECT_LT(std::chrono::steady_clock::now() - before, std::chrono::seconds(10));
}

TEST(HttpHost, APostIsRefusedAsItsBodyArrivesOnceItPassesItsRoutesBound) {
    TempFolder folder;
    HttpHost host{folder.Path()};
    std::atomic<int> answered = 0;
    std::string got;
    host.Post(
        "/r",
        [&](const HttpHost::Request& request) {
            // Written on a thread of the host and read below only after the answer has come.
            got = request.body;
            ++answered;
            return HttpHost::Reply{.body = "ok"};
        },
        1000);
    // 258 is hexadecimal for 600. One chunk fits the route's bound of 1000 and two make 1200, so
    // the post is refused while its second chunk arrives; the first row, in contrast, is refused
    // on its announced 2000 alone.
    const std::string chunk = "258\r\n" + std::string(600, 'x') + "\r\n";
    const struct {
        const char* what;
        std::string sent;  // never more than the bound, and a body that does not end
        int status;
    } cases[] = {
        {"a length over the bound", Post("/r", "Content-Length: 2000\r\n"), 413},
        {"chunks past the bound", Post("/r", "Transfer-Encoding: chunked\r\n") + chunk + chunk,
         413},
        {"a coded body", Post("/r", "Content-Encoding: gzip\r\nContent-Length: 10\r\n"), 415},
        {"a method the host has no use for",
         "PUT /r HTTP/1.1\r\nHost: h\r\nTransfer-Encoding: chunked\r\n\r\n" + chunk, 405},
        {"a post to no route", Post("/pack.bin", "Content-Length: 100\r\n"), 404},
    };
    for (const auto& [what, sent, status] : cases) {
        const RawSocket socket = RawSocket::Connect(host.Port());
        socket.Write(sent);
        EXPECT_EQ(StatusOn(socket), status) << what;
        EXPECT_TRUE(Ends(socket)) << what << ": the rest of its body is not read as a request";
    }
    // No refused post reached the handler, not even with a part of its body.
    EXPECT_EQ(answered, 0);

    // A chunked post within the bound, closed by its zero chunk, reaches the handler as plain
    // bytes without the chunk sizes.
    const RawSocket socket = RawSocket::Connect(host.Port());
    socket.Write(Post("/r", "Transfer-Encoding: chunked\r\n") + "5\r\nhello\r\n0\r\n\r\n");
    EXPECT_EQ(StatusOn(socket), 200);
    EXPECT_EQ(got, "hello");
}

TEST(HttpHost, PostsBeingReceivedShareABoundedMemoryCountedAsTheirBytesCome) {
    TempFolder folder;
    // The two bounds work together: 2000 bytes for all posts under way and 1500 for those of one
    // address. The route's own bound of 1000 lets each post here through by itself.
    HttpHost host{folder.Path(), 0,
                  HttpLimits{.bodyBytesAtOnce = 2000, .bodyBytesPerAddress = 1500}};
    host.Post(
        "/r",
        [](const HttpHost::Request& request) {
            return HttpHost::Reply{.body = std::to_string(request.body.size())};
        },
        1000);
    const std::string head = Post("/r", "Content-Length: 1000\r\n");
    // Sends a complete post of 1000 bytes from the given address and returns its status.
    const auto whole = [&](uint8_t from) {
        const RawSocket socket = RawSocket::Connect(host.Port(), from);
        socket.Write(head + std::string(1000, 'x'));
        return StatusOn(socket);
    };
    // Three posts that tell their length and send 10 bytes of it, from three addresses: together
    // they would reserve more than the memory holds.
    std::vector<RawSocket> slow;
    for (uint8_t from = 2; from <= 4; ++from) {
        slow.push_back(RawSocket::Connect(host.Port(), from));
        slow.back().Write(head + std::string(10, 'x'));
    }
    std::this_thread::sleep_for(200ms);
    // The slow posts hold 10 bytes each, so the host counts 30 + 1000. Had it counted the
    // announced lengths, 3000 would already be over 2000.
    EXPECT_EQ(whole(1), 200) << "the slow posts hold only the bytes they sent";

    // Brings this post to 600 bytes. With 1000 more its address would hold 1600, over 1500; from a
    // fresh address the total is 600 + 10 + 10 + 1000 = 1620, which still fits in 2000.
    slow[0].Write(std::string(590, 'x'));
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(whole(2), 503) << "127.0.0.2 would hold 1600 bytes";
    EXPECT_EQ(whole(5), 200) << "the host would hold 1620";
    slow[1].Write(std::string(590, 'x'));
    // The host needs time to read the new bytes, since it counts a byte once it has come. The
    // total is now 600 + 600 + 10, and 1000 more would pass 2000.
    std::this_thread::sleep_for(200ms);
    EXPECT_EQ(whole(5), 503) << "the host would hold 2210";

    // What each post still lacks to reach 1000: 400 after 600 bytes, 400 after 600, and 990 after
    // 10. The posts already being received are completed even though newcomers were refused.
    for (const size_t rest : {400, 400, 990}) {
        slow.front().Write(std::string(rest, 'x'));
        EXPECT_EQ(StatusOn(slow.front()), 200);
        slow.erase(slow.begin());
    }
    // The same address was refused above while its slow post held 600 bytes.
    EXPECT_EQ(whole(2), 200) << "the memory was given back";
}

TEST_F(HttpHostTest, ARequestsHeadersAreBoundedInCountAndSize) {
    const auto request = [](int lines, size_t length) {
        std::string text = "GET /pack.bin HTTP/1.1\r\n";
        for (int line = 0; line < lines; ++line)
            text += "X-Filler: " + std::string(length, 'a') + "\r\n";
        return text + "\r\n";
    };
    // The defaults, which the fixture's host was built with, so the rows follow along when they
    // change.
    const HttpLimits limits;
    const struct {
        std::string sent;
        int status;
    } cases[] = {
        {request(static_cast<int>(limits.maxHeaderLines), 10), 200},
        {request(static_cast<int>(limits.maxHeaderLines) + 1, 10), 400},
        {request(1, limits.maxHeaderBytes), 400},
    };
    // The number of lines is allowed up to the limit itself and refused at one more. In the third
    // row the value alone is as long as the limit, so the name before it takes the line over.
    for (const auto& [sent, status] : cases) {
        const RawSocket socket = RawSocket::Connect(host.Port());
        socket.Write(sent);
        EXPECT_EQ(StatusOn(socket), status) << sent.size();
        // Only a refused request has to end its connection; after a 200 it may be kept for another
        // request.
        if (status != 200) {
            EXPECT_TRUE(Ends(socket)) << sent.size();
        }
    }
}

TEST_F(HttpHostTest, TheSystemHoldsManyConnectionsUntilTheHostTakesThem) {
    // The kernel tells a listening socket's backlog in a field that it otherwise uses for
    // acknowledgements.
    int backlog = 0;
    // The host runs in this process, so its listening socket is among the process's own
    // descriptors.
    DIR* const descriptors = opendir("/proc/self/fd");
    ASSERT_NE(descriptors, nullptr);
    while (const dirent* entry = readdir(descriptors)) {
        const int descriptor = std::atoi(entry->d_name);
        sockaddr_in address{};
        socklen_t size = sizeof address;
        int listening = 0;
        socklen_t flagSize = sizeof listening;
        // Accepted connections share the host's port, so the port alone does not pick out the
        // listening socket; SO_ACCEPTCONN does. Descriptors that are not sockets fail at
        // getsockname and are passed over.
        if (getsockname(descriptor, reinterpret_cast<sockaddr*>(&address), &size) != 0 ||
            address.sin_family != AF_INET || ntohs(address.sin_port) != host.Port() ||
            getsockopt(descriptor, SOL_SOCKET, SO_ACCEPTCONN, &listening, &flagSize) != 0 ||
            !listening)
            continue;
        tcp_info info{};
        socklen_t infoSize = sizeof info;
        ASSERT_EQ(getsockopt(descriptor, IPPROTO_TCP, TCP_INFO, &info, &infoSize), 0);
        backlog = static_cast<int>(info.tcpi_sacked);
    }
    closedir(descriptors);
    // The kernel cuts a backlog to its own limit, net.core.somaxconn, so this needs a system whose
    // limit is not lower. The value stays 0 when no socket matched.
    EXPECT_EQ(backlog, HttpLimits{}.backlog);
}

// A fair request's time is what these say of the host, so they run alone.
TEST(AttackedServer, HttpHeadersSentSlowlyEndAtTheRequestTimeAndHoldUpNoFairRequest) {
    TempFolder folder;
    std::ofstream(folder.Path() + "/f") << "fair";
    HttpHost host{folder.Path(), 0, HttpLimits{.requestTime = 1s}};
    // Declared before the thread that writes to them, so the thread is stopped and joined before
    // the sockets close.
    std::vector<RawSocket> slow;
    for (int connection = 0; connection < 30; ++connection)
        slow.push_back(RawSocket::Connect(host.Port()));
    const std::jthread drip([&](const std::stop_token& stop) {
        // A byte of a header that never ends, to each connection every 100 ms.
        const std::string header = "GET /f HTTP/1.1\r\nX-Slow: ";
        // At ten bytes a second a connection has sent about ten characters when its request time
        // of 1 s is over, so it is ended within the first line.
        for (size_t byte = 0; !stop.stop_requested(); ++byte) {
            const char next = byte < header.size() ? header[byte] : 'a';
            for (const RawSocket& socket : slow) {
                // Writing to a connection that the host has ended throws; that is expected here
                // and must not keep the others from getting their byte.
                try {
                    socket.Write(std::string_view(&next, 1));
                } catch (const std::system_error&) {
                }
            }
            std::this_thread::sleep_for(100ms);
        }
    });
    const auto start = std::chrono::steady_clock::now();
    // Four requests with pauses of 200 ms take at least 800 ms, so they run while the slow
    // connections still hold on.
    for (int request = 0; request < 4; ++request) {
        const auto before = std::chrono::steady_clock::now();
        EXPECT_EQ(Fetch(host.Url("/f")).body, "fair");
        EXPECT_LT(std::chrono::steady_clock::now() - before, 1s);
        std::this_thread::sleep_for(200ms);
    }
    for (const RawSocket& socket : slow) EXPECT_TRUE(Ends(socket));
    EXPECT_LT(std::chrono::steady_clock::now() - start, 3s) << "each ended at its request time";
}

TEST(AttackedServer, HttpIdleConnectionsMakeRoomForAFairRequest) {
    TempFolder folder;
    std::ofstream(folder.Path() + "/f") << "fair";
    // The 40 idle connections are more than twice what the host takes at once, and no request is
    // sent on them.
    HttpHost host{folder.Path(), 0, HttpLimits{.maxConnections = 16}};
    std::vector<RawSocket> idle;
    for (int connection = 0; connection < 40; ++connection)
        idle.push_back(RawSocket::Connect(host.Port()));
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(Fetch(host.Url("/f")).body, "fair");
    EXPECT_LT(std::chrono::steady_clock::now() - before, 1s);
    // The fair request makes 41 connections in all. With 16 places at least 25 must have gone, and
    // these have to be the oldest.
    for (int oldest = 0; oldest < 25; ++oldest)
        EXPECT_TRUE(Ends(idle[oldest])) << oldest << " made room for a newer one";

    // Connections busy with an answer keep their place, and a new one is told to come back.
    idle.clear();
    // The fault has no `times`, so each request for the file stalls for a minute after its first
    // byte and keeps its connection busy.
    host.AddFault({.kind = HttpFault::Kind::Stall, .atByte = 1, .stall = 1min});
    std::vector<RawSocket> busy;
    for (int connection = 0; connection < 16; ++connection) {
        busy.push_back(RawSocket::Connect(host.Port()));
        busy.back().Write("GET /f HTTP/1.1\r\nHost: h\r\n\r\n");
    }
    while (host.Requests().size() < 17) std::this_thread::sleep_for(10ms);
    // The wait counts the fair request from above and these sixteen, so by now each place is taken
    // by an answer under way and none can be given up.
    EXPECT_EQ(Fetch(host.Url("/f")).status, 503);
    // Clearing comes first, so that no new request stalls, and EndStalls then releases those
    // already waiting. Without both, the last fetch would find no free place or stall itself.
    host.ClearFaults();
    host.EndStalls();
    // Reads each connection to its end, so that the places are free before the next fetch.
    for (const RawSocket& socket : busy) Ends(socket);
    EXPECT_EQ(Fetch(host.Url("/f")).body, "fair");
}

TEST(HttpHost, ABodyOrAnAnswerBelowTheFloorOrPastItsTimeIsEnded) {
    TempFolder folder;
    const std::string file(4 << 20, 'f');
    std::ofstream(folder.Path() + "/big", std::ios::binary) << file;
    // The floor asks for 400 bytes in each window of 200 ms, and whatever its speed a transfer may
    // last 800 ms.
    HttpHost host{
        folder.Path(), 0,
        HttpLimits{.floorBytesPerSecond = 2'000, .floorWindow = 200ms, .transferTime = 800ms}};
    host.Post("/r", [](const HttpHost::Request&) { return HttpHost::Reply{}; });
    // Reads `piece` bytes every 10 ms, or all that came as it comes when 0, after waiting `idle`,
    // until the host ends the answer; what it got and when. The system's queues hold the first
    // megabytes of an answer that is not read at all: the one that does not read keeps a small one.
    const auto download = [&](size_t piece, std::chrono::milliseconds idle = 0ms) {
        const Client client(host.Port(), 1, idle > 0ms ? 8 << 10 : 0);
        client.Send("GET /big HTTP/1.1\r\nHost: h\r\n\r\n");
        const auto before = std::chrono::steady_clock::now();
        std::this_thread::sleep_for(idle);
        size_t got = 0;
        // A read of -1 is only a timeout and the loop goes on; 0 is the end. The size check stops
        // the loop after a complete answer, since the connection may stay open then.
        for (ssize_t read = 1; read != 0 && got <= file.size();) {
            read = client.Receive(piece ? piece : 1 << 20);
            got += static_cast<size_t>(std::max<ssize_t>(read, 0));
            if (piece) std::this_thread::sleep_for(10ms);
        }
        return std::pair{got, std::chrono::steady_clock::now() - before};
    };

    // 600 ms without reading spans several windows, so the floor applies before the client starts
    // to read.
    EXPECT_LT(download(0, 600ms).first, file.size()) << "an answer that is not read";
    // 10 000 bytes every 10 ms is far above the floor of 2000 a second, but 4 MB would take about
    // four seconds, so the limit of 800 ms cuts it.
    const auto [slow, slowTime] = download(10'000);
    EXPECT_LT(slow, file.size()) << "an answer read at 1 MB a second, but for too long";
    EXPECT_GE(slowTime, 750ms);
    EXPECT_LT(slowTime, 1500ms);
    // The count includes the headers, so a complete answer is larger than the file.
    EXPECT_GT(download(0).first, file.size()) << "the whole file and its headers, read at once";

    const Client trickle(host.Port(), 1);
    trickle.Send(Post("/r", "Content-Length: 100\r\n"));
    const auto before = std::chrono::steady_clock::now();
    // Answered waits up to 20 ms for each byte, which makes about 50 a second, or 10 in a window
    // that asks for 400. Left alone, the body would take 2 s.
    for (int byte = 0; byte < 100 && !trickle.Answered(20ms); ++byte) trickle.Send("x");
    EXPECT_LT(std::chrono::steady_clock::now() - before, 700ms)
        << "a body of 50 bytes a second ends at its first windows";
    // The host closes the connection without sending an answer.
    EXPECT_EQ(trickle.Receive(1), 0);
}

TEST(HttpHost, TheDefaultsLetHonestTransfersThroughFarAboveTheirFloor) {
    TempFolder site;
    const std::string file(32 << 20, 'f');
    std::ofstream(site.Path() + "/pack.zip", std::ios::binary) << file;
    // Default limits: this test measures them and not the host's behaviour at small ones.
    HttpHost host{site.Path()};
    server::AddLogReportRoute(host, site.Path() + "/reports");
    const HttpLimits limits;
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(Fetch(host.Url("/pack.zip")).body.size(), file.size());
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
    // The measured speed must be over a hundred times the floor, so a client a hundred times
    // slower than loopback still passes.
    EXPECT_GT(static_cast<double>(file.size()) / seconds, 100.0 * limits.floorBytesPerSecond);
    // The transfer time is compared with a hundred times what these 32 MB took, which leaves room
    // for about 3.2 GB at the same speed.
    EXPECT_GT(limits.transferTime, 100 * std::chrono::duration<double>(seconds))
        << "a whole update package in one answer";
    EXPECT_EQ(SendReport(host, 1, 20 << 20), 200) << "the largest report that the game sends";
}

// An attack from three addresses of the loopback network against a fair client on a fourth.
TEST(AttackedServer, HttpSlowUploadsHoldNoPlaceOfAFairClient) {
    const FairSite fair{kAttackLimits};
    const HttpHost& host = fair.host;
    // Announces 1024 bytes, which would take about 41 s at one byte every 40 ms. That is 25 bytes
    // a second against a floor of 4096.
    const std::string head =
        Post(server::kLogReportPath,
             "Content-Type: multipart/form-data; boundary=b\r\nContent-Length: 1024\r\n");
    const Attack attack(host.Port(), 48, 3, [&](const Client& client, const std::stop_token& stop) {
        // A byte of the body every 40 ms, the 4 s of the real attack scaled down.
        if (!client.Send(head)) return;
        // Answered is both the pause between bytes and the check for an end, so the client leaves
        // as soon as the host reacts and the Attack connects anew.
        while (!stop.stop_requested() && client.Send("x") && !client.Answered(40ms)) {
        }
    });
    ExpectFairServiceDespite(host, attack);
}

TEST(AttackedServer, HttpSlowUploadsGiveWayToTheirOwnAddresssNewcomer) {
    TempFolder site;
    std::ofstream(site.Path() + "/f") << "fair";
    // The window is 1 s, longer than the wait below, so the floor has not ended any post when the
    // fair request arrives.
    HttpHost host{
        site.Path(), 0,
        HttpLimits{
            .maxConnectionsPerAddress = 8, .floorBytesPerSecond = 4 << 10, .floorWindow = 1s}};
    host.Post("/r", [](const HttpHost::Request&) { return HttpHost::Reply{}; });
    // Posts from the fair client's own address, which send a byte of their body and no more.
    std::vector<std::unique_ptr<Client>> slow;
    // Eight posts fill the share of this address, and the fair request is its ninth connection.
    for (int post = 0; post < 8; ++post) {
        slow.push_back(std::make_unique<Client>(host.Port(), 1));
        slow.back()->Send(Post("/r", "Content-Length: 100\r\n") + "x");
    }
    // At 4096 bytes a second a post should have sent about 1200 bytes by now and has sent one, so
    // it is clearly behind although its first window is still open.
    std::this_thread::sleep_for(300ms);
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(Fetch(host.Url("/f")).body, "fair")
        << "a post a tenth of a window behind its floor gives way";
    EXPECT_LT(std::chrono::steady_clock::now() - before, 1s);
    // Exactly one post makes way for the one newcomer, and the other seven stay connected. Waiting
    // 0 ms only looks at what has already happened.
    EXPECT_EQ(std::ranges::count_if(slow, [](const auto& post) { return post->Answered(0ms); }), 1);
}

TEST(AttackedServer, HttpSlowDownloadsHoldNoPlaceOfAFairClient) {
    const FairSite fair{kAttackLimits};
    const HttpHost& host = fair.host;
    // At 64 KB a second these 8 MB would take over two minutes, so no download finishes by itself
    // during the test.
    std::ofstream(fair.site.Path() + "/big", std::ios::binary) << std::string(8 << 20, 'b');
    const Attack attack(
        host.Port(), 48, 3,
        [](const Client& client, const std::stop_token& stop) {
            // 64 KB a second, as in the real attack.
            if (!client.Send("GET /big HTTP/1.1\r\nHost: h\r\n\r\n")) return;
            // This pace is above the floor of 4096 bytes a second, so the transfer time of 1 s is
            // what bounds these downloads. The receive buffer of 4 KB keeps the system from taking
            // in much more than the client reads.
            while (!stop.stop_requested() && client.Receive(640) != 0)
                std::this_thread::sleep_for(10ms);
        },
        4 << 10);
    ExpectFairServiceDespite(host, attack);
}

TEST(AttackedServer, HttpHeadersTrickledFromManyAddressesHoldNoPlaceOfAFairClient) {
    // One connection from each of 48 addresses, so that every address keeps as many as the fair
    // client's own: whichever gives way, it is not the fair client's request under way.
    const FairSite fair{kAttackLimits};
    const HttpHost& host = fair.host;
    // 48 connections compete for 24 places while no address comes near its share of 8, so the
    // limit for an address does not help here.
    const Attack attack(host.Port(), 48, 48, [](const Client& client, const std::stop_token& stop) {
        // The text has no line end after its last header, so the request stays incomplete even
        // when all of it is sent.
        for (const char byte : std::string_view("GET /f HTTP/1.1\r\nX-Slow: aaaaaaaaaaaaaaaaaaaa"))
            if (stop.stop_requested() || !client.Send({&byte, 1}) || client.Answered(40ms)) return;
    });
    ExpectFairServiceDespite(host, attack);
}

TEST(AttackedServer, HttpPostsThatTellALargeLengthReserveNoneOfItsMemory) {
    // With the host's own limits: four trickling posts that tell the largest length of a report.
    const FairSite fair;
    const HttpHost& host = fair.host;
    // The length is the largest that the route takes, while only the three bytes "--b" follow.
    // Memory set aside by announced length would be claimed four times over.
    const std::string head = Post(server::kLogReportPath,
                                  "Content-Type: multipart/form-data; boundary=b\r\n"
                                  "Content-Length: " +
                                      std::to_string(server::kMaxLogReportBytes) + "\r\n");
    std::vector<std::unique_ptr<Client>> posts;
    for (uint8_t from = 2; from <= 5; ++from) {
        posts.push_back(std::make_unique<Client>(host.Port(), from));
        ASSERT_TRUE(posts.back()->Send(head + "--b"));
    }
    std::this_thread::sleep_for(200ms);
    // Ten rounds include two reports, which need room for their bodies while the four posts are
    // open.
    ExpectFairService(host, 10);
}

TEST(AttackedServer, HttpReportsSentInAFloodTakeNoRoomOfAFairOne) {
    const FairSite site;
    const HttpHost& host = site.host;
    const std::string reports = site.Reports();
    // Sends as many reports as the whole folder keeps. Each is answered with 200, also those that
    // push out an earlier one from the same address.
    for (size_t report = 0; report < server::kMaxLogReportsKept; ++report)
        ASSERT_EQ(SendReport(host, 2), 200) << report;
    ExpectFairService(host, 10);
    size_t flood = 0, fair = 0;
    for (const auto& entry : std::filesystem::directory_iterator(reports)) {
        // A kept report's name ends with its sender's address; the comparison adds 1 for a match
        // and 0 otherwise.
        flood += entry.path().string().ends_with("_127.0.0.2.zip");
        fair += entry.path().string().ends_with("_127.0.0.1.zip");
    }
    EXPECT_EQ(flood, server::kMaxLogReportsPerAddress);
    // The two reports from ExpectFairService's ten rounds, both still there beside the flood.
    EXPECT_EQ(fair, 2u);
}

TEST(LogReports, TheFolderKeepsAShareForEachAddressAndMakesRoomFromTheBusiest) {
    TempFolder site;
    HttpHost host{site.Path()};
    const std::string reports = site.Path() + "/reports";
    server::AddLogReportRoute(host, reports);
    // Reports kept before, an hour old and a second apart in the order planted.
    int planted = 0;
    // Writes files directly, so no limit is applied while planting. `address` comes with its
    // leading underscore, as it stands in the name: "report_0_0_127.0.0.1.zip".
    const auto plant = [&](const std::string& address, int count) {
        for (int report = 0; report < count; ++report, ++planted) {
            const std::string path =
                reports + "/report_" + std::to_string(planted) + "_0" + address + ".zip";
            std::ofstream(path) << "PK";
            // Number 0 is the oldest. `planted` is never reset, so files count as older than a
            // report sent now as long as fewer than 3600 are planted in all.
            std::filesystem::last_write_time(path, std::filesystem::file_time_type::clock::now() -
                                                       1h + std::chrono::seconds(planted));
        }
    };
    const auto kept = [&](const std::string& address) {
        size_t count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(reports))
            count += entry.path().string().ends_with(address + ".zip");
        return count;
    };
    const auto clear = [&] {
        for (const auto& entry : std::filesystem::directory_iterator(reports))
            std::filesystem::remove(entry.path());
    };
    const auto perAddress = static_cast<int>(server::kMaxLogReportsPerAddress);
    const auto all = static_cast<int>(server::kMaxLogReportsKept);

    // This address holds its full share while the folder as a whole still has room, so the new
    // report has to replace one of its own and not one of the other five.
    plant("_127.0.0.1", perAddress);
    plant("_127.0.0.2", 5);
    EXPECT_EQ(SendReport(host), 200);
    EXPECT_EQ(kept("_127.0.0.1"), server::kMaxLogReportsPerAddress);
    EXPECT_FALSE(std::filesystem::exists(reports + "/report_0_0_127.0.0.1.zip"))
        << "the address's oldest made room";
    EXPECT_EQ(kept("_127.0.0.2"), 5u);

    clear();
    // Together these fill the folder. With a limit of 100 they would be 60 and 40: the new report
    // takes the place of one from the first address, which keeps 59.
    plant("_127.0.0.2", all / 2 + 10);
    plant("_127.0.0.3", all / 2 - 10);
    EXPECT_EQ(SendReport(host), 200);
    EXPECT_EQ(kept("_127.0.0.1"), 1u);
    EXPECT_EQ(kept("_127.0.0.2"), static_cast<size_t>(all / 2 + 9)) << "the busiest made room";
    EXPECT_EQ(kept("_127.0.0.3"), static_cast<size_t>(all / 2 - 10));

    // Of addresses that keep as many, the one with the oldest report makes room, whatever the
    // order of their names: one report from each of many addresses no longer pushes out a fair
    // one that came after them.
    clear();
    for (int address = 0; address < all - 1; ++address)
        plant(fmt::format("_127.0.{}.{}", 1 + address / 200, 1 + address % 200), 1);
    EXPECT_EQ(SendReport(host), 200);
    // The report before this one took the last place, so this one needs room while every address
    // holds a single report.
    EXPECT_EQ(SendReport(host, 2), 200);
    EXPECT_EQ(kept("_127.0.0.1"), 1u);
    EXPECT_EQ(kept("_127.0.0.2"), 1u);
    EXPECT_EQ(kept("_127.0.1.1"), 0u) << "the oldest made room";

    clear();
    std::ofstream(reports + "/report_big.zip").close();
    // Leaves 4 bytes under the limit on size, so a report of over 1 KB does not fit although the
    // folder holds very few files. Growing a file this way needs no real disk space on most file
    // systems.
    std::filesystem::resize_file(reports + "/report_big.zip", server::kMaxLogReportsKeptBytes - 4);
    // Not one of the reports, so making room must leave it alone.
    std::ofstream(reports + "/support_notes.txt") << "not a report";
    EXPECT_EQ(SendReport(host), 200);
    EXPECT_FALSE(std::filesystem::exists(reports + "/report_big.zip"));
    EXPECT_TRUE(std::filesystem::exists(reports + "/support_notes.txt"));
}

TEST(LocalServerHttp, ServesItsFolderWhenTheOptionsNameOne) {
    TempFolder folder;
    server::Options options = TestServerOptions(std::make_shared<SimulatedClock>());
    // Without httpRoot no HTTP host is started and the pointer is null.
    EXPECT_EQ(server::LocalServer(options).Http(), nullptr);

    // The folder does not exist yet. The server has to create it, because writing the file below
    // would not.
    options.httpRoot = folder.Path() + "/site";
    const server::LocalServer local(options);
    ASSERT_NE(local.Http(), nullptr);
    std::ofstream(folder.Path() + "/site/ResUpdate.cfg") << "version";
    EXPECT_EQ(Fetch(local.Http()->Url("/ResUpdate.cfg")).body, "version");
}

}  // namespace
