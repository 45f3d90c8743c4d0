// The physics step: the push-out, then what touches what, then the calls about what changed.

#include "engine/loop/frame_system.h"
#include "engine/physics/contact_listener.h"
#include "engine/physics/push_out.h"

namespace {

/// The push-out leaves solids just apart, which still counts as touching.
constexpr float kSolidReach = 0.005f;
/// A contact lasts until the two are this far apart, so that a resting one does not flicker.
constexpr float kHoldReach = 0.03f;

enum class Phase { Enter, Stay, Exit };

/// It owns all three, so that an exit can still tell of something destroyed.
struct Side {
    explicit Side(const ColliderProxy& proxy)
        : collider(proxy.collider),
          object(proxy.collider->Node().Lock()),
          root(proxy.body ? proxy.body->Node().Lock() : object) {}

    Ptr<Collider> collider;
    Ptr<SceneObject> object;
    Ptr<SceneObject> root;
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

using Contacts = std::map<Pair, Contact>;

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

void Tell(const Side& side, Phase phase, bool trigger, const Collision& collision) {
    const auto tellObject = [&](const SceneObject& object) {
        for (const Ref<ContactListener>& listener : object.GetComponents<ContactListener>()) {
            if (!listener || !object.ActiveInHierarchy()) continue;
            logging::Guarded(object.Name(), [&] { Tell(*listener, phase, trigger, collision); });
        }
    };
    tellObject(*side.object);
    if (side.root != side.object) tellObject(*side.root);
}

void Report(Phase phase, const Pair& pair, const Contact& contact) {
    const auto& [first, second, point, normal] = contact;
    Tell(first, phase, pair.trigger, {second.collider, second.root, point, normal});
    Tell(second, phase, pair.trigger, {first.collider, first.root, point, -normal});
}

class ContactTracker {
public:
    void Step(PhysicsWorld& world) {
        world.GatherBodies(bodies);
        PushOut(world, bodies);
        Contacts found;
        for (const BodyParts& body : bodies) {
            for (ColliderProxy* part : body.parts) FindContacts(world, *part, found);
        }
        ReportChanges(world, found);
    }

private:
    void FindContacts(PhysicsWorld& world, ColliderProxy& part, Contacts& found) const {
        const LayerMask solid = layers::SolidAgainst(part.layer);
        const Bounds reach = world.Current(part).bounds.Grown(kHoldReach);
        for (const ColliderProxy* other : world.Find(layers::SensedBy(part.layer), reach)) {
            // Two bodies find each other, and the earlier collider takes the pair.
            if (other->body && (other->body == part.body || other->serial < part.serial)) continue;
            const bool trigger = part.collider->IsTrigger() || other->collider->IsTrigger();
            if (!trigger && !(solid & layers::Mask(other->layer))) continue;
            if (part.serial < other->serial) {
                Test(part, *other, trigger, found);
            } else {
                Test(*other, part, trigger, found);
            }
        }
    }

    void Test(const ColliderProxy& first, const ColliderProxy& second, bool trigger,
              Contacts& found) const {
        const Pair pair{first.serial, second.serial, trigger};
        const volumes::Gap gap = volumes::Measure(first.volume, second.volume);
        if (gap.distance > (current.contains(pair) ? kHoldReach : trigger ? 0 : kSolidReach))
            return;
        Contact contact{Side(first), Side(second), gap.point};
        if (!trigger)
            contact.normal = volumes::LevelEscape(first.volume, second.volume, gap).direction;
        found.emplace(pair, std::move(contact));
    }

    /// Exits come first, so that a listener that moves from one thing to the next ends up inside.
    void ReportChanges(const PhysicsWorld& world, Contacts& found) {
        for (const auto& [pair, contact] : current) {
            if (!found.contains(pair)) Report(Phase::Exit, pair, contact);
        }
        for (auto entry = found.begin(); entry != found.end();) {
            const auto& [pair, contact] = *entry;
            const bool entered = current.contains(pair);
            // An earlier call may have switched one off.
            const bool running = world.Contains(pair.first) && world.Contains(pair.second);
            if (running) Report(entered ? Phase::Stay : Phase::Enter, pair, contact);
            entry = running || entered ? std::next(entry) : found.erase(entry);
        }
        current.swap(found);
    }

    Contacts current;
    std::vector<BodyParts> bodies;
};

const FrameSystem kPhysics{FramePhase::Physics,
                           [] { PerBoot<ContactTracker>().Step(PhysicsWorld::Instance()); }};

}  // namespace
