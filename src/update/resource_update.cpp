#include "update/resource_update.h"

#include <fmt/format.h>

#include <filesystem>
#include <stdexcept>

#include "assets/bundles/asset_bundle_manager.h"
#include "assets/bundles/ko_asset_pool.h"
#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "base/text.h"
#include "base/wire/wire.h"
#include "config/data_table_mgr.h"
#include "core/env/game_environment.h"
#include "core/env/platform.h"
#include "core/framework/frame_application.h"
#include "core/framework/frame_config.h"
#include "core/framework/native.h"
#include "core/framework/system_manager.h"
#include "core/storage/file_util.h"
#include "core/storage/file_utils.h"
#include "core/threads/proxy_thread.h"
#include "login/sdk/sdk_manager.h"
#include "net/download/http_download_service.h"
#include "net/msg_manager.h"
#include "net/proto_controller.h"
#include "net/protocol/update.h"
#include "ui/frame/popups/layouts/pop_manager.h"
#include "ui/frame/windows/app_panel.h"
#include "update/package_authenticity.h"
#include "update/patch_delegate.h"
#include "update/update_controller.h"
#include "update/update_texts.h"

using namespace GameClient;

namespace GameUpdate {
namespace {

namespace fs = std::filesystem;

using STATE = GameUpdatePanel::STATE;

constexpr int kConfigFile = E_DES_TYPE_DESC;
constexpr int kResTitle = 200031;
constexpr int kIncTitle = 200027;
constexpr int kTipsContent = 200033;
constexpr int kConfirm = 200001;
constexpr int kRestartTitle = 800030;
constexpr int kRestartContent = 200032;
constexpr int kThreads = 4;
constexpr float kPeriod = 1;
constexpr float kMiB = 1048576;

/// Where a package is unpacked before it replaces or joins the bundles: on the disk of the
/// bundles' folder, and emptied with the package cache at the end of every step.
std::string StagingFolder() {
    return ResourceDownloader::DOWNLOAD_FOLDER() + "unpacking/";
}

/// A folder's path without its closing slash, as the file system's renames take it.
fs::path Folder(std::string path) {
    while (path.size() > 1 && path.back() == '/') path.pop_back();
    return path;
}

std::string SizeText(int size) {
    const float megabytes = static_cast<float>(size) / kMiB;
    if (size > 1048576) return Format("{0}MB", static_cast<int>(megabytes));
    if (size > 102400) return Format("{0:F1}MB", megabytes);
    return Format("{0:F2}MB", megabytes);
}

}  // namespace

int InstalledResourceVersion() {
    return RoDurir::KoAssetPool::Instance().ResourceVersion();
}

std::string ResourceDownloader::DOWNLOAD_FOLDER() {
    return RoDurir::FrameApplication::StoragePath() + "ResUpdateCache/";
}

std::string ResourceDownloader::Dynamic_FOLDER() {
    return RoDurir::AssetBundleManager::EXTERNAL_FOLDER();
}

void ResourceDownloader::Clear() {
    RoDurir::FileUtils::DeletedDirectory(DOWNLOAD_FOLDER());
}

void ResourceDownloader::StartDownload(const ResourceUpdateConfigNew& config, int versionNumber,
                                       const Delegate<void(bool)>& onComplete) {
    const auto fullConfig = config.FindFullConfig(versionNumber);
    if (!fullConfig) {
        logging::Error("[StartDownload] no full package for version {}", versionNumber);
        onComplete(false);
        return;
    }
    logging::Info("[StartDownload] FullResourceUrl:{}", fullConfig->FullResourceUrl);
    logging::Info("[StartDownload] FullResourceCrc:{}", fullConfig->FullResourceCrc);
    logging::Info("[StartDownload] FullResourceSize:{}", fullConfig->FullResourceSize);
    _onComplete = onComplete;
    RoDurir::FileUtils::CreateDirectory(DOWNLOAD_FOLDER());
    // The CRC texts name the cached packages, so one that is no CRC names no file.
    const auto fullCrc = update_texts::HexCrc(fullConfig->FullResourceCrc);
    if (!fullCrc) {
        logging::Error("The full package's CRC \"{}\" is no CRC: nothing is downloaded",
                       fullConfig->FullResourceCrc);
        onComplete(false);
        return;
    }
    _fullResourceUrl = fullConfig->FullResourceUrl;
    _fullResourcePath = DOWNLOAD_FOLDER() + fullConfig->FullResourceCrc + ".zip";
    _fullResourceCRC = *fullCrc;
    _fullResourceSize = fullConfig->FullResourceSize;
    _fullResourceVersion = fullConfig->MaxVersion;
    const auto incConfig = config.FindIncConfig(versionNumber);
    if (!incConfig) {
        DownloadFullResource();
        return;
    }
    logging::Info("_incrementResourceUrl:{}", incConfig->Url);
    logging::Info("_incrementResourceSize:{}", incConfig->Size);
    logging::Info("_incrementResourceCRC:{}", incConfig->Crc);
    const auto incCrc = update_texts::HexCrc(incConfig->Crc);
    if (!incCrc) {
        logging::Error("The incremental package's CRC \"{}\" is no CRC: nothing is downloaded",
                       incConfig->Crc);
        onComplete(false);
        return;
    }
    _incrementResourceUrl = incConfig->Url;
    _incrementResourcePath = DOWNLOAD_FOLDER() + incConfig->Crc + ".zip";
    _incrementResourceCRC = *incCrc;
    _incrementResourceSize = incConfig->Size;
    _incrementResourceVersion = incConfig->VersionTo;
    DownloadIncrementResource();
}

void ResourceDownloader::DownloadFullResource() {
    logging::Info("DownloadFullResource");
    _isIncrement = false;
    Download(_fullResourceUrl, _fullResourcePath, _fullResourceCRC, _fullResourceSize);
}

void ResourceDownloader::DownloadIncrementResource() {
    logging::Info("DownloadIncrementResource");
    _isIncrement = true;
    Download(_incrementResourceUrl, _incrementResourcePath, _incrementResourceCRC,
             _incrementResourceSize);
}

void ResourceDownloader::RestartDownload() {
    _isIncrement ? DownloadIncrementResource() : DownloadFullResource();
}

void ResourceDownloader::Download(const std::string& url, const std::string& path, uint32_t crc,
                                  int size) {
    if (RoDurir::FileUtils::Exists(path)) {
        Unzip();
        return;
    }
    service = std::make_shared<RoDurir::HttpDownloadService>();
    service->startDownloadService(url, path, size, kThreads, {this, &ResourceDownloader::OnStart},
                                  {this, &ResourceDownloader::OnProgress},
                                  {this, &ResourceDownloader::OnEnd}, kPeriod, nullptr, crc);
}

void ResourceDownloader::OnEnd(int32_t downloaded, int32_t total, const std::string&) {
    logging::Info("Resource Downloader notifyDownloadEnd");
    KeepFigures(downloaded, total);
    SetState(STATE::NONE);
    Unzip();
}

void ResourceDownloader::Unzip() {
    logging::Info("Unzip");
    const std::string source = _isIncrement ? _incrementResourcePath : _fullResourcePath;
    const std::string target = Dynamic_FOLDER();
    SetState(STATE::UNZIP);
    logging::Info("Resource Downloader UnzipThread src: {}, dst: {}", source, target);
    const int offered = _isIncrement ? _incrementResourceVersion : _fullResourceVersion;
    if (!package_authenticity::Verify(source) ||
        !package_authenticity::VerifyResourceVersion(source, offered, InstalledResourceVersion())) {
        RoDurir::FileUtils::Delete(source);
        SetState(STATE::NONE);
        _onComplete(false);
        return;
    }
    // The package unpacks beside the bundles, which serve on until it has unpacked whole. A
    // failure, already logged with its entry, deletes the package and ends the step with nothing
    // changed.
    const std::string staging = StagingFolder();
    RoDurir::FileUtils::DeletedDirectory(staging);
    RoDurir::FileUtils::CreateDirectory(staging);
    const auto done =
        main_thread::Relay(Delegate<void(int)>{this, &ResourceDownloader::OnUnzipped});
    const uint64_t most =
        UnpackBound(_isIncrement ? _incrementResourceSize : _fullResourceSize, source);
    const auto worker = std::make_shared<RoDurir::ProxyThread>();
    worker->runAction = [source, staging, most, done] {
        try {
            RoDurir::FileUtils::ExtractZipFile(source, staging, most);
            done(0);
        } catch (const std::exception& error) {
            logging::Error("{}", error.what());
            done(-1);
        }
    };
    worker->start();
}

void ResourceDownloader::OnUnzipped(int code) {
    const std::string target = Dynamic_FOLDER();
    const std::string staging = StagingFolder();
    if (code == 0) {
        try {
            Install(staging, target);
        } catch (const std::exception& error) {
            logging::Error("{}", error.what());
            code = -1;
        }
    }
    if (code != 0) {
        RoDurir::FileUtils::DeletedDirectory(staging);
        RoDurir::FileUtils::Delete(_isIncrement ? _incrementResourcePath : _fullResourcePath);
        SetState(STATE::NONE);
        _onComplete(false);
        return;
    }
    logging::Info("Resource Downloader Unzip callback");
    bool restart = false;
    try {
        RoDurir::FileUtils::removeFileList(target + "remove.txt", target);
        RoDurir::FileUtils::Delete(target + "remove.txt");
        restart = RoDurir::FileUtils::Exists(target + "restart");
        RoDurir::FileUtils::Delete(target + "restart");
        const std::string assembly =
            target + std::string(VuzavErizevo::GameEnvironment::assemblyFile);
        if (RoDurir::FileUtils::Exists(assembly)) {
            const std::string installed = VuzavErizevo::GameEnvironment::AssemblyPath();
            RoDurir::FileUtils::Delete(installed);
            RoDurir::FileUtils::Move(assembly, installed);
            restart = true;
        }
    } catch (const std::exception& error) {
        logging::Error("{}", error.what());
    }
    Clear();
    if (restart) {
        logging::Info("[Resource Downloader restart]");
        App_Panel::ShowPopWindowOneUI(CommonText(kRestartTitle), CommonText(kRestartContent),
                                      CommonText(kConfirm), false,
                                      {this, &ResourceDownloader::restartPackage});
    } else {
        logging::Info("[Resource Downloader Reload]");
        // The bundles of the package serve from here on, the login's among them.
        RoDurir::KoAssetPool::Instance().LoadExternal();
        RoDurir::AssetBundleManager::MountUpdatedBundles();
        _onComplete(true);
    }
    SetState(STATE::RELOAD);
}

void ResourceDownloader::Install(const std::string& staging, const std::string& target) const {
    if (_isIncrement) {
        LayOver(staging, target, VuzavErizevo::GameEnvironment::assetConfigFile);
        RoDurir::FileUtils::DeletedDirectory(staging);
        return;
    }
    // A full package replaces the bundles and the updated assembly, with everything in them.
    RoDurir::FileUtils::DeletedDirectory(VuzavErizevo::GameEnvironment::AssemblyFolder());
    RoDurir::FileUtils::DeletedDirectory(target);
    // The bundles mounted from it went with it: until the new set is mounted, or the game is
    // started again for a restart, the shipped ones serve, the restart question's view among them.
    RoDurir::AssetBundleManager::UnmountUpdatedBundles();
    fs::create_directories(Folder(target).parent_path());
    fs::rename(Folder(staging), Folder(target));
}

void ResourceDownloader::restartPackage() {
    if (PlatformChoose::IsAndroidPlatform()) {
        logging::Info("[RestartApplication]");
        RoDurir::SystemManager::AddTaskInMainThread([] { RoDurir::Native::RestartApplication(); });
        RoDurir::PatchDelegate::delegate_RestartApp(0);
    } else {
        logging::Info("[quit]");
        RoDurir::FrameApplication::Quit(0);
    }
}

std::string ResourceUpdateManager::CONFIG_FILE_PATH() {
    return RoDurir::FrameApplication::StoragePath() + "ResUpdate.cfg";
}

ResourceUpdateManager::ResourceUpdateManager()
    : downloader(New<ResourceDownloader>()), _config(&InstalledResourceVersion) {
    _config.Load(CONFIG_FILE_PATH());
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_RES_DOWNLOAD,
                                     {this, &ResourceUpdateManager::parse_Res_Download_Rsp});
}

