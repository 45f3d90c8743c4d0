// The update chain before login, through the booted client against the local server's updates.

#include <dlfcn.h>

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <random>

#include "assets/bundles/asset_bundle_manager.h"
#include "assets/bundles/bundle_packer.h"
#include "assets/bundles/ko_asset_pool.h"
#include "base/build_paths.h"
#include "base/wire/wire.h"
#include "config/data_table_mgr.h"
#include "config/schema/all_game_cfg.h"
#include "core/env/game_environment.h"
#include "core/env/settings.h"
#include "core/framework/frame_config.h"
#include "core/storage/crypto.h"
#include "core/storage/file_utils.h"
#include "core/storage/zip_archive.h"
#include "engine/assets/assets.h"
#include "engine/assets/text_asset.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/ui/ui_rect.h"
#include "net/download/download_links.h"
#include "net/download/http_download_service.h"
#include "net/download/http_downloader.h"
#include "server/http/http_host.h"
#include "support/client/client_test.h"
#include "support/client/zip_bombs.h"
#include "support/logged_errors.h"
#include "support/picture.h"
#include "ui/frame/windows/app_panel.h"
#include "update/data_table_update.h"
#include "update/game_update_panel.h"
#include "update/package_signature.h"
#include "update/package_update.h"
#include "update/patch_delegate.h"
#include "update/resource_update.h"

namespace {

/// From which rename of a file out of the unpacking folder on each such rename fails, as where
/// the game is stopped part way through laying a package over the bundles; none while 0.
std::atomic<int> failRenamesFrom = 0;
std::atomic<int> renamesOut = 0;

}  // namespace

extern "C" int rename(const char* from, const char* to) noexcept {
    static const auto next =
        reinterpret_cast<int (*)(const char*, const char*)>(dlsym(RTLD_NEXT, "rename"));
    if (failRenamesFrom > 0 && std::string_view(from).find("/unpacking/") != std::string::npos &&
        ++renamesOut >= failRenamesFrom) {
        errno = EIO;
        return -1;
    }
    return next(from, to);
}

namespace {

namespace fs = std::filesystem;
namespace FileUtils = RoDurir::FileUtils;
using RoDurir::PackageInstaller;

constexpr int kPlayButtonText = 200034;
constexpr char kNewPlayText[] = "Play the new season";
constexpr char kNewTitle[] = "Brightmoor Rising";
constexpr int kShippedVersion = 100001;
constexpr int kUpdatedVersion = 100002;
constexpr float kChainSeconds = 30;
constexpr char kRecolouredMonster[] = "    101305:";
constexpr char kRecolouredRow[] = "    101305: [ff00ff, blob, 0.65, {belly: $sand}]";

/// Whether any vertex of the monster's model wears the update's magenta.
bool WearsMagenta(const std::string& monster) {
    const Ref<SceneObject> model = assets::Load<SceneObject>(monster)->Instantiate();
    bool found = false;
    for (const Ref<MeshRenderer>& renderer : model->GetComponentsInChildren<MeshRenderer>()) {
        if (!renderer->mesh) continue;
        for (const MeshVertex& vertex : renderer->mesh->Vertices()) {
            const Color& c = vertex.color;
            found = found || (c.r > 0.95f && c.g < 0.05f && c.b > 0.95f);
        }
    }
    model->Destroy();
    return found;
}

std::string Hex(uint32_t crc) {
    return fmt::format("{:08X}", crc);
}

void Write(const std::string& path, std::string_view bytes) {
    fs::create_directories(fs::path(path).parent_path());
    FileUtils::WriteAll(path, bytes);
}

/// Every file below `folder`, by its path inside it, in one archive.
std::string ZipOf(const std::string& folder) {
    ZipWriter zip;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file()) {
            zip.Add(fs::relative(entry.path(), folder).generic_string(),
                    FileUtils::ReadAll(entry.path().string()));
        }
    }
    return zip.Finish();
}

/// Each file below `folder` by its path, with its bytes.
std::map<std::string, std::string> FilesIn(const std::string& folder) {
    std::map<std::string, std::string> files;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (entry.is_regular_file())
            files[entry.path().string()] = FileUtils::ReadAll(entry.path().string());
    }
    return files;
}

/// Adds to `zip` the files below `newer` that differ from those at the same place below `before`,
/// by their paths inside it; says how many.
int AddChanged(ZipWriter& zip, const std::string& newer, const std::string& before) {
    int changed = 0;
    for (const auto& entry : fs::recursive_directory_iterator(newer)) {
        if (!entry.is_regular_file()) continue;
        const std::string name = fs::relative(entry.path(), newer).generic_string();
        const std::string bytes = FileUtils::ReadAll(entry.path().string());
        const std::string old = before + "/" + name;
        if (fs::exists(old) && FileUtils::ReadAll(old) == bytes) continue;
        zip.Add(name, bytes);
        ++changed;
    }
    return changed;
}

/// A manifest of no bundles, which says only the resource version that a package brings.
std::pair<std::string, std::string> ManifestOf(int version) {
    return {std::string(VuzavErizevo::GameEnvironment::assetConfigFile),
            RoDurir::WriteManifest(version, {})};
}

/// A fresh data folder whose settings turn the chain on, against a local server that offers a
/// config-table update and a resource package.
class UpdateChain : public ClientTest {
protected:
    UpdateChain() : ClientTest(Boot::Later) {
        keepLoginWindow = true;
        PackShipped();
        OfferTables();
        OfferResources();
        FileUtils::WriteAll(updates + "update.ini",
                            "tablesFile = tables/all_table_data.zip\ntablesCrc = " + tablesCrc +
                                "\nresourceConfig = ResUpdate.cfg\n");
        serverUpdates = updates;
        server.reset();
        StartServer();
        PointSettings();
    }

