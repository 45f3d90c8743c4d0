/*
 * Tests how asset bundles are packed, chosen between the shipped set and the data folder's,
 * checked, opened, counted and released, and how the asset service answers requests on top of
 * them. The fixture packs a small bundle into temporary folders; a test then packs, damages or
 * deletes files and calls Start, which takes up what it finds there, so the order of these steps
 * decides what is tested. Loads finish over frames, so the tests step the engine before they look
 * at a result. Errors that a step should log are claimed one by one with ExpectLoggedError.
 */
#include <filesystem>
#include <sstream>

#include "assets/bundles/asset_bundle_manager.h"
#include "assets/bundles/bundle_packer.h"
#include "assets/bundles/ko_asset_pool.h"
#include "assets/loading/asset_manager.h"
#include "assets/service/asset_service.h"
#include "core/env/build.h"
#include "core/env/game_environment.h"
#include "core/storage/file_utils.h"
#include "core/storage/ko_enc_util.h"
#include "core/storage/zip_archive.h"
#include "engine/assets/assets.h"
#include "engine/assets/text_asset.h"
#include "engine/loop/time.h"
#include "engine/render/effects/particle_system.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "support/client/zip_bombs.h"
#include "support/content_test.h"
#include "support/logged_errors.h"

namespace {

using RoDurir::AssetBundleManager;
using RoDurir::KoAssetPool;
namespace FileUtils = RoDurir::FileUtils;

/// The game's version, whose set the tests ship unless they ship another.
constexpr char kGameVersion[] = "1.0.1";

/// The game's content with a bundle "trial" of its own, packed beside the game, and an updated
/// set that a test packs into the data folder.
class Bundles : public ContentTest {
protected:
    // Leaves each test with a shipped set already packed. A test that writes more content
    // afterwards must pack again, or the new files stay out of the bundles.
    Bundles() {
        Write("assets/trial/note.txt", "shipped");
        Write("assets/trial/box.yaml", "rect: {size: 10}");
        PackShipped(RoDurir::BundlePacker::BuildResourceVersion(kGameVersion));
    }

    // Packs all the content written so far into the shipped folder under the given version; tests
    // call it again to change the content or the version.
    void PackShipped(int version) {
        RoDurir::BundlePacker::Pack(content.Path(), shipped.Path(), version);
    }

    /// As the game starts: the shipped set beside it, then the data folder's by the version rule.
    void Start() {
        assets::AddRoot(content.Path());
        // Both paths are set before StartUp, so that it finds the shipped set there, and both end
        // in a slash because file names are appended to them.
        RoDurir::AssetBundleFileLoader::AssetbundleFilesRootPath() = shipped.Path() + "/";
        AssetBundleManager::BaseDownloadingURL() = shipped.Path() + "/";
        AssetBundleManager::StartUp();
    }

    /// The data folder's set: the trial bundle with the note changed.
    void PackUpdate(int version, const std::string& note = "updated") {
        const std::string source = updateSource.Path() + "/assets/trial/";
        std::filesystem::create_directories(source);
        FileUtils::WriteAll(source + "note.txt", note);
        // The box is the same as in the shipped set, so the note alone tells which set serves.
        FileUtils::WriteAll(source + "box.yaml", "rect: {size: 10}");
        RoDurir::BundlePacker::Pack(updateSource.Path(), AssetBundleManager::EXTERNAL_FOLDER(),
                                    version);
    }

    // Loads the note through the general asset path, not through the bundle manager, and gives an
    // empty text when nothing loads. The answer, "shipped" or "updated", names the set that served
    // it.
    static std::string Note() {
        const Ptr<TextAsset> note = assets::Load<TextAsset>("trial/note");
        return note ? note->text : "";
    }

    // The file that PackUpdate makes for the trial bundle; whether it still exists tells if the
    // set was kept.
    static std::string UpdatedBundle() { return AssetBundleManager::EXTERNAL_FOLDER() + "trial"; }

