#include "base/log.h"

#include <cstdio>
#include <mutex>
#include <vector>

namespace logging {
namespace {

struct Listeners {
    std::recursive_mutex mutex;
    std::vector<const Listener::Function*> functions;
    bool calling = false;
};

Listeners& TheListeners() {
    static Listeners* listeners = new Listeners;
    return *listeners;
}

}  // namespace

void Write(Level level, std::string_view line) {
    Listeners& listeners = TheListeners();
    const std::lock_guard lock(listeners.mutex);
    if (level != Level::Info) {
        std::fprintf(stderr, "%s: %.*s\n", level == Level::Error ? "error" : "warning",
                     static_cast<int>(line.size()), line.data());
    }
    // A listener that logs its own trouble must not hear it.
    if (listeners.calling) return;
    listeners.calling = true;
    for (const Listener::Function* function : listeners.functions) {
        Guarded("Log listener", [&] { (*function)(level, line); });
    }
    listeners.calling = false;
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
