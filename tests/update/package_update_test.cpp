// The application package's download and install, and its refusals, in the booted client.

#include <filesystem>

#include "config/data_table_mgr.h"
#include "core/storage/file_utils.h"
#include "core/storage/zip_archive.h"
#include "support/client/client_test.h"
#include "support/logged_errors.h"
#include "update/package_update.h"
#include "update/patch_delegate.h"

namespace {

namespace fs = std::filesystem;
namespace FileUtils = RoDurir::FileUtils;
using GameUpdate::PackageDownloader;
using RoDurir::PackageInstaller;

constexpr char kCrc[] = "1A2B3C4D";
constexpr int kFailedText = 200025;

class PackageUpdate : public ClientTest {
protected:
    /// A reply that offers a package of this CRC text, and a downloader started on it.
    void Start(const std::string& crc) {
        downloader = New<PackageDownloader>();
        downloader->StartDownload({.iUpdateFlag = 1,
                                   .iClientPkgSize = 100,
                                   .sUpdateURL = "http://127.0.0.1:9/package.zip",
                                   .sClientPkgCRC = crc},
                                  Delegate<>::Unowned([this] { ++installs; }));
        RunFrames(3);
    }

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
    const std::string outside = PackageDownloader::DOWNLOAD_FOLDER() + "../escaped";
    for (const std::string& crc : {std::string("../escaped"), std::string(""),
                                   std::string("123456789"), std::string("12 34")}) {
        Start(crc);
        ExpectLoggedError("\"" + crc + "\" is no CRC");
        EXPECT_FALSE(fs::exists(outside + ".apk") || fs::exists(outside + ".apk.uncomment")) << crc;
        EXPECT_FALSE(FileUtils::IsExistsDirectory(PackageDownloader::DOWNLOAD_FOLDER())) << crc;
        EXPECT_TRUE(Asked().empty()) << crc;
        EXPECT_EQ(installs, 0) << crc;
    }
}

TEST_F(PackageUpdate, ADownloadedPackageTakesTheCommentStepAndGoesToTheInstallerOnce) {
    ZipWriter zip;
    zip.Add("version.txt", "1.0.2");
    fs::create_directories(PackageDownloader::DOWNLOAD_FOLDER());
    FileUtils::WriteAll(Cached(".apk.uncomment"), zip.Finish());
    Start(kCrc);
    EXPECT_TRUE(FileUtils::Exists(Cached(".apk")));
    EXPECT_FALSE(FileUtils::Exists(Cached(".apk.uncomment")));
    ASSERT_EQ(Asked().size(), 1u);
    EXPECT_EQ(Asked()[0].kind, PackageInstaller::Request::Kind::InstallFromFile);
    EXPECT_EQ(Asked()[0].path, Cached(".apk"));
    EXPECT_EQ(installs, 1);

    // The same package again, already final: no download, the installer at once.
    Start(kCrc);
    EXPECT_EQ(Asked().size(), 2u);
    EXPECT_EQ(installs, 2);
}

TEST_F(PackageUpdate, WithoutAFinalPackageNothingIsInstalledAndTheDownloadIsOfferedAgain) {
    // A folder where the final package should go makes the comment step's move fail.
    fs::create_directories(Cached(".apk"));
    FileUtils::WriteAll(Cached(".apk.uncomment"), "PK");
    Start(kCrc);
    ExpectLoggedError("ResetComment error");
    ExpectLoggedError("is missing: nothing is installed");
    TakeLoggedErrors();
    EXPECT_TRUE(Asked().empty());
    EXPECT_EQ(installs, 0);
    EXPECT_EQ(downloader->State(), GameUpdatePanel::STATE::NONE);
    EXPECT_FALSE(FileUtils::IsExistsDirectory(PackageDownloader::DOWNLOAD_FOLDER()));
    EXPECT_TRUE(ShowsText(CommonText(kFailedText)));
}

}  // namespace
