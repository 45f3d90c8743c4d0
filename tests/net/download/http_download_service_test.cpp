// The download service against the local HTTP host, in the whole client, whose one-button dialog
// asks to try again.

#include "net/download/http_download_service.h"

#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <random>

#include "core/env/settings.h"
#include "core/storage/file_utils.h"
#include "engine/ui/text/text.h"
#include "net/download/flagment_manager.h"
#include "net/download/http_downloader.h"
#include "server/http/http_host.h"
#include "support/client/client_test.h"
#include "support/logged_errors.h"
#include "ui/frame/popups/layouts/dialog.h"
#include "ui/frame/popups/layouts/pop_manager.h"

using RoDurir::FlagmentManager;
using RoDurir::HttpDownloader;
using RoDurir::HttpDownloadService;
using server::HttpFault;
using server::HttpHost;
namespace fs = std::filesystem;

namespace {

/// What the caller of one download heard, on the main thread.
struct Heard {
    std::vector<std::pair<int32_t, int32_t>> starts;
    std::vector<int32_t> progress;
    std::vector<std::pair<int32_t, int32_t>> ends;
};

std::string Bytes(size_t size, unsigned seed) {
    std::mt19937 random(seed);
    std::string bytes(size, '\0');
    for (char& byte : bytes) byte = static_cast<char>(random());
    return bytes;
}

class DownloadTest : public ClientTest {
protected:
    DownloadTest() {
        fs::create_directories(served);
        fs::create_directories(Dest(""));  // as the callers make their folders first
        HttpDownloader::ReadWriteTimeout = 2'000;
    }