    /// The settings of this boot: the server's updates, checked by the fixture's key.
    void PointSettings() {
        Settings::Instance().serverPort = server->Port();
        Settings::Instance().updateServer = updates;
        Settings::Instance().packageKey = key.publicKeyHex;
    }

    /// A new boot of the client on the same data folder and server.
    void Restart() {
        RestartEngine();
        UseShipped();
        PointSettings();
    }

    std::string Signed(const std::string& archive) const {
        return package_signature::Sign(archive, key.privateKeyPem);
    }

    /// A shipped set of a note and the framework's views, which the update window's spinner and
    /// dialogs load from their bundle.
    void PackShipped() {
        Write(shippedSource.Path() + "/assets/trial/note.txt", "shipped");
        std::filesystem::copy(build_paths::SourceDir() + "/content/assets/prefab",
                              shippedSource.Path() + "/assets/prefab",
                              std::filesystem::copy_options::recursive);
        RoDurir::BundlePacker::Pack(shippedSource.Path(), shipped.Path(), kShippedVersion);
        UseShipped();
    }

    /// The shipped set of this boot.
    void UseShipped() {
        RoDurir::AssetBundleFileLoader::AssetbundleFilesRootPath() = shipped.Path() + "/";
        RoDurir::AssetBundleManager::BaseDownloadingURL() = shipped.Path() + "/";
    }

    void OfferTables() {
        auto tables = wire::Decode<cfg::TAllGameCfg>(
            assets::LoadBuiltIn<TextAsset>("DataTable/China/data")->text);
        for (cfg::TCommonText& row : tables.reptCommonText) {
            if (row.iID == kPlayButtonText)
                row.sCN_Notes = row.sEN_Notes = row.sID_Notes = kNewPlayText;
        }
        const std::string data = wire::Encode(tables);
        tablesCrc = Hex(crypto::Crc32(data));
        ZipWriter zip;
        zip.Add("data.bytes", data);
        Write(updates + "tables/all_table_data.zip", Signed(zip.Finish()));
    }

    /// The login's view with another title, in a bundle of a newer resource version.
    void OfferResources() {
        std::string login = FileUtils::ReadAll(build_paths::SourceDir() +
                                               "/content/assets/uipanel/login/Login_Control.yaml");
        login.replace(login.find("text: Brightmoor,"), 17, std::string("text: ") + kNewTitle + ",");
        Write(updateSource.Path() + "/assets/uipanel/login/Login_Control.yaml", login);
        Write(updateSource.Path() + "/assets/trial/note.txt", "updated");
        // One monster of the first chapter in a colour that no other wears.
        std::string monsters = FileUtils::ReadAll(
            build_paths::SourceDir() + "/content/assets/Game/Monsters/chapter1.templates.yaml");
        const size_t row = monsters.find(kRecolouredMonster);
        monsters.replace(row, monsters.find('\n', row) - row, kRecolouredRow);
        Write(updateSource.Path() + "/assets/Game/Monsters/chapter1.templates.yaml", monsters);
        RoDurir::BundlePacker::Pack(updateSource.Path(), packed.Path(), kUpdatedVersion);
        OfferPackage(Signed(ZipOf(packed.Path())));
    }

    /// `package` as the full resource package of `version`, the newer one unless named.
    void OfferPackage(const std::string& package, int version = kUpdatedVersion) {
        Write(updates + "res/full.zip", package);
        packageSize = static_cast<int64_t>(package.size());
        FileUtils::WriteAll(updates + "ResUpdate.cfg", FullEntry(package, version));
    }

    /// `package` as the increment from version `from` to `to`, beside a full package of the
    /// newest version, `to` unless named, that the client has no call to take.
    /// Packs the update's content again into `into` as `version`, with the login's title `title`.
    void PackWithLoginTitle(const TempFolder& into, int version, std::string_view title) {
        const std::string loginSource =
            updateSource.Path() + "/assets/uipanel/login/Login_Control.yaml";
        std::string login = FileUtils::ReadAll(loginSource);
        login.replace(login.find(kNewTitle), std::string_view(kNewTitle).size(), title);
        Write(loginSource, login);
        RoDurir::BundlePacker::Pack(updateSource.Path(), into.Path(), version);
    }

    void OfferIncrement(const std::string& package, int from, int to, int newest = 0) {
        Write(updates + "res/inc.zip", package);
        FileUtils::WriteAll(
            updates + "ResUpdate.cfg",
            FullEntry("none", newest ? newest : to) +
                fmt::format("[{}-{}]\nBaseGameVer=1000\nIncResPkgUrl={{url}}/res/inc.zip\n"
                            "IncResPkgCRC={}\nIncResPkgSize={}\n",
                            from, to, Hex(crypto::Crc32(package)), package.size()));
    }

    static std::string FullEntry(const std::string& package, int version) {
        return fmt::format(
            "[1000]\nResPkgMinVer={}\nResPkgMaxVer={}\nFullResPkgUrl={{url}}/res/full.zip\n"
            "FullResPkgCRC={}\nFullResPkgSize={}\n",
            kShippedVersion, version, Hex(crypto::Crc32(package)), package.size());
    }

    [[nodiscard]] bool AwaitLogin() {
        return RunPacedUntil([] { return App_Panel::IsWindowOpened(WindowID_Login); },
                             kChainSeconds);
    }