    const TempFolder shipped;
    // Holds the files that an update is packed from, and in some tests the archives that they
    // write by hand.
    const TempFolder updateSource;
};

TEST_F(Bundles, AnUpdatedSetServesWhenTheVersionRuleKeepsIt) {
    constexpr int kShipped = 100023;
    struct Case {
        int version;
        bool kept;
    };
    // Against the shipped 100023, a later version and an equal one are kept and an older one is
    // not. A higher number alone is not enough: 200001 is above 100023 and is still rejected.
    for (const Case& test :
         {Case{100031, true}, Case{kShipped, true}, Case{200001, false}, Case{100010, false}}) {
        SCOPED_TRACE(test.version);
        // Each case needs a fresh engine, so that the set chosen and the bundles opened by the
        // case before do not answer for this one.
        RestartEngine();
        PackShipped(kShipped);
        PackUpdate(test.version);
        Start();
        EXPECT_EQ(Note(), test.kept ? "updated" : "shipped");
        // The version reported has to follow the set that serves, so after a rejection it is the
        // shipped one again.
        EXPECT_EQ(KoAssetPool::Instance().ResourceVersion(), test.kept ? test.version : kShipped);
        // A rejected set is deleted from the data folder, and gives no manifest.
        EXPECT_EQ(FileUtils::Exists(UpdatedBundle()), test.kept);
        EXPECT_EQ(AssetBundleManager::AssetBundleManifestObjectExternal() != nullptr, test.kept);
    }
}

TEST_F(Bundles, ABuildsOwnSetAndAnUpdateLeftInTheDataFolderServeByWhichIsNewer) {
    using RoDurir::BundlePacker::BuildResourceVersion;
    // The version of the first set that ships with the game; adding to it gives later sets for the
    // same game version.
    const int built = BuildResourceVersion(kGameVersion);
    EXPECT_EQ(built, 100000001);
    EXPECT_EQ(KoAssetPool::ToBaseVersion(built),
              RoDurir::Build::ResloveVersionNumber(kGameVersion) / 100000)
        << "the base version is the game's version key, as the update configuration's entries";
    struct Case {
        const char* build;  // the game version whose own set ships
        int update;         // the version of the set in the data folder
        const char* serves;
    };
    // An update wins only over the game it was made for: built + 1 is 100000002, which serves
    // under 1.0.1 but is dropped under 1.1.0. Even 50 sets on from 1.9.0 do not reach the set that
    // 2.0.0 ships with.
    for (const Case& test : {
             // An update made for this game, from newer content than it shipped.
             Case{kGameVersion, built + 1, "updated"},
             // A newer game started over the update that its older self had taken.
             Case{"1.1.0", built + 1, "shipped"},
             Case{"2.0.0", BuildResourceVersion("1.9.0") + 50, "shipped"},
             // The update that a newer game takes in its turn.
             Case{"1.1.0", BuildResourceVersion("1.1.0") + 1, "updated"},
         }) {
        SCOPED_TRACE(fmt::format("{} against {}", test.build, test.update));
        RestartEngine();
        PackShipped(BuildResourceVersion(test.build));
        PackUpdate(test.update);
        Start();
        EXPECT_EQ(Note(), test.serves);
        // The losing update must also be gone from the data folder, so the file's presence has to
        // agree with the text served.
        EXPECT_EQ(FileUtils::Exists(UpdatedBundle()), std::string(test.serves) == "updated");
    }
}

TEST_F(Bundles, ADamagedUpdatedBundleIsDeletedWithAnErrorAndTheShippedOneServes) {
    // Being 4 above the shipped version, this update would serve if it were whole, so only the
    // damage can turn it down.
    PackUpdate(RoDurir::BundlePacker::BuildResourceVersion(kGameVersion) + 4);
    std::string bytes = FileUtils::ReadAll(UpdatedBundle());
    // Flipping bits in one byte changes the content but not the length of the file, so a check of
    // its size would not notice.
    bytes[bytes.size() / 2] ^= 0x5a;
    FileUtils::WriteAll(UpdatedBundle(), bytes);
    Start();
    ExpectLoggedError("The updated bundle " + UpdatedBundle() + " is damaged");
    EXPECT_EQ(Note(), "shipped");
    EXPECT_FALSE(FileUtils::Exists(UpdatedBundle()));
}

TEST_F(Bundles, ABundleMissingInBothPlacesIsReportedAndItsLoadFailsClearly) {
    PackUpdate(RoDurir::BundlePacker::BuildResourceVersion(kGameVersion) + 4);
    // Only the bundle files are deleted. The rest of both sets stays, so the bundle is still known
    // and the load gets as far as looking for its file.
    FileUtils::Delete(UpdatedBundle());
    FileUtils::Delete(shipped.Path() + "/trial");
    std::vector<std::string> reported;
    const auto listener = [&](const std::string& name) { reported.push_back(name); };
    // The listener is added after Start, so it hears only what the load below brings about.
    Start();
    AssetBundleManager::NotifyMissingBundle() +=
        Delegate<void(const std::string&)>::Unowned(listener);
    const auto load = AssetBundleManager::LoadAssetAsync("trial", "note", typeid(TextAsset));
    RunFrames(2);
    ExpectLoggedError("AssetBundleManager: bundle trial is missing");
    ExpectLoggedError("No bundle file " + shipped.Path() + "/trial");
    // Once for the load, once as its dependencies are looked up.
    EXPECT_EQ(reported, (std::vector<std::string>{"trial", "trial"}));
    // A failed load still ends. It is done and has no asset, so a caller that waits for it is not
    // held up forever.
    EXPECT_TRUE(load->IsDone());
    EXPECT_FALSE(load->GetAssetObject());
}

TEST_F(Bundles, AShippedBundleWhoseCrcDiffersFromItsManifestDoesNotLoad) {
    std::string bytes = FileUtils::ReadAll(shipped.Path() + "/trial");
    // The same flip as for the damaged update, made before Start so that the manifest still
    // carries the CRC of the whole file.
    bytes[bytes.size() / 2] ^= 0x5a;
    FileUtils::WriteAll(shipped.Path() + "/trial", bytes);
    Start();
    const auto load = AssetBundleManager::LoadAssetAsync("trial", "note", typeid(TextAsset));
    RunFrames(2);
    // With no other set to fall back on, the damage ends the load without an asset.
    ExpectLoggedError("The bundle " + shipped.Path() + "/trial is damaged");
    EXPECT_TRUE(load->IsDone());
    EXPECT_FALSE(load->GetAssetObject());
}

TEST_F(Bundles, EachLoadHoldsTheBundleAndAllItNeedsUntilItsRelease) {
    // "hero" needs "kit", which needs "base".
    Write("assets/hero/look.yaml", "button: kit/button");
    // The words kit/button and base/round in these files are what makes one bundle need another;
    // nothing else declares it.
    Write("assets/kit/button.yaml", "shape: base/round");
    Write("assets/base/round.yaml", "radius: 1");
    // The fixture packed before these three files were written, so the set is packed again, and
    // before Start takes it up.
    PackShipped(RoDurir::BundlePacker::BuildResourceVersion(kGameVersion));
    Start();
    using Counts = std::vector<int>;
    // Gives the holders in the order hero, kit, base, from the bundle that needs the others to the
    // one that needs none.
    const auto counts = [] {
        Counts held;
        for (const char* name : {"hero", "kit", "base"})
            held.push_back(AssetBundleManager::ReferencedCount(name));
        return held;
    };
    // Two loads before the files are opened open each once, with two holders.
    AssetBundleManager::LoadAssetBundle("hero", false);
    AssetBundleManager::LoadAssetBundle("hero", false);
    RunFrames(1);
    EXPECT_TRUE(AssetBundleManager::IsLoaded("base"));
    // A load adds one holder to each bundle of the chain, however it is reached: base has 2 from
    // two loads of hero, not another 2 by way of kit.
    EXPECT_EQ(counts(), (Counts{2, 2, 2}));
    AssetBundleManager::UnloadAssetBundle("hero");
    // A release takes back just what one load added, so the other load still keeps all three open.
    EXPECT_EQ(counts(), (Counts{1, 1, 1}));
    AssetBundleManager::UnloadAssetBundle("hero");
    EXPECT_EQ(counts(), (Counts{0, 0, 0}));
    EXPECT_FALSE(AssetBundleManager::IsLoaded("base"));

    // Loaded again while what it needs is on its way, a bundle adds a holder to that too.
    AssetBundleManager::LoadAssetBundle("kit", false);
    RunFrames(1);
    // Takes base away from under kit, which stays open with its one holder. The next loads
    // therefore find kit loaded and base closed.
    AssetBundleManager::UnloadAssetBundleSelfOnly("base");
    AssetBundleManager::LoadAssetBundle("hero", false);
    AssetBundleManager::LoadAssetBundle("kit", false);
    // A caller has to tell three answers apart: a bundle, no bundle with an empty error while it
    // is on its way, and no bundle with a text once it has failed.
    std::string error;
    EXPECT_FALSE(AssetBundleManager::GetLoadedAssetBundle("kit", error));
    EXPECT_EQ(error, "") << "still on its way";
    RunFrames(1);
    // kit has 3 holders: its first load, hero's, and its second load. base has 2, from hero and
    // from kit's second load, since the holder from kit's first load was released on its own.
    EXPECT_EQ(counts(), (Counts{1, 3, 2}));
    EXPECT_TRUE(AssetBundleManager::GetLoadedAssetBundle("kit", error));

    // A bundle is not given while one that it needs failed, and tells that one's error.
    AssetBundleManager::UnloadAllAssetBundle();
    FileUtils::Delete(shipped.Path() + "/base");
    AssetBundleManager::LoadAssetBundle("kit", false);
    RunFrames(1);
    ExpectLoggedError("No bundle file " + shipped.Path() + "/base");
    // IsLoaded tells only of the bundle's own file, which opened well. GetLoadedAssetBundle also
    // asks after what the bundle needs, so the two differ here.
    EXPECT_TRUE(AssetBundleManager::IsLoaded("kit"));
    EXPECT_FALSE(AssetBundleManager::GetLoadedAssetBundle("kit", error));
    EXPECT_EQ(error, "No bundle file " + shipped.Path() + "/base");
}

TEST_F(Bundles, AScheduledReleaseIsCountedInTheScansOfEveryTenthFrame) {
    Start();
    AssetBundleManager::LoadAssetBundle("trial", false);
    RunFrames(1);
    // The scans that pass before the bundle goes.
    const auto scansUntilReleased = [&] {
        int scans = 0;
        // The limit of 100 scans ends the loop if the bundle is never released, so the test fails
        // on the count and does not hang.
        while (AssetBundleManager::IsLoaded("trial") && scans < 100) {
            RunFrames(1);
            // The scan that releases the bundle is counted too, since the loop looks at the bundle
            // again only after this line.
            if (Time::FrameCount() % 10 == 0) ++scans;
        }
        return scans;
    };
    // The delay is in seconds: ten frames of 1/30 s put the scans 1/3 s apart, and 2 s / (1/3 s) =
    // 6.
    AssetBundleManager::UnloadAssetBundleInternalDelay("trial", 2);
    EXPECT_EQ(scansUntilReleased(), 6) << "6 scans of 10 frames of 1/30 s";

    // Asked again, a scheduled release counts its new delay from then.
    AssetBundleManager::LoadAssetBundle("trial", false);
    RunFrames(1);
    AssetBundleManager::UnloadAssetBundleInternalDelay("trial", 2);
    // These 30 frames are 1 s and hold three scans, half of the first delay.
    RunFrames(30);
    AssetBundleManager::UnloadAssetBundleInternalDelay("trial", 1);
    // A new delay of 1 s takes 1 / (1/3) = 3 scans. The three that passed before it was asked for
    // do not count towards it, or the bundle would go sooner.
    EXPECT_EQ(scansUntilReleased(), 3);
}

TEST_F(Bundles, ABundleFileThatOpensAsNoBundleIsOpenedAgainThriceThenFails) {
    // The manifest's own bundle, whose text manifest gives no CRC to refuse it by.
    const std::string name = RoDurir::BaseLoader::GetPlatformFolderForAssetBundles();
    // Written before Start, because the test never asks for this bundle itself: start-up does.
    FileUtils::WriteAll(shipped.Path() + "/" + name, "not a bundle");
    Start();
    std::string error;
    // In these three frames the bundle counts as still on its way, with no error to tell. Only the
    // fourth frame, below, gives up and reports the file.
    for (int open = 1; open <= 3; ++open) {
        RunFrames(1);
        EXPECT_FALSE(AssetBundleManager::GetLoadedAssetBundleInternal(name, error));
        EXPECT_EQ(error, "") << "open " << open;
    }
    RunFrames(1);
    ExpectLoggedError(shipped.Path() + "/" + name);
    EXPECT_FALSE(AssetBundleManager::GetLoadedAssetBundleInternal(name, error));
    EXPECT_THAT(error, testing::HasSubstr(shipped.Path() + "/" + name));
}

TEST_F(Bundles, ABundlesArchiveBeginsTwoBytesIntoItsFileWhateverTheyHold) {
    std::string bytes = FileUtils::ReadAll(shipped.Path() + "/trial");
    // PK are the first two bytes of a zip archive, so the archive starts at offset 2, after two
    // bytes that the packer leaves zero.
    EXPECT_EQ(bytes.substr(0, 4), std::string("\0\0PK", 4));
    // Other values in the two leading bytes must make no difference to the reader.
    bytes[0] = '\xab';
    bytes[1] = '\xcd';
    const std::string path = updateSource.Path() + "/trial";
    FileUtils::WriteAll(path, bytes);
    // The two entries are the note and the box that the fixture wrote.
    EXPECT_EQ(RoDurir::AssetBundle::CheckedEntries("trial", path).size(), 2U);
    // Without the leading bytes the file is a plain zip from offset 0. The reader still starts two
    // bytes in, finds no archive there and refuses it.
    FileUtils::WriteAll(path, bytes.substr(KoEncUtil::ENC_OFFSET));
    EXPECT_THROW(RoDurir::AssetBundle::CheckedEntries("trial", path),
                 RoDurir::AssetBundle::NotABundle);
}

TEST_F(Bundles, AnEntryOutsideItsBundlesFolderIsRefusedByNameAndNothingIsWritten) {
    // The three ways out of the folder: climbing up with "..", naming another bundle's folder, and
    // an absolute path.
    for (const std::string entry :
         {"assets/trial/../../evil.txt", "assets/kit/evil.txt", "/tmp/evil.txt"}) {
        SCOPED_TRACE(entry);
        ZipWriter writer;
        // The good entry comes first, so an unpacker that checked each entry only as it wrote it
        // would leave this file behind.
        writer.Add("assets/trial/fine.txt", "fine");
        writer.Add(entry, "evil");
        const std::string archive = updateSource.Path() + "/hostile";
        FileUtils::WriteAll(archive, KoEncUtil::PackOffset(writer.Finish()));
        const std::string folder = updateSource.Path() + "/out";
        try {
            RoDurir::AssetBundle::Unpack("trial", archive, folder);
            ADD_FAILURE() << "unpacked";
        } catch (const std::runtime_error& error) {
            // The message must name the offending entry, so that the log tells which one stopped
            // the bundle.
            EXPECT_NE(std::string(error.what()).find(entry), std::string::npos) << error.what();
        }
        EXPECT_FALSE(std::filesystem::exists(folder));
        // Neither the target nor the .unpacking folder beside it may hold a part of the bundle,
        // not even the entry that was fine.
        EXPECT_FALSE(std::filesystem::exists(folder + ".unpacking/assets/trial/fine.txt"));
    }
}

TEST_F(Bundles, ABundleThatWouldUnpackToFarMoreThanItWeighsIsRefusedAndNothingIsWritten) {
    // 4 << 20 is 4194304, the number that the first expected message spells out, so the two change
    // together.
    constexpr size_t kInflated = 4 << 20;
    const std::string entry = "assets/trial/huge.txt";
    // The first archive declares its true size and is refused by that sum. The second declares
    // 1024 bytes but holds 4194304, so its size gives nothing away and it has to be stopped while
    // it inflates.
    const std::pair<std::string, std::string> cases[] = {
        {ZipBomb(entry, kInflated), "its entries declare 4194304 bytes, past the"},
        {LyingZip(entry, kInflated, 1024), "huge.txt inflates past the 1024 bytes"},
    };
    for (const auto& [bytes, reason] : cases) {
        SCOPED_TRACE(reason);
        const std::string archive = updateSource.Path() + "/bomb";
        FileUtils::WriteAll(archive, KoEncUtil::PackOffset(bytes));
        const std::string folder = updateSource.Path() + "/out";
        EXPECT_THAT([&] { RoDurir::AssetBundle::Unpack("trial", archive, folder); },
                    testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(reason)));
        EXPECT_FALSE(std::filesystem::exists(folder));
        // The second archive fails after unpacking has begun, so the folder used on the way has to
        // be cleared as well.
        EXPECT_FALSE(std::filesystem::exists(folder + ".unpacking"));
    }
}

