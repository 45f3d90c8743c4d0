/*
 * Drives small trees of scene objects through frames and checks hooks, activity, searches, poses,
 * child order, cloning, freeing and routines. Probe and the routines of Actor write each step into
 * one shared log through Note, and TakeCalls returns that log and empties it, so an expectation
 * covers what happened since the last take. SceneTest supplies a root with one child, and
 * RoutineTest adds an Actor to that child. Much of the timing relies on frames of a thirtieth of a
 * second.
 */
#include "engine/scene/scene.h"
#include "support/engine_test.h"
#include "support/logged_errors.h"

namespace {

using testing::ElementsAre;
using testing::IsEmpty;
using Calls = std::vector<std::string>;

// Leaves an empty list behind, so calling it without using the result discards what was noted so
// far.
Calls TakeCalls() {
    return std::exchange(PerBoot<Calls>(), {});
}
void Note(std::string call) {
    PerBoot<Calls>().push_back(std::move(call));
}

struct Probe : Component {
    // Lists the links that the clone test expects to be carried over: two to objects and a list to
    // components.
    void Describe(Fields& fields) override {
        fields("inside", inside)("outside", outside)("peers", peers);
    }
    void OnCreated() override { Note("created"); }
    void OnEnabled() override { Note("enabled"); }
    void OnStarted() override { Note("started"); }
    void OnPhysicsStep() override { Note("step"); }
    void OnFrame() override { Note("frame"); }
    void OnFrameEnd() override { Note("end"); }
    void OnDisabled() override { Note("disabled"); }
    void OnDestroyed() override { Note("destroyed"); }

