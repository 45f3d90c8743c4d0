// The application package's download and install, and its refusals, in the booted client.

#include <algorithm>
#include <filesystem>
#include <mutex>

#include "base/log.h"
#include "config/data_table_mgr.h"
#include "core/storage/file_utils.h"
#include "core/storage/zip_archive.h"
#include "support/client/client_test.h"
#include "support/fixture_files.h"
#include "support/logged_errors.h"
#include "ui/frame/popups/layouts/pop_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "update/package_update.h"
#include "update/patch_delegate.h"
#include "update/update_controller.h"

namespace {

namespace fs = std::filesystem;
namespace FileUtils = RoDurir::FileUtils;
using GameUpdate::PackageDownloader;
using RoDurir::PackageInstaller;

// Eight hexadecimal digits, which also name the package's files in the download folder.
constexpr char kCrc[] = "1A2B3C4D";
constexpr int kFailedText = 200025;
constexpr int kNoAnswerText = 1700128;

// Two records tell what happened: installs counts the calls of the callback given to
// StartDownload, and Asked() lists the requests that reached the installer. Both go on growing
// when a test starts more than one download.
class PackageUpdate : public ClientTest {
protected:
    /// A reply that offers a package of this CRC text, and a downloader started on it.
    void Start(const std::string& crc) {
        // A new downloader for each start, so that no state of the one before carries over.
        downloader = New<PackageDownloader>();
        // The callback captures this fixture without an owner to guard it, so the downloader must
        // not call it after the test has ended.
        downloader->StartDownload({.iUpdateFlag = 1,
                                   .iClientPkgSize = 100,
                                   .sUpdateURL = "http://127.0.0.1:9/package.zip",
                                   .sClientPkgCRC = crc},
                                  Delegate<>::Unowned([this] { ++installs; }));
        RunFrames(3);
    }

    // The suffix names the stage: ".apk.uncomment" is a package that still awaits the comment
    // step, and ".apk" is the final one.
    static std::string Cached(const std::string& suffix) {
        return PackageDownloader::DOWNLOAD_FOLDER() + kCrc + suffix;
    }

    static const std::vector<PackageInstaller::Request>& Asked() {
        return PackageInstaller::Current().Requests();
    }