TEST_F(Bundles, TheManifestKeepsWellFormedAssetsAndRecordsDependencies) {
    const std::string hash(32, 'a');
    // Each bundle takes two lines, one for itself and one for its assets. The second bundle leaves
    // out the dependencies and has an empty asset line, and must still be read.
    std::istringstream text("trial|7|" + hash + "|kit,atlas\na,10|b|c,x|d,1,2\nempty|8|" + hash +
                            "\n\n");
    KoAssetPool::Dict dict;
    KoAssetPool::CreateDict(text, dict, true);
    const RoDurir::KoDescAssetbundle& trial = dict.at("trial");
    // Two of the four assets listed survive: a with its size of 10, and one whose size counts as
    // 0. The others are dropped without spoiling the rest of the line.
    ASSERT_EQ(trial.Assets->size(), 2U);
    EXPECT_EQ(trial.Assets->at(0).AssetName, "a");
    EXPECT_EQ(trial.Assets->at(0).MemorySize, 10);
    EXPECT_EQ(trial.Assets->at(1).MemorySize, 0);
    EXPECT_EQ(trial.Dependencies, (std::vector<std::string>{"kit", "atlas"}));
    EXPECT_TRUE(dict.at("empty").Assets->empty());
    // The text has no line for this bundle; reading the manifest adds it, with a fixed CRC of 1.
    EXPECT_EQ(dict.at(RoDurir::BaseLoader::GetPlatformFolderForAssetBundles()).CRC, 1U);
    // The packer names the bundles that a source's words point into.
    EXPECT_EQ(RoDurir::BundlePacker::Dependencies("uipanel", "use: kit/button\nicon: item/sword",
                                                  {"kit", "uipanel", "atlas"}, {"item"}),
              (std::vector<std::string>{"atlas", "kit"}));
}

