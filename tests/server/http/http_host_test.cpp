#include "server/http/http_host.h"

#include <curl/curl.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <atomic>
#include <fstream>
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

struct Fetched {
    long status = 0;
    std::string body;
    std::string contentRange;
    CURLcode code = CURLE_OK;
};

size_t Append(char* bytes, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(bytes, size * count);
    return size * count;
}

size_t HeaderLine(char* bytes, size_t size, size_t count, void* range) {
    const std::string line(bytes, size * count);
    if (line.rfind("Content-Range: ", 0) == 0)
        *static_cast<std::string*>(range) = line.substr(15, line.find_last_not_of("\r\n") - 14);
    return size * count;
}

Fetched Fetch(const std::string& url, const std::string& range = {}, const std::string& post = {},
              curl_mime* (*form)(CURL*) = nullptr) {
    Fetched fetched;
    CURL* curl = curl_easy_init();
    curl_mime* const mime = form ? form(curl) : nullptr;
    if (mime) curl_easy_setopt(curl, CURLOPT_MIMEPOST, mime);
    curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
    curl_easy_setopt(curl, CURLOPT_PATH_AS_IS, 1L);
    if (!range.empty()) curl_easy_setopt(curl, CURLOPT_RANGE, range.c_str());
    if (!post.empty()) curl_easy_setopt(curl, CURLOPT_POSTFIELDS, post.c_str());
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, Append);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &fetched.body);
    curl_easy_setopt(curl, CURLOPT_HEADERFUNCTION, HeaderLine);
    curl_easy_setopt(curl, CURLOPT_HEADERDATA, &fetched.contentRange);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, 5000L);
    fetched.code = curl_easy_perform(curl);
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &fetched.status);
    curl_easy_cleanup(curl);
    curl_mime_free(mime);
    return fetched;
}

/// The status of the host's answer on `socket`, read from its status line.
int StatusOn(const RawSocket& socket) {
    const std::string line = socket.Read(12);
    return line.size() == 12 ? std::stoi(line.substr(9)) : 0;
}

/// Whether the host ends the connection: what it sends before that is read and dropped.
bool Ends(const RawSocket& socket) {
    return socket.Read(1 << 20).size() < (1 << 20);
}

std::string Post(const std::string& path, const std::string& headers) {
    return "POST " + path + " HTTP/1.1\r\nHost: h\r\n" + headers + "\r\n";
}

class HttpHostTest : public testing::Test {
protected:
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

    const Fetched ranged = Fetch(host.Url("/pack.bin"), "10-19");
    EXPECT_EQ(ranged.status, 206);
    EXPECT_EQ(ranged.body, "abcdefghij");
    EXPECT_EQ(ranged.contentRange, "bytes 10-19/36");
    const Fetched open = Fetch(host.Url("/pack.bin"), "30-");
    EXPECT_EQ(open.body, "uvwxyz");

    for (const char* path :
         {"/missing", "/../pack.bin", "/sub/../../etc/passwd", "/sub", "/out", "/outdir/secret"})
        EXPECT_EQ(Fetch(host.Url(path)).status, 404) << path;
    EXPECT_EQ(Fetch(host.Url("/in")).body, content) << "a link that stays inside the folder";
    EXPECT_EQ(host.Url("/x"), "http://127.0.0.1:" + std::to_string(host.Port()) + "/x");
}

TEST_F(HttpHostTest, RoutesTakeTheirPathBeforeTheFolder) {
    host.Post("/report", [](const HttpHost::Request& request) {
        return HttpHost::Reply{.status = 201, .body = "got " + request.body};
    });
    const Fetched posted = Fetch(host.Url("/report"), {}, "zipped");
    EXPECT_EQ(posted.status, 201);
    EXPECT_EQ(posted.body, "got zipped");
}

