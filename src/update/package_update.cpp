/*
 * Carries the update of the client package from the server's answer to the installer.
 * PackageUpdateManager sends the version request and turns the reply into a dialog or a direct
 * end; an accepted update either opens a page or makes a PackageDownloader. The downloader names
 * its cache files after the package's CRC, so a later start goes on from the furthest file it
 * finds: full download, comment reset, then setup. A second route, entered at
 * CheckLocalPackageCRC, patches the installed package and falls back to the full download.
 * One-shot callbacks report the end: onIntall to the manager, then OnComplete to its caller.
 */
#include "update/package_update.h"

#include <algorithm>

#include "base/format.h"
#include "base/log.h"
#include "config/data_table_mgr.h"
#include "core/env/build.h"
#include "core/env/channel.h"
#include "core/framework/frame_application.h"
#include "core/storage/file_utils.h"
#include "engine/device/device.h"
#include "engine/loop/time.h"
#include "login/sdk/sdk_manager.h"
#include "net/download/http_download_service.h"
#include "net/login_identity.h"
#include "net/patch/binary_patch_utility.h"
#include "net/proto_controller.h"
#include "ui/frame/overlay/waiting.h"
#include "ui/frame/popups/layouts/dialog.h"
#include "ui/frame/popups/layouts/pop_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "update/patch_delegate.h"
#include "update/update_controller.h"
#include "update/update_texts.h"

using namespace GameClient;

