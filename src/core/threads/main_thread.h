#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "base/delegate.h"

/// The hand-off of work from worker threads to the main thread.
namespace main_thread {

using TaskId = uint64_t;

/// Makes this boot's task list. The main thread calls it before any worker may post.
void Prepare();

/// From any thread. The task must not capture a Ptr, a Ref or a Delegate: see `Relay`.
TaskId Post(std::function<void()> task);
/// From any thread. Ignored once the task's frame has begun.
void Cancel(TaskId id);

/// Runs what was posted before this call. A task that throws takes the rest of the batch with it.
void RunPosted();

/// Wraps a delegate, on the main thread, so that any thread may copy, call and drop it. The
/// delegate itself is only ever called and freed on the main thread.
template <class... Args>
std::function<void(Args...)> Relay(const Delegate<void(Args...)>& delegate) {
    using Held = Delegate<void(Args...)>;
    Prepare();
    const std::shared_ptr<Held> held(new Held(delegate), [](Held* last) {
        std::shared_ptr<Held> owned(last);
        if (!IsMainThread()) Post([carried = std::move(owned)] {});
    });
    return [held](Args... args) { Post([held, args...] { (*held)(args...); }); };
}

}  // namespace main_thread