TEST_F(HttpHostTest, AWatcherHearsOfEachRequestAsItIsRecorded) {
    std::mutex mutex;
    std::vector<HttpHost::Seen> heard;
    host.OnRequest([&](const HttpHost::Seen& seen) {
        const std::lock_guard lock(mutex);
        heard.push_back(seen);
    });
    Fetch(host.Url("/pack.bin"), "4-7");
    Fetch(host.Url("/missing"));
    Fetch(host.Url("/pack.bin"), {}, "posted");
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
    host.AddFault({.kind = HttpFault::Kind::IgnoreRange, .path = "/pack.bin", .times = 1});
    const Fetched whole = Fetch(host.Url("/pack.bin"), "10-19");
    EXPECT_EQ(whole.status, 200);
    EXPECT_EQ(whole.body, content);
    EXPECT_EQ(Fetch(host.Url("/pack.bin"), "10-19").status, 206) << "the fault was for one request";

    host.AddFault({.kind = HttpFault::Kind::CutMidFile, .path = "/pack.bin", .atByte = 5});
    const Fetched cut = Fetch(host.Url("/pack.bin"));
    EXPECT_NE(cut.code, CURLE_OK);
    EXPECT_EQ(cut.body, "01234");
    EXPECT_EQ(Fetch(host.Url("/pack.bin"), "20-").body, "klmno") << "five bytes of the range";
    host.ClearFaults();

    host.AddFault({.kind = HttpFault::Kind::WrongCrc, .atByte = 12, .times = 1});
    const Fetched wrong = Fetch(host.Url("/pack.bin"));
    ASSERT_EQ(wrong.body.size(), content.size());
    EXPECT_NE(wrong.body[12], content[12]);
    EXPECT_EQ(wrong.body.substr(13), content.substr(13));

    host.AddFault({.kind = HttpFault::Kind::Stall,
                   .atByte = 3,
                   .stall = std::chrono::milliseconds(300),
                   .times = 1});
    const auto before = std::chrono::steady_clock::now();
    const Fetched stalled = Fetch(host.Url("/pack.bin"));
    EXPECT_GE(std::chrono::steady_clock::now() - before, std::chrono::milliseconds(300));
    EXPECT_EQ(stalled.body, "012");
    EXPECT_NE(stalled.code, CURLE_OK);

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
        HttpHost host{folder.Path()};
        host.AddFault(
            {.kind = HttpFault::Kind::Stall, .atByte = 1, .stall = std::chrono::minutes(1)});
        client = std::thread([url = host.Url("/f")] { Fetch(url); });
        std::this_thread::sleep_for(std::chrono::milliseconds(200));
    }
    client.join();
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
            got = request.body;
            ++answered;
            return HttpHost::Reply{.body = "ok"};
        },
        1000);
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
    EXPECT_EQ(answered, 0);

    const RawSocket socket = RawSocket::Connect(host.Port());
    socket.Write(Post("/r", "Transfer-Encoding: chunked\r\n") + "5\r\nhello\r\n0\r\n\r\n");
    EXPECT_EQ(StatusOn(socket), 200);
    EXPECT_EQ(got, "hello");
}

TEST(HttpHost, PostsBeingReceivedShareABoundedMemory) {
    TempFolder folder;
    HttpHost host{folder.Path(), 0, HttpLimits{.bodyBytesAtOnce = 1500}};
    host.Post(
        "/r",
        [](const HttpHost::Request& request) {
            return HttpHost::Reply{.body = std::to_string(request.body.size())};
        },
        1000);
    const std::string full = Post("/r", "Content-Length: 1000\r\n") + std::string(1000, 'x');
    const RawSocket slow = RawSocket::Connect(host.Port());
    slow.Write(full.substr(0, full.size() - 500));
    std::this_thread::sleep_for(300ms);  // its 1000 bytes are taken
    {
        const RawSocket second = RawSocket::Connect(host.Port());
        second.Write(full);
        EXPECT_EQ(StatusOn(second), 503);
    }
    slow.Write(full.substr(full.size() - 500));
    EXPECT_EQ(StatusOn(slow), 200);
    const RawSocket third = RawSocket::Connect(host.Port());
    third.Write(full);
    EXPECT_EQ(StatusOn(third), 200) << "the memory was given back";
}

TEST_F(HttpHostTest, ARequestsHeadersAreBoundedInCountAndSize) {
    const auto request = [](int lines, size_t length) {
        std::string text = "GET /pack.bin HTTP/1.1\r\n";
        for (int line = 0; line < lines; ++line)
            text += "X-Filler: " + std::string(length, 'a') + "\r\n";
        return text + "\r\n";
    };
    const HttpLimits limits;
    const struct {
        std::string sent;
        int status;
    } cases[] = {
        {request(static_cast<int>(limits.maxHeaderLines), 10), 200},
        {request(static_cast<int>(limits.maxHeaderLines) + 1, 10), 400},
        {request(1, limits.maxHeaderBytes), 400},
    };
    for (const auto& [sent, status] : cases) {
        const RawSocket socket = RawSocket::Connect(host.Port());
        socket.Write(sent);
        EXPECT_EQ(StatusOn(socket), status) << sent.size();
        if (status != 200) {
            EXPECT_TRUE(Ends(socket)) << sent.size();
        }
    }
}