    ~DownloadTest() override { HttpDownloader::ReadWriteTimeout = 10'000; }

    /// A file on the host, and its CRC-32.
    uint32_t Serve(const std::string& name, const std::string& bytes) {
        fs::create_directories(fs::path(served + "/" + name).parent_path());
        RoDurir::FileUtils::WriteAll(served + "/" + name, bytes);
        return RoDurir::FileUtils::getCRC(served + "/" + name);
    }

    std::shared_ptr<HttpDownloadService> Start(const std::string& name, const std::string& dest,
                                               int32_t size, uint32_t crc, int32_t workers = 4) {
        auto service = std::make_shared<HttpDownloadService>();
        const auto onStart = [heard = heard](int32_t done, int32_t total, const std::string&) {
            heard->starts.emplace_back(done, total);
        };
        const auto onProgress = [heard = heard](int32_t done, int32_t, int32_t) {
            heard->progress.push_back(done);
        };
        const auto onEnd = [heard = heard](int32_t done, int32_t total, const std::string&) {
            heard->ends.emplace_back(done, total);
        };
        service->startDownloadService(
            host.Url("/" + name), dest, size, workers,
            RoDurir::DownloadListenerWrapper::TextNotice::Unowned(onStart),
            RoDurir::DownloadListenerWrapper::ProgressNotice::Unowned(onProgress),
            RoDurir::DownloadListenerWrapper::TextNotice::Unowned(onEnd), 0.1f, nullptr, crc);
        return service;
    }

    bool Ended() const { return !heard->ends.empty(); }
    /// The download's retry dialog, the system's top pop-up once its view has loaded.
    static Ref<RoDurir::Item::Dialog> Dialog() {
        const Ref<RoDurir::Item::PopLayout> top =
            RoDurir::Item::PopManager::System()->GetTopPopLayout();
        const Ref<RoDurir::Item::Dialog> dialog = top.As<RoDurir::Item::Dialog>();
        return dialog && dialog->IsInited && dialog->id.starts_with("NotifyRetryDialog@") ? dialog
                                                                                          : nullptr;
    }
    static bool DialogOpen() { return static_cast<bool>(Dialog()); }
    static std::string DialogText() {
        return Dialog()->prefab_GameObject->Require("content")->GetComponent<Text>()->GetText();
    }
    static void CloseDialog() { Dialog()->dispose(); }
    void Confirm() {
        const Ref<SceneObject> confirm = Dialog()->prefab_GameObject->Require("confirm");
        EXPECT_FALSE(Dialog()->prefab_GameObject->Require("cancel")->ActiveSelf())
            << "the dialog only confirms";
        finger.Tap(confirm);
    }

    std::string Dest(const std::string& name) const { return dataFolder.Path() + "/got/" + name; }

    const std::string served = dataFolder.Path() + "/served";
    HttpHost host{served};
    std::shared_ptr<Heard> heard = std::make_shared<Heard>();
};

TEST_F(DownloadTest, FetchesAFileByRangesAndReportsStartProgressAndOneEnd) {
    const std::string bytes = Bytes(1'500'000, 1);  // three fragments of 512 KiB
    const uint32_t crc = Serve("pack.zip", bytes);
    const auto service =
        Start("pack.zip", Dest("pack.zip"), static_cast<int32_t>(bytes.size()), crc);
    ASSERT_TRUE(RunPacedUntil([&] { return Ended(); }));
    RunFrames(5);

    EXPECT_EQ(RoDurir::FileUtils::ReadAll(Dest("pack.zip")), bytes);
    EXPECT_FALSE(fs::exists(Dest("pack.zip") + ".ctmp"));
    EXPECT_FALSE(fs::exists(Dest("pack.zip") + ".ccfg"));
    ASSERT_EQ(heard->starts.size(), 1u);
    EXPECT_EQ(heard->starts[0], std::make_pair(0, 1'500'000));
    ASSERT_EQ(heard->ends.size(), 1u);
    EXPECT_EQ(heard->ends[0], std::make_pair(1'500'000, 1'500'000));
    EXPECT_FALSE(DialogOpen());
    int ranged = 0;
    for (const HttpHost::Seen& seen : host.Requests()) ranged += seen.status == 206 ? 1 : 0;
    EXPECT_EQ(ranged, 3);
}

TEST_F(DownloadTest, AskedForItsSizeTheServerAnswersIt) {
    const std::string bytes = Bytes(70'000, 2);
    Serve("a.bin", bytes);
    const auto service = Start("a.bin", Dest("a.bin"), -1, 0, -1);
    ASSERT_TRUE(RunPacedUntil([&] { return Ended(); }));
    EXPECT_EQ(RoDurir::FileUtils::ReadAll(Dest("a.bin")), bytes);
    EXPECT_EQ(heard->starts.at(0).second, 70'000);

    // A size that the server does not give leaves no fragments to fetch, after three tries.
    host.ClearRequests();
    const auto unknown = Start("nowhere.bin", Dest("nowhere.bin"), -1, 0, -1);
    ASSERT_TRUE(RunPacedUntil([] { return DialogOpen(); }));
    EXPECT_EQ(DialogText(),
              "The network did not answer as it should. Check your connection and try again.");
    EXPECT_EQ(host.Requests().size(), 3u);
    EXPECT_FALSE(fs::exists(Dest("nowhere.bin") + ".ctmp"));
    ExpectLoggedError("HttpDownloadService: GetFileSize Error");
    ExpectLoggedError("[ERROR]FlagmentManager is NULL");
}

TEST_F(DownloadTest, AServerThatIgnoresRangesStillGivesEachFragmentItsOwnBytes) {
    const std::string bytes = Bytes(1'200'000, 3);
    const uint32_t crc = Serve("pack.zip", bytes);
    host.AddFault({.kind = HttpFault::Kind::IgnoreRange});
    const auto service = Start("pack.zip", Dest("pack.zip"), 1'200'000, crc);
    ASSERT_TRUE(RunPacedUntil([&] { return Ended(); }));
    EXPECT_EQ(RoDurir::FileUtils::ReadAll(Dest("pack.zip")), bytes);
    EXPECT_FALSE(DialogOpen());
}

TEST_F(DownloadTest, CutAndStalledTransfersAreTakenUpAgainSilently) {
    const std::string bytes = Bytes(1'100'000, 4);
    const uint32_t crc = Serve("pack.zip", bytes);
    HttpDownloader::ReadWriteTimeout = 300;
    host.AddFault({.kind = HttpFault::Kind::CutMidFile, .atByte = 100'000, .times = 2});
    host.AddFault({.kind = HttpFault::Kind::Stall,
                   .atByte = 50'000,
                   .stall = std::chrono::milliseconds(2'000),
                   .times = 1});
    const auto service = Start("pack.zip", Dest("pack.zip"), 1'100'000, crc);
    ASSERT_TRUE(RunPacedUntil([&] { return Ended(); }));
    EXPECT_EQ(RoDurir::FileUtils::ReadAll(Dest("pack.zip")), bytes);
    EXPECT_FALSE(DialogOpen());
    ExpectLoggedError("[ERROR]HttpDownloader url=");
}

TEST_F(DownloadTest, AWrongCrcDeletesBothFilesAndTheRetryGoesThroughTheMirror) {
    const std::string bytes = Bytes(600'000, 5);
    const uint32_t crc = Serve("pack.zip", bytes);
    // The mirror takes the file's host and path after its own host.
    const std::string mirror = "127.0.0.1:" + std::to_string(host.Port()) + "/mirror";
    Serve("mirror/127.0.0.1:" + std::to_string(host.Port()) + "/pack.zip", bytes);
    Settings::Instance().downloadMirrors = mirror;
    host.AddFault({.kind = HttpFault::Kind::WrongCrc, .path = "/pack.zip", .atByte = 4321});

    const auto service = Start("pack.zip", Dest("pack.zip"), 600'000, crc);
    ASSERT_TRUE(RunPacedUntil([] { return DialogOpen(); }));
    EXPECT_EQ(DialogText(), "Sorry, the download came through damaged. Please try again.");
    EXPECT_FALSE(Ended());
    EXPECT_FALSE(fs::exists(Dest("pack.zip")));
    EXPECT_FALSE(fs::exists(Dest("pack.zip") + ".ctmp"));
    EXPECT_FALSE(fs::exists(Dest("pack.zip") + ".ccfg"));
    ExpectLoggedError("验证CRC失败");

    host.ClearRequests();
    Confirm();
    ASSERT_TRUE(RunPacedUntil([&] { return Ended(); }));
    EXPECT_EQ(RoDurir::FileUtils::ReadAll(Dest("pack.zip")), bytes);
    for (const HttpHost::Seen& seen : host.Requests())
        EXPECT_EQ(seen.path.rfind("/mirror/", 0), 0u) << seen.path;
}

TEST_F(DownloadTest, AFileThatCannotBeMovedIntoPlaceIsNotReportedAsDone) {
    const std::string bytes = Bytes(100'000, 6);
    const uint32_t crc = Serve("table.zip", bytes);
    // A folder holds the destination's name, so the finished file cannot take it.
    fs::create_directories(Dest("table.zip") + "/held");
    const auto service = Start("table.zip", Dest("table.zip"), 100'000, crc);
    ASSERT_TRUE(RunPacedUntil([] { return DialogOpen(); }));
    RunFrames(5);
    EXPECT_FALSE(Ended());
    EXPECT_EQ(DialogText(),
              "The downloaded file could not be saved. Check your storage space and try again.");
    ExpectLoggedError("[ERROR]MoveTo:");
    TakeLoggedErrors();

    fs::remove_all(Dest("table.zip"));
    host.ClearRequests();
    Confirm();
    ASSERT_TRUE(RunPacedUntil([&] { return Ended(); }));
    EXPECT_EQ(RoDurir::FileUtils::ReadAll(Dest("table.zip")), bytes);
    for (const HttpHost::Seen& seen : host.Requests())
        EXPECT_EQ(seen.path, "/table.zip") << "no mirror switch";
}

TEST_F(DownloadTest, StoppedMidFileANewServiceResumesFromTheResumeFiles) {
    const std::string bytes = Bytes(1'500'000, 7);
    const uint32_t crc = Serve("pack.zip", bytes);
    // Each fragment's first read of 256 KiB comes whole, then the host holds the rest back.
    host.AddFault({.kind = HttpFault::Kind::Stall,
                   .atByte = 262'144,
                   .stall = std::chrono::milliseconds(5'000),
                   .times = 3});
    auto first = Start("pack.zip", Dest("pack.zip"), 1'500'000, crc);
    // The record is written by the progress ticks: wait until one has seen all that is coming.
    ASSERT_TRUE(RunPacedUntil(
        [&] { return !heard->progress.empty() && heard->progress.back() == 786'432; }));
    RunFrames(5);
    first->close();
    first.reset();
    ASSERT_TRUE(fs::exists(Dest("pack.zip") + ".ccfg"));
    ASSERT_TRUE(fs::exists(Dest("pack.zip") + ".ctmp"));

    host.ClearFaults();
    host.ClearRequests();
    heard = std::make_shared<Heard>();
    const auto second = Start("pack.zip", Dest("pack.zip"), 1'500'000, crc);
    ASSERT_TRUE(RunPacedUntil([&] { return Ended(); }));
    EXPECT_EQ(RoDurir::FileUtils::ReadAll(Dest("pack.zip")), bytes);
    EXPECT_EQ(heard->starts.at(0).first, 786'432);
    std::vector<std::string> ranges;
    for (const HttpHost::Seen& seen : host.Requests()) ranges.push_back(seen.range);
    std::sort(ranges.begin(), ranges.end());
    EXPECT_EQ(ranges, (std::vector<std::string>{"bytes=1310720-1499999", "bytes=262144-524287",
                                                "bytes=786432-1048575"}));
}

TEST_F(DownloadTest, AResumeRecordThatDoesNotHoldTogetherIsCutAfresh) {
    const std::string bytes = Bytes(700'000, 8);
    const uint32_t crc = Serve("pack.zip", bytes);
    // Two fragments as the service would cut them, the second claiming more than it holds.
    FlagmentManager pastItsFragment(700'000, 524'288);
    pastItsFragment.getFlagmentAt(0)->addDownloadCount(524'288);
    pastItsFragment.getFlagmentAt(1)->addDownloadCount(175'712 + 10);
    // Fragments of 7 bytes each, which tile the file: a hundred thousand ranged requests.
    const FlagmentManager bytewise(700'000, 7);
    for (const FlagmentManager* stale :
         std::initializer_list<const FlagmentManager*>{&pastItsFragment, &bytewise}) {
        SCOPED_TRACE(stale->getFlagmentCount());
        RoDurir::FileUtils::WriteAll(Dest("pack.zip") + ".ctmp", std::string(700'000, 'x'));
        ASSERT_TRUE(stale->SerializeToFile(Dest("pack.zip") + ".ccfg",
                                           FlagmentManager::UrlHash(host.Url("/pack.zip"))));
        host.ClearRequests();
        heard = std::make_shared<Heard>();
        const auto service = Start("pack.zip", Dest("pack.zip"), 700'000, crc);
        ASSERT_TRUE(RunPacedUntil([&] { return Ended(); }));
        EXPECT_EQ(RoDurir::FileUtils::ReadAll(Dest("pack.zip")), bytes);
        EXPECT_EQ(heard->starts.at(0).first, 0);
        EXPECT_EQ(host.Requests().size(), 2U);
        ExpectLoggedError("[ERROR]DeserializeFromFile");
        RoDurir::FileUtils::Delete(Dest("pack.zip"));
    }
}

TEST_F(DownloadTest, AFullDiskAsksForRoom) {
    const std::string bytes = Bytes(300'000, 9);
    const uint32_t crc = Serve("pack.zip", bytes);
    // No file of the process may grow past 64 KiB: the data file cannot be made at its size, or,
    // when one is there already and taken as it is, a fragment's bytes cannot be written.
    struct Case {
        const char* name;
        bool dataFileThere;
        const char* error;  // logged; a write that fails stops the download first, quietly
    };
    for (const Case& c :
         {Case{"made", false, "[ERROR]createFlagmentManager"}, Case{"written", true, nullptr}}) {
        const std::string dest = Dest(std::string(c.name) + ".zip");
        if (c.dataFileThere) RoDurir::FileUtils::WriteAll(dest + ".ctmp", "");
        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        const auto oldHandler = std::signal(SIGXFSZ, SIG_IGN);
        rlimit small = saved;
        small.rlim_cur = 64 * 1024;
        setrlimit(RLIMIT_FSIZE, &small);
        const auto service = Start("pack.zip", dest, 300'000, crc);
        const bool asked = RunPacedUntil([] { return DialogOpen(); });
        setrlimit(RLIMIT_FSIZE, &saved);
        std::signal(SIGXFSZ, oldHandler);
        ASSERT_TRUE(asked) << c.name;
        // The player reads how much to free in their own language.
        const std::string shown = DialogText();
        EXPECT_TRUE(shown.starts_with("Not enough storage space. Free up more than ") &&
                    shown.ends_with(" MB, then try again.") &&
                    shown.find("{0}") == std::string::npos)
            << shown;
        EXPECT_FALSE(Ended());
        if (c.error) ExpectLoggedError(c.error);
        CloseDialog();
        RunFrames(3);
        service->close();
    }
}

TEST_F(DownloadTest, APageOrAnErrorStatusAsksOnceToRetry) {
    host.Get("/login-page", [](const HttpHost::Request&) {
        return HttpHost::Reply{.contentType = "text/html", .body = "<html>sign in</html>"};
    });
    // A page is told by its type before its length: an empty one is still a page.
    host.Get("/empty-page",
             [](const HttpHost::Request&) { return HttpHost::Reply{.contentType = "text/html"}; });
    host.Get("/empty.zip", [](const HttpHost::Request&) {
        return HttpHost::Reply{.contentType = "application/zip"};
    });
    const std::string signIn =
        "The network may be asking you to sign in on a page. Open your browser to check.";
    struct Case {
        std::string path;
        std::string text;
    };
    const Case cases[] = {
        {"login-page", signIn},
        {"empty-page", signIn},
        {"empty.zip", "The network answered with nothing. Please try again."},
        {"missing.zip", "The download was refused. Please try again."},
    };
    for (const Case& c : cases) {
        const auto service = Start(c.path, Dest(c.path), 300'000, 0);
        ASSERT_TRUE(RunPacedUntil([] { return DialogOpen(); })) << c.path;
        EXPECT_EQ(DialogText(), c.text);
        CloseDialog();
        RunFrames(3);
        service->close();
    }
    // Several workers fail at once against one service, yet one dialog is asked for.
    const auto service = Start("missing.zip", Dest("many.zip"), 2'000'000, 0, 8);
    ASSERT_TRUE(RunPacedUntil([] { return DialogOpen(); }));
    RunFrames(10);
    EXPECT_EQ(DialogText(), "The download was refused. Please try again.");
    EXPECT_FALSE(Ended());
    TakeLoggedErrors();
}

TEST_F(DownloadTest, FollowsRedirectsWithTheSameRange) {
    const std::string bytes = Bytes(700'000, 11);
    const uint32_t crc = Serve("real/pack.zip", bytes);
    host.Get("/moved/pack.zip", [](const HttpHost::Request&) {
        return HttpHost::Reply{.status = 302, .headers = {{"Location", "/real/pack.zip"}}};
    });
    const auto service = Start("moved/pack.zip", Dest("pack.zip"), 700'000, crc);
    ASSERT_TRUE(RunPacedUntil([&] { return Ended(); }));
    EXPECT_EQ(RoDurir::FileUtils::ReadAll(Dest("pack.zip")), bytes);
    std::vector<std::string> followed;
    for (const HttpHost::Seen& seen : host.Requests())
        if (seen.path == "/real/pack.zip") followed.push_back(seen.range);
    std::sort(followed.begin(), followed.end());
    EXPECT_EQ(followed, (std::vector<std::string>{"bytes=0-524287", "bytes=524288-699999"}));
}

TEST(HttpDownloader, ReadsTheTotalAfterTheRangesSlash) {
    struct Case {
        const char* contentRange;
        int64_t total;
    };
    for (const Case& c : {Case{"bytes 0-99/1000", 1000}, Case{"", -1}, Case{"bytes 0-99", -1},
                          Case{"/1000", -1}, Case{"bytes 0-99/*", -1}})
        EXPECT_EQ(HttpDownloader::getTotalSizeInRange(c.contentRange), c.total) << c.contentRange;
    ExpectLoggedError("[ERROR]getTotalSizeInRange:bytes 0-99/*");
}

TEST_F(DownloadTest, TheThirdRetryWithoutAnEndedFragmentGoesThroughTheMirror) {
    const std::string bytes = Bytes(50'000, 10);
    const std::string port = std::to_string(host.Port());
    const uint32_t crc = Serve("mirror/127.0.0.1:" + port + "/gone.zip", bytes);
    Settings::Instance().downloadMirrors = "127.0.0.1:" + port + "/mirror";
    const auto service = Start("gone.zip", Dest("gone.zip"), 50'000, crc);
    for (int retry = 1; retry <= 3; ++retry) {
        ASSERT_TRUE(RunPacedUntil([] { return DialogOpen(); })) << retry;
        EXPECT_EQ(host.Requests().back().path, "/gone.zip");
        Confirm();
        RunFrames(2);
    }
    ASSERT_TRUE(RunPacedUntil([&] { return Ended(); }));
    EXPECT_EQ(host.Requests().back().path, "/mirror/127.0.0.1:" + port + "/gone.zip");
    EXPECT_EQ(RoDurir::FileUtils::ReadAll(Dest("gone.zip")), bytes);
}

TEST(HttpDownloadService, ChoosesItsWorkersByTheRequestAndTheFragments) {
    struct Case {
        int32_t requested, flagments, workers;
    };
    for (const Case& c : {Case{4, 3, 3}, Case{20, 50, 8}, Case{-1, 2, 1}, Case{0, 30, 10},
                          Case{-1, 1, 1}, Case{4, 1, 1}})
        EXPECT_EQ(HttpDownloadService::WorkerCount(c.requested, c.flagments), c.workers)
            << c.requested << " " << c.flagments;
}

TEST(HttpDownloadService, MirrorsTakeTheFilesHostAndPathAfterTheirOwn) {
    EXPECT_EQ(HttpDownloadService::ProxyUrls("HTTPS://cdn.example/a/b.zip", {"m.example"}),
              (std::vector<std::string>{"HTTPS://cdn.example/a/b.zip",
                                        "https://m.example/cdn.example/a/b.zip"}));
    EXPECT_EQ(HttpDownloadService::ProxyUrls("ftp.example/x", {"m"}).back(),
              "http://m/ftp.example/x");
    EXPECT_EQ(HttpDownloadService::ProxyUrls("http://h/x", {}).size(), 1u);
}

}  // namespace