namespace GameUpdate {
namespace {

using STATE = GameUpdatePanel::STATE;

constexpr int kTitle = 200026;
constexpr int kSizeText = 200028;
constexpr int kForcedButton = 200001;
constexpr int kFailedText = 200025;
constexpr int kThreads = 4;
constexpr float kPeriod = 1;
constexpr float kWaitingFadeIn = 0.5f;
constexpr float kMiB = 1048576;

}  // namespace

std::string PackageDownloader::DOWNLOAD_FOLDER() {
    // Joined without a separator, so StoragePath has to end with one. The result ends with a
    // slash, because file names are appended to it directly.
    return RoDurir::FrameApplication::StoragePath() + "PkgUpgradeCache/";
}

std::string PackageDownloader::LOCAL_PACKAGE_PATH() {
    return RoDurir::FrameApplication::DataPath();
}

// Removes the whole cache folder: finished packages, unfinished steps and patches alike.
void PackageDownloader::Clear() {
    RoDurir::FileUtils::DeletedDirectory(DOWNLOAD_FOLDER());
}

void PackageDownloader::StartDownload(const TPkgVerConfigRsp& reply, const Delegate<>& onInstall) {
    logging::Info("StartDownload==================");
    _pkgVersionConfig = reply;
    onIntall = onInstall;
    // On iOS, or without a package size, the address is opened instead, and the step is reported
    // as done at once.
    if (RoDurir::Build::IsIOS() || reply.iClientPkgSize <= 0) {
        Device::Instance().OpenAddress(reply.sUpdateURL);
        doInstallCallback();
        return;
    }
    // The CRC text names three files in the cache, so only a CRC may: "../" would lead outside.
    // The failure dialog stands in for the step's end, which would otherwise never come.
    const auto crc = update_texts::HexCrc(reply.sClientPkgCRC);
    if (!crc) {
        logging::Error("The package's CRC \"{}\" is no CRC: nothing is downloaded or installed",
                       reply.sClientPkgCRC);
        // The empty path tells RestartDownload that no file names were made, so a retry comes back
        // through this check.
        _fullPackagePath.clear();
        ShowErrorDialog(CommonText(kFailedText));
        return;
    }
    packageCrc = *crc;
    // For a CRC text of 1a2b3c4d the three files are 1a2b3c4d.apk, 1a2b3c4d.apk.uncomment and
    // 1a2b3c4d.patchFile.
    _fullPackagePath = DOWNLOAD_FOLDER() + reply.sClientPkgCRC + ".apk";
    _fullPackagePathUncomment = _fullPackagePath + ".uncomment";
    _incrementPackagePath = DOWNLOAD_FOLDER() + reply.sClientPkgCRC + ".patchFile";
    logging::Info("_fullPackagePathUncomment:{}", _fullPackagePathUncomment);
    logging::Info("_pkgVersionConfig.sClientPkgCRC : {}", reply.sClientPkgCRC);
    RoDurir::FileUtils::CreateDirectory(DOWNLOAD_FOLDER());
    // The most advanced file is tried first: the .apk has its comment set already and needs only
    // the installer, while the .uncomment file is taken as a finished download that still lacks
    // the comment step.
    if (RoDurir::FileUtils::Exists(_fullPackagePath)) {
        Setup();
    } else if (RoDurir::FileUtils::Exists(_fullPackagePathUncomment)) {
        ResetComment();
        Setup();
    } else {
        logging::Info("DownloadFullPackage");
        DownloadFullPackage();
    }
}

void PackageDownloader::DownloadFullPackage() {
    // OnEnd reads this flag to tell a whole package from a patch, and RestartDownload does nothing
    // while it is set.
    _isIncrement = false;
    logging::Info("DownloadFullPackage:{}, tonumcrc : {}", _fullPackagePathUncomment, packageCrc);
    // Held in a member, so the service is kept after this method returns, while its callbacks are
    // still to come.
    service = std::make_shared<RoDurir::HttpDownloadService>();
    service->startDownloadService(
        _pkgVersionConfig.sUpdateURL, _fullPackagePathUncomment, _pkgVersionConfig.iClientPkgSize,
        kThreads, {this, &PackageDownloader::OnStart}, {this, &PackageDownloader::OnProgress},
        {this, &PackageDownloader::OnEnd}, kPeriod, nullptr, packageCrc);
}

void PackageDownloader::RestartDownload() {
    if (_isIncrement) return;
    // A reply whose CRC was refused names no file to download into: it is checked again.
    if (_fullPackagePath.empty()) {
        StartDownload(_pkgVersionConfig, onIntall);
    } else {
        DownloadFullPackage();
    }
}

void PackageDownloader::OnStart(int32_t downloaded, int32_t total, const std::string& text) {
    logging::Info("notifyDownloadStart");
    UpdateDownload::OnStart(downloaded, total, text);
}

void PackageDownloader::OnEnd(int32_t downloaded, int32_t total, const std::string&) {
    logging::Info("notifyDownloadEnd");
    KeepFigures(downloaded, total);
    // A finished patch file has to be applied to the installed package first; a whole package goes
    // on to the comment and the installer.
    if (_isIncrement) {
        Patch();
    } else {
        ResetComment();
        Setup();
    }
}

// Makes the final .apk out of the .uncomment file. A failure is only logged here: both callers go
// on to Setup, which finds the final file missing and shows the failure dialog.
void PackageDownloader::ResetComment() {
    const std::string installed = LOCAL_PACKAGE_PATH();
    logging::Info(
        "ResetComment LOCAL_PACKAGE_PATH:{} _fullPackagePathUncomment:{} _fullPackagePath:{}",
        installed, _fullPackagePathUncomment, _fullPackagePath);
    try {
        // The desktop's game is a folder, with no archive comment of its channel to carry over.
        if (RoDurir::FileUtils::Exists(installed)) {
            VuzavErizevo::DeltaPatch::BinaryPatchUtility::ResetComment(
                installed, _fullPackagePathUncomment, _fullPackagePath);
        } else {
            RoDurir::FileUtils::Move(_fullPackagePathUncomment, _fullPackagePath);
        }
    } catch (const std::exception& error) {
        // Swallowed on purpose of the flow: the check below and Setup judge by the file, not by
        // the exception.
        logging::Error("{}", error.what());
    }
    if (RoDurir::FileUtils::Exists(_fullPackagePath)) {
        logging::Info("ResetComment succ");
    } else {
        logging::Error("ResetComment error");
    }
}

void PackageDownloader::Setup() {
    logging::Info("APK Setup");
    // Without the final package there is nothing to install: the download is offered again.
    if (!RoDurir::FileUtils::Exists(_fullPackagePath)) {
        logging::Error("The package {} is missing: nothing is installed", _fullPackagePath);
        ShowErrorDialog(CommonText(kFailedText));
        return;
    }
    // Set only once the file is known to exist, so the window never announces an installation that
    // cannot begin.
    SetState(STATE::SETUP);
    RoDurir::PatchDelegate::delegate_InstallApk(_fullPackagePath);
    logging::Info("APK Setup android sdk version:{}",
                  RoDurir::PatchDelegate::getAndroidSdkVersion());
    // Runs as soon as the call to the installer returns. The failure path above skips it, so the
    // callback stays stored for the retry.
    doInstallCallback();
}

// Returns the downloader to a state from which the dialog's button can start afresh: NONE takes
// the progress bar away, Clear removes files that a retry might otherwise pick up, and the reset
// flag lets RestartDownload act.
void PackageDownloader::ShowErrorDialog(const std::string& des) {
    logging::Info("PackageDownloader.ShowErrorDialog(): {}", des);
    SetState(STATE::NONE);
    Clear();
    _isIncrement = false;
    RoDurir::Item::DefaultDialogUtils::ShowTxtDialog(
        des, true, {this, &PackageDownloader::RestartDownload}, {}, true, false, true);
}

void PackageDownloader::doInstallCallback() {
    // The callback is taken out before it runs, so it is used once for each StartDownload, and one
    // that stores a new callback does not have it wiped afterwards.
    std::exchange(onIntall, {})();
}

// Entry to the patch route. A patch fits only the exact package it was made from, so the installed
// package's CRC is compared with `str_crc` before anything is patched. The patch path, address and
// size used further on are those that StartDownload stored.
void PackageDownloader::CheckLocalPackageCRC(const std::string& str_crc) {
    logging::Info("CheckLocalPackageCRC:{}", str_crc);
    const auto crc = update_texts::HexCrc(str_crc);
    if (!crc) {
        logging::Error("The package's CRC \"{}\" is no CRC: nothing is checked", str_crc);
        return;
    }
    CRCCheckThread(*crc);
}

void PackageDownloader::CRCCheckThread(uint32_t crc) {
    logging::Info("CRCCheckThread crc:{} LOCAL_PACKAGE_PATH:{}", crc, LOCAL_PACKAGE_PATH());
    // Kept in a member because the comparison happens later, in the callback.
    crcToCheck = crc;
    SetState(STATE::CHECK_CRC);
    RoDurir::PatchDelegate::delegate_GetModifiedCRCInThread(
        LOCAL_PACKAGE_PATH(), {this, [this](uint32_t modified) {
                                   logging::Info("CRCCheckThread modeifiedCRC:{}", modified);
                                   SetState(STATE::NONE);
                                   // 0 also answers for a package that could not be read,
                                   // which matches nothing, not even a CRC of 0.
                                   if (modified == 0 || modified != crcToCheck) {
                                       // The installed package is not the one the patch expects,
                                       // so the whole package is fetched.
                                       DownloadFullPackage();
                                   } else if (RoDurir::FileUtils::Exists(_incrementPackagePath)) {
                                       logging::Info("CRCCheckThread Patch");
                                       Patch();
                                   } else {
                                       logging::Info("CRCCheckThread DownloadIncrementPackage");
                                       DownloadIncrementPackage();
                                   }
                               }});
}

void PackageDownloader::Patch() {
    logging::Info("Patch");
    const std::string composite = _fullPackagePath + ".compositeTmp";
    // A composite left from an earlier run is removed first, so that a file found after the patch
    // was made by this run.
    RoDurir::FileUtils::Delete(composite);
    // The order matters: the installed package, the output, the patch file. PatchThread takes the
    // second as the composite.
    PatchThread({LOCAL_PACKAGE_PATH(), composite, _incrementPackagePath});
}

void PackageDownloader::PatchThread(const std::vector<std::string>& paths) {
    logging::Info("PatchThread");
    SetState(STATE::PATCH);
    // Serves only the duration in the log line of the callback.
    patchStart = Time::RealNow();
    // The callback keeps its own copy of the composite's path: `paths` refers to a temporary of
    // Patch, which is gone by the time the patch ends.
    RoDurir::PatchDelegate::delegate_PatchInThread(
        paths, _pkgVersionConfig.iClientPkgSize,
        {this, [this, composite = paths[1]](uint32_t compositeCrc) {
             SetState(STATE::NONE);
             logging::Info("Patch using {} seconds", Time::RealNow() - patchStart);
             if (!RoDurir::FileUtils::Exists(composite)) {
                 logging::Error("do not exist:{}", composite);
                 return;
             }
             // A composite of another CRC is not installed: the whole package is
             // downloaded instead.
             if (!CheckCompositePackageCRC(compositeCrc)) {
                 // A wrong composite is of no use to the full download, which writes to the
                 // .uncomment path.
                 RoDurir::FileUtils::Delete(composite);
                 DownloadFullPackage();
                 return;
             }
             // The composite gets the final name only after its CRC matched, because StartDownload
             // sends a file of that name straight to Setup. A file already under the name makes
             // way first.
             RoDurir::FileUtils::Delete(_fullPackagePath);
             RoDurir::FileUtils::Move(composite, _fullPackagePath);
             Setup();
         }});
}

bool PackageDownloader::CheckCompositePackageCRC(uint32_t compositeCrc) {
    logging::Info("CheckCompositePackageCRC:{}compositeCrc:{}", _pkgVersionConfig.sClientPkgCRC,
                  compositeCrc);
    // 0 also answers for a patch that failed: it never passes for a package's CRC of 0.
    return compositeCrc != 0 && compositeCrc == packageCrc;
}

float PackageDownloader::GetPatchProgress() const {
    // Without a known size there is no share to give, and the division below would be by zero.
    if (_pkgVersionConfig.iClientPkgSize < 1) return 0;
    // A composite of 30 MB out of 120 gives 0.25; the cap holds the bar at full should the file
    // grow past the stated size.
    return std::min(1.0f, static_cast<float>(RoDurir::PatchDelegate::delegate_GetCompositeSize()) /
                              static_cast<float>(_pkgVersionConfig.iClientPkgSize));
}

PackageUpdateManager::PackageUpdateManager() {
    // Registered once, in the constructor, so that repeated requests do not add further handlers.
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_PKG_VER_UPDATE,
                                     {this, &PackageUpdateManager::parse_Pkg_Download_Rsp});
}

