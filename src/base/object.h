#pragma once

#include <cstddef>

class EventBase;
class Object;

/// What an object was made for, as the count of live objects tells them apart.
enum class Origin : unsigned char {
    Other,
    Content,  // the loaded content and what it is made of, which stays for the run
};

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
    Origin GetOrigin() const { return origin; }

    /// Makes whoever pins this object pin `whole` too. An object held by value must call this.
    void BecomePartOf(const Object& whole);
    Object* Whole() const { return whole ? whole->object : nullptr; }

    void Retain() const;
    void Release() const;
    /// How many `Ptr` hold it, so that a store can tell whether it alone still does.
    int Owners() const { return owners; }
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
    Origin origin;  // fits beside the flags, so an object is no larger for it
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
    /// Those of them that were made for `origin`.
    static size_t LiveObjects(Origin origin);

    /// While one lives, the objects made count as made for its origin.
    class MadeFor {
    public:
        explicit MadeFor(Origin origin);
        ~MadeFor();
        MadeFor(const MadeFor&) = delete;
        MadeFor& operator=(const MadeFor&) = delete;

    private:
        Origin outer;
    };

private:
    friend class Object;
    friend struct Anchor;

    static void Queue(const Object& object);
};
