/*
 * Counts the owners of each object and frees it later, never at the moment its last owner lets go.
 * `Release` and `Anchor::DropRef` only queue an object; `Collector::Collect` then deletes what is
 * queued, except destroyed objects that are still observed, which linger until their last ref
 * drops or a sweep is requested. An anchor has a life of its own and goes once its object and all
 * its refs and watches are gone. The heap's lists and counts have no lock, so all of this belongs
 * to the main thread.
 */
#include "base/object.h"

#include <cxxabi.h>
#include <cassert>
#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <typeinfo>
#include <unordered_set>
#include <utility>
#include <vector>

#include "base/delegate.h"
#include "base/object_kinds.h"

namespace {

// It starts true on purpose: when all of a program's thread-local data starts as zero, mold 1.10
// can misplace the read-only segment, and the program then fails to load.
thread_local bool onOtherThread = true;

// Runs before the ordinary static constructors, so that static objects made there already pass the
// main-thread asserts.
[[gnu::constructor(101)]] void MarkMainThread() {
    onOtherThread = false;
}

struct Heap {
    std::vector<const Object*> unowned;
    std::unordered_set<const Object*> lingering;  // unowned and destroyed, but still observed
    size_t live = 0;
    size_t liveByOrigin[2] = {};  // by `Origin`
    Origin making = Origin::Other;
    bool sweepRequested = false;
    std::unique_ptr<std::unordered_set<const Object*>> tracked;  // only while counting kinds
};

/// Never destructed: static objects may release theirs at exit.
Heap& TheHeap() {
    static Heap* heap = new Heap;
    return *heap;
}

void FreeIfUnused(Anchor* anchor) {
    if (!anchor->object && anchor->refs == 0 && anchor->watches == 0) delete anchor;
}

}  // namespace

void ThrowEmptyAccess() {
    throw std::logic_error("Went through an empty pointer");
}

bool IsMainThread() {
    return !onOtherThread;
}

void Anchor::DropRef() {
    assert(IsMainThread());
    if (--refs > 0) return;
    // `Queue` itself turns away an object that still has owners. The anchor must come last, since
    // freeing it deletes `this`.
    if (object && object->IsDestroyed()) Collector::Queue(*object);
    FreeIfUnused(this);
}

void Anchor::DropWatch() {
    assert(IsMainThread());
    --watches;
    FreeIfUnused(this);
}

Object::Object() {
    assert(IsMainThread());
    Heap& heap = TheHeap();
    ++heap.live;
    // The origin is kept in the object so that its destructor lowers the same count, whatever is
    // being made by then.
    origin = heap.making;
    ++heap.liveByOrigin[static_cast<size_t>(origin)];
    if (heap.tracked) heap.tracked->insert(this);
}

Object::~Object() {
    Heap& heap = TheHeap();
    --heap.live;
    --heap.liveByOrigin[static_cast<size_t>(origin)];
    if (heap.tracked) heap.tracked->erase(this);
    if (whole) whole->DropWatch();
    if (anchor) {
        // Links that remain now read null, and the last of them to drop frees the anchor.
        anchor->object = nullptr;
        FreeIfUnused(anchor);
    }
}

void Object::BecomePartOf(const Object& newWhole) {
    Anchor* previous = std::exchange(whole, newWhole.GetAnchor());
    // The watch keeps the whole's anchor allocated after the whole is freed, so `Whole()` then
    // gives null.
    ++whole->watches;
    if (previous) previous->DropWatch();
}

void Object::Retain() const {
    assert(IsMainThread());
    ++owners;
}

void Object::Release() const {
    assert(IsMainThread() && owners > 0);
    if (--owners == 0) Collector::Queue(*this);
}

Anchor* Object::GetAnchor() const {
    assert(IsMainThread());
    // Made on first request, so an object that nothing observes needs no second allocation.
    if (!anchor) anchor = new Anchor{.object = const_cast<Object*>(this)};
    return anchor;
}

void Object::MarkDestroyed() {
    // Only a mark: the memory stays until no owner is left and `Collect` runs.
    destroyed = true;
    for (EventBase* event = events; event; event = event->nextOfOwner) event->Clear();
}

void Collector::Queue(const Object& object) {
    // An object queued twice would be deleted twice.
    if (object.owners > 0 || object.queued) return;
    object.queued = true;
    TheHeap().unowned.push_back(&object);
}

void Collector::Collect() {
    Heap& heap = TheHeap();
    const bool sweeping = std::exchange(heap.sweepRequested, false);
    if (sweeping) {
        // The set is swapped out first, and its objects go through the same queue as the rest.
        for (const Object* object : std::exchange(heap.lingering, {})) Queue(*object);
    }
    // Destructors may release further objects, so this repeats until none are queued. Each round
    // walks a list of its own, because queueing during the walk would invalidate its iterators.
    while (!heap.unowned.empty()) {
        for (const Object* object : std::exchange(heap.unowned, {})) {
            // Only a destroyed object is held back by refs; one without owners that was never
            // marked destroyed is freed, and its refs then read null.
            const bool observed = object->destroyed && object->anchor && object->anchor->refs > 0;
            if (object->owners > 0 || (observed && !sweeping)) {
                // Cleared so that a later `Release`, last `DropRef` or sweep can queue it again.
                object->queued = false;
                if (object->owners == 0) heap.lingering.insert(object);
                continue;
            }
            if (object->destroyed) heap.lingering.erase(object);
            // It stays marked as queued, so that nothing its destructor does can queue it again.
            delete object;
        }
    }
}

void Collector::RequestSweep() {
    TheHeap().sweepRequested = true;
}

size_t Collector::LiveObjects() {
    return TheHeap().live;
}

size_t Collector::LiveObjects(Origin origin) {
    return TheHeap().liveByOrigin[static_cast<size_t>(origin)];
}

// Scopes nest: each keeps the origin it replaced and puts it back, so they must end in reverse
// order.
Collector::MadeFor::MadeFor(Origin origin) : outer(std::exchange(TheHeap().making, origin)) {
    assert(IsMainThread());
}

Collector::MadeFor::~MadeFor() {
    TheHeap().making = outer;
}

void TrackLiveObjectKinds() {
    Heap& heap = TheHeap();
    // A second call keeps the set already gathered.
    if (!heap.tracked) heap.tracked = std::make_unique<std::unordered_set<const Object*>>();
}

namespace {

template <class Counted>
std::map<std::string, size_t> CountTrackedByKind(Counted counted) {
    std::map<std::string, size_t> counts;
    const Heap& heap = TheHeap();
    if (!heap.tracked) return counts;
    for (const Object* object : *heap.tracked) {
        if (!counted(*object)) continue;
        const char* mangled = typeid(*object).name();
        int status = 0;
        // The demangled name is allocated with `malloc`, hence `free`. If demangling fails, the
        // raw name is counted.
        std::unique_ptr<char, decltype(&std::free)> readable(
            abi::__cxa_demangle(mangled, nullptr, nullptr, &status), &std::free);
        ++counts[status == 0 ? readable.get() : mangled];
    }
    return counts;
}

}  // namespace

std::map<std::string, size_t> CountLiveObjectsByKind() {
    return CountTrackedByKind([](const Object&) { return true; });
}

std::map<std::string, size_t> CountLiveObjectsByKind(Origin origin) {
    return CountTrackedByKind([=](const Object& object) { return object.GetOrigin() == origin; });
}

std::vector<const Object*> TrackedLiveObjects() {
    const Heap& heap = TheHeap();
    if (!heap.tracked) return {};
    return {heap.tracked->begin(), heap.tracked->end()};
}