TEST_F(Bundles, RequestsForOneAssetShareOneLoadAndCallBackInALaterFrame) {
    Start();
    RoDurir::AssetService& service =
        *SceneObject::Create("AssetService")->AddComponent<RoDurir::AssetService>();
    std::vector<std::string> calls;
    // Makes a callback that notes who asked, what came and for which path, as in "first:shipped of
    // trial", or ":none" in place of the text when no asset came.
    const auto call = [&](std::string name) {
        return RoDurir::IAssetService::Callback::Unowned(
            [&calls, name](const Ptr<Object>& asset, const std::string& text) {
                calls.push_back(name + (asset ? ":" + asset.As<TextAsset>()->text : ":none") +
                                " of " + text);
            });
    };
    const Ptr<RoDurir::LoadedAsset> first =
        service.LoadAsset(typeid(TextAsset), "trial", "note", call("first"), true);
    const Ptr<RoDurir::LoadedAsset> second =
        service.LoadAsset(typeid(TextAsset), "trial", "note", call("second"), true);
    // Both requests get the same record, made by the first, and each callback is still called
    // once, in the order of asking.
    EXPECT_EQ(first, second);
    ASSERT_TRUE(RunUntil([&] { return calls.size() == 2; }, 1));
    EXPECT_EQ(calls,
              (std::vector<std::string>{"first:shipped of trial", "second:shipped of trial"}));
    EXPECT_FALSE(service.Loading());
    // Once loaded, a request answers in the next frame, never inside the call.
    service.LoadAsset(typeid(TextAsset), "trial", "note", call("third"), true);
    EXPECT_EQ(calls.size(), 2U);
    RunFrames(1);
    EXPECT_EQ(calls.back(), "third:shipped of trial");
    // A request without a path or a name is refused at once.
    EXPECT_FALSE(service.LoadAsset(typeid(TextAsset), "trial", "", call("blank"), true));
    ExpectLoggedError(" load asset bundle path trial error ");
    // The refusal is told inside the call, with no frame run in between, unlike the answer for an
    // asset that is already loaded.
    EXPECT_EQ(calls.back(), "blank:none of path empty");
}

