#pragma once

#include <functional>
#include <new>
#include <type_traits>

#include "base/object.h"

/// One run of the client. All mutable class-wide state belongs to it, so that a test can restart
/// the client in its own process.
namespace boot {

/// The steps of shutdown, in order. The engine runs them after the components' quit hooks, and
/// destroys the scene between `ClearRunners` and `DropState`.
enum class Stage { JoinThreads, ClearRunners, DropState };

/// Has `step` run once at this boot's shutdown. Within a stage the latest runs first.
void AtShutdown(Stage stage, std::function<void()> step);
/// Runs a stage's steps, also those added meanwhile. False if it had none.
bool RunStage(Stage stage);

template <class T>
inline T* instance = nullptr;

template <class T>
void Drop() {
    T* dropped = instance<T>;
    if constexpr (std::is_base_of_v<Object, T>) {
        instance<T> = nullptr;
        // Through the base, since a singleton may have a `Release` of its own.
        static_cast<const Object*>(dropped)->Release();
    } else {
        delete dropped;
        instance<T> = nullptr;
    }
}

template <class T>
void Make() {
    // The address is published first, so that the constructor may come back for the instance.
    void* storage = ::operator new(sizeof(T));
    instance<T> = static_cast<T*>(storage);
    try {
        new (storage) T();
    } catch (...) {
        instance<T> = nullptr;
        ::operator delete(storage);
        throw;
    }
    AtShutdown(Stage::DropState, &Drop<T>);
}

}  // namespace boot

/// This boot's one `T`, made at first use and dropped at shutdown. Make it on the main thread.
template <class T>
T& PerBoot() {
    if (!boot::instance<T>) boot::Make<T>();
    return *boot::instance<T>;
}

/// Gives `T` an `Instance()`. A singleton that subscribes to anything derives from `Object` too.
template <class T>
class Singleton {
public:
    static T& Instance() { return PerBoot<T>(); }
    static bool HasInstance() { return boot::instance<T> != nullptr; }
};
