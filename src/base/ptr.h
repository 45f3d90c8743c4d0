#pragma once

#include <concepts>
#include <functional>
#include <utility>
#include <vector>

#include "base/object.h"

// `Ptr` owns and `Ref` observes. Both can be held, copied and tested with only a forward
// declaration of their class, and both throw rather than crash when gone through empty.

/// Shares the ownership of an object. The last release frees it at the end of the frame.
/// It tests false when it is empty or its object is destroyed.
template <class T>
class Ptr {
public:
    Ptr() = default;
    Ptr(std::nullptr_t) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ptr(U* raw) : Ptr(raw, raw) {}
    Ptr(const Ptr& other) : Ptr(other.pointer, other.object) {}
    Ptr(Ptr&& other) noexcept { Swap(other); }
    template <class U>
    requires std::convertible_to<U*, T*> Ptr(const Ptr<U>& other)
        : Ptr(other.Get(), other.AsObject()) {}
    Ptr(T* raw, const Object* asObject) : pointer(raw), object(raw ? asObject : nullptr) {
        if (object) object->Retain();
    }
    ~Ptr() {
        if (object) object->Release();
    }

    Ptr& operator=(Ptr other) noexcept {
        Swap(other);
        return *this;
    }

    explicit operator bool() const { return object && !object->IsDestroyed(); }
    T* operator->() const {
        if (!pointer) ThrowEmptyAccess();
        return pointer;
    }
    T& operator*() const { return *operator->(); }

    /// For passing on within a call. Never store it.
    T* Get() const { return pointer; }
    const Object* AsObject() const { return object; }

    /// Empty unless the object is a `U`.
    template <class U>
    Ptr<U> As() const {
        return {dynamic_cast<U*>(pointer), object};
    }

    template <class U>
    bool operator==(const Ptr<U>& other) const {
        return object == other.AsObject();
    }
    bool operator==(const T* raw) const { return pointer == raw; }

private:
    void Swap(Ptr& other) {
        std::swap(pointer, other.pointer);
        std::swap(object, other.object);
    }

    T* pointer = nullptr;
    const Object* object = nullptr;
};

template <class T, class... Args>
Ptr<T> New(Args&&... args) {
    Ptr<T> made(new T(std::forward<Args>(args)...));
    made.AsObject()->Release();  // the count began at one
    return made;
}

/// Observes an object without owning it. It tests false once the object is destroyed, but can
/// still be read through until the object is freed.
template <class T>
class Ref {
public:
    Ref() = default;
    Ref(std::nullptr_t) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(U* raw) : Ref(raw, raw ? raw->GetAnchor() : nullptr) {}
    Ref(const Ref& other) : Ref(other.pointer, other.anchor) {}
    Ref(Ref&& other) noexcept { Swap(other); }
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ref<U>& other)
        : Ref(other.Get(), other.GetAnchor()) {}
    template <class U>
    requires std::convertible_to<U*, T*> Ref(const Ptr<U>& owner)
        : Ref(owner.Get(), owner.AsObject() ? owner.AsObject()->GetAnchor() : nullptr) {}
    Ref(T* raw, Anchor* ofObject) : pointer(raw), anchor(ofObject) {
        if (anchor) ++anchor->refs;
    }
    ~Ref() {
        if (anchor) anchor->DropRef();
    }

    Ref& operator=(Ref other) noexcept {
        Swap(other);
        return *this;
    }

    explicit operator bool() const {
        return anchor && anchor->object && !anchor->object->IsDestroyed();
    }
    T* operator->() const {
        if (!anchor || !anchor->object) ThrowEmptyAccess();
        return pointer;
    }
    T& operator*() const { return *operator->(); }

    /// Null once the object is freed. For passing on within a call; never store it.
    T* Get() const { return anchor && anchor->object ? pointer : nullptr; }
    Anchor* GetAnchor() const { return anchor; }

    /// Takes a share in the object; empty once it is freed.
    Ptr<T> Lock() const { return {Get(), anchor ? anchor->object : nullptr}; }

    /// Empty unless the object is a `U`.
    template <class U>
    Ref<U> As() const {
        U* cast = dynamic_cast<U*>(Get());
        return {cast, cast ? anchor : nullptr};
    }

    /// Identity, which outlasts the object. To ask whether it is alive, test the `Ref` itself.
    template <class U>
    bool operator==(const Ref<U>& other) const {
        return anchor == other.GetAnchor();
    }
    template <class U>
    bool operator==(const Ptr<U>& other) const {
        return (anchor ? anchor->object : nullptr) == other.AsObject();
    }
    bool operator==(const T* raw) const { return Get() == raw; }
    bool operator==(std::nullptr_t) const = delete;

private:
    void Swap(Ref& other) {
        std::swap(pointer, other.pointer);
        std::swap(anchor, other.anchor);
    }

    T* pointer = nullptr;
    Anchor* anchor = nullptr;
};

template <class T>
Ref(T*) -> Ref<T>;
template <class T>
Ref(Ptr<T>) -> Ref<T>;
template <class T>
Ptr(T*) -> Ptr<T>;

/// Keeps an object, and the object it is part of, alive. Runners hold one for each scheduled call.
class Pin {
public:
    Pin() = default;
    explicit Pin(const Object* object) : part(object) {
        for (const Object* outer = object ? object->Whole() : nullptr; outer;
             outer = outer->Whole()) {
            wholes.emplace_back(outer);
        }
    }

private:
    // A part may live inside its whole, so it is released first.
    std::vector<Ptr<const Object>> wholes;
    Ptr<const Object> part;
};

template <class T>
struct std::hash<Ptr<T>> {
    size_t operator()(const Ptr<T>& ptr) const { return hash<const void*>()(ptr.AsObject()); }
};

template <class T>
struct std::hash<Ref<T>> {
    size_t operator()(const Ref<T>& ref) const { return hash<const void*>()(ref.GetAnchor()); }
};