TEST_F(Bundles, ACallbackThatThrowsIsLoggedAndTheNextIsStillCalled) {
    Start();
    RoDurir::AssetService& service = RoDurir::AssetService::Instance();
    int called = 0;
    service.LoadAsset(
        typeid(TextAsset), "trial", "note",
        RoDurir::IAssetService::Callback::Unowned([](const Ptr<Object>&, const std::string&) {
            throw std::runtime_error("the view is gone");
        }),
        true);
    // Asks for the same asset, so this callback waits on the same load as the one that throws and
    // comes after it.
    service.LoadAsset(typeid(TextAsset), "trial", "note",
                      RoDurir::IAssetService::Callback::Unowned(
                          [&](const Ptr<Object>&, const std::string&) { ++called; }),
                      true);
    RunFrames(3);
    ExpectLoggedError("asset load callback exception:the view is gone stack:");
    EXPECT_EQ(called, 1);
}

/// Readies the service for a level's load, and notes whether the asset came before that ended.
Routine ReadyForLevel(Ref<RoDurir::AssetService> service, const bool* delivered, bool* ready) {
    // The routine runs on after the call that made it has returned, so both pointers must stay
    // valid until ready is set.
    co_await service->PrapareLevelload();
    *ready = true;
    EXPECT_TRUE(*delivered) << "the load in flight ends first";
}