    const package_signature::KeyPair key = package_signature::NewKeyPair();
    const TempFolder shippedSource;
    const TempFolder shipped;
    const TempFolder updateSource;
    const TempFolder packed;
    const std::string updates = dataFolder.Path() + "/updates/";
    std::string tablesCrc;
    int64_t packageSize = 0;
};

/// The bytes that the ranges asked of `path` span.
int64_t RangedBytes(const std::vector<server::HttpHost::Seen>& requests, const std::string& path) {
    int64_t bytes = 0;
    for (const server::HttpHost::Seen& request : requests) {
        if (request.path != path) continue;
        int64_t first = 0;
        int64_t last = -1;
        EXPECT_EQ(std::sscanf(request.range.c_str(), "bytes=%ld-%ld", &first, &last), 2)
            << request.range;
        bytes += last - first + 1;
    }
    return bytes;
}

/// Whether the resource package's download has written its resume record.
bool HasResumeRecord() {
    const std::string folder = GameUpdate::ResourceDownloader::DOWNLOAD_FOLDER();
    if (!fs::is_directory(folder)) return false;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().string().ends_with(RoDurir::HttpDownloadService::cfg_dotName)) return true;
    }
    return false;
}

TEST_F(UpdateChain, DownloadsTablesAndResourcesThatTheLoginThenShows) {
    BootClient();
    ASSERT_TRUE(AwaitWindow(WindowID_DataTableUpdate, 5));
    ASSERT_TRUE(AwaitLogin());
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_DataTableUpdate));
    RunFrames(5);
    EXPECT_TRUE(ShowsText(kNewPlayText));
    EXPECT_TRUE(ShowsText(kNewTitle));
    EXPECT_EQ(RoDurir::KoAssetPool::Instance().ResourceVersion(), kUpdatedVersion);
    EXPECT_TRUE(WearsMagenta("Game/Monsters/101305"));
    EXPECT_FALSE(WearsMagenta("Game/Monsters/101304"));
    EXPECT_TRUE(FileUtils::Exists(DataTableDownloader::B_FILE_PATH()));
    EXPECT_FALSE(FileUtils::Exists(DataTableDownloader::DOWNLOAD_FILE_PATH()));
    EXPECT_FALSE(FileUtils::IsExistsDirectory(GameUpdate::ResourceDownloader::DOWNLOAD_FOLDER()));
    Picture::Take().Save("update_login_after");

    // The next start finds both current, and downloads neither again.
    Restart();
    BootClient();
    ASSERT_TRUE(AwaitLogin());
    EXPECT_TRUE(ShowsText(kNewPlayText) && ShowsText(kNewTitle));
}

TEST_F(UpdateChain, AClientStoppedMidDownloadFetchesOnlyTheRestAtItsNextStart) {
    // A package of several fragments, whose first request stops after more bytes than a worker
    // counts at once, long enough for the client to be stopped there.
    std::mt19937 random(3);
    std::string filler(3 * 1048576, '\0');
    for (char& c : filler) c = static_cast<char>('a' + random() % 26);
    Write(updateSource.Path() + "/assets/trial/filler.txt", filler);
    OfferResources();
    constexpr int64_t kCounted = RoDurir::HttpDownloader::kBufferSize;
    server->Http()->AddFault({.kind = server::HttpFault::Kind::Stall,
                              .path = "/res/full.zip",
                              .atByte = kCounted + 4096,
                              .stall = std::chrono::milliseconds(4000),
                              .times = 1});
    BootClient();
    ASSERT_TRUE(RunPacedUntil([] {
        return GameUpdatePanel::Record().State == GameUpdatePanel::STATE::DOWNLAOD &&
               GameUpdatePanel::Record().DownloadedBytes >= kCounted && HasResumeRecord();
    }));
    ASSERT_FALSE(App_Panel::IsWindowOpened(WindowID_Login));
    Restart();
    TakeLoggedErrors();  // whatever the stopped transfer said as it was cut
    server->Http()->ClearRequests();
    BootClient();
    ASSERT_TRUE(AwaitLogin());
    RunFrames(5);
    EXPECT_TRUE(ShowsText(kNewTitle));
    EXPECT_EQ(RoDurir::KoAssetPool::Instance().ResourceVersion(), kUpdatedVersion);
    const int64_t asked = RangedBytes(server->Http()->Requests(), "/res/full.zip");
    EXPECT_GT(asked, 0);
    EXPECT_LE(asked, packageSize - kCounted);
}

