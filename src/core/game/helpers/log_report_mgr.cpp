/*
 * Packs session logs, with a screenshot if asked, into a zip in memory, then posts it to a server
 * or writes it to a temporary file. The entry calls only start a routine on SystemManager and
 * return; that routine awaits ZipLogFile, which spreads the work over several frames, and then
 * awaits the upload or saves the archive. Reading the log now being written closes it first, so a
 * report also changes the state of SessionLog. iLogReportVersion is shared between reports: it is
 * set when one starts and read when a post succeeds.
 */
#include "core/web/log_report_mgr.h"

#include <stb/stb_image_write.h>

#include <array>
#include <filesystem>

#include "base/format.h"
#include "base/log.h"
#include "core/env/build.h"
#include "core/env/settings.h"
#include "core/framework/frame_application.h"
#include "core/framework/frame_config.h"
#include "core/framework/system_manager.h"
#include "core/game/game_links.h"
#include "core/log/log_folders.h"
#include "core/log/session_log.h"
#include "core/storage/file_utils.h"
#include "core/storage/zip_archive.h"
#include "core/web/web_request.h"
#include "engine/render/graphics.h"

namespace fs = std::filesystem;

namespace RoDurir {
namespace {

constexpr int kReportedDays = 5;
constexpr int kScreenshotQuality = 20;
constexpr float kSpinnerDelay = 0.5f;
constexpr float kSpinnerDuration = 20;
constexpr size_t kCopyBlock = 32768;

// Makes paths comparable as text: relative ones become absolute, and "a/../b" shrinks to "b". The
// disk is not asked, so links are not followed.
fs::path getNormalPath(const std::string& path) {
    return fs::absolute(path).lexically_normal();
}

std::vector<std::string> NewestLogs() {
    return log_folders::SearchNewestLogFilePath(SessionLog::Instance().logFileName(),
                                                kReportedDays);
}

std::string AsJpeg(const Texture& screen) {
    std::string jpeg;
    // The encoder hands over its bytes in pieces, each appended to the string that is passed as
    // the context. All of them have arrived when stbi_write_jpg_to_func returns.
    const auto append = [](void* target, void* bytes, int size) {
        static_cast<std::string*>(target)->append(static_cast<const char*>(bytes), size);
    };
    stbi_write_jpg_to_func(append, &jpeg, screen.Width(), screen.Height(), screen.BytesPerPixel(),
                           screen.Pixels().data(), kScreenshotQuality);
    return jpeg;
}

/// Files in order while their running total stays within the limit: the first that passes it
/// ends the list, however small the later ones are.
Routine GetUploadLogFileBytes(std::vector<std::string> reportList, ZipWriter* contentOut) {
    int64_t total = 0;
    for (const std::string& file : reportList) {
        // With an error code file_size does not throw. A missing file adds nothing to the total
        // and still goes to readFile, which logs and skips it.
        std::error_code missing;
        const uintmax_t size = fs::file_size(file, missing);
        if (!missing) total += static_cast<int64_t>(size);
        // Tested after adding, so the file that would pass the limit is itself left out, while a
        // total equal to the limit is still accepted.
        if (total > LogReportMgr::logFilesSizeLimit) break;
        LogReportMgr::readFile(file, *contentOut);
        // One file is read and packed per frame, so that a long list does not stall the game in
        // one go.
        co_await NextFrame();
    }
}

/// `content` is the awaiting caller's.
Routine ZipLogFile(std::string* content, std::vector<std::string> contentFiles, bool screenshot) {
    // Lives in this routine's frame, so the pointer given to the awaited routine stays valid until
    // that one is done.
    ZipWriter archive(ZipWriter::kBestLevel);
    co_await GetUploadLogFileBytes(std::move(contentFiles), &archive);
    if (screenshot) {
        // The picture can be taken only once the frame has been drawn.
        co_await EndOfFrame();
        Ptr<Texture> screen = graphics::Screenshot();
        // Capture, encoding and packing each get a frame of their own, to spread their cost.
        co_await NextFrame();
        std::string jpeg = AsJpeg(*screen);
        // Lets go of the texture as soon as the JPEG exists, instead of holding it through the
        // next wait.
        screen = nullptr;
        co_await NextFrame();
        archive.Add("screenshot.png", jpeg);  // the name that the server looks for
    }
    *content = archive.Finish();
}

void Start(Routine routine) {
    SystemManager::getInstance()->StartRoutine(std::move(routine), "log report");
}

}  // namespace

LogReportMgr::LogReportMgr()
    : postUrl(Settings::Instance().uploadLogUrl),
      tempZipFile(FrameApplication::TemporaryCachePath() + "/ZippedLogFolder.zip") {}

void LogReportMgr::ReportLogFileToServer(int iVersion, const std::string& uin,
                                         const std::string& openId,
                                         const VersionCallback& callback) {
    // Kept on the object rather than handed to the routine; the upload reads it back frames later
    // for the callback.
    iLogReportVersion = iVersion;
    Start(ReportCurNewestLog(uin, openId, callback));
}

void LogReportMgr::ReportCurNewestLogFileToServer(const std::string& uin, const std::string& openId,
                                                  const VersionCallback& callback) {
    // Leaves iLogReportVersion alone, so the callback receives the value that was set last.
    Start(ReportCurNewestLog(uin, openId, callback));
}

void LogReportMgr::ReportCurrenttLogFileToServer(const std::string& url,
                                                 const std::string& errorLabels, bool screenshot,
                                                 const TextCallback& callback) {
    Start(ReportCurrentLog(url, errorLabels, screenshot, callback));
}

void LogReportMgr::ZipLogFolder(const TextCallback& savedAction) {
    Start(SaveArchive(savedAction));
}

std::string LogReportMgr::GenerateUploadName(const std::string& filePrefix, const std::string& uin,
                                             const std::string& openId) {
    return filePrefix + "_" + uin + "_" + openId;
}

// Strings and callbacks are taken by value because the routine outlives the call that started it;
// references would dangle after the first wait. The same holds for the other routines here.
Routine LogReportMgr::ReportCurNewestLog(std::string uin, std::string openId,
                                         VersionCallback callback) {
    std::string content;
    co_await ZipLogFile(&content, NewestLogs(), false);
    // For uin 42 and openId abc the name is the app's name followed by _error_42_abc.
    const std::string name =
        GenerateUploadName(std::string(FrameConfig::AppName) + "_error", uin, openId);
    auto posted =
        ReportLogFileToServer(postUrl, std::move(content), name, callback, TextCallback());
    co_await posted;
}

Routine LogReportMgr::ReportCurrentLog(std::string url, std::string errorLabels, bool screenshot,
                                       TextCallback callback) {
    std::string content;
    // Only the log now being written goes in, unlike the other reports, which gather the newest
    // ones.
    std::vector<std::string> current{SessionLog::Instance().CurrentFilePath()};
    auto zipped = ZipLogFile(&content, std::move(current), screenshot);
    co_await zipped;
    auto posted =
        ReportLogFileToServer(url, std::move(content), errorLabels, VersionCallback(), callback);
    co_await posted;
}

Routine LogReportMgr::SaveArchive(TextCallback savedAction) {
    // The waiting display stays up through packing, writing and savedAction, since it is taken
    // down last.
    game_links::ShowWaiting(kSpinnerDelay, kSpinnerDuration);
    std::string content;
    co_await ZipLogFile(&content, NewestLogs(), false);
    // Each save uses the same path, so a caller who wants to keep an archive must copy it before
    // the next one.
    FileUtils::WriteAll(tempZipFile, content);
    logging::Info("test save:{}", tempZipFile);
    savedAction(tempZipFile);
    game_links::DisposeWaiting();
}

Routine LogReportMgr::ReportLogFileToServer(std::string url, std::string buff,
                                            std::string uploadLogName, VersionCallback callback,
                                            TextCallback responseCallback) {
    // An empty archive ends the routine without a post and without calling either callback.
    if (buff.empty()) co_return;
    // Version 1.2, the 4th of March at 15:06:07 and the name a_b give 1.2_0304150607_a_b.zip.
    const std::string fileName = Format("{0}_{1}_{2}.zip", Build::versionName(),
                                        DateTime::Now().ToString("MMddHHmmss"), uploadLogName);
    // Taken before buff is moved into the request, because the log lines below still need it.
    const size_t size = buff.size();
    const auto request = WebRequest::Post(url, {"file", fileName, "text/plain", std::move(buff)});
    while (!request->IsDone()) co_await NextFrame();

    if (request->Error().empty()) {
        callback(iLogReportVersion);
        responseCallback(request->Body());
        // The text goes in as an argument of "{}", so braces in the server's reply are not read as
        // format fields.
        logging::Info("{}", "ReportLogFileToServer suc url:" + url + "  fileName:" + fileName +
                                " size:" + std::to_string(size) + " resp:" + request->Body());
    } else {
        // On failure only the text callback runs; the "error:" in front is how its receiver tells
        // this from a reply.
        responseCallback("error:" + request->Error());
        logging::Info("{}", "ReportLogFileToServer fail url:" + url + "  fileName:" + fileName +
                                " size:" + std::to_string(size) + " error:" + request->Error());
    }
}

void LogReportMgr::readFile(const std::string& path, ZipWriter& contentOut) {
    if (!FileUtils::Exists(path)) {
        logging::Info("log file not Exists{}", path);
        return;
    }
    // A standard exception from one file is logged here and goes no further, so the rest of the
    // list is still packed.
    try {
        SessionLog& session = SessionLog::Instance();
        const fs::path file = getNormalPath(path);
        // Both sides are normalised, so the current log is recognised even when the list spells
        // its path differently.
        if (const std::string current = session.CurrentFilePath();
            !current.empty() && file == getNormalPath(current)) {
            logging::Info("close log file");
            // Closing must come before ReadAll, so that lines still held in the buffer reach the
            // file and get into the archive.
            session.CloseLogFile();
        }
        const auto written = std::chrono::file_clock::to_sys(fs::last_write_time(file));
        contentOut.Add(
            file.lexically_relative(getNormalPath(session.logFileName())).generic_string(),
            FileUtils::ReadAll(path), std::chrono::system_clock::to_time_t(written));
    } catch (const std::exception& error) {
        // C++ keeps no stack trace with an exception; its type stands in.
        logging::Error("readFile Exception condition={0} \n stackTrace={1}", error.what(),
                       typeid(error).name());
    }
}

std::string LogReportMgr::Combine(const std::string& first, const std::string& second) {
    return first + second;
}

void LogReportMgr::CopyStream(std::istream& input, std::ostream& output) {
    std::array<char, kCopyBlock> buffer{};
    // A short last block makes read fail while gcount still holds its bytes, hence the second
    // test: 40'000 bytes go out as 32'768 and then 7'232. The read after that gets 0 and ends the
    // loop.
    while (input.read(buffer.data(), buffer.size()) || input.gcount() > 0)
        output.write(buffer.data(), input.gcount());
}

void LogReportMgr::TrigReportCb() {
    logging::Info("[LogReportMgr] TrigReportCb end=>");
}

}  // namespace RoDurir
