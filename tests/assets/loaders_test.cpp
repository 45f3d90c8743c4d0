/*
 * Covers loading by key, by several keys, by label and as a scene, and the sprite atlases and
 * bundle names on top of that. The fixture writes small templates and two atlases into the test's
 * content. A load is recorded under its key when it is asked for, finishes while frames run or
 * inside WaitForCompletion(), and stays recorded until the key is unloaded; the tests follow it
 * through the loading and loaded counts.
 */
#include "assets/helpers/particle_system_extensions.h"
#include "assets/loading/load_assets_by_label.h"
#include "assets/resource_manager.h"
#include "engine/loop/time.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/sprite.h"
#include "support/content_test.h"
#include "support/logged_errors.h"

namespace {

using Base::AssetManager;

class Loaders : public ContentTest {
protected:
    Loaders() {
        // Gives the keys "trial/crate", an empty object, and "trial/spark", which has a particle
        // system of size 3 on itself and one of size 5 on its child Inner.
        Write("assets/trial/all.templates.yaml", R"(
crate: {}
spark: {ParticleSystem: {size: 3}, +Inner: {ParticleSystem: {size: 5}}}
)");
        // Makes the atlases "trialone" and "trialtwo", each with the one sprite "dot".
        for (const std::string atlas : {"one", "two"}) {
            Write("assets/atlas/trial" + atlas + "/a.sprites.yaml", "dot: {size: 4, rect: full}");
        }
    }
};

TEST_F(Loaders, RequestsForAKeyShareOneLoadWhateverTheirType) {
    const auto first = AssetManager::LoadAsset<SceneObject>("trial/crate");
    const auto second = AssetManager::LoadAsset<Sprite>("trial/crate");
    // The operation belongs to the key, and the type asked for matters only when the result is
    // read. The crate is a SceneObject, so the handle for a Sprite ends empty without a second
    // load.
    EXPECT_EQ(first.operation, second.operation);
    EXPECT_TRUE(AssetManager::IsLoading("trial/crate"));
    RunFrames();
    EXPECT_TRUE(AssetManager::IsLoaded("trial/crate"));
    EXPECT_EQ(AssetManager::LoadingAssetsCount(), 0);
    EXPECT_TRUE(first.Result());
    EXPECT_FALSE(second.Result());
}

TEST_F(Loaders, WhatALoadMakesCountsAsContentAndItsCopiesDoNot) {
    // Other content may be alive already, so the counts below are taken relative to this one.
    const size_t before = Collector::LiveObjects(Origin::Content);
    const Ptr<SceneObject> spark =
        AssetManager::LoadAsset<SceneObject>("trial/spark").WaitForCompletion();
    // The operation, two objects and their systems.
    EXPECT_EQ(Collector::LiveObjects(Origin::Content), before + 5);
    const size_t live = Collector::LiveObjects();
    const Ref<SceneObject> copy = spark->Instantiate();
    // The copy adds live objects, but the count for content stays at before + 5.
    EXPECT_GT(Collector::LiveObjects(), live);
    EXPECT_EQ(Collector::LiveObjects(Origin::Content), before + 5);
    EXPECT_EQ(copy->GetOrigin(), Origin::Other);
}

TEST_F(Loaders, AFailedLoadStaysFailedUntilItIsUnloaded) {
    EXPECT_FALSE(ResourceManager::LoadAsset<SceneObject>("trial/late"));
    Write("assets/trial/late.yaml", "{}");
    // The file exists by now, yet the failure recorded under the key is answered again. That
    // record counts as one loaded asset until it is unloaded.
    EXPECT_FALSE(ResourceManager::LoadAsset<SceneObject>("trial/late"));
    EXPECT_EQ(AssetManager::LoadedAssetsCount(), 1);

    AssetManager::Unload("trial/late");
    EXPECT_TRUE(ResourceManager::LoadAsset<SceneObject>("trial/late"));
    // Unloading a key that was never asked for logs an error and does not throw.
    AssetManager::Unload("never");
    ExpectLoggedError("Cannot Unload RuntimeKey 'never': It is not loading or loaded.");
}

TEST_F(Loaders, AKeyUnloadedWhileLoadingDoesNotComeBack) {
    AssetManager::LoadAsset<SceneObject>("trial/crate");
    AssetManager::Unload("trial/crate");
    // Frames in which the load would have finished, had the unload not withdrawn it.
    RunFrames();
    EXPECT_FALSE(AssetManager::IsLoaded("trial/crate"));
}

TEST_F(Loaders, AMissingComponentThrowsOnlyOnceTheTemplateIsLoaded) {
    EXPECT_TRUE(
        AssetManager::LoadAssetComponent<ParticleSystem>("trial/spark").WaitForCompletion());
    // The template is not loaded at the time of this call, so the missing component shows only as
    // an empty result. The same call below finds the template loaded and throws at once.
    EXPECT_FALSE(
        AssetManager::LoadAssetComponent<ParticleSystem>("trial/crate").WaitForCompletion());
    EXPECT_ANY_THROW(AssetManager::LoadAssetComponent<ParticleSystem>("trial/crate"));
}

TEST_F(Loaders, SeveralKeysLoadAsOneAndAFailureStaysLoading) {
    const AssetManager::Names names{"trial/crate", "trial/spark", "trial/crate.prefab"};
    // Three names give two assets, because "trial/crate.prefab" stands for the same key as
    // "trial/crate".
    EXPECT_EQ(AssetManager::LoadAssets(names).WaitForCompletion()->assets.size(), 2u);
    // One missing key fails the whole group, although the crate itself can be loaded. One load is
    // still counted as loading afterwards.
    EXPECT_FALSE(AssetManager::LoadAssets({"trial/crate", "trial/nope"}).WaitForCompletion());
    EXPECT_EQ(AssetManager::LoadingAssetsCount(), 1);

    AssetManager::Unload(names);
    EXPECT_EQ(AssetManager::LoadedAssetsCount(), 0);
    // A blank name is refused, and the message shows the key as far as it was joined: "a" and the
    // separator.
    EXPECT_THAT(
        [] {
            AssetManager::ConvertNamesToKey({"a", " "});
        },
        testing::ThrowsMessage<std::invalid_argument>("AssetManager ConvertNamesToKey:a_"));
}

TEST_F(Loaders, ALabelLoadsItsLocationsAndHandsTheirGuidKeysOnOnceLoaded) {
    using Base::LoadAssetsByLabelOperation;
    // Both spellings count as a GUID: 32 hexadecimal digits in a row, or the same with dashes.
    const std::string crate = "0123456789abcdef0123456789abcdef";
    const std::string spark = "01234567-89ab-cdef-0123-456789abcdef";
    const std::string both = "fedcba9876543210fedcba9876543210";
    AssetManager::ResourceLocators() = {{
        {"props", {"trial/crate", "trial/spark"}},
        {crate, {"trial/crate"}},
        {spark, {"trial/spark"}},
        {both, {"trial/crate", "trial/spark"}},  // two locations: not handed on
        {"crate", {"trial/crate"}},              // not a GUID
    }};
    const Ptr<LoadAssetsByLabelOperation::Handles> loaded =
        New<LoadAssetsByLabelOperation::Handles>();
    // The entry alone counts, even with a null load, so this key is not handed on below.
    loaded->entries[spark] = nullptr;  // the creator had it already
    std::vector<std::string> handed;
    const Ptr<LoadAssetsByLabelOperation> operation = New<LoadAssetsByLabelOperation>(
        loaded, nullptr,
        LoadAssetsByLabelOperation::LoadedCallback::Unowned(
            [&](const std::string& key, const Ptr<LoadOperation>& load) {
                EXPECT_TRUE(load && load->IsDone());
                handed.push_back(key);
            }),
        "props");
    operation->Execute();
    // Execute() only starts the loads; they need the frames below to finish.
    EXPECT_FALSE(operation->IsDone());
    EXPECT_EQ(operation->LoadingDictionary()->entries.size(), 2U) << "both GUIDs while loading";
    RunFrames();
    ASSERT_TRUE(operation->IsDone());
    EXPECT_EQ(operation->Error(), "");
    // One result for each location of the label "props": the crate, then the spark.
    ASSERT_EQ(operation->Result().size(), 2U);
    EXPECT_TRUE(operation->Result()[0]->Result().As<SceneObject>());
    // Of the five keys in the table one is left: spark was there before, "both" has two locations,
    // and "props" and "crate" are not GUIDs.
    EXPECT_EQ(handed, (std::vector<std::string>{crate}));
    EXPECT_TRUE(loaded->entries.Contains(crate));
    EXPECT_EQ(operation->LoadingDictionary()->entries.size(), 0U);
}

TEST_F(Loaders, ASingleSceneReplacesThoseBeforeIt) {
    AssetManager::LoadScene("trial/crate", LoadSceneMode::Additive);
    // A scene that is still loading cannot be unloaded. The call answers false and the scene
    // appears all the same.
    EXPECT_FALSE(AssetManager::UnLoadScene("trial/crate"));
    RunFrames();
    EXPECT_TRUE(SceneObject::FindInScene("crate(Clone)"));
    AssetManager::LoadScene("trial/spark", LoadSceneMode::Single);
    RunFrames();
    EXPECT_FALSE(SceneObject::FindInScene("crate(Clone)"));
    EXPECT_TRUE(SceneObject::FindInScene("spark(Clone)"));
}

TEST_F(Loaders, OnlyAMissingAtlasIsAnError) {
    // Atlas and sprite names are matched without regard to case: this finds "dot" in "trialone".
    EXPECT_TRUE(ResourceManager::GetSprite("TrialOne", "DOT"));
    EXPECT_FALSE(ResourceManager::GetSprite("TrialOne", "nope"));
    EXPECT_FALSE(ResourceManager::GetSprite("nope", "dot"));
    // Taking the errors also empties the list, so the next count covers only the call after this
    // one.
    EXPECT_EQ(TakeLoggedErrors().size(), 3u);
    EXPECT_FALSE(ResourceManager::GetSprite("nope", "element1201"));
    EXPECT_EQ(TakeLoggedErrors().size(), 2u);
}

TEST_F(Loaders, EachSweepDropsOneLongUnusedAtlasEvenInAPause) {
    ResourceManager::Init();
    // Game time now stands still, so the sweeps have to go by a clock that a pause does not stop.
    Time::SetScale(0);
    ResourceManager::GetSprite("trialone", "dot");
    ResourceManager::GetSprite("trialtwo", "dot");
    // The steps add up: both atlases are there after 103 seconds, one after 105 and none after
    // 131.
    for (const auto& [seconds, cached] : {std::pair(103, 2), {2, 1}, {26, 0}}) {
        RunFrames(seconds * Time::kFramesPerSecond);
        EXPECT_EQ(
            ResourceManager::IsAtlasCached("trialone") + ResourceManager::IsAtlasCached("trialtwo"),
            cached);
    }
}

TEST_F(Loaders, BundleNames) {
    // The bundle name is the path in lower case with underscores. Under uipanel and Atlas the
    // asset's own name is part of it; under effect it is the folder alone.
    const std::array<const char*, 3> cases[] = {
        {"uipanel/main/MainUIPanel", "uipanel_main_mainuipanel", "MainUIPanel"},
        {"effect/Fire/boom", "effect_fire", "boom"},
        {"Atlas/Item", "atlas_item", "Item"},
        {"alone", "", ""},
    };
    for (const auto& [path, bundle, asset] : cases) {
        // Set beforehand to show that the name is cleared when a path has no folder.
        std::string assetName = "stale";
        EXPECT_EQ(ResourceManager::GetAbName(path, assetName), bundle);
        EXPECT_EQ(assetName, asset);
    }
}

TEST_F(Loaders, ScalingAnEffectScalesEachOfItsSystemsOnce) {
    // Works on a copy, so the loaded template keeps its sizes.
    const Ref<SceneObject> effect =
        ResourceManager::Load<SceneObject>("trial/spark")->Instantiate();
    ParticleSystemExtensions::ScaleParticleSystem(effect, 2);
    EXPECT_EQ(effect->GetComponent<ParticleSystem>()->settings.size.most, 6);
    // 5 becomes 10. Were Inner reached twice, on its own and through its parent, it would be 20.
    EXPECT_EQ(effect->Require<ParticleSystem>("Inner")->settings.size.most, 10);
}

}  // namespace