TEST_F(UpdateChain, AnIncrementalPackageFromTheInstalledVersionIsLaidOverTheBundles) {
    // The full package also brings a file that the increment then lists for removal.
    Write(packed.Path() + "/stale.txt", "of the full package");
    OfferPackage(Signed(ZipOf(packed.Path())));
    BootClient();
    ASSERT_TRUE(AwaitLogin());
    ASSERT_EQ(RoDurir::KoAssetPool::Instance().ResourceVersion(), kUpdatedVersion);
    const std::string bundles = GameUpdate::ResourceDownloader::Dynamic_FOLDER();
    ASSERT_TRUE(FileUtils::Exists(bundles + "stale.txt"));

    // A newer set in which only the login's title changed, offered from the installed version as
    // the files that differ from the full package's.
    constexpr int kNewerVersion = kUpdatedVersion + 1;
    constexpr char kNewerTitle[] = "Brightmoor Reborn";
    const TempFolder newer;
    PackWithLoginTitle(newer, kNewerVersion, kNewerTitle);
    ZipWriter zip;
    const int changed = AddChanged(zip, newer.Path(), packed.Path());
    zip.Add("remove.txt", "stale.txt\n");
    const std::string increment = Signed(zip.Finish());
    Write(updates + "res/inc.zip", increment);
    std::string config = FileUtils::ReadAll(updates + "ResUpdate.cfg");
    const std::string maxLine = fmt::format("ResPkgMaxVer={}", kUpdatedVersion);
    config.replace(config.find(maxLine), maxLine.size(),
                   fmt::format("ResPkgMaxVer={}", kNewerVersion));
    config += fmt::format(
        "[{}-{}]\nBaseGameVer=1000\nIncResPkgUrl={{url}}/res/inc.zip\n"
        "IncResPkgCRC={}\nIncResPkgSize={}\n",
        kUpdatedVersion, kNewerVersion, Hex(crypto::Crc32(increment)), increment.size());
    FileUtils::WriteAll(updates + "ResUpdate.cfg", config);

    Restart();
    server->Http()->ClearRequests();
    BootClient();
    ASSERT_TRUE(AwaitLogin());
    RunFrames(5);
    EXPECT_TRUE(ShowsText(kNewerTitle));
    EXPECT_EQ(RoDurir::KoAssetPool::Instance().ResourceVersion(), kNewerVersion);
    // What the increment does not carry is still the full package's.
    EXPECT_TRUE(WearsMagenta("Game/Monsters/101305"));
    EXPECT_LT(changed, 10) << "only the changed bundles and the manifest";
    EXPECT_GT(RangedBytes(server->Http()->Requests(), "/res/inc.zip"), 0);
    EXPECT_EQ(RangedBytes(server->Http()->Requests(), "/res/full.zip"), 0);
    EXPECT_FALSE(FileUtils::Exists(bundles + "stale.txt") ||
                 FileUtils::Exists(bundles + "remove.txt"));
    EXPECT_FALSE(FileUtils::IsExistsDirectory(GameUpdate::ResourceDownloader::DOWNLOAD_FOLDER()));
}

// An increment is laid over the bundles file by file. Laid first, its manifest said the newer
// version was installed when the game was stopped before the rest: the bundles of the version
// before no longer matched it, the shipped ones served, and the increment was never fetched again.
TEST_F(UpdateChain, AnIncrementCutShortAsItIsLaidLeavesTheVersionBeforeToBeUpdatedAgain) {
    BootClient();
    ASSERT_TRUE(AwaitLogin());
    constexpr int kNewerVersion = kUpdatedVersion + 1;
    constexpr char kNewerTitle[] = "Brightmoor Reborn";
    const TempFolder newer;
    PackWithLoginTitle(newer, kNewerVersion, kNewerTitle);
    ZipWriter zip;
    int files = AddChanged(zip, newer.Path(), packed.Path());
    for (; files < 8; ++files) zip.Add(fmt::format("extra{}.txt", files), "beside the bundles");
    OfferIncrement(Signed(zip.Finish()), kUpdatedVersion, kNewerVersion);
    const std::string manifest = VuzavErizevo::GameEnvironment::AssetConfigPath();

    // The last file of the increment is never laid.
    failRenamesFrom = files;
    Restart();
    BootClient();
    ASSERT_TRUE(AwaitLogin());
    failRenamesFrom = 0;
    renamesOut = 0;
    EXPECT_EQ(RoDurir::KoAssetPool::ManifestVersion(FileUtils::ReadAll(manifest)), kUpdatedVersion);
    ExpectLoggedError("Input/output error");

    Restart();
    server->Http()->ClearRequests();
    BootClient();
    ASSERT_TRUE(AwaitLogin());
    RunFrames(5);
    EXPECT_GT(RangedBytes(server->Http()->Requests(), "/res/inc.zip"), 0) << "fetched again";
    EXPECT_EQ(RoDurir::KoAssetPool::Instance().ResourceVersion(), kNewerVersion);
    EXPECT_TRUE(ShowsText(kNewerTitle));
    TakeLoggedErrors();  // the bundles laid before the cut, refused by the manifest before
}

TEST_F(UpdateChain, APackageThatAsksForARestartEndsInTheRestartQuestion) {
    // Its removal list names one of its own files and, in lines that are skipped alone, one
    // beside the bundles' folder and one whose name is too long to remove.
    const std::string bundles = GameUpdate::ResourceDownloader::Dynamic_FOLDER();
    const std::string outside = fs::path(bundles).parent_path().parent_path() / "outside.txt";
    Write(outside, "not the package's");
    Write(packed.Path() + "/stale.txt", "of the package");
    const std::string tooLong(300, 'n');
    Write(packed.Path() + "/remove.txt", "../outside.txt\n" + tooLong + "\nstale.txt\n");
    Write(packed.Path() + "/restart", "");
    OfferPackage(Signed(ZipOf(packed.Path())));
    BootClient();
    ASSERT_TRUE(RunPacedUntil([] { return ShowsText("The update is installed. Restart to play."); },
                              kChainSeconds));
    RunFrames(10);
    Picture::Take().Save("update_restart");
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_Login)) << "the package serves after a restart";
    for (const char* gone : {"restart", "remove.txt", "stale.txt"})
        EXPECT_FALSE(FileUtils::Exists(bundles + gone)) << gone;
    EXPECT_TRUE(FileUtils::Exists(outside));
    ExpectLoggedError("The removal leads outside its folder and is skipped: ../outside.txt");
    ExpectLoggedError("The removal fails and is skipped: " + tooLong);
    EXPECT_TRUE(
        FileUtils::Exists(bundles + std::string(VuzavErizevo::GameEnvironment::assetConfigFile)));
    EXPECT_EQ(GameUpdatePanel::Record().State, GameUpdatePanel::STATE::RELOAD);
}