    Ptr<PackageDownloader> downloader;
    int installs = 0;
};

TEST_F(PackageUpdate, ACrcTextThatIsNoCrcWritesMovesAndInstallsNothing) {
    // Where the first text would lead if it were joined to the folder's path as it stands.
    const std::string outside = PackageDownloader::DOWNLOAD_FOLDER() + "../escaped";
    // A path, an empty text, nine digits where eight are the most, and digits with a space between
    // them.
    for (const std::string& crc : {std::string("../escaped"), std::string(""),
                                   std::string("123456789"), std::string("12 34")}) {
        Start(crc);
        ExpectLoggedError("\"" + crc + "\" is no CRC");
        EXPECT_FALSE(fs::exists(outside + ".apk") || fs::exists(outside + ".apk.uncomment")) << crc;
        // The refusal comes before the folder is made, so not even an empty one is left.
        EXPECT_FALSE(FileUtils::IsExistsDirectory(PackageDownloader::DOWNLOAD_FOLDER())) << crc;
        EXPECT_TRUE(Asked().empty()) << crc;
        EXPECT_EQ(installs, 0) << crc;
        // The step ends in the failure dialog, whose retry refuses the same reply again.
        EXPECT_TRUE(ShowsText(CommonText(kFailedText))) << crc;
        // The dialog is taken away and seen to be gone, so that the text found after the retry can
        // come only from a new dialog.
        RoDurir::Item::PopManager::System()->RemoveAllDialog();
        RunFrames(3);
        EXPECT_FALSE(ShowsText(CommonText(kFailedText))) << crc;
        downloader->RestartDownload();
        RunFrames(3);
        ExpectLoggedError("\"" + crc + "\" is no CRC");
        EXPECT_TRUE(ShowsText(CommonText(kFailedText))) << crc;
        EXPECT_FALSE(FileUtils::IsExistsDirectory(PackageDownloader::DOWNLOAD_FOLDER())) << crc;
        EXPECT_EQ(installs, 0) << crc;
        RoDurir::Item::PopManager::System()->RemoveAllDialog();
        RunFrames(3);
    }
}

TEST_F(PackageUpdate, ADownloadedPackageTakesTheCommentStepAndGoesToTheInstallerOnce) {
    ZipWriter zip;
    zip.Add("version.txt", "1.0.2");
    fs::create_directories(PackageDownloader::DOWNLOAD_FOLDER());
    // A package that already lies in the cache stands in for a finished download, so the comment
    // step is next and nothing is transferred.
    FileUtils::WriteAll(Cached(".apk.uncomment"), zip.Finish());
    Start(kCrc);
    // The step moves the file to its final name, so the earlier name must be gone.
    EXPECT_TRUE(FileUtils::Exists(Cached(".apk")));
    EXPECT_FALSE(FileUtils::Exists(Cached(".apk.uncomment")));
    ASSERT_EQ(Asked().size(), 1u);
    EXPECT_EQ(Asked()[0].kind, PackageInstaller::Request::Kind::InstallFromFile);
    EXPECT_EQ(Asked()[0].path, Cached(".apk"));
    EXPECT_EQ(installs, 1);

    // The same package again, already final: no download, the installer at once.
    Start(kCrc);
    // The counts go from 1 to 2: one more request and one more callback for the second start.
    EXPECT_EQ(Asked().size(), 2u);
    EXPECT_EQ(installs, 2);
}

TEST_F(PackageUpdate, AnswersOfZeroForWhatCouldNotBeReadMatchNoCrcNotEvenZero) {
    // The mutex guards the lines because the CRC check may log from another thread while the test
    // reads them. The listener is declared after both, so it is destroyed first and cannot write
    // to a list that is gone.
    std::mutex mutex;
    std::vector<std::string> lines;
    const logging::Listener listener([&](logging::Level, std::string_view line) {
        const std::lock_guard lock(mutex);
        lines.emplace_back(line);
    });
    const auto saw = [&](std::string_view what) {
        const std::lock_guard lock(mutex);
        return std::ranges::any_of(
            lines, [&](const std::string& line) { return line.find(what) != std::string::npos; });
    };
    // A package in the cache, so that the reply of CRC 0 ends in the installer, not a download.
    ZipWriter zip;
    zip.Add("version.txt", "1.0.2");
    fs::create_directories(PackageDownloader::DOWNLOAD_FOLDER());
    // The reply's CRC text names the file, so "0" looks for 0.apk.
    FileUtils::WriteAll(PackageDownloader::DOWNLOAD_FOLDER() + "0.apk", zip.Finish());
    Start("0");
    ASSERT_EQ(installs, 1);
    // The offered CRC is 0 as well, so a plain comparison would call this a match.
    EXPECT_FALSE(downloader->CheckCompositePackageCRC(0)) << "a patch that failed gives 0";

    // The desktop's installed game is a folder, whose CRC cannot be computed.
    downloader->CRCCheckThread(0);
    // The check runs beside the test's frames, so the test waits in real time, for up to five
    // seconds. The full download is the way out once the installed game gives no CRC to compare.
    ASSERT_TRUE(RunPacedUntil([&] { return saw("DownloadFullPackage"); }, 5));
    EXPECT_FALSE(saw("CRCCheckThread Patch") || saw("CRCCheckThread DownloadIncrementPackage"));
    TakeLoggedErrors();  // the unreadable folder, and the download from a port that takes none
}

TEST_F(PackageUpdate, WithoutAFinalPackageNothingIsInstalledAndTheDownloadIsOfferedAgain) {
    // A folder where the final package should go makes the comment step's move fail.
    fs::create_directories(Cached(".apk"));
    // The content does not matter, as the move fails before anything could read it as a package.
    FileUtils::WriteAll(Cached(".apk.uncomment"), "PK");
    Start(kCrc);
    // The three errors follow the failure outwards: the move itself, the comment step around it,
    // and then the install that finds no final file.
    ExpectLoggedError("File exists");
    ExpectLoggedError("ResetComment error");
    ExpectLoggedError("is missing: nothing is installed");
    EXPECT_TRUE(Asked().empty());
    EXPECT_EQ(installs, 0);
    EXPECT_EQ(downloader->State(), GameUpdatePanel::STATE::NONE);
    // The folder goes with all it holds, the one in the package's place included, so the next
    // attempt does not meet it again.
    EXPECT_FALSE(FileUtils::IsExistsDirectory(PackageDownloader::DOWNLOAD_FOLDER()));
    EXPECT_TRUE(ShowsText(CommonText(kFailedText)));
}

}  // namespace

