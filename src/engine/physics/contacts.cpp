// The physics step: the push-out, then what touches what, then the calls about what changed.

#include <algorithm>
#include <memory>
#include <unordered_map>

#include "base/known_by_object.h"
#include "engine/loop/frame_system.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/push_out.h"

namespace {

/// The push-out leaves solids just apart, which still counts as touching.
constexpr float kSolidReach = 0.005f;
/// A contact lasts until the two are this far apart, so that a resting one does not flicker.
constexpr float kHoldReach = 0.03f;

enum class Phase { Enter, Stay, Exit };

using ListenerList = std::shared_ptr<const std::vector<Ref<ContactListener>>>;

/// The listeners of the objects that contacts have told: bullets from the pools and the bodies
/// that they reach open contacts step after step.
using KnownListeners = KnownByObject<SceneObject, ListenerList>;

/// The listeners of one object as a contact last told them.
class Listeners {
public:
    const std::vector<Ref<ContactListener>>& Of(const SceneObject& object, KnownListeners& known) {
        if (of != &object || edits != object.ComponentEdits()) {
            list = known.Of(object, [](const SceneObject& listening) {
                return std::make_shared<const std::vector<Ref<ContactListener>>>(
                    listening.GetComponents<ContactListener>());
            });
            of = &object;
            edits = object.ComponentEdits();
        }
        return *list;
    }

private:
    const SceneObject* of = nullptr;
    uint64_t edits = 0;
    ListenerList list;
};

/// It owns all three, so that an exit can still tell of something destroyed.
struct Side {
    explicit Side(const ColliderProxy& proxy)
        : collider(proxy.collider),
          object(proxy.collider->Node().Lock()),
          root(proxy.body ? proxy.body->Node().Lock() : object) {}

    /// The side of a contact that goes on, kept whole while its collider is on the same body.
    static Side From(Side& held, const ColliderProxy& proxy) {
        const SceneObject* const root = proxy.body ? proxy.body->Node().Get() : held.object.Get();
        if (held.root.Get() == root) return std::move(held);
        Side side(proxy);
        side.onObject = std::move(held.onObject);
        side.onRoot = std::move(held.onRoot);
        return side;
    }

    Ptr<Collider> collider;
    Ptr<SceneObject> object;
    Ptr<SceneObject> root;
    // Kept with the contact from step to step, so that telling allocates nothing.
    Listeners onObject, onRoot;
};

struct Pair {
    auto operator<=>(const Pair&) const = default;

    uint64_t first, second;  // serials, the lower first
    bool trigger;
};

struct Contact {
    Side first, second;
    Vec3 point;
    Vec3 normal;  // toward the first
};

/// By pair. Both lists are kept from one step to the next, so that a step allocates nothing once
/// warm.
using Contacts = std::vector<std::pair<Pair, Contact>>;

bool ByPair(const Contacts::value_type& entry, const Pair& pair) {
    return entry.first < pair;
}

/// The contact of a pair in a list sorted by pair, or null.
Contact* FindPair(Contacts& contacts, const Pair& pair) {
    const auto at = std::lower_bound(contacts.begin(), contacts.end(), pair, ByPair);
    return at != contacts.end() && at->first == pair ? &at->second : nullptr;
}

void Tell(ContactListener& listener, Phase phase, bool trigger, const Collision& collision) {
    using Listener = ContactListener;
    constexpr std::array kTriggerHooks{&Listener::OnTriggerEnter, &Listener::OnTriggerStay,
                                       &Listener::OnTriggerExit};
    constexpr std::array kCollisionHooks{&Listener::OnCollisionEnter, &Listener::OnCollisionStay,
                                         &Listener::OnCollisionExit};
    if (trigger) {
        (listener.*kTriggerHooks[static_cast<size_t>(phase)])(collision.collider);
    } else {
        (listener.*kCollisionHooks[static_cast<size_t>(phase)])(collision);
    }
}

void Tell(KnownListeners& known, Side& side, Phase phase, bool trigger,
          const Collision& collision) {
    const auto tellObject = [&](const SceneObject& object, Listeners& listeners) {
        for (const Ref<ContactListener>& listener : listeners.Of(object, known)) {
            if (!listener || !object.ActiveInHierarchy()) continue;
            logging::Guarded(object.Name(), [&] { Tell(*listener, phase, trigger, collision); });
        }
    };
    tellObject(*side.object, side.onObject);
    if (side.root != side.object) tellObject(*side.root, side.onRoot);
}

void Report(KnownListeners& known, Phase phase, const Pair& pair, Contact& contact) {
    auto& [first, second, point, normal] = contact;
    Tell(known, first, phase, pair.trigger, {second.collider, second.root, point, normal});
    Tell(known, second, phase, pair.trigger, {first.collider, first.root, point, -normal});
}

class ContactTracker {
public:
    void Step(PhysicsWorld& world) {
        world.GatherBodies(bodies);
        pushOut(world, bodies);
        for (const BodyParts& body : bodies) {
            for (ColliderProxy* part : body.parts) FindContacts(world, *part);
        }
        SortFound();
        ReportChanges(world);
    }

private:
    void FindContacts(PhysicsWorld& world, ColliderProxy& part) {
        const LayerMask solid = layers::SolidAgainst(part.layer);
        const Bounds reach = world.Current(part).bounds.Grown(kHoldReach);
        for (const ColliderProxy* other : world.Find(layers::SensedBy(part.layer), reach)) {
            // Two bodies find each other, and the earlier collider takes the pair.
            if (other->body && (other->body == part.body || other->serial < part.serial)) continue;
            const bool trigger = part.collider->IsTrigger() || other->collider->IsTrigger();
            if (!trigger && !(solid & layers::Mask(other->layer))) continue;
            if (part.serial < other->serial) {
                Test(part, *other, trigger);
            } else {
                Test(*other, part, trigger);
            }
        }
    }

