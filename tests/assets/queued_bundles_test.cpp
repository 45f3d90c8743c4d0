/*
 * Exercises the queued bundle manager on real bundle files. The fixture writes sources, packs them
 * into a shipped folder, points the loaders there and starts the bundle system before it makes the
 * manager. A request goes to the one loader of its name, which has its dependencies loaded first
 * and leaves a record of the open bundle; records count their dependents, and a sweep closes those
 * that nothing holds. The loading tests run frames until the queue is idle and then compare
 * records, counts and loader states.
 */
#include <filesystem>

#include "assets/bundles/ab_manager.h"
#include "assets/bundles/asset_bundle_manager.h"
#include "assets/bundles/bundle_packer.h"
#include "base/log.h"
#include "config/game/game_state.h"
#include "core/storage/file_utils.h"
#include "engine/scene/scene_object.h"
#include "support/engine_test.h"
#include "support/logged_errors.h"

namespace {

using RoDurir::ABManager;
using RoDurir::AssetBundleInfo;
using RoDurir::AssetBundleLoader;
using RoDurir::AssetBundleManager;
using RoDurir::LoadState;
namespace FileUtils = RoDurir::FileUtils;

// The test of an updated bundle packs its update with this number plus one.
constexpr int kVersion = 100000001;

/// Stands in a given room of chapter 1.
class InRoom final : public GameState {
public:
    explicit InRoom(int room) : room(room) {}
    int Chapter() const override { return 1; }
    std::optional<int> Room() const override { return room; }

private:
    int room;
};

/// Shipped bundles where "hero" needs "kit", which needs "base", and "lone" needs none, with the
/// queued manager on an object of its own.
class QueuedBundles : public EngineTest {
protected:
    // The dependencies come from the texts: a value such as "kit/button" refers to a source in
    // another bundle. That gives the chain hero, kit, base.
    QueuedBundles() {
        Source("hero/look.yaml", "button: kit/button");
        Source("kit/button.yaml", "shape: base/round");
        Source("base/round.yaml", "radius: 1");
        Source("lone/note.txt", "alone");
        Pack();
        RoDurir::AssetBundleFileLoader::AssetbundleFilesRootPath() = shipped.Path() + "/";
        AssetBundleManager::BaseDownloadingURL() = shipped.Path() + "/";
        // Has to follow Pack() and the two paths, as it takes up the packed manifest. A test that
        // packs other dependencies calls it again.
        AssetBundleManager::StartUp();
        manager = SceneObject::Create("ABManager")->AddComponent<ABManager>();
    }

    // Writing to a path again replaces the source, but the shipped bundles change only with the
    // next Pack().
    void Source(const std::string& path, const std::string& text) const {
        const std::filesystem::path file = std::filesystem::path(sources.Path()) / "assets" / path;
        std::filesystem::create_directories(file.parent_path());
        FileUtils::WriteAll(file.string(), text);
    }
    void Pack() const { RoDurir::BundlePacker::Pack(sources.Path(), shipped.Path(), kVersion); }

    /// Loads and answers what the callback heard, once the queue is idle.
    Ptr<AssetBundleInfo> Load(const std::string& name, int priority = 0) {
        Ptr<AssetBundleInfo> heard;
        // Counted so that a callback that is skipped or called twice is noticed. A failed load
        // calls it once too, with no record.
        int calls = 0;
        manager->LoadAbAsync(name, priority,
                             AssetBundleLoader::LoadAssetCompleteHandler::Unowned(
                                 [&](const Ptr<AssetBundleInfo>& info) {
                                     heard = info;
                                     ++calls;
                                 }));
        EXPECT_TRUE(RunUntil([&] { return !manager->IsCurrentLoading(); }, 2));
        EXPECT_EQ(calls, 1);
        return heard;
    }

