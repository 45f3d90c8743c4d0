/*
 * Tests log uploads, bounded downloads and bundle fetches over real local connections. The fixture
 * opens a listening socket and points the upload address at it, and Serve() answers one request
 * from a second thread while the test runs the engine loop until a callback or request reports its
 * end. Other tests use the project's own HTTP host instead, to check what the server keeps.
 * Results arrive only while the loop runs, so each wait goes through one of the RunUntil helpers.
 */
#include <filesystem>
#include <future>

#include "base/format.h"
#include "core/env/settings.h"
#include "core/log/diagnostic.h"
#include "core/log/session_log.h"
#include "core/storage/file_utils.h"
#include "core/storage/zip_archive.h"
#include "core/web/asset_bundle_loader.h"
#include "core/web/log_report_mgr.h"
#include "core/web/web_request.h"
#include "engine/scene/scene_object.h"
#include "server/http/http_host.h"
#include "server/http/log_reports.h"
#include "support/client/core_test.h"
#include "support/raw_socket.h"

namespace {

namespace fs = std::filesystem;
using namespace RoDurir;
using testing::HasSubstr;

class Web : public CoreTest {
protected:
    Web() { Settings::Instance().uploadLogUrl = url; }

    /// Answers one post with `status`, and gives the whole request.
    std::future<std::string> Serve(std::string status) {
        // The status is copied because the thread outlives this call. Callers must keep the
        // future: its destructor waits for the thread, so dropping it would block before the
        // request is even sent.
        return std::async(std::launch::async, [this, status] {
            const RawSocket socket = listener.Accept();
            std::string request;
            while (!request.ends_with("--\r\n")) request += socket.Read(1).at(0);
            socket.Write("HTTP/1.1 " + status + "\r\nContent-Length: 2\r\n\r\nok");
            return request;
        });
    }

    LogReportMgr::TextCallback NoteAnswer() {
        return LogReportMgr::TextCallback::Unowned([this](const auto& text) { answer = text; });
    }

