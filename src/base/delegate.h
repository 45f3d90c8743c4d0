#pragma once

#include <array>
#include <cstring>
#include <memory>
#include <type_traits>
#include <vector>

#include "base/ptr.h"

/// What all delegates share whatever their signature: the weak link to the target, and identity.
class DelegateBase {
public:
    DelegateBase() = default;
    DelegateBase(const DelegateBase& other);
    DelegateBase& operator=(const DelegateBase& other);
    ~DelegateBase();

    /// False when it is empty or its target is freed.
    explicit operator bool() const { return invoker && (!anchor || anchor->object); }
    /// Equal target and method, or copies of one lambda delegate.
    bool operator==(const DelegateBase& other) const;

    Object* Target() const { return anchor ? anchor->object : nullptr; }
    /// What a runner holds while this delegate is scheduled.
    Pin PinTarget() const { return Pin(Target()); }

protected:
    using Invoker = void (*)();

    void Watch(const Object* target);

    Invoker invoker = nullptr;
    void* callee = nullptr;  // the method's object, or the lambda
    std::array<void*, 2> method{};
    std::shared_ptr<void> lambda;

private:
    Anchor* anchor = nullptr;
};

template <class Signature = void()>
class Delegate;

/// A stored call: `{this, &Door::Open}`, `{this, [this] { ... }}`, or a function or a lambda that
/// captures nothing. It holds its target weakly and is skipped once that is freed.
template <class R, class... Args>
class Delegate<R(Args...)> : public DelegateBase {
public:
    Delegate() = default;
    Delegate(std::nullptr_t) {}

    template <class T, class Callable>
    Delegate(T* target, Callable callable) {
        if (!target) ThrowEmptyAccess();
        Watch(target);
        if constexpr (std::is_member_function_pointer_v<Callable>) {
            SetMethod(target, callable);
        } else {
            SetLambda(std::move(callable));
        }
    }
    template <class T, class Callable>
    Delegate(const Ref<T>& target, Callable callable)
        : Delegate(target.Get(), std::move(callable)) {}
    template <class T, class Callable>
    Delegate(const Ptr<T>& target, Callable callable)
        : Delegate(target.Get(), std::move(callable)) {}

    template <std::convertible_to<R (*)(Args...)> Function>
    Delegate(Function function) {
        R (*plain)(Args...) = function;
        callee = reinterpret_cast<void*>(plain);
        SetInvoker([](const Delegate& self, Args... args) -> R {
            return reinterpret_cast<R (*)(Args...)>(self.callee)(std::forward<Args>(args)...);
        });
    }

    /// A lambda with no owner. It must capture nothing but values and `Ref`s.
    template <class Callable>
    static Delegate Unowned(Callable callable) {
        Delegate made;
        made.SetLambda(std::move(callable));
        return made;
    }

    /// With nothing to call it does nothing, and gives a default value.
    R operator()(Args... args) const {
        if (!*this) return R();
        // The call may overwrite this delegate or release its target.
        const Ptr<Object> pinned(Target());
        const std::shared_ptr<void> kept = lambda;
        return reinterpret_cast<TypedInvoker>(invoker)(*this, std::forward<Args>(args)...);
    }

private:
    using TypedInvoker = R (*)(const Delegate&, Args...);

    void SetInvoker(TypedInvoker typed) { invoker = reinterpret_cast<Invoker>(typed); }

    template <class Class, class Method, class T>
    void SetMethod(T* target, Method Class::*member) {
        static_assert(sizeof member == sizeof method);
        callee = const_cast<Class*>(static_cast<const Class*>(target));
        std::memcpy(method.data(), &member, sizeof member);
        SetInvoker([](const Delegate& self, Args... args) -> R {
            Method Class::*stored;
            std::memcpy(&stored, self.method.data(), sizeof stored);
            return static_cast<R>(
                (static_cast<Class*>(self.callee)->*stored)(std::forward<Args>(args)...));
        });
    }

    template <class Callable>
    void SetLambda(Callable callable) {
        // Erasing the type here keeps a `shared_ptr` from being instantiated for every lambda.
        callee = new Callable(std::move(callable));
        lambda.reset(
            callee, +[](void* stored) { delete static_cast<Callable*>(stored); });
        SetInvoker([](const Delegate& self, Args... args) -> R {
            return static_cast<R>(
                (*static_cast<Callable*>(self.callee))(std::forward<Args>(args)...));
        });
    }
};

/// The subscriber list of an `Event`, whatever its arguments.
class EventBase {
public:
    EventBase() = default;
    /// For a member of a scene object or component: destroying `owner` empties the event.
    explicit EventBase(Object* owner) : nextOfOwner(std::exchange(owner->events, this)) {}
    /// A copy has the same subscribers, but no owner.
    EventBase(const EventBase& other) : subscribers(other.subscribers) {}
    EventBase& operator=(const EventBase& other);

    bool Empty() const { return Count() == 0; }
    size_t Count() const { return subscribers ? subscribers->size() : 0; }
    void Clear() { subscribers.reset(); }
    /// Removes every subscription whose target or owner is `target`.
    void RemoveAllOf(const Object* target);

protected:
    using List = std::vector<std::shared_ptr<const DelegateBase>>;

    void Add(std::shared_ptr<const DelegateBase> delegate);
    void Remove(const DelegateBase& delegate);
    bool Has(const DelegateBase& delegate) const;

    // A call under way shares the list; a change copies it only then.
    std::shared_ptr<List> subscribers;

private:
    friend class Object;

    List& Writable();

    EventBase* nextOfOwner = nullptr;
};

/// Calls its subscribers in order, over the list as it stood when the call began. It never
/// catches: a throw ends the list.
template <class... Args>
class Event : public EventBase {
public:
    using Handler = Delegate<void(Args...)>;
    using EventBase::EventBase;

    void operator+=(const Handler& handler) { Add(std::make_shared<const Handler>(handler)); }
    /// Removes the latest equal subscription, if there is one.
    void operator-=(const Handler& handler) { Remove(handler); }
    bool Contains(const Handler& handler) const { return Has(handler); }
    /// Makes `handler` the only subscriber.
    void Set(const Handler& handler) {
        Clear();
        *this += handler;
    }

    void operator()(Args... args) const {
        if (const std::shared_ptr<const List> list = subscribers) {
            for (const auto& handler : *list) static_cast<const Handler&> (*handler)(args...);
        }
    }
};