TEST_F(UpdateChain, AHostilePackageWritesNothingAndTheLoginOpensOnTheShippedSet) {
    // The newer set, with one entry that would climb out of the updated bundles' folder.
    constexpr char kClimber[] = "../../escaped.txt";
    ZipWriter zip;
    for (const auto& entry : fs::recursive_directory_iterator(packed.Path())) {
        if (entry.is_regular_file())
            zip.Add(fs::relative(entry.path(), packed.Path()).generic_string(),
                    FileUtils::ReadAll(entry.path().string()));
    }
    zip.Add(kClimber, "out");
    OfferPackage(Signed(zip.Finish()));
    BootClient();
    ASSERT_TRUE(AwaitLogin());
    RunFrames(5);
    const std::string bundles = GameUpdate::ResourceDownloader::Dynamic_FOLDER();
    EXPECT_FALSE(fs::exists(fs::weakly_canonical(bundles + kClimber)));
    EXPECT_TRUE(!fs::exists(bundles) || fs::is_empty(bundles)) << "nothing of the package";
    EXPECT_FALSE(FileUtils::IsExistsDirectory(GameUpdate::ResourceDownloader::DOWNLOAD_FOLDER()));
    EXPECT_EQ(RoDurir::KoAssetPool::Instance().ResourceVersion(), kShippedVersion);
    EXPECT_FALSE(ShowsText(kNewTitle));
    EXPECT_TRUE(ShowsText(kNewPlayText)) << "the tables' update stands";
    ExpectLoggedError(kClimber);
}

TEST_F(UpdateChain, ATablesArchiveThatWouldUnpackToFarMoreThanItWeighsWritesNoTablesFile) {
    constexpr size_t kInflated = 4 << 20;
    const std::pair<std::string, std::string> cases[] = {
        {ZipBomb("data.bytes", kInflated), "its entries declare 4194304 bytes, past the"},
        {LyingZip("data.bytes", kInflated, 1024),
         "the entry data.bytes inflates past the 1024 bytes that its header declares"},
    };
    for (const auto& [archive, reason] : cases) {
        SCOPED_TRACE(reason);
        Write(updates + "tables/all_table_data.zip", Signed(archive));
        Restart();
        BootClient();
        // The step fails as an unpack that fails does, and the chain goes on to the login.
        ASSERT_TRUE(AwaitLogin());
        RunFrames(5);
        EXPECT_FALSE(ShowsText(kNewPlayText));
        EXPECT_FALSE(fs::exists(DataTableDownloader::B_FILE_PATH()));
        ExpectLoggedError(DataTableDownloader::DOWNLOAD_FILE_PATH() + ": " + reason);
        ExpectLoggedError("DataTable Download failed");
    }
}

TEST_F(UpdateChain, ATablesArchiveThatFailsToUnpackLeavesTheTablesOfTheUpdateBefore) {
    BootClient();
    ASSERT_TRUE(AwaitLogin());
    const std::string installed = FileUtils::ReadAll(DataTableDownloader::B_FILE_PATH());
    // Newer tables offered in an archive whose entry inflates past its header.
    Write(updates + "tables/all_table_data.zip", Signed(LyingZip("data.bytes", 4 << 20, 1024)));
    FileUtils::WriteAll(updates + "update.ini",
                        "tablesFile = tables/all_table_data.zip\ntablesCrc = 0000ABCD\n"
                        "resourceConfig = ResUpdate.cfg\n");
    Restart();
    BootClient();
    ASSERT_TRUE(AwaitLogin());
    RunFrames(5);
    EXPECT_TRUE(ShowsText(kNewPlayText));
    EXPECT_EQ(FileUtils::ReadAll(DataTableDownloader::B_FILE_PATH()), installed)
        << "the next start reads the tables of the update before";
    ExpectLoggedError("the entry data.bytes inflates past the 1024 bytes that its header declares");
    ExpectLoggedError("DataTable Download failed");
}

TEST_F(UpdateChain, AResourcePackageThatWouldUnpackToFarMoreThanItWeighsIsNotApplied) {
    constexpr size_t kInflated = 4 << 20;
    const auto manifest = ManifestOf(kUpdatedVersion);
    const std::pair<std::string, std::string> cases[] = {
        {ZipBomb("trial", kInflated, {manifest}),
         fmt::format("its entries declare {} bytes, past the", kInflated + manifest.second.size())},
        {LyingZip("trial", kInflated, 1024, {manifest}),
         "the entry trial inflates past the 1024 bytes that its header declares"},
    };
    for (const auto& [archive, reason] : cases) {
        SCOPED_TRACE(reason);
        const std::string package = Signed(archive);
        OfferPackage(package);
        Restart();
        BootClient();
        ASSERT_TRUE(AwaitLogin());
        RunFrames(5);
        EXPECT_FALSE(fs::exists(GameUpdate::ResourceDownloader::Dynamic_FOLDER() + "trial"));
        EXPECT_EQ(RoDurir::KoAssetPool::Instance().ResourceVersion(), kShippedVersion);
        EXPECT_FALSE(ShowsText(kNewTitle));
        ExpectLoggedError(GameUpdate::ResourceDownloader::DOWNLOAD_FOLDER() +
                          Hex(crypto::Crc32(package)) + ".zip: " + reason);
    }
}