TEST_F(HttpHostTest, TheSystemHoldsManyConnectionsUntilTheHostTakesThem) {
    // The kernel tells a listening socket's backlog in a field that it otherwise uses for
    // acknowledgements.
    int backlog = 0;
    DIR* const descriptors = opendir("/proc/self/fd");
    ASSERT_NE(descriptors, nullptr);
    while (const dirent* entry = readdir(descriptors)) {
        const int descriptor = std::atoi(entry->d_name);
        sockaddr_in address{};
        socklen_t size = sizeof address;
        int listening = 0;
        socklen_t flagSize = sizeof listening;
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
    EXPECT_EQ(backlog, HttpLimits{}.backlog);
}

// A fair request's time is what these say of the host, so they run alone.
TEST(AttackedServer, HttpHeadersSentSlowlyEndAtTheRequestTimeAndHoldUpNoFairRequest) {
    TempFolder folder;
    std::ofstream(folder.Path() + "/f") << "fair";
    HttpHost host{folder.Path(), 0, HttpLimits{.requestTime = 1s}};
    std::vector<RawSocket> slow;
    for (int connection = 0; connection < 30; ++connection)
        slow.push_back(RawSocket::Connect(host.Port()));
    const std::jthread drip([&](const std::stop_token& stop) {
        // A byte of a header that never ends, to each connection every 100 ms.
        const std::string header = "GET /f HTTP/1.1\r\nX-Slow: ";
        for (size_t byte = 0; !stop.stop_requested(); ++byte) {
            const char next = byte < header.size() ? header[byte] : 'a';
            for (const RawSocket& socket : slow) {
                try {
                    socket.Write(std::string_view(&next, 1));
                } catch (const std::system_error&) {
                }
            }
            std::this_thread::sleep_for(100ms);
        }
    });
    const auto start = std::chrono::steady_clock::now();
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
    HttpHost host{folder.Path(), 0, HttpLimits{.maxConnections = 16}};
    std::vector<RawSocket> idle;
    for (int connection = 0; connection < 40; ++connection)
        idle.push_back(RawSocket::Connect(host.Port()));
    const auto before = std::chrono::steady_clock::now();
    EXPECT_EQ(Fetch(host.Url("/f")).body, "fair");
    EXPECT_LT(std::chrono::steady_clock::now() - before, 1s);
    for (int oldest = 0; oldest < 25; ++oldest)
        EXPECT_TRUE(Ends(idle[oldest])) << oldest << " made room for a newer one";

    // Connections busy with an answer keep their place, and a new one is told to come back.
    idle.clear();
    host.AddFault({.kind = HttpFault::Kind::Stall, .atByte = 1, .stall = 1min});
    std::vector<RawSocket> busy;
    for (int connection = 0; connection < 16; ++connection) {
        busy.push_back(RawSocket::Connect(host.Port()));
        busy.back().Write("GET /f HTTP/1.1\r\nHost: h\r\n\r\n");
    }
    while (host.Requests().size() < 17) std::this_thread::sleep_for(10ms);
    EXPECT_EQ(Fetch(host.Url("/f")).status, 503);
    host.ClearFaults();
    host.EndStalls();
    for (const RawSocket& socket : busy) Ends(socket);
    EXPECT_EQ(Fetch(host.Url("/f")).body, "fair");
}

TEST(LogReports, TheFolderKeepsABoundedNumberAndSizeOfReports) {
    TempFolder site;
    HttpHost host{site.Path()};
    const std::string reports = site.Path() + "/reports";
    server::AddLogReportRoute(host, reports);
    const auto send = [&] {
        return Fetch(host.Url(server::kLogReportPath), {}, {},
                     [](CURL* curl) {
                         curl_mime* const form = curl_mime_init(curl);
                         curl_mimepart* const part = curl_mime_addpart(form);
                         curl_mime_name(part, "file");
                         curl_mime_filename(part, "a.zip");
                         curl_mime_data(part, "PK zipped", CURL_ZERO_TERMINATED);
                         return form;
                     })
            .status;
    };
    EXPECT_EQ(send(), 200);
    for (size_t report = 1; report < server::kMaxLogReportsKept; ++report)
        std::ofstream(reports + "/report_" + std::to_string(report) + ".zip") << "PK";
    EXPECT_EQ(send(), 507);
    std::filesystem::remove(reports + "/report_1.zip");
    EXPECT_EQ(send(), 200) << "room that support made";

    for (const auto& entry : std::filesystem::directory_iterator(reports))
        std::filesystem::remove(entry.path());
    std::ofstream(reports + "/report_big.zip").close();
    std::filesystem::resize_file(reports + "/report_big.zip", server::kMaxLogReportsKeptBytes - 4);
    EXPECT_EQ(send(), 507);
}

TEST(LocalServerHttp, ServesItsFolderWhenTheOptionsNameOne) {
    TempFolder folder;
    server::Options options = TestServerOptions(std::make_shared<SimulatedClock>());
    EXPECT_EQ(server::LocalServer(options).Http(), nullptr);

    options.httpRoot = folder.Path() + "/site";
    const server::LocalServer local(options);
    ASSERT_NE(local.Http(), nullptr);
    std::ofstream(folder.Path() + "/site/ResUpdate.cfg") << "version";
    EXPECT_EQ(Fetch(local.Http()->Url("/ResUpdate.cfg")).body, "version");
}

}  // namespace