// Whether the update goes through a web or store page instead of the in-game downloader. In the
// China channel an official package downloads in the game and a partner's goes to the page; Global
// and iOS go to the page whatever the SDK says.
bool PackageUpdateManager::IsUpdatePageBuild() {
    const Channel channel = ChannelState::Instance().s_channel;
    return channel == Channel::Global || RoDurir::Build::IsIOS() ||
           (channel == Channel::China && !SDKManager::Instance().IsOfficial());
}

void PackageUpdateManager::send_PKG_DOWNLOAD_Req() {
    RoDurir::Waiting::NotifyShow(kWaitingFadeIn, RoDurir::Waiting::MAX_WAIT);
    // Requests may repeat before an answer comes. The flag lets only the first of them enable
    // reconnecting, so that it pairs with the single RebackEnableReconnect in the reply handler.
    if (!_waitForServer) {
        DelegateFun::TempEnableReconnect(true);
        _waitForServer = true;
    }
    const std::string version = RoDurir::Build::versionName();
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_PKG_VER_UPDATE,
                             {.sCltVersion = version,
                              .sChannelID = SDKManager::Instance().GetChannelId(),
                              .sSubChannel = "*",
                              .eLang = RouterClient::E_LANGUAGE_TYPE(0),
                              .sOpenID = LoginIdentity::Instance().GetOpenId()});
    logging::Info("#################sendData send_PKG_DOWNLOAD_Req, client version : {}", version);
}

