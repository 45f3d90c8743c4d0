/*
 * Checks when objects die and what may still be done with them. Dropping the last Ptr does not
 * free an object at once: that waits for Collector::Collect(), so the tests call it by hand
 * between their steps. A Ref observes without keeping its object alive. The delegate and event
 * tests build on the same rules, and live counts are compared with one taken at the start of the
 * test, since other objects may exist already.
 */
#include "base/boot.h"
#include "base/delegate.h"
#include "base/registry.h"

namespace {

struct Thing : Object {
    using Object::MarkDestroyed;
    void Add(int amount) { total += amount; }

    // Each Thing observes itself. Once it is marked destroyed, this Ref holds on to it like one
    // from outside, so a test that wants it gone must clear the field or request a sweep.
    Ref<Thing> self = this;
    Event<int> changed{this};
    int total = 0;
};

struct Plain : Object {
    int value = 7;
};

TEST(Lifetime, TheLastReleaseFreesAtTheNextCollection) {
    Ref<Plain> observer = New<Plain>();
    EXPECT_EQ(observer->value, 7);
    Collector::Collect();
    EXPECT_FALSE(observer);
    EXPECT_THROW(observer->value = 1, std::logic_error);
    EXPECT_THROW(Ptr<Plain>()->value = 1, std::logic_error);
}

TEST(Lifetime, ADestroyedObjectStaysReadableUntilItsLastRefGoes) {
    const size_t before = Collector::LiveObjects();
    Ref<Thing> observer = New<Thing>();
    // Leaves `observer` as the last Ref, so that clearing it below lets the count return to
    // `before`.
    observer->self = nullptr;
    observer->MarkDestroyed();
    Collector::Collect();
    EXPECT_FALSE(observer);
    EXPECT_EQ(observer->total, 0);

    observer = nullptr;
    Collector::Collect();
    EXPECT_EQ(Collector::LiveObjects(), before);
}

TEST(Lifetime, ASweepFreesDestroyedObjectsThatObserveEachOther) {
    Ref<Thing> observer = New<Thing>();
    observer->MarkDestroyed();
    Collector::Collect();
    // The object's own `self` would hold it through plain collections; the sweep frees it despite
    // that and despite `observer`, which then reads null.
    Collector::RequestSweep();
    Collector::Collect();
    EXPECT_EQ(observer.Get(), nullptr);
}

TEST(Lifetime, LiveObjectsAreCountedByWhatTheyWereMadeFor) {
    struct Weapon : Object {
        Plain timer;  // a part is made for what its whole is made for
    };
    const size_t before = Collector::LiveObjects(Origin::Content);
    Ptr<Weapon> content;
    Ptr<Plain> other;
    {
        const Collector::MadeFor loading(Origin::Content);
        content = New<Weapon>();
        const Collector::MadeFor inner(Origin::Other);
        other = New<Plain>();
    }
    const Ptr<Plain> after = New<Plain>();
    // The two are the Weapon and the timer inside it. `other` falls under the inner scope, and
    // `after` is made once both scopes have closed.
    EXPECT_EQ(Collector::LiveObjects(Origin::Content), before + 2);
    EXPECT_EQ(content->GetOrigin(), Origin::Content);
    EXPECT_EQ(other->GetOrigin(), Origin::Other);
    EXPECT_EQ(after->GetOrigin(), Origin::Other);

    content = nullptr;
    Collector::Collect();
    EXPECT_EQ(Collector::LiveObjects(Origin::Content), before);
}

TEST(Lifetime, APinKeepsTheWholeOfAPart) {
    struct Weapon : Object {
        Weapon() { timer.BecomePartOf(*this); }
        Plain timer;
    };
    Ref<Weapon> weapon = New<Weapon>();
    // The pin names only the timer, yet the Weapon outlives a collection with no Ptr to it,
    // because BecomePartOf tied the part to its whole.
    Pin pin(&weapon->timer);
    Collector::Collect();
    EXPECT_TRUE(weapon);
    pin = {};
    Collector::Collect();
    EXPECT_FALSE(weapon);
}

TEST(Delegate, IsCalledOnADestroyedTargetButNotOnAFreedOne) {
    Ptr<Thing> thing = New<Thing>();
    const Delegate<void(int)> add{thing, &Thing::Add};
    thing->MarkDestroyed();
    add(2);
    EXPECT_EQ(thing->total, 2);

    thing->self = nullptr;
    thing = nullptr;
    Collector::Collect();
    EXPECT_FALSE(add);
    // With the target freed, the call does nothing; it neither throws nor changes anything.
    add(2);
}

TEST(Event, CallsTheListAsItStoodAndUnsubscribesByTargetAndMethod) {
    const Ptr<Thing> thing = New<Thing>();
    Event<int> event;
    // The first handler removes the second during the call. event(1) still reaches Add, as it runs
    // the list as it stood, while event(10) does not, so the total stays 1.
    event += {thing, [&](int) { event -= {thing, &Thing::Add}; }};
    event += {thing, &Thing::Add};
    event(1);
    event(10);
    EXPECT_EQ(thing->total, 1);
}

TEST(Event, EndsAtAThrowAndIsEmptiedWithItsOwner) {
    const Ptr<Thing> thing = New<Thing>();
    thing->changed += [](int) { throw std::runtime_error("first"); };
    thing->changed += {thing, &Thing::Add};
    EXPECT_THROW(thing->changed(1), std::runtime_error);
    EXPECT_EQ(thing->total, 0);
    thing->MarkDestroyed();
    EXPECT_TRUE(thing->changed.Empty());
}

TEST(Singleton, MayBeReenteredWhileBuiltAndBelongsToOneBoot) {
    struct Counter : Singleton<Counter> {
        // Instance() inside the constructor yields the object being built. The initializer of
        // `count` has run by then, so the 1 stays and the first increment gives 2.
        Counter() { Instance().count = 1; }
        int count = 0;
    };
    EXPECT_EQ(++Counter::Instance().count, 2);
    boot::RunStage(boot::Stage::DropState);
    EXPECT_EQ(Counter::Instance().count, 1);
}

TEST(Registry, MakesOnlyWhatWasEnteredAndRefusesAKeyTwice) {
    using Things = Registry<Object>;
    Things::Add<Plain>({1, 2});
    EXPECT_TRUE(Things::Make(2).As<Plain>());
    EXPECT_FALSE(Things::Make(3));
    // The key alone decides: 1 is refused although the type differs from the one entered before.
    EXPECT_THROW(Things::Add<Thing>(1), std::logic_error);
}

}  // namespace
