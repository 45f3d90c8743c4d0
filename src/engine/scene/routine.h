#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <string>

#include "base/ptr.h"

class RoutineRun;

/// A function that runs across frames. Start one with `Component::StartRoutine`.
///
///     Routine Door::Open(float seconds) {
///         co_await Seconds(seconds);
///         co_await Swing();  // another routine: it starts, and this one resumes, without a gap
///     }
///
/// It takes its arguments by value and is never a capturing lambda. g++ 12 destroys a lambda or a
/// braced aggregate twice when it stands inside a `co_await` expression, so name it first.
class [[nodiscard]] Routine {
public:
    struct promise_type;
    using Handle = std::coroutine_handle<promise_type>;

    struct ReturnToCaller {
        bool await_ready() noexcept { return false; }
        std::coroutine_handle<> await_suspend(Handle finished) noexcept;
        void await_resume() noexcept {}
    };

    struct promise_type {
        promise_type() = default;
        /// A member routine pins its object.
        template <class Self, class... Args>
        requires std::derived_from<std::remove_reference_t<Self>, Object> promise_type(Self& self,
                                                                                       Args&...)
            : pin(&self) {}

        Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
        std::suspend_always initial_suspend() noexcept { return {}; }
        ReturnToCaller final_suspend() noexcept { return {}; }
        void return_void() {}
        void unhandled_exception() { failure = std::current_exception(); }

        Pin pin;
        RoutineRun* run = nullptr;  // owns this frame
        Handle caller;
        std::exception_ptr failure;
    };

    Routine(Routine&& other) noexcept : handle(std::exchange(other.handle, {})) {}
    ~Routine();

    bool await_ready() const { return false; }
    std::coroutine_handle<> await_suspend(Handle caller);
    /// Throws what the routine threw.
    void await_resume() const;

private:
    friend class RoutineRun;

    explicit Routine(Handle handle) : handle(handle) {}

    Handle handle;
};

/// What a routine waits for: a phase of the frame in which a condition holds.
class [[nodiscard]] RoutineWait {
public:
    enum class Phase { PhysicsStep, Frame, EndOfFrame };

    explicit RoutineWait(Phase phase = Phase::Frame, std::function<bool()> isOver = {})
        : phase(phase), isOver(std::move(isOver)) {}

    bool await_ready() const { return false; }
    void await_suspend(Routine::Handle routine) const;
    void await_resume() const {}

private:
    friend class RoutineRun;

    Phase phase;
    std::function<bool()> isOver;
};

RoutineWait NextFrame();
RoutineWait NextPhysicsStep();
RoutineWait EndOfFrame();
/// These wait for a later frame at least.
RoutineWait Seconds(float scaled);
RoutineWait UnscaledSeconds(float seconds);
/// Does not wait if the condition holds already.
Routine Until(std::function<bool()> condition);

/// A started routine. A `Ref` to it tests false once it has ended or was stopped.
class RoutineRun final : public Object {
public:
    RoutineRun(Routine routine, std::string name);

    const std::string& Name() const { return name; }
    /// Stopped in mid-step, a routine goes on to its next wait and ends there.
    void Stop() { MarkDestroyed(); }
    /// For a run that no component drives: goes on to the next `NextFrame`, past any other wait.
    void StepByHand();

private:
    friend class Routine;
    friend class RoutineWait;
    friend class RoutineScheduler;

    void Step();
    void StepIfDue(RoutineWait::Phase phase);

    Routine root;
    std::string name;
    Routine::Handle innermost;
    RoutineWait wait;
    int waitFrame = 0;
    Pin owner;
};

using RoutineHandle = Ref<RoutineRun>;
