/*
 * Passes each line first to the record as it was written, then in its console form to standard
 * error and the listeners. One set of state under one recursive mutex serves every thread, so a
 * callback may log again on its own thread while lines from other threads wait their turn.
 */
#include "base/log.h"

#include <cstdio>
#include <mutex>
#include <vector>

#include "base/log_console.h"

namespace logging {
namespace {

struct Listeners {
    std::recursive_mutex mutex;
    std::vector<const Listener::Function*> functions;
    ConsoleForm form = nullptr;
    Record record = nullptr;
    bool recording = false;
    bool calling = false;
};

Listeners& TheListeners() {
    // Never freed, so that the destructors of static objects can still log at exit.
    static Listeners* listeners = new Listeners;
    return *listeners;
}

}  // namespace

void Write(Level level, std::string_view line) {
    Listeners& listeners = TheListeners();
    const std::lock_guard lock(listeners.mutex);
    if (listeners.record && !listeners.recording) {
        // A line that the record itself logs skips this block, which would otherwise recurse.
        listeners.recording = true;
        Guarded("Log record", [&] { listeners.record(level, line); });
        listeners.recording = false;
    }
    const std::string shown = listeners.form ? listeners.form(line) : std::string(line);
    if (level != Level::Info) {
        std::fprintf(stderr, "%s: %.*s\n", level == Level::Error ? "error" : "warning",
                     static_cast<int>(shown.size()), shown.data());
    }
    // A listener that logs its own trouble must not hear it.
    if (listeners.calling) return;
    listeners.calling = true;
    for (const Listener::Function* function : listeners.functions) {
        Guarded("Log listener", [&] { (*function)(level, shown); });
    }
    listeners.calling = false;
}

void SetConsoleForm(ConsoleForm form) {
    const std::lock_guard lock(TheListeners().mutex);
    TheListeners().form = form;
}

void SetRecord(Record record) {
    const std::lock_guard lock(TheListeners().mutex);
    TheListeners().record = record;
}

Listener::Listener(Function function) : function(std::move(function)) {
    const std::lock_guard lock(TheListeners().mutex);
    // The list holds the member's address, which stays put because a listener cannot be copied.
    TheListeners().functions.push_back(&this->function);
}

Listener::~Listener() {
    // Waits for a write on another thread to finish, so the function is not destroyed during a
    // call.
    const std::lock_guard lock(TheListeners().mutex);
    std::erase(TheListeners().functions, &function);
}

}  // namespace logging
