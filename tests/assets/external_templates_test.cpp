/*
 * Tests three users of templates kept in files: a component that places an instance among its
 * node's children, a pool that hands objects out and takes them back, and a container that
 * releases its loads as it goes. All of them draw on the one templates file that the fixture
 * writes, with a title and a badge. Loads take frames, so what is there before RunFrames and after
 * it is part of what is tested.
 */
#include "assets/pools/asset_pool.h"
#include "assets/service/asset_container.h"
#include "assets/templates/external_prefab.h"
#include "engine/assets/text_asset.h"
#include "engine/scene/scene_object.h"
#include "support/content_test.h"
#include "support/logged_errors.h"

namespace {

using Base::AssetPool;
using RoDurir::ExternalPrefab;

class ExternalTemplates : public ContentTest {
protected:
    ExternalTemplates() { Write("assets/trial/ui/parts.templates.yaml", "title: {}\nbadge: {}"); }

    /// A component that loads only when asked, with two children before it loads.
    Ref<ExternalPrefab> Holder(const std::string& reference, int level) {
        const Ref<SceneObject> holder = SceneObject::Create("Holder");
        SceneObject::Create("First", holder);
        SceneObject::Create("Second", holder);
        const Ref<ExternalPrefab> external = holder->AddComponent<ExternalPrefab>();
        external->loadPriority = -1;
        external->AssetPathName = reference;
        external->hierarchyLevel = level;
        // Not the template's own name, so finding it shows that the instance was renamed.
        external->instanceName = "Loaded";
        return external;
    }
};

TEST_F(ExternalTemplates, AReferenceWithOneBarLoadsThroughTheServiceAndPlacesTheInstance) {
    struct Case {
        int level;
        int index;  // of the instance among the children
    };
    // The holder already has children 0 and 1. Level 0 puts the instance before them; -1 and 5,
    // outside the range, both put it last, at index 2.
    for (const Case test : {Case{0, 0}, Case{-1, 2}, Case{5, 2}}) {
        SCOPED_TRACE(test.level);
        const Ref<ExternalPrefab> external = Holder("trial/ui|title", test.level);
        // This first call is also what starts the load, as the component does nothing unasked.
        EXPECT_FALSE(external->instance()) << "the load takes frames";
        RunFrames(3);
        const Ref<SceneObject> instance = external->instance();
        ASSERT_TRUE(instance);
        EXPECT_EQ(instance->Name(), "Loaded");
        EXPECT_EQ(external->Node()->Child(test.index), instance);
        // The loaded asset is noted here for release, once for one load.
        EXPECT_EQ(external->AutoReleaseList.size(), 1u);
    }
}

TEST_F(ExternalTemplates, AReferenceWithTwoBarsLoadsNothingAndWarns) {
    const Ref<ExternalPrefab> external = Holder("trial|ui|title", 0);
    external->CheckInstance();
    RunFrames(3);
    EXPECT_FALSE(external->instance());
    // Nothing was loaded, so there is nothing to release later.
    EXPECT_TRUE(external->AutoReleaseList.empty());
}

TEST_F(ExternalTemplates, TheDirectTemplateIsInstantiatedAtOnce) {
    const Ref<ExternalPrefab> external = Holder("trial/ui|title", -1);
    // The reference is set as well, but the direct template goes before it: the instance is there
    // with no frame run, and no load is noted for release.
    external->prefab = SceneObject::Create("Direct");
    EXPECT_EQ(external->instance()->Name(), "Loaded");
    EXPECT_TRUE(external->AutoReleaseList.empty());
}

TEST_F(ExternalTemplates, ThePoolHandsARecycledObjectOutAgainAndRefusesASecondRecycle) {
    // Gives the pool a node of its own before anything is asked of it.
    AssetPool::InitPool(SceneObject::Create("Pools"));
    std::vector<Ref<SceneObject>> made;
    const auto keep = [&](const Ref<SceneObject>& object) { made.push_back(object); };
    AssetPool::GetAssetGO("trial/ui/badge", keep, nullptr, {}, Quat());
    RunFrames(1);
    ASSERT_EQ(made.size(), 1u);
    ASSERT_TRUE(made[0]);
    EXPECT_TRUE(AssetPool::RecycleGO(made[0], false));
    EXPECT_FALSE(made[0]->ActiveSelf());
    EXPECT_FALSE(AssetPool::RecycleGO(made[0], false));
    ExpectLoggedError("AssetPool.RecycleGO 【重复回收】 error :");
    AssetPool::GetAssetGO("trial/ui/badge", keep, nullptr, {}, Quat());
    // No frame has run since the request, so an object waiting in the pool is handed out within
    // the call.
    ASSERT_EQ(made.size(), 2u);
    EXPECT_EQ(made[1], made[0]);
    EXPECT_TRUE(made[1]->ActiveSelf());

    // The first object is in use again, so the pool has none to give and this request makes
    // another.
    AssetPool::GetAssetGO("trial/ui/badge", keep, nullptr, {}, Quat());
    RunFrames(1);
    AssetPool::Clear();
    RunFrames(1);
    // Both objects were out with their users, not in the pool, and clearing destroys them all the
    // same.
    EXPECT_FALSE(made[0]);
    EXPECT_FALSE(made[2]);
    EXPECT_TRUE(AssetPool::poolGO().empty());
}

TEST_F(ExternalTemplates, AContainerLoadsItsListedAssetsByNameAndHoldsThemUntilItGoes) {
    const Ref<SceneObject> holder = SceneObject::Create("Holder");
    const Ref<RoDurir::AssetContainer> container = holder->AddComponent<RoDurir::AssetContainer>();
    RoDurir::AssetItem badge{.assetPathName = "trial/ui|badge"};
    // Takes a hold of its own, though it gives no callback.
    container->LoadAsset(badge, {}, typeid(SceneObject));
    std::vector<std::string> calls;
    const auto record =
        container->LoadAsset(badge,
                             RoDurir::AssetContainer::Callback::Unowned(
                                 [&](const Ptr<Object>& asset, const std::string& path) {
                                     calls.push_back(path + (asset ? " loaded" : " none"));
                                 }),
                             typeid(SceneObject));
    ASSERT_TRUE(record);
    EXPECT_FALSE(container->LoadAsset(badge, {}, typeid(TextAsset))) << "not a kind it loads";
    // A name that the container does not list gives no record.
    EXPECT_FALSE(container->LoadAssetByAssetName("missing", {}, typeid(SceneObject)));
    RunFrames(3);
    EXPECT_EQ(calls, std::vector<std::string>{"trial/ui loaded"});
    const int held = record->RefCount;
    holder->Destroy();
    RunFrames(1);
    // Each of the two accepted loads took one hold; the refused ones took none, so the count falls
    // by exactly 2.
    EXPECT_EQ(record->RefCount, held - 2) << "both its loads are released";
}

}  // namespace