    const TempFolder sources;
    const TempFolder shipped;
    Ref<ABManager> manager;
};

TEST_F(QueuedBundles, ABundleOpensAfterWhatItDependsOnAndCountsItsDependents) {
    std::vector<std::pair<int, int>> progress;
    manager->onProgress =
        ABManager::LoadProgressHandler::Unowned([&](const RoDurir::AssetBundleLoadProgress& step) {
            progress.emplace_back(step.complete, step.total);
        });
    const Ptr<AssetBundleInfo> hero = Load("hero");
    ASSERT_TRUE(hero);
    EXPECT_EQ(hero->bundleName, "hero");
    EXPECT_TRUE(hero->bundle);
    EXPECT_EQ(hero->data.dependencies, (std::vector<std::string>{"kit", "base"}))
        << "what it needs through another, too";
    // Bundle names are looked up without regard to case.
    const Ptr<AssetBundleInfo> kit = manager->GetBundleInfo("KIT");
    const Ptr<AssetBundleInfo> base = manager->GetBundleInfo("base");
    ASSERT_TRUE(kit && base);
    EXPECT_EQ(kit->RefCount(), 1);
    EXPECT_EQ(kit->DepChildren(), (std::vector<std::string>{"hero"}));
    // Held by kit directly and by hero through kit, so 2. The names stand in the order in which
    // the dependents opened, kit before hero.
    EXPECT_EQ(base->RefCount(), 2);
    EXPECT_EQ(base->DepChildren(), (std::vector<std::string>{"kit", "hero"}));
    // Asking for a bundle does not count as holding it; only dependents and explicit holders do.
    EXPECT_EQ(hero->RefCount(), 0);
    // The dependencies finish outside the round's own count, which ends with the bundle asked for.
    ASSERT_FALSE(progress.empty());
    EXPECT_EQ(progress.back(), std::make_pair(1, 1));
    // Each open takes one from the limit and gives it back when it ends, so an idle queue shows
    // the full number.
    EXPECT_EQ(manager->RequestRemain(), ABManager::MAX_REQUEST);

    // Asked again, a loaded bundle answers from its record, and opens nothing: the limit stays.
    EXPECT_EQ(Load("hero"), hero);
    EXPECT_EQ(manager->RequestRemain(), ABManager::MAX_REQUEST);
}

TEST_F(QueuedBundles, AtMostAHundredBundlesOpenAtOnceAndTheHighestPriorityGoFirst) {
    // One more than the limit, so exactly one bundle has to wait.
    constexpr int kBundles = ABManager::MAX_REQUEST + 1;
    for (int index = 0; index < kBundles; ++index)
        Source(fmt::format("many{:03}/note.txt", index), "one of many");
    Pack();
    std::vector<std::string> opened;
    // Notes the names in the order in which the opens end. It reads the record unchecked, as none
    // of these loads is meant to fail.
    const auto note = AssetBundleLoader::LoadAssetCompleteHandler::Unowned(
        [&](const Ptr<AssetBundleInfo>& info) { opened.push_back(info->bundleName); });
    // The first is asked for at the lowest priority, so it is the one left to wait.
    for (int index = 0; index < kBundles; ++index)
        manager->LoadAbAsync(fmt::format("many{:03}", index), index == 0 ? -1 : 0, note);
    // A single frame starts as many opens as the limit allows, and leaves none.
    RunFrames(1);
    EXPECT_EQ(manager->RequestRemain(), 0);
    // Stops at the moment when all but one have ended; the bundle still missing has to be the one
    // of lowest priority.
    ASSERT_TRUE(RunUntil([&] { return opened.size() == kBundles - 1; }, 2));
    EXPECT_EQ(std::ranges::count(opened, "many000"), 0);
    ASSERT_TRUE(RunUntil([&] { return !manager->IsCurrentLoading(); }, 2));
    EXPECT_EQ(opened.back(), "many000");
    EXPECT_EQ(manager->RequestRemain(), ABManager::MAX_REQUEST);
}

TEST_F(QueuedBundles, LoadersGoByPriorityThenByTheirLatestStartAndRaiseTheirDependencies) {
    const Ptr<AssetBundleLoader> lone = manager->CreateLoader("lone");
    const Ptr<AssetBundleLoader> base = manager->CreateLoader("base");
    EXPECT_EQ(manager->CreateLoader("lone"), lone) << "one loader a name";
    EXPECT_TRUE(lone->Precedes(*base)) << "made first";
    // At equal priority the loader that started earlier goes first, and a start counts as later
    // than having been made. So lone now falls behind base.
    lone->Start();
    EXPECT_TRUE(base->Precedes(*lone)) << "started last";
    base->SetPrority(1);
    lone->SetPrority(5);
    // Priority decides before the start does: lone started later but has 5 against 1.
    EXPECT_TRUE(lone->Precedes(*base));

    // A loader makes its dependency loaders at its first start.
    Load("hero");
    const Ptr<AssetBundleLoader> hero = manager->CreateLoader("hero");
    const Ptr<AssetBundleLoader> kit = manager->CreateLoader("kit");
    // The priority passes down the chain: kit and base, which hero needs, are raised to 7 with it.
    hero->SetPrority(7);
    EXPECT_EQ(kit->prority(), 7);
    EXPECT_EQ(base->prority(), 7);
    kit->SetPrority(9);
    // base stays at 9 as well, which it got through kit. A lower priority from another dependent
    // never pulls a dependency down.
    hero->SetPrority(8);
    EXPECT_EQ(kit->prority(), 9) << "a higher one is kept";
    EXPECT_EQ(base->prority(), 9);
}

TEST_F(QueuedBundles, ABundleThatCannotBeOpenedFailsAndItsDependentsOpenWithoutIt) {
    // Deleted after packing, so the manifest still names kit as a dependency of hero.
    FileUtils::Delete(shipped.Path() + "/kit");
    std::vector<std::string> warnings;
    const logging::Listener listener([&](logging::Level level, std::string_view line) {
        if (level == logging::Level::Warning) warnings.emplace_back(line);
    });
    const Ptr<AssetBundleInfo> hero = Load("hero");
    ExpectLoggedError("No bundle file " + shipped.Path() + "/kit");
    // hero and its missing dependency are loaded in one round, and the failure is reported once.
    EXPECT_EQ(std::ranges::count(warnings, "Cant load AB : kit"), 1);
    ASSERT_TRUE(hero);
    // CreateLoader() gives back the existing loader, which makes it a way to look at its state.
    EXPECT_EQ(manager->CreateLoader("kit")->State(), LoadState::State_Error);
    EXPECT_FALSE(manager->GetBundleInfo("kit"));

    // A failed loader fails again at once, and its callback hears no record. It opened nothing,
    // so the limit stays.
    EXPECT_FALSE(Load("kit"));
    // The listener has run since the start of the test, so 2 means one warning more for the second
    // request.
    EXPECT_EQ(std::ranges::count(warnings, "Cant load AB : kit"), 2);
    EXPECT_EQ(manager->RequestRemain(), ABManager::MAX_REQUEST);
}

TEST_F(QueuedBundles, AnUnusedSweepLetsGoOfWhatNoneHoldsOnceItsLifeTimeIsOver) {
    const Ptr<AssetBundleInfo> hero = Load("hero");
    const Ptr<AssetBundleInfo> lone = Load("lone");
    // Nothing holds hero at this point; its life time alone keeps it.
    manager->CheckUnusedBundle();
    EXPECT_TRUE(manager->GetBundleInfo("hero")) << "within its life time";

    const Ref<SceneObject> owner = SceneObject::Create("Owner");
    // Ties lone to the owner: it stays for as long as the owner is there, whatever its count says.
    lone->InstantiateAsset(owner.Lock());
    RunSeconds(hero->minLifeTime + 1);
    manager->CheckUnusedBundle();
    // The bundle asked for goes, and with it, in the same sweep, those it held.
    for (const char* name : {"hero", "kit", "base"}) EXPECT_FALSE(manager->GetBundleInfo(name));
    // The test still has the record, but that does not keep the bundle open. The sweep closes it
    // and sets the loader back, ready for a new load.
    EXPECT_FALSE(hero->bundle);
    EXPECT_EQ(manager->CreateLoader("hero")->State(), LoadState::State_None);
    EXPECT_FALSE(manager->CreateLoader("hero")->BundleInfo());
    EXPECT_TRUE(manager->GetBundleInfo("lone")) << "an owner holds it";

    owner->Destroy();
    RunFrames(1);
    // With the owner gone a count takes its place, so the sweep passes lone over once more.
    lone->Retain();
    manager->CheckUnusedBundle();
    EXPECT_TRUE(manager->GetBundleInfo("lone")) << "a count holds it";
    lone->Release();
    // The life time ended long ago, so the sweep takes lone as soon as its count is back to 0.
    manager->CheckUnusedBundle();
    EXPECT_FALSE(manager->GetBundleInfo("lone"));

    // A loader whose bundle went loads it afresh.
    const Ptr<AssetBundleInfo> again = Load("hero");
    ASSERT_TRUE(again);
    // The old record is still held here, so its address cannot be reused and the comparison does
    // show a new record.
    EXPECT_NE(again, hero);
    EXPECT_THROW(again->Retain(Ref<Object>()), std::invalid_argument);
}

TEST_F(QueuedBundles, InBattleTheSweepRunsInEveryFifthRoomAndSparesTheBattlesBundles) {
    Load("lone");
    Load("base");
    // Brings both bundles past their life time, so that from here on only the battle's rules can
    // spare them.
    RunSeconds(6);
    // Marks base as needed by the battle. The mark counts only for sweeps called with true.
    manager->mBattleInMemBundles["base"] = true;
    // In room 3 the sweep does not run at all, and lone stays although nothing holds it. In room 5
    // it does.
    GameState::Replace(std::make_shared<InRoom>(3));
    manager->UnloadUnusedBundle(true);
    EXPECT_TRUE(manager->GetBundleInfo("lone"));
    GameState::Replace(std::make_shared<InRoom>(5));
    manager->UnloadUnusedBundle(true);
    EXPECT_FALSE(manager->GetBundleInfo("lone"));
    EXPECT_TRUE(manager->GetBundleInfo("base"));
    // Outside a battle neither the room nor the mark matters, so base goes now.
    manager->UnloadUnusedBundle(false);
    EXPECT_FALSE(manager->GetBundleInfo("base"));
}

TEST_F(QueuedBundles, ASynchronousLoadOpensTheDependenciesFirstAndStopsAtALoop) {
    std::vector<std::string> lines;
    const logging::Listener listener(
        [&](logging::Level, std::string_view line) { lines.emplace_back(line); });
    // Returns the finished record within the call; no frame has to run.
    const Ptr<AssetBundleInfo> hero = manager->LoadSync("hero");
    ASSERT_TRUE(hero);
    // The same counts and dependents as after a queued load, so both ways can be mixed.
    EXPECT_EQ(manager->GetBundleInfo("kit")->RefCount(), 1);
    EXPECT_EQ(manager->GetBundleInfo("base")->DepChildren(),
              (std::vector<std::string>{"kit", "hero"}));
    // A second call gives the same record and does not load again.
    EXPECT_EQ(manager->LoadSync("hero"), hero);
    EXPECT_NE(std::ranges::count(lines, "ABManager LoadSync path:hero,filePath:" + shipped.Path() +
                                            "/hero,isOut:False"),
              0);

    FileUtils::Delete(shipped.Path() + "/lone");
    EXPECT_FALSE(manager->LoadSync("lone"));
    ExpectLoggedError("No bundle file " + shipped.Path() + "/lone");

    // A manifest whose dependencies loop.
    Source("base/round.yaml", "back: hero/look");
    // base now refers back to hero, which closes the loop hero, kit, base, hero.
    Pack();
    // Without this the records from above would answer, and the new manifest would never be
    // followed.
    manager->RemoveAll();
    AssetBundleManager::StartUp();
    // The loop is logged for hero and kit and cut there; hero itself still opens.
    EXPECT_TRUE(manager->LoadSync("hero"));
    ExpectLoggedError("The bundle hero depends on itself");
    ExpectLoggedError("The bundle kit depends on itself");
}

TEST_F(QueuedBundles, AQueuedLoadAfterASynchronousOneKeepsItsRecordsAndTheirHolders) {
    // Only queued, as no frame runs before the synchronous load. The loader therefore starts later
    // and finds a record that is already there. A null callback is allowed.
    manager->LoadAbAsync("kit", 0, nullptr);
    const Ptr<AssetBundleInfo> kit = manager->LoadSync("kit");
    const Ptr<AssetBundleInfo> base = manager->GetBundleInfo("base");
    ASSERT_TRUE(kit && base);
    EXPECT_EQ(Load("kit"), kit);
    EXPECT_EQ(manager->GetBundleInfo("base"), base);
    // Still 1 and not 2: the queued load takes over the existing record without holding its
    // dependency a second time.
    EXPECT_EQ(base->RefCount(), 1);
    EXPECT_EQ(base->DepChildren(), (std::vector<std::string>{"kit"}));
    EXPECT_EQ(manager->CreateLoader("base")->BundleInfo(), base);

    // Once unused, both go, and their loaders load them afresh.
    RunSeconds(kit->minLifeTime + 1);
    manager->CheckUnusedBundle();
    EXPECT_FALSE(kit->bundle);
    EXPECT_FALSE(base->bundle);
    // kit let go of base when it was closed, which is what allowed the same sweep to take base
    // too.
    EXPECT_EQ(base->RefCount(), 0);
    EXPECT_EQ(manager->CreateLoader("kit")->State(), LoadState::State_None);
    const Ptr<AssetBundleInfo> again = Load("kit");
    ASSERT_TRUE(again);
    EXPECT_NE(again, kit);
}

TEST_F(QueuedBundles, ABundleAskedForAgainWhileItLoadsEndsItsRoundAndTellsEachCaller) {
    // The callbacks add 1 for a record and 10 for none, so a final 1 means one call, and one with
    // a record.
    int first = 0;
    int second = 0;
    manager->LoadAbAsync("hero", 0,
                         AssetBundleLoader::LoadAssetCompleteHandler::Unowned(
                             [&](const Ptr<AssetBundleInfo>& info) { first += info ? 1 : 10; }));
    RunFrames(1);
    // Makes sure that the second request arrives in the middle of the load; otherwise the test
    // would pass without showing anything.
    ASSERT_EQ(manager->CreateLoader("hero")->State(), LoadState::State_Loading);
    manager->LoadAbAsync("hero", 0,
                         AssetBundleLoader::LoadAssetCompleteHandler::Unowned(
                             [&](const Ptr<AssetBundleInfo>& info) { second += info ? 1 : 10; }));
    EXPECT_TRUE(RunUntil([&] { return !manager->IsCurrentLoading(); }, 2));
    EXPECT_EQ(first, 1);
    EXPECT_EQ(second, 1);
}

TEST_F(QueuedBundles, LettingGoOfARecordAgainSparesTheBundlesNewRecordAndItsLoader) {
    const Ptr<AssetBundleInfo> first = Load("lone");
    // Closes the bundle through its record, at once and whatever its life time.
    manager->RemoveBundleInfo(first);
    EXPECT_FALSE(manager->GetBundleInfo("lone"));
    const Ptr<AssetBundleInfo> again = Load("lone");
    ASSERT_TRUE(again);
    ASSERT_NE(again, first);
    // The old record no longer belongs to the bundle's name. Removal goes by the record and not by
    // the name alone, or this would close the new one.
    manager->RemoveBundleInfo(first);
    EXPECT_EQ(manager->GetBundleInfo("lone"), again);
    const Ptr<AssetBundleLoader> loader = manager->CreateLoader("lone");
    EXPECT_EQ(loader->BundleInfo(), again);
    EXPECT_EQ(loader->State(), LoadState::State_Complete);
}

TEST_F(QueuedBundles, ARecordKeepsItsThreeLatestAssetRecords) {
    const Ptr<AssetBundleInfo> lone = Load("lone");
    std::vector<Ptr<AssetLoaded>> records;
    // Runs up to and including the limit of three, so it makes four records, a0 to a3, and a0 is
    // the one to go.
    for (int index = 0; index <= AssetBundleInfo::MAX_ASSET_CACHE_CNT; ++index) {
        records.push_back(New<AssetLoaded>("lone", fmt::format("a{}", index), true));
        lone->AddLoadedAsset(records.back()->AssetName, records.back());
        // Lets time pass between the records, so that no two are added in the same frame.
        RunFrames(1);
    }
    EXPECT_FALSE(lone->GetAssetLoaded("a0"));
    // Dropping a record from the cache leaves the asset usable for those who still have it.
    // Removing the bundle, below, ends the records it still keeps.
    EXPECT_TRUE(records[0]->isAlive) << "let go of, not disposed";
    EXPECT_EQ(lone->GetAssetLoaded("a3"), records[3]);
    manager->RemoveBundle("lone");
    EXPECT_FALSE(records[3]->isAlive);
    EXPECT_FALSE(manager->GetBundleInfo("lone"));
}

TEST_F(QueuedBundles, RemovingAllStopsTheOpensAndForgetsRecordsAndLoaders) {
    const Ptr<AssetBundleInfo> base = Load("base");
    // The loader is kept here so that it can still be looked at after the manager has forgotten
    // it.
    const Ptr<AssetBundleLoader> kit = manager->LoadAbAsync("kit", 0, nullptr);
    RunFrames(1);
    ASSERT_EQ(kit->State(), LoadState::State_Loading);
    // base is open already, so kit alone takes a place.
    EXPECT_EQ(manager->RequestRemain(), ABManager::MAX_REQUEST - 1) << "its open is under way";
    manager->RemoveAll();
    EXPECT_FALSE(base->bundle);
    EXPECT_FALSE(manager->GetBundleInfo("base"));
    EXPECT_NE(manager->CreateLoader("kit"), kit);
    // The stopped open gives its place back, or the limit would shrink with each removal.
    EXPECT_EQ(manager->RequestRemain(), ABManager::MAX_REQUEST);
    // Frames in which the open would have ended, had it not been stopped.
    RunFrames(2);
    EXPECT_FALSE(kit->BundleInfo()) << "the stopped open never ends";
}

TEST_F(QueuedBundles, AnUpdatedBundleIsAPlainPathAndAMissingOneIsOnlyLogged) {
    const TempFolder update;
    const std::filesystem::path source = std::filesystem::path(update.Path()) / "assets/lone";
    std::filesystem::create_directories(source);
    FileUtils::WriteAll((source / "note.txt").string(), "updated");
    // The update is packed straight into the external folder, with lone alone in it and a higher
    // version than the shipped bundles.
    RoDurir::BundlePacker::Pack(update.Path(), AssetBundleManager::EXTERNAL_FOLDER(), kVersion + 1);
    // Starts over with the update in place. The paths are set again before StartUp(), in the same
    // way as in the fixture.
    RestartEngine();
    AssetBundleManager::BaseDownloadingURL() = shipped.Path() + "/";
    RoDurir::AssetBundleFileLoader::AssetbundleFilesRootPath() = shipped.Path() + "/";
    AssetBundleManager::StartUp();
    bool external = false;
    // The updated copy wins over the shipped one of the same name, and the flag reports where the
    // path leads.
    EXPECT_EQ(ABManager::GetAbPath("lone", external),
              AssetBundleManager::EXTERNAL_FOLDER() + "lone");
    EXPECT_TRUE(external);

    FileUtils::Delete(AssetBundleManager::EXTERNAL_FOLDER() + "lone");
    FileUtils::Delete(shipped.Path() + "/lone");
    // With both copies gone the answer is still the shipped path, and the flag set above is turned
    // back to false. The loss is logged but not counted as a missing bundle.
    EXPECT_EQ(ABManager::GetAssetBundleUrl("lone", external), shipped.Path() + "/lone");
    EXPECT_FALSE(external);
    ExpectLoggedError("AssetBundleManager: bundle lone is missing");
    EXPECT_EQ(AssetBundleManager::BundleMissingTimes(), 0);
}

}  // namespace