namespace {

/// The kept package `name`, with `comment` as its archive comment.
std::string Package(const std::string& name, const std::string& comment) {
    std::string bytes = FixtureFile("patches/" + name + ".zip");
    // Sets the low byte of the zip's comment length, which is enough for comments of up to 255
    // bytes: "channel 42" gives 10. The kept package must have no comment of its own.
    bytes[bytes.size() - 2] = static_cast<char>(comment.size());
    return bytes + comment;
}

class PackageBridge : public ClientTest {
protected:
    std::string In(const std::string& name) const { return dataFolder.Path() + "/" + name; }
};

TEST_F(PackageBridge, TheCrcOfAPackageLeavesOutItsCommentAndAPatchGivesTheNewPackage) {
    FileUtils::WriteAll(In("plain.apk"), Package("old_game", ""));
    FileUtils::WriteAll(In("channel.apk"), Package("old_game", "channel 42"));
    const uint32_t plain = RoDurir::PatchDelegate::delegate_GetModifiedCRC(In("plain.apk"));
    // Two files that differ in their comment alone must give the same CRC, or an installed package
    // with a channel's comment would not match the CRC of the plain one.
    EXPECT_EQ(RoDurir::PatchDelegate::delegate_GetModifiedCRC(In("channel.apk")), plain);
    // A path that leads to no file gives 0, the value that stands for no CRC.
    EXPECT_EQ(RoDurir::PatchDelegate::delegate_GetModifiedCRC(""), 0u);

    // A patch between the packages without comment, made once by the system's own patch maker,
    // applies to the installed package with its channel's comment, and the new package keeps it.
    FileUtils::WriteAll(In("new_plain.apk"), Package("new_game", ""));
    FileUtils::WriteAll(In("update.patch"), FixtureFile("patches/old_to_new_game.patch"));
    // Zero means that no result has come yet. A patch that fails gives 0 too, so the wait below
    // would then run out and fail the test.
    uint32_t patched = 0;
    RoDurir::PatchDelegate::delegate_PatchInThread(
        {In("channel.apk"), In("new.apk"), In("update.patch")},
        static_cast<int64_t>(Package("new_game", "").size()),
        Delegate<void(uint32_t)>::Unowned([&](uint32_t crc) { patched = crc; }));
    ASSERT_TRUE(RunPacedUntil([&] { return patched != 0; }));
    // The reported CRC is that of the new package without a comment, although the file written
    // carries the channel's comment, as the next check shows.
    EXPECT_EQ(patched, RoDurir::PatchDelegate::GetModifiedCRC(In("new_plain.apk")));
    EXPECT_EQ(FileUtils::ReadAll(In("new.apk")), Package("new_game", "channel 42"));
}

}  // namespace

namespace {

class UpdateTimeOuts : public ClientTest {};

TEST_F(UpdateTimeOuts, AStepWithoutAReplyOffersItsRetryAfterItsTimeOutAndACancelledOneNever) {
    UpdateController& controller = UpdateController::getInstance();
    // One step's timer by the methods that start and stop it, with the seconds after which it must
    // offer the retry.
    struct Case {
        void (UpdateController::*start)();
        void (UpdateController::*stop)();
        float seconds;
    };
    const Case cases[] = {
        {&UpdateController::startPkgUpdateTimer, &UpdateController::stopPkgUpdateTimer, 8},
        {&UpdateController::startDataTableUpdateTimer, &UpdateController::stopDataTableUpdateTimer,
         5},
        {&UpdateController::startResUpdateTimer, &UpdateController::stopResUpdateTimer, 5},
    };
    for (const Case& c : cases) {
        (controller.*c.start)();
        // The window is looked for on both sides of the limit: for 8 seconds, it must be closed at
        // 7.8 and open at 8.2.
        RunSeconds(c.seconds - 0.2f);
        EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_PopWindow)) << c.seconds;
        RunSeconds(0.4f);
        ASSERT_TRUE(App_Panel::IsWindowOpened(WindowID_PopWindow)) << c.seconds;
        EXPECT_TRUE(ShowsText(CommonText(kNoAnswerText)));
        // Closed here, so that a window found after the second start could come only from the
        // stopped timer.
        App_Panel::CloseWindow(WindowID_PopWindow);

        (controller.*c.start)();
        (controller.*c.stop)();
        // A second more than the limit, so that a timer still running would have opened its window
        // by then.
        RunSeconds(c.seconds + 1);
        EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_PopWindow)) << c.seconds;
    }
}

}  // namespace