    Ref<SceneObject> inside, outside;
    std::vector<Ref<Probe>> peers;
};

class SceneTest : public EngineTest {
protected:
    // `root` must be declared before `child`, because members are built in this order and the
    // child takes it as its parent.
    const Ref<SceneObject> root = SceneObject::Create("root");
    const Ref<SceneObject> child = SceneObject::Create("child", root);
};

TEST_F(SceneTest, HooksComeInOrderAndDestructionWaitsForTheEndOfTheFrame) {
    const Ref<Probe> probe = child->AddComponent<Probe>();
    // Creation and enabling happen inside AddComponent, while "started" waits for the first frame.
    EXPECT_THAT(TakeCalls(), ElementsAre("created", "enabled"));
    root->Destroy();
    // A second request changes nothing: "disabled" and "destroyed" still come once.
    root->Destroy();
    EXPECT_TRUE(probe);
    RunFrames(2);
    EXPECT_THAT(TakeCalls(),
                ElementsAre("started", "step", "frame", "end", "disabled", "destroyed"));
    EXPECT_FALSE(probe);
    // A link to a destroyed component tests false but can still be followed to its object.
    EXPECT_EQ(probe->Node()->Name(), "child");
}

TEST_F(SceneTest, ActivityFollowsAncestorsAndReparentingAtOnce) {
    root->SetActive(false);
    child->AddComponent<Probe>();
    // Under an inactive ancestor even "created" is held back until the object first becomes
    // active.
    EXPECT_THAT(TakeCalls(), IsEmpty());
    // Leaving the inactive root makes the child active, so it is created and enabled. Going back
    // disables it, and waking the root enables it again without a second "created".
    child->SetParent(nullptr);
    child->SetParent(root);
    root->SetActive(true);
    EXPECT_THAT(TakeCalls(), ElementsAre("created", "enabled", "disabled", "enabled"));
    // The child is below the root, so this would close a loop.
    EXPECT_THROW(root->SetParent(child), std::logic_error);
}

TEST_F(SceneTest, FramesGoOnAtTimeScaleZeroButPhysicsDoesNot) {
    child->AddComponent<Probe>();
    RunFrames();
    // Drops the calls of the first frame, which include "started" and a physics step.
    TakeCalls();
    Time::SetScale(0);
    RunFrames();
    EXPECT_THAT(TakeCalls(), ElementsAre("frame", "end"));
    // Two frames have passed in unscaled time and one in scaled time.
    EXPECT_FLOAT_EQ(Time::UnscaledNow(), 2 * Time::Now());
}

TEST_F(SceneTest, AThrowingHookIsLoggedAndTheFrameGoesOn) {
    struct Faulty : Component {
        // Following an empty link throws, which makes the hook fail.
        void OnFrame() override { Ref<SceneObject>()->SetActive(true); }
    };
    root->AddComponent<Faulty>();
    child->AddComponent<Probe>();
    RunFrames();
    ExpectLoggedError("empty pointer");
    EXPECT_THAT(TakeCalls(), testing::Contains("frame"));
}

TEST_F(SceneTest, OnlyTheSceneWideFindSkipsInactiveObjects) {
    const Ref<SceneObject> leaf = SceneObject::Create("leaf", child);
    EXPECT_EQ(SceneObject::FindInScene("child/leaf"), leaf);
    // A leading slash demands that the path begin at a root. This has to be asked before the twin
    // exists, since its parent is a root named "child".
    EXPECT_FALSE(SceneObject::FindInScene("/child/leaf"));
    const Ref<SceneObject> twin = SceneObject::Create("leaf", SceneObject::Create("child"));
    child->SetActive(false);
    EXPECT_EQ(SceneObject::FindInScene("child/leaf"), twin);
    twin->SetActive(false);
    EXPECT_FALSE(SceneObject::FindInScene("leaf"));
    // Find on an object still reaches a leaf that its inactive parent switches off.
    EXPECT_EQ(root->Find("child/leaf"), leaf);
}

TEST_F(SceneTest, ADelayedDestructionWaitsForScaledTime) {
    root->Destroy(1);
    Time::SetScale(0);
    RunSeconds(2);
    EXPECT_TRUE(root);
    Time::SetScale(1);
    // The 2 seconds at scale zero did not count, so 0.9 is short of the delay and 1.1 is past it.
    RunSeconds(0.9f);
    EXPECT_TRUE(root);
    RunSeconds(0.2f);
    EXPECT_FALSE(root);
}

TEST_F(SceneTest, ComponentsAreFoundByTheirBaseAboveAndBelowAndComeAndGoAtRunTime) {
    struct Marker {
        virtual ~Marker() = default;
    };
    // Marker is no Component, so finding a Marked by it needs a cast across to the other base.
    struct Marked : Component, Marker {};
    const Ref<SceneObject> leaf = SceneObject::Create("leaf", child);
    const Ref<Marked> top = root->AddComponent<Marked>();
    const Ref<Marked> low = leaf->AddComponent<Marked>();
    leaf->SetActive(false);

    // The search upward begins with the object itself and finds its component although the object
    // is inactive.
    EXPECT_EQ(leaf->GetComponentInParents<Marker>().Get(), low.Get());
    EXPECT_EQ(child->GetComponentInParents<Marker>().Get(), top.Get());
    // The child has no component of its own, and the inactive leaf is passed over unless the
    // search asks for it.
    EXPECT_EQ(child->GetComponentsInChildren<Component>().size(), 0u);
    EXPECT_EQ(child->GetComponentInChildren<Marked>(Search::IncludeInactive), low);
    EXPECT_EQ(root->GetComponentsInChildren<Marker>(Search::IncludeInactive).size(), 2u);

    const Ref<Probe> probe = child->AddComponent<Probe>();
    probe->DestroyNow();
    probe->DestroyNow();
    EXPECT_THAT(TakeCalls(), ElementsAre("created", "enabled", "disabled", "destroyed"));
    EXPECT_FALSE(child->GetComponent<Probe>());
}

TEST_F(SceneTest, ReparentingKeepsTheWorldOrTheLocalPose) {
    root->SetPosition({1, 0, 0});
    root->SetEulerAngles({0, 90, 0});
    root->SetLocalScale({2, 2, 2});
    child->SetLocalPosition({0, 0, 1});
    // The local (0, 0, 1) doubles to 2, the quarter turn points it along x, and the root's own 1
    // makes 3.
    EXPECT_EQ(child->Position(), Vec3(3, 0, 0));
    child->SetParent(nullptr);
    EXPECT_EQ(child->LocalPosition(), Vec3(3, 0, 0));
    EXPECT_EQ(child->LocalScale(), Vec3(2, 2, 2));
    EXPECT_EQ(child->Forward(), Vec3::FromHeading(90));
    // The local (3, 0, 0) stays as it is: doubled to 6 and turned onto negative z, it lands at (1,
    // 0, -6). Without Keep::LocalPose the world pose would be kept, as it was on leaving.
    child->SetParent(root, Keep::LocalPose);
    EXPECT_EQ(child->Position(), Vec3(1, 0, -6));
}

std::vector<std::string> Names(const std::vector<Ptr<SceneObject>>& objects) {
    std::vector<std::string> names;
    for (const Ptr<SceneObject>& object : objects) names.push_back(object->Name());
    return names;
}

/// Counts the changes to its object's children.
struct ChildWatch : Component {
    void OnChildrenChanged() override { ++changes; }
    int changes = 0;
};

TEST_F(SceneTest, ChildrenKeepTheirOrderAndPlacesThroughLeavingAndMoving) {
    const Ref<ChildWatch> watch = root->AddComponent<ChildWatch>();
    // Removes the fixture's child, so that the root holds just the lettered ones.
    child->DestroyNow();
    std::vector<Ref<SceneObject>> kids;
    for (const char* name : {"a", "b", "c", "d", "e", "f", "g", "h"})
        kids.push_back(SceneObject::Create(name, root));
    const Ref<SceneObject> elsewhere = SceneObject::Create("elsewhere");
    const auto expect = [&](std::vector<std::string> order) {
        EXPECT_EQ(root->ChildCount(), static_cast<int>(order.size()));
        EXPECT_EQ(Names(root->Children()), order);
        // The index that a child reports must match its place in the list, even after others
        // before it have left.
        for (int index = 0; index < root->ChildCount(); ++index)
            EXPECT_EQ(root->Child(index)->SiblingIndex(), index) << order[index];
    };

    // Several leave between two reads, the last among them, and one comes back at the end.
    kids[2]->DestroyNow();
    kids[4]->SetParent(elsewhere);
    kids[7]->DestroyNow();
    kids[5]->DestroyNow();
    kids[4]->SetParent(root);
    expect({"a", "b", "d", "g", "e"});

    watch->changes = 0;
    kids[4]->MoveToLast();  // already there
    kids[0]->MoveToFirst();
    EXPECT_EQ(watch->changes, 0);
    // From a b d g e, this gives b d g e a, the next d g e b a, then e d g b a. The last index,
    // 99, is cut to the end and gives e g b a d. Each move is reported once.
    kids[0]->MoveToLast();
    kids[1]->SetSiblingIndex(3);
    kids[4]->SetSiblingIndex(0);
    kids[3]->SetSiblingIndex(99);
    EXPECT_EQ(watch->changes, 4);
    expect({"e", "g", "b", "a", "d"});

    // Many come and go between two reads.
    for (int round = 0; round < 50; ++round) {
        SceneObject::Create("passing", root)->DestroyNow();
        kids[6]->MoveToLast();
        kids[1]->MoveToLast();
    }
    // One round already gives this order, and the other 49 must leave it alone while places keep
    // being vacated.
    expect({"e", "a", "d", "g", "b"});
}

TEST_F(SceneTest, RootsKeepTheirOrderThroughLeaving) {
    const auto ours = [] {
        std::vector<std::string> names = Names(Scene::Instance().Roots());
        // The scene has other roots, such as the fixture's, so the test's own are picked out by
        // their one-letter names.
        std::erase_if(names, [](const std::string& name) { return name.size() != 1; });
        return names;
    };
    std::vector<Ref<SceneObject>> roots;
    for (const char* name : {"p", "q", "r", "s"}) roots.push_back(SceneObject::Create(name));
    roots[1]->DestroyNow();
    roots[3]->SetParent(root);
    roots[0]->MoveToLast();
    EXPECT_EQ(ours(), (std::vector<std::string>{"r", "p"}));
    // A root's sibling index counts among all the scene's roots, not just the four made here.
    EXPECT_EQ(roots[0]->SiblingIndex(), static_cast<int>(Scene::Instance().Roots().size()) - 1);
}

/// Counts the changes of its object's world pose.
struct PoseWatch : Component {
    // Asks for pose changes to be reported to this component.
    void OnCreated() override { WatchPose(); }
    void OnPoseChanged() override { ++changes; }
    int changes = 0;
};

TEST_F(SceneTest, AMoveOrTurnReachesWhatWasReadBelowAndTellsItsWatchersOnce) {
    const Ref<SceneObject> leaf = SceneObject::Create("leaf", child);
    const Ref<PoseWatch> watch = leaf->AddComponent<PoseWatch>();
    leaf->SetLocalPosition({0, 0, 1});
    // Reading the position brings the leaf's pose up to date, so that the next move above it is
    // reported again.
    EXPECT_EQ(leaf->Position(), Vec3(0, 0, 1));
    watch->changes = 0;

    root->SetLocalPosition({1, 0, 0});
    root->SetLocalPosition({2, 0, 0});
    EXPECT_EQ(watch->changes, 1);  // not again until read
    // Its matrix stale already, a turn still reaches it.
    root->SetEulerAngles({0, 90, 0});
    EXPECT_EQ(watch->changes, 2);
    // The root's turn swings the leaf's offset of 1 from z to x, and the root stands at 2, which
    // makes 3.
    EXPECT_LT(Distance(leaf->Position(), Vec3(3, 0, 0)), 1e-5f);
    EXPECT_LT(Distance(leaf->Forward(), Vec3::Right()), 1e-5f);

    child->SetLocalScale({2, 2, 2});
    EXPECT_EQ(watch->changes, 3);
    EXPECT_LT(Distance(leaf->WorldScale(), Vec3(2, 2, 2)), 1e-5f);
    EXPECT_LT(Distance(leaf->Position(), Vec3(4, 0, 0)), 1e-5f);
    child->SetParent(nullptr);
    // Leaving the parent is reported even though the world pose is kept, so a report does not
    // prove that the pose differs.
    EXPECT_EQ(watch->changes, 4);
    EXPECT_LT(Distance(leaf->Position(), Vec3(4, 0, 0)), 1e-5f);
}

TEST_F(SceneTest, LookingAtAPointTurnsForwardToItUnlessItIsHere) {
    root->SetPosition({1, 0, 1});
    root->LookAt({2, 0, 1});
    EXPECT_EQ(root->Forward(), Vec3::Right());
    EXPECT_NEAR(root->EulerAngles().y, 90, 0.01f);
    // Its own position gives no direction to face, so the earlier one stays.
    root->LookAt({1, 0, 1});
    EXPECT_EQ(root->Forward(), Vec3::Right());
}

TEST_F(SceneTest, EulerAnglesReadBackWithinOneTurn) {
    const std::pair<Vec3, Vec3> cases[] = {{{0, -90, 0}, {0, 270, 0}},
                                           {{0, 360, 0}, {0, 0, 0}},
                                           {{-30, 200, 45}, {330, 200, 45}},
                                           {{90, 40, 0}, {90, 40, 0}}};
    for (const auto& [set, read] : cases) {
        root->SetEulerAngles(set);
        EXPECT_LT(Distance(root->EulerAngles(), read), 0.01f) << set.x << " " << set.y;
    }
}

TEST_F(SceneTest, ACloneLinksToItsOwnPartsAndToTheSameOutsiders) {
    const Ptr<SceneObject> mould = SceneObject::CreateTemplate("mould");
    const Ref<Probe> probe = mould->AddComponent<Probe>();
    // The part lies inside the template, the root outside it, and the list links the probe to
    // itself: the three kinds of link that cloning must tell apart.
    probe->inside = SceneObject::Create("part", mould);
    probe->outside = root;
    probe->peers = {probe};
    // A template's components get no hooks. Those noted further down belong to the clone alone.
    EXPECT_THAT(TakeCalls(), IsEmpty());

    const Ref<SceneObject> clone = mould->Instantiate(root);
    const Ref<Probe> copy = clone->GetComponent<Probe>();
    EXPECT_EQ(clone->Path(), "root/mould(Clone)");
    EXPECT_EQ(copy->inside, clone->Find("part"));
    EXPECT_EQ(copy->outside, root);
    EXPECT_EQ(copy->peers[0], copy);
    EXPECT_THAT(TakeCalls(), ElementsAre("created", "enabled"));
}

TEST_F(SceneTest, DestroyedTreesAreFreed) {
    child->AddComponent<Probe>();
    root->Instantiate()->Destroy();
    RunFrames(2);
    // Counted after one full round, so that whatever the first clone leaves in place for good is
    // not taken for a leak.
    const size_t live = Collector::LiveObjects();
    root->Instantiate()->Destroy();
    RunFrames(2);
    EXPECT_EQ(Collector::LiveObjects(), live);
}

TEST_F(SceneTest, ARunningTreeIsFreedAtTheEndOfTheFrameThatDestroysIt) {
    child->AddComponent<Probe>();
    RunFrames(1);
    const size_t live = Collector::LiveObjects();
    {
        const Ref<SceneObject> copy = root->Instantiate();
        RunFrames(1);  // its components are started and called at every hook
        // The braces end the test's own link to the copy before the frame that destroys it, so
        // that it can't hold the tree.
        copy->Destroy();
    }
    RunFrames(1);
    EXPECT_EQ(Collector::LiveObjects(), live);
}

struct Actor : Component {
    Routine Outer() {
        Note("outer");
        co_await Inner();
        Note("back");
        co_await EndOfFrame();
        Note("done");
    }
    Routine Inner() {
        // StartRoutine runs a routine at once up to its first wait, so "outer" and "inner" are
        // noted before a frame passes.
        Note("inner");
        co_await Seconds(0.1f);
    }
    Routine HideSelf() {
        // Switching the object off doesn't cut the step short: the code runs on to the next wait,
        // and is dropped there.
        Node()->SetActive(false);
        Note("rest of step");
        co_await NextFrame();
        Note("never");
    }
    Routine Throw() {
        co_await NextFrame();
        throw std::runtime_error("stumbled");
    }
    Routine CallThrow() {
        co_await Throw();
        Note("never");
    }
};

class RoutineTest : public SceneTest {
protected:
    const Ref<Actor> actor = child->AddComponent<Actor>();
};

TEST_F(RoutineTest, NestedRoutinesStartAndReturnWithoutAGap) {
    const RoutineHandle run = actor->StartRoutine(actor->Outer());
    // The wait of 0.1 s takes three frames, so two bring nothing new. The third resumes both
    // routines and also reaches its own end of frame, hence "done" without a further frame.
    RunFrames(2);
    EXPECT_THAT(TakeCalls(), ElementsAre("outer", "inner"));
    RunFrames();
    EXPECT_THAT(TakeCalls(), ElementsAre("back", "done"));
    EXPECT_FALSE(run);
}

TEST_F(RoutineTest, StopsByHandleByNameAndByDeactivationInMidStep) {
    actor->StopRoutine(actor->StartRoutine(actor->Outer()));
    actor->StartRoutine(actor->Outer(), "named");
    actor->StopRoutine("named");
    // Drops the "outer" and "inner" that both routines noted on starting, before they were
    // stopped.
    TakeCalls();
    RunSeconds(1);
    actor->StartRoutine(actor->HideSelf());
    // Waking the object does not revive the routine that its deactivation ended.
    child->SetActive(true);
    RunSeconds(1);
    EXPECT_THAT(TakeCalls(), ElementsAre("rest of step"));
}

TEST_F(RoutineTest, AThrowEndsTheCallersToo) {
    actor->StartRoutine(actor->CallThrow());
    // The exception passes from Throw into CallThrow, which ends before its note, and is logged
    // instead of leaving RunFrames.
    RunFrames(3);
    ExpectLoggedError("stumbled");
    EXPECT_THAT(TakeCalls(), IsEmpty());
}

TEST_F(RoutineTest, DelayedCallsOutlastDeactivationButNotCancelling) {
    // The first tick comes after 0.5 s and then one each second: 0.5 and 1.5, with "once" between
    // them at 1. Cancelling at 2 s forestalls the one at 2.5.
    actor->CallEvery("tick", 0.5f, 1, [] { Note("tick"); });
    actor->CallAfter("once", 1, [] { Note("once"); });
    child->SetActive(false);
    RunSeconds(2);
    actor->CancelCalls("tick");
    RunSeconds(2);
    EXPECT_THAT(TakeCalls(), ElementsAre("tick", "once", "tick"));
}

TEST_F(SceneTest, RandomIntegersExcludeTheMaximumEvenWhenReversed) {
    std::set<int> forward, reversed;
    // With three possible values, 200 draws leave practically no chance of missing one.
    for (int draw = 0; draw < 200; ++draw) {
        forward.insert(Random::Int(1, 4));
        // The second argument is the one left out, whichever is larger, so 4 down to 1 gives 2, 3
        // and 4. With both equal, that value comes back.
        reversed.insert(Random::Int(4, 1));
    }
    EXPECT_THAT(forward, ElementsAre(1, 2, 3));
    EXPECT_THAT(reversed, ElementsAre(2, 3, 4));
    EXPECT_EQ(Random::Int(5, 5), 5);
}

}  // namespace