TEST_F(UpdateChain, APackageThatFailsToUnpackLeavesTheUpdateThatServedBefore) {
    BootClient();
    ASSERT_TRUE(AwaitLogin());
    ASSERT_EQ(RoDurir::KoAssetPool::Instance().ResourceVersion(), kUpdatedVersion);
    const std::string bundles = GameUpdate::ResourceDownloader::Dynamic_FOLDER();
    const auto installed = FilesIn(bundles);
    // A newer full package, and then a newer increment, whose first entry inflates past its
    // header while the others are written: one of them a login's bundle that is none.
    constexpr int kNewerVersion = kUpdatedVersion + 1;
    const std::string lying = Signed(
        LyingZip("trial", 4 << 20, 1024, {{"uipanel", "no bundle"}, ManifestOf(kNewerVersion)}));
    for (const bool increment : {false, true}) {
        SCOPED_TRACE(increment ? "increment" : "full");
        increment ? OfferIncrement(lying, kUpdatedVersion, kNewerVersion)
                  : OfferPackage(lying, kNewerVersion);
        Restart();
        BootClient();
        ASSERT_TRUE(AwaitLogin());
        RunFrames(5);
        EXPECT_TRUE(ShowsText(kNewTitle)) << "the login is drawn with the update in use";
        Picture::Take().Save(increment ? "update_failed_increment_login"
                                       : "update_failed_package_login");
        EXPECT_EQ(RoDurir::KoAssetPool::Instance().ResourceVersion(), kUpdatedVersion);
        EXPECT_TRUE(FilesIn(bundles) == installed) << "the bundles as they were";
        EXPECT_FALSE(
            FileUtils::IsExistsDirectory(GameUpdate::ResourceDownloader::DOWNLOAD_FOLDER()));
        ExpectLoggedError("the entry trial inflates past the 1024 bytes that its header declares");
    }
}

// A full package replaces every updated bundle. One that no longer brings the login's bundle, over
// an update that did, left the login's view to be read from that bundle's files, gone with it:
// the login did not load, and the screen stayed blank until the next start.
TEST_F(UpdateChain, AFullPackageWithoutABundleOfTheUpdateBeforeLetsTheShippedOneServe) {
    BootClient();
    ASSERT_TRUE(AwaitLogin());
    ASSERT_TRUE(ShowsText(kNewTitle));
    constexpr int kNewerVersion = kUpdatedVersion + 1;
    const TempFolder source;
    const TempFolder newer;
    Write(source.Path() + "/assets/trial/note.txt", "newer");
    RoDurir::BundlePacker::Pack(source.Path(), newer.Path(), kNewerVersion);
    OfferPackage(Signed(ZipOf(newer.Path())), kNewerVersion);
    Restart();
    BootClient();
    ASSERT_TRUE(AwaitLogin());
    RunFrames(5);
    EXPECT_EQ(RoDurir::KoAssetPool::Instance().ResourceVersion(), kNewerVersion);
    EXPECT_FALSE(ShowsText(kNewTitle));
    EXPECT_TRUE(ShowsText(kNewPlayText)) << "the shipped login is drawn";
}