void ResourceUpdateManager::send_RES_DOWNLOAD_Req() {
    if (!_waitForServer) {
        DelegateFun::TempEnableReconnect(true);
        _waitForServer = true;
    }
    const TBFileUpdateReq request{
        .eLang = RouterClient::E_LANGUAGE_TYPE(0),
        .reptFileData = {{.sFileName = "ResUpdate.cfg",
                          .sCRC = fmt::format("{:x}", _config.GetConfigCrc())}},
        .sChannelID = SDKManager::Instance().GetChannelId(),
        .sSubChannel = "*",
        .eDeviceQuality = E_DEVICE_QUALITY_HIGHT};
    WGame::MsgManager::sendData(msg::E_SVR_MSG_ID_RES_DOWNLOAD.name, wire::Encode(request));
    logging::Info("[send_RES_DOWNLOAD_Req]====> ");
}

void ResourceUpdateManager::parse_Res_Download_Rsp(const TBFileUpdateRsp& reply) {
    logging::Info("[parse_Res_Download_Rsp]====> ");
    std::exchange(OnGetMssage, {})(true);
    if (reply.iResult != E_RES_DOWNLOAD_RET_SUCC) {
        logging::Info("[parse_Res_Download_Rsp] not E_RES_DOWNLOAD_RET_SUCC");
        CheckUpdate();
        return;
    }
    bool configComing = false;
    for (const TResFileData& file : reply.reptResFileData) {
        if (file.iResType != kConfigFile) continue;
        logging::Info("################parse_Res_Download_Rsp################");
        logging::Info("ResDownloadResult:{}  strCfgFileContent:{},crc :{}, url:{}", file.sFileName,
                      file.sFileContent, file.sCRC, file.sUrl);
        if (_waitForServer) {
            DelegateFun::RebackEnableReconnect();
            _waitForServer = false;
        } else {
            logging::Info("parse_Res_Download_Rsp _waitForServer");
        }
        configComing = true;
        cfgService = std::make_shared<RoDurir::HttpDownloadService>();
        cfgService->startDownloadService(file.sUrl, CONFIG_FILE_PATH(), file.iFileSize, kThreads,
                                         {}, {},
                                         {this, &ResourceUpdateManager::notifyDownloadCfgEnd},
                                         kPeriod, nullptr, update_texts::Crc(file.sCRC));
    }
    if (!configComing) CheckUpdate();
}

