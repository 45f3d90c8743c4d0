#include "base/log.h"

#include <atomic>
#include <cstdio>
#include <mutex>
#include <vector>

#include "base/log_console.h"

namespace logging {
namespace {

struct Listeners {
    std::recursive_mutex mutex;
    std::vector<const Listener::Function*> functions;
    bool calling = false;
};

std::atomic<ConsoleForm> consoleForm = nullptr;

Listeners& TheListeners() {
    static Listeners* listeners = new Listeners;
    return *listeners;
}

}  // namespace

void Write(Level level, std::string_view line) {
    Listeners& listeners = TheListeners();
    const std::lock_guard lock(listeners.mutex);
    if (level != Level::Info) {
        const ConsoleForm form = consoleForm.load();
        const std::string shown = form ? form(line) : std::string(line);
        std::fprintf(stderr, "%s: %.*s\n", level == Level::Error ? "error" : "warning",
                     static_cast<int>(shown.size()), shown.data());
    }
    // A listener that logs its own trouble must not hear it.
    if (listeners.calling) return;
    listeners.calling = true;
    for (const Listener::Function* function : listeners.functions) {
        Guarded("Log listener", [&] { (*function)(level, line); });
    }
    listeners.calling = false;
}

void SetConsoleForm(ConsoleForm form) {
    consoleForm = form;
}

Listener::Listener(Function function) : function(std::move(function)) {
    const std::lock_guard lock(TheListeners().mutex);
    TheListeners().functions.push_back(&this->function);
}

Listener::~Listener() {
    const std::lock_guard lock(TheListeners().mutex);
    std::erase(TheListeners().functions, &function);
}

}  // namespace logging