TEST_F(Bundles, ALevelsLoadWaitsForTheUnloadAndTheLoadsInFlight) {
    Start();
    RoDurir::AssetService& service = RoDurir::AssetService::Instance();
    // Asked before any frame has run, the request is dropped and not kept for later, which is why
    // the test asks again below.
    service.RequestUnloadEngineUnusedAsset();
    EXPECT_FALSE(service.AssetUnloading()) << "refused before the service has started";
    RunFrames(1);  // started, at its loading step
    bool delivered = false;
    service.LoadAsset(
        typeid(TextAsset), "trial", "note",
        RoDurir::IAssetService::Callback::Unowned(
            [&](const Ptr<Object>& asset, const std::string&) { delivered = !!asset; }),
        true);
    // Puts the request on its way now, without waiting for a frame, so that the load is truly in
    // flight when the unload is asked for.
    service.ConcurrencyLoadAsset();  // on its channel, its bundle on the way
    service.RequestUnloadEngineUnusedAsset();
    bool ready = false;
    // Started last, so the routine finds both a load and an unload ahead of it.
    service.StartRoutine(ReadyForLevel(Ref(&service), &delivered, &ready));
    ASSERT_TRUE(RunUntil([&] { return ready; }, 1));
    ASSERT_TRUE(RunUntil([&] { return !service.AssetUnloading(); }, 1));
}

