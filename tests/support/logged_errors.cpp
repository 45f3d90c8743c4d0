/*
 * Keeps the error lines that a log listener collects until a test claims them. The list is shared
 * by the listener and both claiming functions, so each holds the mutex while it touches it.
 */
#include "support/logged_errors.h"

#include <gtest/gtest.h>

#include <mutex>

#include "base/log.h"

namespace {

std::mutex mutex;
std::vector<std::string> errors;

}  // namespace

void ExpectLoggedError(const std::string& fragment) {
    const std::lock_guard lock(mutex);
    const size_t claimed = std::erase_if(
        errors, [&](const std::string& line) { return line.find(fragment) != std::string::npos; });
    if (claimed == 0) ADD_FAILURE() << "No error was logged that contains: " << fragment;
}

std::vector<std::string> TakeLoggedErrors() {
    const std::lock_guard lock(mutex);
    return std::exchange(errors, {});
}

void RecordLoggedErrors() {
    // Being static, the listener outlives this call, and a second call adds no other.
    static const logging::Listener listener([](logging::Level level, std::string_view line) {
        if (level != logging::Level::Error) return;
        const std::lock_guard lock(mutex);
        errors.emplace_back(line);
    });
}
