#pragma once

#include <cstddef>

class EventBase;
class Object;

/// Thrown on going through an empty `Ptr`, `Ref` or `Delegate`.
[[noreturn]] void ThrowEmptyAccess();

bool IsMainThread();

/// What weak links hold in place of an object. It outlives the object while any is left.
struct Anchor {
    Object* object;  // null once freed
    int refs = 0;    // each keeps a destroyed object readable
    int watches = 0;

    void DropRef();
    void DropWatch();
};

/// The base of everything that `Ptr` owns and `Ref` observes. Make one with `New<T>()`.
/// For the main thread only.
class Object {
public:
    Object();
    /// A copy is a new object, with its own count and no observers.
    Object(const Object&) : Object() {}
    Object& operator=(const Object&) { return *this; }
    virtual ~Object();

    bool IsDestroyed() const { return destroyed; }

    /// Makes whoever pins this object pin `whole` too. An object held by value must call this.
    void BecomePartOf(const Object& whole);
    Object* Whole() const { return whole ? whole->object : nullptr; }

    void Retain() const;
    void Release() const;
    Anchor* GetAnchor() const;

protected:
    /// From now on every `Ref` tests false. Also empties the events that name this as their owner.
    void MarkDestroyed();

private:
    friend class EventBase;
    friend class Collector;

    mutable int owners = 1;
    mutable bool queued = false;
    bool destroyed = false;
    mutable Anchor* anchor = nullptr;
    Anchor* whole = nullptr;
    EventBase* events = nullptr;
};

/// Frees the objects that nobody owns.
class Collector {
public:
    /// Frees all but the destroyed objects that a `Ref` still reads. The loop calls it between
    /// frames, where no object is inside a call.
    static void Collect();
    /// Makes the next `Collect` free those too. For battle release and the window sweep.
    static void RequestSweep();
    static size_t LiveObjects();

private:
    friend class Object;
    friend struct Anchor;

    static void Queue(const Object& object);
};