void PackageUpdateManager::Complete(bool changed) {
    // Emptied before the call, so that each OnComplete reports one result and may itself set the
    // next one.
    std::exchange(OnComplete, {})(changed);
}

void PackageUpdateManager::parse_Pkg_Download_Rsp(const TPkgVerConfigRsp& reply) {
    logging::Info("[parse_Pkg_Download_Rsp]");
    RoDurir::Waiting::NotifyDispose();
    // Comes before the test of _waitForServer, so this callback hears of a reply even when the
    // rest of the handler ignores it.
    std::exchange(OnGetMssage, {})(false);
    // Only the first reply after a request is acted on. Where two requests were sent, the second
    // answer stops here and opens no second dialog.
    if (!_waitForServer) {
        logging::Info("parse_Pkg_Download_Rsp _waitForServer");
        return;
    }
    DelegateFun::RebackEnableReconnect();
    _waitForServer = false;
    // Copied into a member, since the dialog's buttons use it long after this handler has
    // returned.
    _pkgVersionConfig = reply;
    NewPackageVersion = reply.sNewestCltVersion;
    logging::Info("iUpdateFlag:{}  NewPackageVersion:{} url:{}", reply.iUpdateFlag,
                  NewPackageVersion, reply.sUpdateURL);
    switch (reply.iUpdateFlag) {
        case E_CLIENT_VERSION_UPDATE_TYPE_FORCE:
            logging::Info("ShowUpdateDialog E_CLIENT_VERSION_UPDATE_TYPE_FORCE");
            // A forced update offers no way to decline, so the dialog gets a single button.
            ShowUpdateDialog(false);
            break;
        case E_CLIENT_VERSION_UPDATE_TYPE_OPTION:
            logging::Info("ShowUpdateDialog E_CLIENT_VERSION_UPDATE_TYPE_OPTION");
            ShowUpdateDialog(true);
            break;
        case E_CLIENT_VERSION_UPDATE_TYPE_NO:
            logging::Info("ShowUpdateDialog E_CLIENT_VERSION_UPDATE_TYPE_NO");
            // With the client up to date, packages left in the cache serve no purpose.
            PackageDownloader::Clear();
            Complete(false);
            break;
        // An unknown flag lets the game go on as if there were no update, but leaves the cache in
        // place.
        default: logging::Error("PackageUpdateManager: ParsePackageUpdate error"); Complete(false);
    }
}