TEST_F(Bundles, ABundleLoadsAloneOrWithAllItsAssetsAndTellsItsPathOrAnError) {
    using RoDurir::AssetBundleLoadAllRequest;
    using RoDurir::AssetBundleLoadRequest;
    Start();
    /// Runs a request as a load channel does, and gives what its callback heard.
    const auto run = [&](RoDurir::AssetLoadRequest& request, std::string& heard) {
        // A request may have nothing to run and give no operation. That counts as a failure, so
        // the callback hears of it on this path too.
        const auto operation = request.RequestLoad();
        if (!operation) {
            request.OnLoadFailed();
            return;
        }
        request.mLoadOperation = operation;
        // A failed ASSERT leaves only this lambda, not the test, so the callers check again what
        // was heard.
        ASSERT_TRUE(RunUntil([&] { return operation->IsDone(); }, 1));
        if (operation->Error().empty()) {
            request.OnLoadSuccessful();
        } else {
            request.OnLoadFailed();
        }
        EXPECT_FALSE(heard.empty());
    };
    std::string heard;
    const auto note = AssetBundleLoadRequest::BundleCallback::Unowned(
        [&](const std::string& text) { heard = text; });

    const Ptr<AssetBundleLoadRequest> alone = AssetBundleLoadRequest::Take();
    // An empty asset name asks for the bundle alone.
    alone->SetUp("trial", "", note);
    run(*alone, heard);
    EXPECT_EQ(heard, "trial");
    EXPECT_TRUE(alone->Done());
    EXPECT_TRUE(alone->AB);
    // A request for the bundle alone has no object to hand over, so a callback that waits for one
    // is refused with an exception.
    EXPECT_THROW(alone->AddObjectCallback({}), std::logic_error);
    alone->Dispose();
    EXPECT_EQ(AssetBundleLoadRequest::Take(), alone) << "a disposed request is taken again";

    const Ptr<RoDurir::LoadedBundleAsset> record = New<RoDurir::LoadedBundleAsset>();
    const Ptr<AssetBundleLoadAllRequest> all = AssetBundleLoadAllRequest::Take();
    // Here the assets go into the record, and the callback is told only the path.
    all->SetUp("trial", "", record, note);
    // Cleared so that the text from the last request cannot pass for an answer to this one.
    heard.clear();
    run(*all, heard);
    EXPECT_EQ(heard, "trial");
    ASSERT_TRUE(record->IsLoaded());
    const Ptr<TextAsset> text = record->GetAsset<TextAsset>("note");
    ASSERT_TRUE(text);
    EXPECT_EQ(text->text, "shipped");
    EXPECT_FALSE(record->GetAsset<Object>("note")) << "only its exact type finds it";
    // The box is in the bundle too, but it was not loaded as a text.
    EXPECT_FALSE(record->GetAsset<TextAsset>("box"));
    record->Dispose();
    EXPECT_FALSE(record->IsLoaded());

    // A bundle whose file is gone tells an error.
    FileUtils::Delete(shipped.Path() + "/kit");
    const Ptr<AssetBundleLoadRequest> missing = AssetBundleLoadRequest::Take();
    missing->SetUp("kit", "", note);
    heard.clear();
    run(*missing, heard);
    ExpectLoggedError("No bundle file " + shipped.Path() + "/kit");
    // The callback gets only the fixed word; the reason goes to the log.
    EXPECT_EQ(heard, "Error");
    EXPECT_FALSE(missing->AB);
}

