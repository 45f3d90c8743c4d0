#include "core/web/log_report_mgr.h"

#include <stb/stb_image_write.h>

#include <filesystem>

#include "base/format.h"
#include "base/log.h"
#include "core/env/build.h"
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

fs::path getNormalPath(const std::string& path) {
    return fs::absolute(path).lexically_normal();
}

std::vector<std::string> NewestLogs() {
    return log_folders::SearchNewestLogFilePath(SessionLog::Instance().logFileName(),
                                                kReportedDays);
}

void readFile(const std::string& path, ZipWriter& archive) {
    if (!FileUtils::Exists(path)) {
        logging::Info("log file not Exists{}", path);
        return;
    }
    try {
        SessionLog& session = SessionLog::Instance();
        const fs::path file = getNormalPath(path);
        if (const std::string current = session.CurrentFilePath();
            !current.empty() && file == getNormalPath(current)) {
            logging::Info("close log file");
            session.CloseLogFile();
        }
        const auto written = std::chrono::file_clock::to_sys(fs::last_write_time(file));
        archive.Add(file.lexically_relative(getNormalPath(session.logFileName())).generic_string(),
                    FileUtils::ReadAll(path), std::chrono::system_clock::to_time_t(written));
    } catch (const std::exception& error) {
        logging::Error("readFile Exception condition={}", error.what());
    }
}

std::string ScreenAsJpeg() {
    const Ptr<Texture> screen = graphics::Screenshot();
    std::string jpeg;
    const auto append = [](void* target, void* bytes, int size) {
        static_cast<std::string*>(target)->append(static_cast<const char*>(bytes), size);
    };
    stbi_write_jpg_to_func(append, &jpeg, screen->Width(), screen->Height(),
                           screen->BytesPerPixel(), screen->Pixels().data(), kScreenshotQuality);
    return jpeg;
}

/// The first file that would pass the size limit ends the list. `content` is the awaiting caller's.
Routine ZipLogFile(std::string* content, std::vector<std::string> files, bool screenshot) {
    ZipWriter archive(ZipWriter::kBestLevel);
    uintmax_t total = 0;
    for (const std::string& file : files) {
        std::error_code missing;
        const uintmax_t size = fs::file_size(file, missing);
        if (!missing) total += size;
        if (total > LogReportMgr::logFilesSizeLimit) break;
        readFile(file, archive);
        co_await NextFrame();
    }
    if (screenshot) {
        co_await EndOfFrame();
        archive.Add("screenshot.png", ScreenAsJpeg());  // the name that the server looks for
    }
    *content = archive.Finish();
}

Routine SaveArchive(LogReportMgr::TextCallback savedAction) {
    game_links::ShowWaiting(kSpinnerDelay, kSpinnerDuration);
    std::string content;
    co_await ZipLogFile(&content, NewestLogs(), false);
    const std::string tempZipFile = FrameApplication::TemporaryCachePath() + "/ZippedLogFolder.zip";
    FileUtils::WriteAll(tempZipFile, content);
    logging::Info("test save:{}", tempZipFile);
    savedAction(tempZipFile);
    game_links::DisposeWaiting();
}

void Start(Routine routine) {
    SystemManager::getInstance()->StartRoutine(std::move(routine), "log report");
}

}  // namespace

void LogReportMgr::ReportLogFileToServer(int iVersion, const std::string& uin,
                                         const std::string& openId,
                                         const VersionCallback& callback) {
    iLogReportVersion = iVersion;
    ReportCurNewestLogFileToServer(uin, openId, callback);
}

void LogReportMgr::ReportCurNewestLogFileToServer(const std::string& uin, const std::string& openId,
                                                  const VersionCallback& callback) {
    Start(Send({.files = NewestLogs(),
                .url = Settings::Instance().uploadLogUrl,
                .uploadName = Format("{0}_error_{1}_{2}", FrameConfig::AppName, uin, openId),
                .onSuccess = callback}));
}

void LogReportMgr::ReportCurrenttLogFileToServer(const std::string& url,
                                                 const std::string& errorLabels, bool screenshot,
                                                 const TextCallback& callback) {
    Start(Send({.files = {SessionLog::Instance().CurrentFilePath()},
                .screenshot = screenshot,
                .url = url,
                .uploadName = errorLabels,
                .onResponse = callback}));
}

void LogReportMgr::ZipLogFolder(const TextCallback& savedAction) {
    Start(SaveArchive(savedAction));
}

Routine LogReportMgr::Send(Report report) {
    std::string content;
    co_await ZipLogFile(&content, report.files, report.screenshot);
    const std::string fileName = Format("{0}_{1}_{2}.zip", Build::versionName(),
                                        DateTime::Now().ToString("MMddHHmmss"), report.uploadName);
    const std::string subject =
        Format("url:{0}  fileName:{1} size:{2}", report.url, fileName, content.size());
    const auto request =
        WebRequest::Post(report.url, {"file", fileName, "text/plain", std::move(content)});
    while (!request->IsDone()) co_await NextFrame();

    if (request->Error().empty()) {
        report.onSuccess(iLogReportVersion);
        report.onResponse(request->Body());
        logging::Info("ReportLogFileToServer suc {} resp:{}", subject, request->Body());
    } else {
        report.onResponse("error:" + request->Error());
        logging::Info("ReportLogFileToServer fail {} error:{}", subject, request->Error());
    }
}

}  // namespace RoDurir
