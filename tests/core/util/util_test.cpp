/*
 * Exercises object pools, component singletons, the service registry, scene tree helpers and a few
 * small value formats on a running engine. Spawn() puts a component on a new node and returns a
 * Ref that does not own it, so the tests can see whether an object still exists. Ordinary
 * destruction takes effect in the next frame, which is why some checks run a frame first;
 * DestroyNow acts at once.
 */
#include "core/framework/services.h"
#include "core/timing/sequence_pool.h"
#include "core/util/bit_array_extension.h"
#include "core/util/game_common_funs.h"
#include "core/util/ko_json_tool.h"
#include "core/util/multiple_object_pool.h"
#include "core/util/object_pool.h"
#include "core/util/pair.h"
#include "core/util/singletons.h"
#include "support/engine_test.h"
#include "support/logged_errors.h"

namespace {

using testing::ElementsAre;
using Helpers = EngineTest;

struct Item : Component {};

template <class T>
Ref<T> Spawn(const std::string& name = "spawned", const Ref<SceneObject>& parent = nullptr) {
    return SceneObject::Create(name, parent)->AddComponent<T>();
}

TEST_F(Helpers, APooledListComesBackEmptyAndIsNotTakenInTwice) {
    const auto list = Ko::ListPool<int>::Get();
    list->push_back(1);
    Ko::ListPool<int>::Release(list);
    Ko::ListPool<int>::Release(list);
    // The second release is logged and ignored. Were the list pooled twice, the two Get() calls
    // below would hand it to two users.
    ExpectLoggedError("already released");
    EXPECT_EQ(Ko::ListPool<int>::Get(), list);
    EXPECT_TRUE(list->empty());
    EXPECT_NE(Ko::ListPool<int>::Get(), list);

    Ko::EngineObjectPool<Item> pool([] { return Spawn<Item>(); });
    // Alloc fills the pool with three idle items, and Get takes one of them: three in all, two
    // idle, one active.
    pool.Alloc(3);
    pool.Get();
    EXPECT_EQ(std::tuple(pool.countAll(), pool.countInactive(), pool.countActive()),
              std::tuple(3, 2, 1));
}

// The item source that MultipleObjectPool expects, under these very names. It keeps no cache and
// spawns a new item on each request.
struct ItemSource : Component {
    static Ref<ItemSource> Create(const Ref<SceneObject>&) { return Spawn<ItemSource>(); }
    template <class T>
    void CreateCache(const Ref<SceneObject>&) {}
    template <class T>
    Ref<T> DeQueue() {
        return Spawn<T>();
    }
};

TEST_F(Helpers, ClearedItemsAreParkedAndComeBackInOrder) {
    MultipleObjectPool<Item, ItemSource> pool;
    pool.Init(nullptr, nullptr);
    const std::array items{pool.get(), pool.get()};
    pool.clear();
    // clear() parks the items far off at x = -5000 or beyond; hold(1) then lets one of them go on
    // running and stops the rest. get() hands them out in their old order and starts a stopped one
    // again.
    pool.hold(1);
    EXPECT_LE(items[0]->Node()->LocalPosition().x, -5000);
    EXPECT_TRUE(items[0]->IsRunning() && !items[1]->IsRunning());
    EXPECT_TRUE(pool.get() == items[0] && pool.get() == items[1]);
    EXPECT_TRUE(items[1]->IsRunning());
}

TEST_F(Helpers, AStandInSingletonGivesWayToTheScenesOwnWhichThenStays) {
    struct Service : Base::SceneBehaviourEXS<Service> {
        void OnCreated() override {
            // The base call registers the instance, so it has to come before Instance() is asked
            // for.
            SceneBehaviourEXS::OnCreated();
            EXPECT_TRUE(Instance());
        }
    };
    // No service exists yet, so asking creates an interim one. The first spawned service replaces
    // it, and a second one is removed in its turn.
    const Ref<Service> standIn = Service::Instance();
    const Ref<Service> real = Spawn<Service>();
    const Ref<Service> duplicate = Spawn<Service>();
    RunFrames();
    EXPECT_TRUE(Service::Instance() == real);
    EXPECT_FALSE(standIn || duplicate);
}

TEST_F(Helpers, OnlyOneKindOfComponentSingletonIsMadeAgain) {
    struct Once : SceneSingleton<Once> {};
    struct Again : Ko::SingletonComp<Again> {};
    const Ref<Once> placed = Spawn<Once>();
    EXPECT_TRUE(Once::Instance() == placed);
    Once::Instance()->Node()->DestroyNow();
    Again::Instance()->Node()->DestroyNow();
    // A destroyed SceneSingleton stays gone, while SingletonComp makes a new one on a node named
    // after its type.
    EXPECT_FALSE(Once::Instance());
    EXPECT_EQ(Again::Instance()->Node()->Name(), "Again");
}

TEST_F(Helpers, AServiceIsFoundUnderItsInterfaceAndKeepsItsPlace) {
    struct IBell {
        virtual ~IBell() = default;
    };
    struct Bell : RoDurir::ServiceBehaviour, IBell {};
    using namespace RoDurir::Services;
    const Ref<Bell> first = Spawn<Bell>();
    AddService<IBell>(first);
    // The interface is taken, so this throws and `first` stays registered, as the lookup below
    // confirms.
    EXPECT_THROW(AddService<IBell>(Spawn<Bell>()), std::invalid_argument);
    AddService<Item>(Spawn<Item>()->Node());
    EXPECT_TRUE(GetService<IBell>() == first);
    // Bell was added under IBell only, so its own type finds nothing; findServiceType leads from
    // the class to that interface.
    EXPECT_FALSE(GetService<Item>() || GetService<Bell>());
    EXPECT_EQ(findServiceType(typeid(Bell)), std::type_index(typeid(IBell)));
}

TEST_F(Helpers, TreesAreSearchedDepthFirstAndClearedAtOnce) {
    const Ref<SceneObject> root = Spawn<Item>()->Node();
    const Ref<Item> a = Spawn<Item>("a", root);
    const Ref<Item> b = Spawn<Item>("twin", a->Node());
    const Ref<Item> c = Spawn<Item>("c", root);
    SceneObject::Create("twin", c->Node());
    // Depth first puts b, the child of a, before c; breadth first would give a, c, b. The root's
    // own Item is left out.
    EXPECT_TRUE(GameCommonFuns::GetComponentsInChildrens<Item>(root) == std::vector({a, b, c}));
    EXPECT_TRUE(GameUtility::FindDeepChild(root, "twin") == b->Node());

    GameCommonFuns::DestroyChildren(root);
    // The children are detached immediately, but their objects last until the next frame.
    EXPECT_EQ(root->ChildCount(), 0);
    RunFrames();
    EXPECT_FALSE(a || b || c);
}

TEST_F(Helpers, TheShuffleAlwaysSwapsAPair) {
    std::vector<std::string> pair{"a", "b"};
    GameCommonFuns::RandomSort(pair);
    // Two entries can only come back exchanged, so the result is certain without a seed.
    EXPECT_THAT(pair, ElementsAre("b", "a"));
}

TEST_F(Helpers, ClearingASequencePoolSilencesItsTweens) {
    Ko::Util::SequencePool pool;
    // The call is due after 0.1 s; running a whole second past Clear() proves that it was
    // cancelled.
    pool.Get().Interval(0.1f).Call([] { ADD_FAILURE(); });
    pool.Clear();
    RunSeconds(1);
}

TEST_F(Helpers, SmallValuesHaveTheirFixedForms) {
    RoDurir::KoJsonTool json;
    json.WriteJson("b", 1);
    json.WriteJson("a", "\"x\"\n");
    json.WriteJson("c", true);
    // Fields keep the order of writing, not of their names, and quotes and line breaks are
    // escaped.
    EXPECT_EQ(json.EndJsonWrite(), R"({"b":1,"a":"\"x\"\n","c":true})");
    // The extra parentheses keep the comma in the template arguments from splitting the macro's
    // argument.
    EXPECT_EQ((RoDurir::Pair<int, int>{1, 2}.GetHashCode()), 129073);
    // From index 1 the bits are 1, 0, 1, which make 5; the length of 8 reaches past the end and
    // adds nothing.
    EXPECT_EQ(VuzavErizevo::BitArrayExtension::GetNumeral({false, true, false, true}, 1, 8), 5);
}

}  // namespace