    void Test(const ColliderProxy& first, const ColliderProxy& second, bool trigger) {
        const Pair pair{first.serial, second.serial, trigger};
        Contact* const held = FindPair(current, pair);
        const float reach = held ? kHoldReach : trigger ? 0 : kSolidReach;
        if (volumes::Apart(first.volume, second.volume, reach)) return;
        const volumes::Gap gap =
            volumes::Measure(first.volume, first.Core(), second.volume, second.Core());
        if (gap.distance > reach) return;
        Contact contact = held ? Contact{Side::From(held->first, first),
                                         Side::From(held->second, second), gap.point}
                               : Contact{Side(first), Side(second), gap.point};
        if (!trigger)
            contact.normal = volumes::LevelEscape(first.volume, second.volume, gap).direction;
        found.emplace_back(pair, std::move(contact));
    }

    /// By pair. Each pair is found once, from the side that takes it. The pairs are sorted apart
    /// from their contacts, which are large, and each contact then moves once.
    void SortFound() {
        order.clear();
        for (size_t i = 0; i < found.size(); ++i) order.emplace_back(found[i].first, i);
        std::sort(order.begin(), order.end(),
                  [](const auto& a, const auto& b) { return a.first < b.first; });
        sorted.clear();
        for (const auto& [pair, at] : order) sorted.push_back(std::move(found[at]));
        found.swap(sorted);
        sorted.clear();
    }

    /// Exits come first, so that a listener that moves from one thing to the next ends up inside.
    /// Both lists are sorted by pair, so each is walked once beside the other.
    void ReportChanges(const PhysicsWorld& world) {
        auto still = found.begin();
        for (auto& [pair, contact] : current) {
            while (still != found.end() && ByPair(*still, pair)) ++still;
            if (still == found.end() || still->first != pair)
                Report(listeners, Phase::Exit, pair, contact);
        }
        size_t kept = 0;
        auto before = current.begin();
        for (auto& entry : found) {
            auto& [pair, contact] = entry;
            while (before != current.end() && ByPair(*before, pair)) ++before;
            const bool entered = before != current.end() && before->first == pair;
            // An earlier call may have switched one off.
            const bool running = world.Contains(pair.first) && world.Contains(pair.second);
            if (running) Report(listeners, entered ? Phase::Stay : Phase::Enter, pair, contact);
            if (running || entered) {
                if (&found[kept] != &entry) found[kept] = std::move(entry);
                ++kept;
            }
        }
        found.erase(found.begin() + static_cast<std::ptrdiff_t>(kept), found.end());
        current.swap(found);
        // What ended lets go of its objects now, as it always did; the list keeps its room.
        found.clear();
    }

    Contacts current;
    Contacts found;  // this step's, before it becomes the current list
    // Kept for the sorting of each step's list.
    std::vector<std::pair<Pair, size_t>> order;
    Contacts sorted;
    KnownListeners listeners;
    std::vector<BodyParts> bodies;
    PushOut pushOut;
};

const FrameSystem kPhysics{FramePhase::Physics,
                           [] { PerBoot<ContactTracker>().Step(PhysicsWorld::Instance()); }};

}  // namespace