void ResourceUpdateManager::notifyDownloadCfgEnd(int32_t, int32_t, const std::string&) {
    _config.Clear();
    _config.Load(CONFIG_FILE_PATH());
    logging::Info("update local parse resUpdate.cfg :{}",
                  static_cast<int32_t>(_config.GetConfigCrc()));
    CheckUpdate();
}

void ResourceUpdateManager::CheckUpdate() {
    const auto fullConfig = _config.FindFullConfig(_versionNumber);
    if (!fullConfig) {
        logging::Info("CheckUpdate FullConfig is null");
        UpdateComplete(false);
        return;
    }
    const int installed = InstalledResourceVersion();
    logging::Info("CheckUpdate Resource ServerMaxVersion:{} ClientVersion:{}",
                  fullConfig->MaxVersion, installed);
    NewResourceVersion = fullConfig->MaxVersion;
    if (installed > 0 && installed < fullConfig->MaxVersion) {
        if (logined) {
            RoDurir::SystemManager::AddTaskInMainThread([] {
                if (DelegateFun::CheckUpdateAble()) Instance().ShowTips();
            });
        } else {
            StartUpdate();
        }
    } else {
        UpdateComplete(false);
    }
}

void ResourceUpdateManager::ShowTips() {
    const bool incremental = _config.FindIncConfig(_versionNumber).has_value();
    const int size = _config.GetDownloadSize(_versionNumber);
    const std::string title = CommonText(incremental ? kIncTitle : kResTitle);
    if (WaitForUser()) {
        UpdateComplete(false);
        return;
    }
    App_Panel::ShowPopWindowOneUI(title, Format(CommonText(kTipsContent), SizeText(size)),
                                  CommonText(kConfirm), false,
                                  {this, &ResourceUpdateManager::StartUpdate});
}