void PackageUpdateManager::ShowUpdateDialog(bool showCancel) {
    // A tips dialog that is still open is waiting for its own answer, so no second one is put over
    // it.
    if (WaitForUser()) return;
    const std::string title = CommonText(kTitle);
    std::string content = _pkgVersionConfig.sPkgUpdateInfo;
    // The size is told only where the game itself downloads the package: 125829120 bytes read
    // "120.0MB".
    if (_pkgVersionConfig.iClientPkgSize != 0 && !IsUpdatePageBuild()) {
        content += "\r\n" + CommonText(kSizeText) +
                   Format("{0:F1}MB", static_cast<float>(_pkgVersionConfig.iClientPkgSize) / kMiB);
    }
    if (showCancel) {
        App_Panel::ShowPopWindowUI(title, content, {this, &PackageUpdateManager::StartUpdate},
                                   {this, &PackageUpdateManager::SkipUpdate});
    } else {
        App_Panel::ShowPopWindowOneUI(title, content, CommonText(kForcedButton), false,
                                      {this, &PackageUpdateManager::StartUpdate});
    }
}

void PackageUpdateManager::StartUpdate() {
    // Told before the two ways part, so it covers the page as well as the download.
    std::exchange(OnStartDownload, {})();
    if (IsUpdatePageBuild()) {
        // The update goes on outside the game here, and OnComplete is not called.
        Device::Instance().OpenAddress(_pkgVersionConfig.sUpdateURL);
        return;
    }
    // A new downloader for each accepted update starts with no paths or flags of an earlier one;
    // the member keeps it while its callbacks are pending.
    Downloader = New<PackageDownloader>();
    Downloader->StartDownload(_pkgVersionConfig, {this, &PackageUpdateManager::onInstall});
}

void PackageUpdateManager::SkipUpdate() {
    Complete(false);
}

// Reached through the downloader's doInstallCallback, after the installer was called or the
// address opened; true tells OnComplete that the package changes.
void PackageUpdateManager::onInstall() {
    Complete(true);
}

bool PackageUpdateManager::WaitForUser() const {
    return static_cast<bool>(RoDurir::Item::PopManager::FindSystemPopup(ID_TIPS_DIALOG));
}

}  // namespace GameUpdate
