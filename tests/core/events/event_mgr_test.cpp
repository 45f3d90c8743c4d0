/*
 * Checks how EventMgr keeps and walks its lists of handlers, and how EventArgs hand back their
 * values. Handlers add a digit to the listener's page, so the final text tells which of them ran
 * and in what order.
 */
#include "core/events/event_mgr.h"

#include "engine/math/vector.h"
#include "support/logged_errors.h"

namespace {

struct Listener : Object {
    void First(const EventArgs&) { page += '1'; }
    void Second(const EventArgs&) { page += '2'; }

    std::string page;
};

TEST(EventMgr, RefusesDuplicatesAndOutlastsAThrow) {
    const Ptr<Listener> listener = New<Listener>();
    EventMgr events;
    events.AddEvent(EntityEvent::Kill, {listener, &Listener::First});
    // The same object and method count as one handler, so the first dispatch writes a single 1.
    events.AddEvent(EntityEvent::Kill, {listener, &Listener::First});
    // Throws when the event carries no arguments, as in the first dispatch. That is logged once,
    // and Second still runs after it.
    events.AddEvent(EntityEvent::Kill, [](const EventArgs& args) { args.Get<int>(0); });
    events.AddEvent(EntityEvent::Kill, {listener, &Listener::Second});
    events.DispatchEvent(EntityEvent::Kill);
    events.DispatchEvent(EntityEvent::Miss);
    events.RemoveEvent(EntityEvent::Kill, {listener, &Listener::First});
    events.DispatchEvent(EntityEvent::Kill, {1});
    EXPECT_EQ(listener->page, "122");
    EXPECT_EQ(TakeLoggedErrors().size(), 1U);
}

TEST(EventMgr, ADispatchFollowsChangesToItsList) {
    const Ptr<Listener> listener = New<Listener>();
    EventMgr events;
    events.AddEvent("grow", {listener, [&](const EventArgs&) {
                                 // Added while "grow" is being dispatched, First still runs in
                                 // that same dispatch and writes the 1.
                                 events.AddEvent("grow", {listener, &Listener::First});
                             }});
    // Clearing the lists in mid-dispatch keeps Second, next in line, from running.
    events.AddEvent("end", {listener, [&](const EventArgs&) { events.RemoveAllEvent(); }});
    events.AddEvent("end", {listener, &Listener::Second});
    events.DispatchEvent("grow");
    events.DispatchEvent("end");
    EXPECT_EQ(listener->page, "1");
}

TEST(EventArgs, GiveBackWhatTheyHoldInAnyFittingType) {
    const Ptr<Listener> listener = New<Listener>();
    const EventArgs args{true, int64_t{7}, 1.5f, Vec3::Up(), listener, "word"};
    EXPECT_TRUE(args.Get<bool>(0));
    EXPECT_EQ(args.Get<float>(1), 7);
    EXPECT_EQ(args.Get<double>(2), 1.5);
    EXPECT_EQ(args.Get<Vec3>(3), Vec3::Up());
    EXPECT_TRUE(args.GetRef<Listener>(4) == listener);
    EXPECT_EQ(args.Get<std::string>(5), "word");
    EXPECT_THROW(args.Get<int>(3), std::bad_any_cast);
}

}  // namespace