void ResourceUpdateManager::StartUpdate() {
    const auto fullConfig = _config.FindFullConfig(_versionNumber);
    if (!fullConfig) {
        UpdateComplete(false);
        logging::Info("StartUpdate FullConfig is null");
        return;
    }
    logging::Info("StartUpdate FullResourceUrl:{}", fullConfig->FullResourceUrl);
    logging::Info("StartUpdate FullResourceCrc:{}", fullConfig->FullResourceCrc);
    logging::Info("StartUpdate FullResourceSize:{}", fullConfig->FullResourceSize);
    std::exchange(OnStartDownload, {})();
    downloader->StartDownload(_config, _versionNumber,
                              {this, &ResourceUpdateManager::UpdateComplete});
}

void ResourceUpdateManager::UpdateComplete(bool resourceChanged) {
    ResourceDownloader::Clear();
    std::exchange(OnComplete, {})(resourceChanged);
}

bool ResourceUpdateManager::WaitForUser() const {
    return static_cast<bool>(RoDurir::Item::PopManager::FindSystemPopup(ID_TIPS_DIALOG));
}

void ResourceUpdateManager::clearConfigFile() {
    RoDurir::FileUtils::Delete(CONFIG_FILE_PATH());
}

uint32_t ResourceUpdateManager::GetLocalConfigFileCrc() const {
    return RoDurir::FileUtils::getCRC(CONFIG_FILE_PATH());
}