    // Declared before `url`, which needs the port; members are initialised in this order.
    const RawSocket listener = RawSocket::Listen();
    const std::string url = Format("http://127.0.0.1:{0}/upload", listener.Port());
    std::optional<std::string> answer;
};

TEST_F(Web, AReportIsPostedAsANamedFormFile) {
    Diagnostic::OpenSession();
    logging::Info("something to report");
    auto request = Serve("200 OK");
    int version = 0;
    LogReportMgr::Instance().ReportLogFileToServer(
        42, "7", "open",
        LogReportMgr::VersionCallback::Unowned([&](int given) { version = given; }));
    EXPECT_TRUE(RunPacedUntil([&] { return version == 42; }));

    // Waits for the server thread, so the text is the complete request.
    const std::string posted = request.get();
    EXPECT_THAT(posted, HasSubstr("name=\"file\"; filename=\"1.0.1_"));
    // "PK" opens a zip archive: the body is zipped even though the part is labelled as plain text.
    EXPECT_THAT(posted, HasSubstr("_qel_error_7_open.zip\"\r\nContent-Type: text/plain\r\n\r\nPK"));
}

TEST_F(Web, TheLocalHostKeepsTheZippedReportWithTheSessionsLog) {
    Diagnostic::OpenSession();
    logging::Info("something to report");
    TempFolder site;
    server::HttpHost host(site.Path());
    server::AddLogReportRoute(host, site.Path() + "/reports");
    // Replaces the socket's address set by the fixture, so this report goes to the host.
    Settings::Instance().uploadLogUrl = host.Url(server::kLogReportPath) + "?type=2";
    int version = 0;
    LogReportMgr::Instance().ReportLogFileToServer(
        7, "12", "open",
        LogReportMgr::VersionCallback::Unowned([&](int given) { version = given; }));
    ASSERT_TRUE(RunPacedUntil([&] { return version == 7; }));

    std::vector<fs::path> kept;
    for (const auto& entry : fs::directory_iterator(site.Path() + "/reports"))
        kept.push_back(entry.path());
    ASSERT_EQ(kept.size(), 1U);
    const ZipReader archive(kept[0].string(), "");
    // Stops the test here if the archive is empty, as the first entry is read next.
    ASSERT_FALSE(archive.Files().empty());
    std::ostringstream current;
    archive.CopyTo(archive.Files()[0], current);
    EXPECT_THAT(current.str(), HasSubstr("something to report"));
}

TEST_F(Web, AnAnswerLargerThanItsBoundEndsTheRequestWithAnError) {
    TempFolder site;
    FileUtils::WriteAll(site.Path() + "/big", std::string(100, 'x'));
    server::HttpHost host(site.Path());
    const auto bounded = WebRequest::Get(host.Url("/big"), 10);
    // The bound is inclusive: 100 bytes pass a bound of 100.
    const auto whole = WebRequest::Get(host.Url("/big"), 100);
    ASSERT_TRUE(RunPacedUntil([&] { return bounded->IsDone() && whole->IsDone(); }));
    EXPECT_EQ(bounded->Error(), host.Url("/big") + ": the answer holds more than 10 bytes");
    EXPECT_EQ(whole->Body().size(), 100U);
}

TEST_F(Web, ARefusedReportAnswersWithItsError) {
    auto request = Serve("500 Broken");
    LogReportMgr::Instance().ReportCurrenttLogFileToServer(url, "label", false, NoteAnswer());
    ASSERT_TRUE(RunPacedUntil([&] { return answer.has_value(); }));
    // A failure comes through the same callback as a success and is told apart only by this
    // prefix.
    EXPECT_THAT(*answer, testing::StartsWith("error:"));
}

TEST_F(Web, TheArchiveEndsAtTheFirstFileOverTheLimit) {
    fs::create_directories(In("RoDurir_Logs/1999_01_01"));
    // After the current log the archive takes the files from the last name back: 3 fits, 2 with
    // its 19 MiB does not and ends it, so 1 is left out despite its single MiB.
    for (const auto& [name, mebibytes] : {std::pair("1", 1), {"2", 19}, {"3", 2}}) {
        const std::string path = In("RoDurir_Logs/1999_01_01/") + name;
        FileUtils::WriteAll(path, "");
        // Gives the file its size without writing the content; resize_file needs it to exist
        // already.
        fs::resize_file(path, mebibytes << 20);
    }
    Diagnostic::OpenSession();
    logging::Info("first");
    LogReportMgr::Instance().ZipLogFolder(NoteAnswer());
    ASSERT_TRUE(RunUntil([&] { return answer.has_value(); }));

    const ZipReader archive(*answer, "");
    const std::vector<ZipReader::Entry> files = archive.Files();
    ASSERT_EQ(files.size(), 2U);
    EXPECT_EQ(In("RoDurir_Logs/") + files[0].name, SessionLog::Instance().CurrentFilePath());
    EXPECT_EQ(files[1].name, "1999_01_01/3");
    std::ostringstream current;
    archive.CopyTo(files[0], current);
    // The session log is closed before it is packed, so its closing line is part of the copy.
    EXPECT_THAT(current.str(), testing::EndsWith("close log file\n"));
}

TEST_F(Web, ABundleFetchEndsWithItsBytesOrItsError) {
    FileUtils::WriteAll(In("bundle"), "bytes");
    const auto loader =
        SceneObject::Create("loader")->AddComponent<VuzavErizevo::AssetBundleLoader>();
    const auto found = loader->LoadAssetBundleAsync("file://" + In("bundle"));
    const auto missing = loader->LoadAssetBundleAsync("file://" + In("missing"));
    ASSERT_TRUE(RunPacedUntil([&] { return found->IsDone() && missing->IsDone(); }));
    // Joining both texts checks two things at once: the bytes are right and the error is empty.
    EXPECT_EQ(found->AssetBundle() + found->Error(), "bytes");
    ExpectLoggedError(" load assetbundle error: " + missing->Error());
}

}  // namespace
