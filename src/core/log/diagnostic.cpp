/*
 * Sets up logging for a boot and passes error reports to listeners. OpenSession creates the shared
 * objects and installs FormatLogMsg as the console's form. Later calls go through those objects,
 * and SaveMsg and ReportError do nothing while theirs is absent.
 */
#include "core/log/diagnostic.h"

#include <mutex>
#include <vector>

#include "base/boot.h"
#include "base/format.h"
#include "base/log_console.h"
#include "core/framework/system_manager.h"
#include "core/log/session_log.h"
#include "core/timing/date_time.h"
#include "engine/loop/time.h"

namespace RoDurir::Diagnostic {
namespace {

struct ErrorReports : Singleton<ErrorReports> {
    std::mutex mutex;
    std::vector<ErrorReportListener> listeners;
};

}  // namespace

void OpenSession() {
    PerBoot<ErrorReports>();
    SessionLog::Instance();
    logging::SetConsoleForm(&FormatLogMsg);
    // Base's log would otherwise go on calling FormatLogMsg, which asks SystemManager and Time,
    // while the boot's state is being dropped.
    boot::AtShutdown(boot::Stage::DropState, [] { logging::SetConsoleForm(nullptr); });
}

void Assert(bool condition, std::string_view text) {
    if (!condition) logging::Write(logging::Level::Error, text);
}

std::string FormatLogMsg(std::string_view msg) {
    const std::string time = DateTime::Now().ToString();
    if (IsMainThread() && SystemManager::getInstance()) {
        return Format("[{0}({1})]: {2}", time, Time::FrameCount(), msg);
    }
    return Format("[{0}]: {1}", time, msg);
}

void SaveMsg(int msgID, std::string_view logBytes, bool send) {
    if (SessionLog::HasInstance()) SessionLog::Instance().WriteLog(logBytes, msgID, send);
}

void ReportError(std::string_view error, std::string_view msg) {
    if (!ErrorReports::HasInstance()) return;
    ErrorReports& reports = ErrorReports::Instance();
    std::unique_lock lock(reports.mutex);
    // The copy lets listeners run without the lock: one that calls ReportError or
    // NotifyErrorReport would otherwise lock a non-recursive mutex twice. A listener added
    // meanwhile hears only later errors.
    const std::vector<ErrorReportListener> listeners = reports.listeners;
    lock.unlock();
    for (const ErrorReportListener& listener : listeners) listener(error, msg);
}

void NotifyErrorReport(ErrorReportListener listener) {
    ErrorReports& reports = ErrorReports::Instance();
    const std::lock_guard lock(reports.mutex);
    reports.listeners.push_back(std::move(listener));
}

}  // namespace RoDurir::Diagnostic
