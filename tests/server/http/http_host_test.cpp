#include "server/http/http_host.h"

#include <curl/curl.h>
#include <gtest/gtest.h>

#include <fstream>
#include <mutex>

#include "server/local_server.h"
#include "support/client/server_test.h"
#include "support/temp_folder.h"

using server::HttpFault;
using server::HttpHost;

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

Fetched Fetch(const std::string& url, const std::string& range = {}, const std::string& post = {}) {
    Fetched fetched;
    CURL* curl = curl_easy_init();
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
    return fetched;
}

class HttpHostTest : public testing::Test {
protected:
    HttpHostTest() {
        std::ofstream(folder.Path() + "/pack.bin", std::ios::binary) << content;
        std::filesystem::create_directories(folder.Path() + "/sub");
        std::ofstream(folder.Path() + "/sub/a.txt") << "inner";
    }

    TempFolder folder;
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

    for (const char* path : {"/missing", "/../pack.bin", "/sub/../../etc/passwd", "/sub"})
        EXPECT_EQ(Fetch(host.Url(path)).status, 404) << path;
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