bool ResourceUpdateManager::CheckResourceCRC(const std::string& sResForVersion) {
    if (sResForVersion.empty()) return false;
    gameResVerList.clear();
    for (const std::string& item : text::Split(sResForVersion, ',')) {
        if (item.empty()) continue;
        const auto parts = text::Split(item, ':');
        if (parts.size() != 2) continue;
        const auto base = parse::TryULong(parts[0]);
        const auto forced = parse::TryULong(parts[1]);
        if (!base || !forced) continue;
        gameResVerList.push_back({static_cast<float>(*base), static_cast<float>(*forced)});
    }
    if (gameResVerList.empty()) {
        logging::Info("UpdateChecker.CheckResource() no gameResVerList");
        return false;
    }
    float forced = -1;
    for (const TGameResVersion& version : gameResVerList) {
        if (version.baseGameVersion == static_cast<float>(_versionNumber)) {
            forced = version.resForceVersion;
            break;
        }
    }
    const int installed = InstalledResourceVersion();
    if (forced > 0 && installed > 0 && forced > static_cast<float>(installed)) {
        logging::Info("UpdateChecker.CheckResource(): return true version:{} --- {}", installed,
                      forced);
        return true;
    }
    logging::Info("UpdateChecker.CheckResource(): return false version: {}-- - {}", installed,
                  forced);
    return false;
}

}  // namespace GameUpdate