TEST_F(Bundles, ACallerOfAnotherTypeTakesTheTemplatesComponentOfThatType) {
    Write("assets/trial/spark.yaml", "ParticleSystem: {size: 3}");
    PackShipped(RoDurir::BundlePacker::BuildResourceVersion(kGameVersion));
    Start();
    RoDurir::AssetService& service = RoDurir::AssetService::Instance();
    std::vector<Ptr<Object>> heard;
    const auto note = RoDurir::IAssetService::Callback::Unowned(
        [&](const Ptr<Object>& asset, const std::string&) { heard.push_back(asset); });
    // Three requests for one template, each with its own type: the object itself, a component that
    // it has, and one that it lacks.
    service.LoadAsset(typeid(SceneObject), "trial", "spark", note, true);
    service.LoadAsset(typeid(ParticleSystem), "trial", "spark", note, true);
    service.LoadAsset(typeid(Sprite), "trial", "spark", note, true);  // the template has none
    ExpectLoggedError(" load asset type error.... path:trial name:spark");
    // Two answers are waited for, not three, because the Sprite request ends in the log and hands
    // nothing to the callback.
    ASSERT_TRUE(RunUntil([&] { return heard.size() == 2; }, 1));
    ExpectLoggedError("asset load callback exception:the asset");
    const Ptr<SceneObject> spark = heard[0].As<SceneObject>();
    ASSERT_TRUE(spark);
    // The same component as the one on the template heard first, not one on a copy.
    EXPECT_EQ(heard[1], spark->GetComponent<ParticleSystem>().Lock());
}

TEST_F(Bundles, ACallbackWhoseOwnerWasDestroyedWhileTheLoadRanIsNotCalled) {
    Start();
    RoDurir::AssetService& service = RoDurir::AssetService::Instance();
    const Ref<SceneObject> owner = SceneObject::Create("Owner");
    int called = 0;
    int kept = 0;
    // Bound to the owner, while the second callback below is bound to nothing. Both wait on the
    // same asset, so the owner's end must silence one and leave the other.
    service.LoadAsset(typeid(TextAsset), "trial", "note",
                      RoDurir::IAssetService::Callback(
                          owner.Get(), [&](const Ptr<Object>&, const std::string&) { ++called; }),
                      true);
    service.LoadAsset(typeid(TextAsset), "trial", "note",
                      RoDurir::IAssetService::Callback::Unowned(
                          [&](const Ptr<Object>&, const std::string&) { ++kept; }),
                      true);
    // The memory is kept alive on purpose: a callback guarded only against a freed owner would
    // still run here, so being destroyed has to be enough.
    const Ptr<SceneObject> stillHeld = owner.Lock();  // destroyed, but not freed
    owner->Destroy();
    RunFrames(3);
    EXPECT_EQ(called, 0);
    EXPECT_EQ(kept, 1);
}

TEST_F(Bundles, ASceneOfABundleGoesIntoTheWorldOnceItsBundleIsLoaded) {
    Start();
    const auto level = AssetBundleManager::LoadLevelAsync("trial", "box", true);
    // The scene does not go in during the call, even with the bundle's file at hand; it takes
    // frames.
    EXPECT_FALSE(level->IsDone());
    RunFrames(2);
    EXPECT_TRUE(level->IsDone());
    // The scene goes by its bundle and its name together, as trial/box.
    EXPECT_TRUE(Base::AssetManager::IsLoaded("trial/box"));
    EXPECT_TRUE(AssetBundleManager::IsLoaded("trial"));
}

TEST_F(Bundles, TheAssetCacheLetsGoOfTheLeastRecentlyUsedRecord) {
    RoDurir::LoadedAssetContainer container("trial");
    std::vector<Ptr<RoDurir::LoadedAsset>> records;
    // Runs up to and including kCapacity, which makes one record more than the cache holds.
    for (int index = 0; index <= RoDurir::AssetCache::kCapacity; ++index) {
        // A frame passes before each record is made, so that their times of use differ.
        RunFrames(1);
        records.push_back(container.NewLoaedAsset("trial", "a" + std::to_string(index), true));
        // From here on a1 is the record unused for longest, although a0 was made before it.
        if (index == 2) container.GetLoaedAsset("a0");  // a0 is fresh again, a1 not
    }
    const auto& cache = RoDurir::LoadedAssetContainer::assetCache();
    EXPECT_EQ(cache.cachePool.size(), static_cast<size_t>(RoDurir::AssetCache::kCapacity));
    ASSERT_EQ(cache.recyceList.size(), 1U);
    EXPECT_EQ(cache.recyceList.front()->AssetName, "a1");
    // The test still holds this record, so it is not freed; the flag is what shows that the cache
    // let it go.
    EXPECT_FALSE(records[1]->isAlive);
    EXPECT_TRUE(records[0]->isAlive);
}

}  // namespace
