#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "base/boot.h"
#include "base/delegate.h"
#include "update/game_update_panel.h"
#include "update/resource_update_config.h"
#include "update/update_download.h"

namespace GameClient {
struct TBFileUpdateRsp;
}
namespace RoDurir {
class HttpDownloadService;
}

namespace GameUpdate {

/// Downloads one resource package into the package cache and unpacks it into the folder of
/// updated bundles: its "remove.txt" deletes files there, its "restart" marker or a code assembly
/// asks for a restart.
class ResourceDownloader final : public Object, public UpdateDownload {
public:
    static std::string DOWNLOAD_FOLDER();
    /// The folder of updated bundles.
    static std::string Dynamic_FOLDER();
    static void Clear();

    void StartDownload(const ResourceUpdateConfigNew& config, int versionNumber,
                       const Delegate<void(bool)>& onComplete);
    void DownloadFullResource();
    void DownloadIncrementResource();
    void RestartDownload();
    void restartPackage();

    bool IsIncrement() const { return _isIncrement; }

private:
    void Download(const std::string& url, const std::string& path, uint32_t crc, int size);
    void Unzip();
    void OnUnzipped(int code);
    /// Puts the unpacked package in place: a full one instead of the bundles, an increment over
    /// them. Throws where it cannot.
    void Install(const std::string& staging, const std::string& target) const;
    void OnEnd(int32_t downloaded, int32_t total, const std::string& text);

    std::string _fullResourceUrl;
    std::string _fullResourcePath;
    uint32_t _fullResourceCRC = 0;
    int _fullResourceSize = 0;
    int _fullResourceVersion = 0;  // that the package must bring: the configuration's newest
    std::string _incrementResourceUrl;
    std::string _incrementResourcePath;
    uint32_t _incrementResourceCRC = 0;
    int _incrementResourceSize = 0;
    int _incrementResourceVersion = 0;  // that the increment must bring: the one it leads to
    bool _isIncrement = false;
    Delegate<void(bool)> _onComplete;
    std::shared_ptr<RoDurir::HttpDownloadService> service;
};

/// The resource step of the update chain: brings "ResUpdate.cfg" up to date, and downloads and
/// applies the package that brings the installed resources to the newest version.
class ResourceUpdateManager final : public Object, public Singleton<ResourceUpdateManager> {
public:
    static constexpr char ID_TIPS_DIALOG[] = "UpdateTipsDialog@ResourceUpdateManager";
    static std::string CONFIG_FILE_PATH();

    struct TGameResVersion {
        float baseGameVersion = -1;
        float resForceVersion = -1;
    };

    ResourceUpdateManager();

    /// The version key, from a numeric application version.
    void SetVersionNumber(int verCode) { _versionNumber = verCode / 100000; }
    int versionNumber() const { return _versionNumber; }

    void send_RES_DOWNLOAD_Req();
    void parse_Res_Download_Rsp(const GameClient::TBFileUpdateRsp& reply);
    void notifyDownloadCfgEnd(int32_t downloaded, int32_t total, const std::string& text);
    void CheckUpdate();
    void ShowTips();
    void StartUpdate();
    void UpdateComplete(bool resourceChanged);
    bool WaitForUser() const;
    static void clearConfigFile();
    uint32_t GetLocalConfigFileCrc() const;
    bool CheckResourceCRC(const std::string& sResForVersion);

    const ResourceUpdateConfigNew& Config() const { return _config; }
    Ptr<ResourceDownloader> Downloader() const { return downloader; }

    Delegate<void(bool)> OnComplete;
    Delegate<> OnStartDownload;
    Delegate<void(bool)> OnGetMssage;
    int NewResourceVersion = 0;
    /// Whether the player has logged in, which asks before a download; nothing sets it.
    bool logined = false;

private:
    Ptr<ResourceDownloader> downloader;
    ResourceUpdateConfigNew _config;
    bool _waitForServer = false;
    int _versionNumber = 0;
    std::vector<TGameResVersion> gameResVerList;
    std::shared_ptr<RoDurir::HttpDownloadService> cfgService;
};

/// The resource version of the bundles in use, as the asset pool chose them; 0 without a manifest.
int InstalledResourceVersion();

}  // namespace GameUpdate
