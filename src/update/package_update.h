#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/boot.h"
#include "base/delegate.h"
#include "net/protocol/update.h"
#include "update/game_update_panel.h"
#include "update/update_download.h"

namespace RoDurir {
class HttpDownloadService;
}

namespace GameUpdate {

/// One download and install of an application package. On the desktop a package is a zip archive
/// of the game's files with a version file; the installer is the install bridge's.
class PackageDownloader final : public Object, public UpdateDownload {
public:
    static std::string DOWNLOAD_FOLDER();
    /// The installed package.
    static std::string LOCAL_PACKAGE_PATH();
    static void Clear();

    void StartDownload(const GameClient::TPkgVerConfigRsp& reply, const Delegate<>& onInstall);
    void DownloadFullPackage();
    void RestartDownload();
    void ResetComment();
    void Setup();
    void ShowErrorDialog(const std::string& des);
    void doInstallCallback();

    // The incremental path: the installed package checked, a patch applied, the result installed.
    // No reply leads to it, and the patch file's download is not built.
    void CheckLocalPackageCRC(const std::string& str_crc);
    void CRCCheckThread(uint32_t crc);
    void Patch();
    void PatchThread(const std::vector<std::string>& paths);
    bool CheckCompositePackageCRC(uint32_t compositeCrc);
    float GetPatchProgress() const;
    void DownloadIncrementPackage() {}

    const std::string& FullPackagePath() const { return _fullPackagePath; }

private:
    void OnStart(int32_t downloaded, int32_t total, const std::string& text);
    void OnEnd(int32_t downloaded, int32_t total, const std::string& text);

    std::string _fullPackagePath;
    std::string _fullPackagePathUncomment;
    std::string _incrementPackagePath;
    GameClient::TPkgVerConfigRsp _pkgVersionConfig;
    uint32_t packageCrc = 0;
    bool _isIncrement = false;
    Delegate<> onIntall;
    uint32_t crcToCheck = 0;
    double patchStart = 0;  // s of the real clock
    std::shared_ptr<RoDurir::HttpDownloadService> service;
};

/// The package step of the update chain: asks whether a newer application package exists, shows
/// its notes, and on the player's word downloads and installs it or opens its page.
class PackageUpdateManager final : public Object, public Singleton<PackageUpdateManager> {
public:
    static constexpr char ID_TIPS_DIALOG[] = "UpdateTipsDialog@PackageUpdateManager";

    PackageUpdateManager();

    void send_PKG_DOWNLOAD_Req();
    void parse_Pkg_Download_Rsp(const GameClient::TPkgVerConfigRsp& reply);
    void ShowUpdateDialog(bool showCancel);
    void StartUpdate();
    void SkipUpdate();
    void onInstall();
    bool WaitForUser() const;
    /// Whether the player is sent to the package's page instead of a download in the game.
    static bool IsUpdatePageBuild();

    Delegate<void(bool)> OnComplete;
    Delegate<> OnStartDownload;
    Delegate<void(bool)> OnGetMssage;
    std::string NewPackageVersion;
    Ptr<PackageDownloader> Downloader;

private:
    void Complete(bool changed);

    GameClient::TPkgVerConfigRsp _pkgVersionConfig;
    bool _waitForServer = false;
};

}  // namespace GameUpdate