TEST_F(UpdateChain, ASignedPackageOfAnotherVersionThanOfferedOrNoNewerIsRefused) {
    BootClient();
    ASSERT_TRUE(AwaitLogin());
    ASSERT_EQ(RoDurir::KoAssetPool::Instance().ResourceVersion(), kUpdatedVersion);
    const std::string bundles = GameUpdate::ResourceDownloader::Dynamic_FOLDER();
    const auto installed = FilesIn(bundles);
    // The configuration is not signed: whoever answers for the host can offer the package that
    // is installed, or the tables' archive, as a newer one.
    const std::string installedPackage = Signed(ZipOf(packed.Path()));
    const std::string tables = FileUtils::ReadAll(updates + "tables/all_table_data.zip");
    constexpr int kNewer = kUpdatedVersion + 1;
    // Signed for the next application version, whose resource versions begin higher.
    constexpr int kOtherApplication = kUpdatedVersion + RoDurir::FrameConfig::BaseVersionSpliter;
    ZipWriter zip;
    zip.Add(ManifestOf(kOtherApplication).first, ManifestOf(kOtherApplication).second);
    const std::string otherApplications = Signed(zip.Finish());
    struct Case {
        const char* name;
        std::function<void()> offer;
        std::string package;
        std::string reason;
    };
    const Case cases[] = {
        {"the installed one as the newer full package",
         [&] { OfferPackage(installedPackage, kNewer); }, installedPackage,
         fmt::format("it brings resource version {}, where it is offered as version {}",
                     kUpdatedVersion, kNewer)},
        {"the installed one as an increment to itself",
         [&] { OfferIncrement(installedPackage, kUpdatedVersion, kUpdatedVersion, kNewer); },
         installedPackage,
         fmt::format("it brings resource version {0}, which is not above the installed {0}",
                     kUpdatedVersion)},
        {"the tables' archive as the newer full package", [&] { OfferPackage(tables, kNewer); },
         tables, "it carries no AssetDatabase.manifest to say which resource version it brings"},
        {"a package of the next application version's resources",
         [&] { OfferPackage(otherApplications, kOtherApplication); }, otherApplications,
         fmt::format("it brings resource version {}, of another application version than the "
                     "installed {}",
                     kOtherApplication, kUpdatedVersion)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.offer();
        Restart();
        BootClient();
        ASSERT_TRUE(AwaitLogin());
        RunFrames(5);
        EXPECT_TRUE(ShowsText(kNewTitle));
        EXPECT_EQ(RoDurir::KoAssetPool::Instance().ResourceVersion(), kUpdatedVersion);
        EXPECT_TRUE(FilesIn(bundles) == installed) << "the bundles as they were";
        EXPECT_FALSE(
            FileUtils::IsExistsDirectory(GameUpdate::ResourceDownloader::DOWNLOAD_FOLDER()));
        ExpectLoggedError(fmt::format("The package {}{}.zip is refused: {}",
                                      GameUpdate::ResourceDownloader::DOWNLOAD_FOLDER(),
                                      Hex(crypto::Crc32(c.package)), c.reason));
    }
}

/// A package that the resource step must refuse, as it is made from the signed one, or the key
/// setting that refuses every package.
struct Refusal {
    const char* name;
    std::function<std::string(const std::string& unsignedPackage, const std::string& signedPackage)>
        spoil;
    const char* key;  // the setting, where it is not the fixture's key
    const char* reason;
};

void PrintTo(const Refusal& refusal, std::ostream* out) {
    *out << refusal.name;
}

class RefusedPackage : public UpdateChain, public testing::WithParamInterface<Refusal> {};

TEST_P(RefusedPackage, IsDeletedUnpackedAndTheLoginOpensOnTheShippedSet) {
    const Refusal& refusal = GetParam();
    const std::string whole = ZipOf(packed.Path());
    const std::string package = refusal.spoil(whole, Signed(whole));
    OfferPackage(package);
    if (refusal.key) Settings::Instance().packageKey = refusal.key;
    BootClient();
    ASSERT_TRUE(AwaitLogin());
    RunFrames(5);
    const std::string bundles = GameUpdate::ResourceDownloader::Dynamic_FOLDER();
    EXPECT_TRUE(!fs::exists(bundles) || fs::is_empty(bundles)) << "nothing of the package";
    EXPECT_FALSE(FileUtils::IsExistsDirectory(GameUpdate::ResourceDownloader::DOWNLOAD_FOLDER()));
    EXPECT_EQ(RoDurir::KoAssetPool::Instance().ResourceVersion(), kShippedVersion);
    EXPECT_FALSE(ShowsText(kNewTitle));
    ExpectLoggedError(fmt::format("The package {}{}.zip is refused: {}",
                                  GameUpdate::ResourceDownloader::DOWNLOAD_FOLDER(),
                                  Hex(crypto::Crc32(package)), refusal.reason));
    if (refusal.key) {
        // The tables' package travels the same road, and is refused by the same key.
        EXPECT_FALSE(ShowsText(kNewPlayText));
        EXPECT_FALSE(FileUtils::Exists(DataTableDownloader::B_FILE_PATH()));
        ExpectLoggedError("all_table_data.zip is refused: " + std::string(refusal.reason));
        ExpectLoggedError("DataTable Download failed");
    } else {
        EXPECT_TRUE(ShowsText(kNewPlayText)) << "the tables' update stands";
    }
}

/// The signed package with its comment's last `cut` bytes replaced by `added`, and its length
/// field set to match, so that only the signature's own length is wrong.
std::string ResizedSignature(std::string package, size_t cut, const std::string& added) {
    const size_t field = package.size() - 136 - 2;
    const size_t length = 136 - cut + added.size();
    package.resize(package.size() - cut);
    package += added;
    package[field] = static_cast<char>(length & 0xFF);
    package[field + 1] = static_cast<char>(length >> 8);
    return package;
}

/// The identity point, a key of small order, and the "signature" of any bytes that it passes: R
/// the identity and S zero.
constexpr char kIdentityKey[] = "0100000000000000000000000000000000000000000000000000000000000000";

const Refusal kRefusals[] = {
    {"Unsigned", [](const std::string& whole, const std::string&) { return whole; }, nullptr,
     "it carries no signature"},
    {"SignedByAnotherKey",
     [](const std::string& whole, const std::string&) {
         return package_signature::Sign(whole, package_signature::NewKeyPair().privateKeyPem);
     },
     nullptr, "its signature is not of its bytes by the key"},
    {"OneByteChanged",
     [](const std::string&, std::string signedPackage) {
         signedPackage[signedPackage.size() / 2] ^= 0x20;
         return signedPackage;
     },
     nullptr, "its signature is not of its bytes by the key"},
    {"CutInItsSignature",
     [](const std::string&, const std::string& signedPackage) {
         return signedPackage.substr(0, signedPackage.size() - 1);
     },
     nullptr, "its signature is cut short"},
    {"ShortSignature",
     [](const std::string&, const std::string& signedPackage) {
         return ResizedSignature(signedPackage, 2, "");
     },
     nullptr, "its signature is 126 digits long"},
    {"OversizedSignature",
     [](const std::string&, const std::string& signedPackage) {
         return ResizedSignature(signedPackage, 0, "0123");
     },
     nullptr, "its signature is 132 digits long"},
    {"KeySettingOfSmallOrder",
     [](const std::string&, const std::string& signedPackage) {
         return signedPackage.substr(0, signedPackage.size() - 128) + kIdentityKey +
                std::string(64, '0');
     },
     kIdentityKey,
     "the public key \"0100000000000000000000000000000000000000000000000000000000000000\" is a "
     "point of small order"},
    {"KeySettingThatIsNoKey",
     [](const std::string&, const std::string& signedPackage) { return signedPackage; },
     "the build's key", "the public key \"the build's key\" is not a key"},
};

INSTANTIATE_TEST_SUITE_P(UpdateChain, RefusedPackage, testing::ValuesIn(kRefusals),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UpdateChain, AnUnsignedTablesPackageLeavesTheTablesInUseAndTheResourcesGoOn) {
    ZipWriter zip;
    zip.Add("data.bytes", "tables that nobody signed");
    Write(updates + "tables/all_table_data.zip", zip.Finish());
    BootClient();
    ASSERT_TRUE(AwaitLogin());
    RunFrames(5);
    EXPECT_FALSE(FileUtils::Exists(DataTableDownloader::B_FILE_PATH()));
    EXPECT_FALSE(FileUtils::Exists(DataTableDownloader::DOWNLOAD_FILE_PATH()));
    EXPECT_FALSE(ShowsText(kNewPlayText));
    EXPECT_TRUE(ShowsText(kNewTitle)) << "the resource package is signed";
    ExpectLoggedError("The package " + DataTableDownloader::DOWNLOAD_FILE_PATH() +
                      " is refused: it carries no signature");
    ExpectLoggedError("DataTable Download failed");
}

TEST_F(UpdateChain, TheWindowAtEachStepFitsEveryScreen) {
    using STATE = GameUpdatePanel::STATE;
    // The package stops after its first bytes until the pictures are taken, so that the window
    // stays however long they take.
    server->Http()->AddFault({.kind = server::HttpFault::Kind::Stall,
                              .path = "/res/full.zip",
                              .atByte = 4096,
                              .stall = std::chrono::minutes(2),
                              .times = 1});
    BootClient();
    ASSERT_TRUE(AwaitWindow(WindowID_DataTableUpdate, 5));
    ASSERT_TRUE(
        RunPacedUntil([] { return GameUpdatePanel::Record().State == STATE::DOWNLAOD; }, 10));
    const GameUpdatePanel::Progress downloading = GameUpdatePanel::Record();
    struct Step {
        const char* name;
        STATE state;
        int downloaded;
        int speed;
    };
    constexpr int kTotal = 5 * 1048576;
    const Step steps[] = {{"checking", STATE::NONE, 0, -1},
                          {"downloading", STATE::DOWNLAOD, 3 * 1048576 / 2, 1536},
                          {"unpacking", STATE::UNZIP, kTotal, -1},
                          {"done", STATE::RELOAD, kTotal, -1}};
    // The stalled download's progress ticks write the record too: a step is shown once no tick
    // came between its values and the window's refresh, which would show the tick's instead.
    const auto show = [&](const Step& step) {
        for (int attempt = 0; attempt < 10; ++attempt) {
            GameUpdatePanel::SetProgressInfo(step.state, step.downloaded, kTotal, step.speed);
            RunFrames(16);
            const GameUpdatePanel::Progress& shown = GameUpdatePanel::Record();
            if (shown.State == step.state && shown.DownloadedBytes == step.downloaded &&
                shown.TotalBytes == kTotal && shown.Net_Speed == step.speed)
                return true;
        }
        return false;
    };
    for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{720, 960}}) {
        Screen::SetSize(width, height);
        for (const Step& step : steps) {
            ASSERT_TRUE(show(step)) << step.name;
            Picture::Take().Save(fmt::format("update_{}_{}x{}", step.name, width, height));
            const auto corners = ViewOf(WindowID_DataTableUpdate)
                                     ->Require("offset/Content")
                                     ->GetComponent<UiRect>()
                                     ->WorldCorners();
            EXPECT_GE(corners[0].y, 0) << step.name;
            EXPECT_LE(corners[2].x, 720) << step.name;
        }
    }
    // The download's retry dialog, as a cut transfer opens it over the window.
    for (const auto& [width, height] : {std::pair{720, 1280}, std::pair{720, 960}}) {
        Screen::SetSize(width, height);
        download_links::ShowRetryDialog("picture", "网络多次异常，请重试！", {});
        RunFrames(16);
        Picture::Take().Save(fmt::format("update_retry_{}x{}", width, height));
        download_links::CloseRetryDialog("picture");
    }
    GameUpdatePanel::SetProgressInfo(downloading.State, downloading.DownloadedBytes,
                                     downloading.TotalBytes, downloading.Net_Speed);
    // The stall ends; the cut fragment is fetched again after its worker's pause.
    server->Http()->EndStalls();
    ASSERT_TRUE(AwaitLogin());
    EXPECT_TRUE(ShowsText(kNewTitle));
    ExpectLoggedError("Transferred a partial file");
}

TEST_F(UpdateChain, AFullPackageThatAsksForARestartOverAnUpdateOfTheDialogStillAsks) {
    // The update in use also brings the view of the restart question.
    const std::string dialog = "/assets/uipanel/CommonPop/PopPanelOne_Control.yaml";
    Write(updateSource.Path() + dialog,
          FileUtils::ReadAll(build_paths::SourceDir() + "/content" + dialog));
    OfferResources();
    BootClient();
    ASSERT_TRUE(AwaitLogin());
    constexpr int kNewerVersion = kUpdatedVersion + 1;
    const TempFolder newer;
    RoDurir::BundlePacker::Pack(updateSource.Path(), newer.Path(), kNewerVersion);
    Write(newer.Path() + "/restart", "");
    OfferPackage(Signed(ZipOf(newer.Path())), kNewerVersion);
    Restart();
    BootClient();
    EXPECT_TRUE(RunPacedUntil([] { return ShowsText("The update is installed. Restart to play."); },
                              kChainSeconds));
}

}  // namespace
