/*
 * Brings the config tables up to date from the server. The manager requests the file list,
 * compares the server's checksum with that of the local tables and, if they differ, starts a
 * downloader. That one fetches the archive, unpacks it in a later main-thread task and reports
 * back through Finish to OnDownloaded, which reloads the tables or offers a retry. The address,
 * checksum and size of the download are kept in the manager, so the dialogs can start it without a
 * new request.
 */
#include "update/data_table_update.h"

#include "base/format.h"
#include "base/log.h"
#include "base/parse.h"
#include "config/data_table_mgr.h"
#include "core/env/build.h"
#include "core/framework/frame_application.h"
#include "core/framework/system_manager.h"
#include "core/game/game_mgr.h"
#include "core/storage/file_utils.h"
#include "login/sdk/sdk_manager.h"
#include "net/download/http_download_service.h"
#include "net/proto_controller.h"
#include "net/protocol/update.h"
#include "ui/frame/overlay/waiting.h"
#include "ui/frame/popups/layouts/dialog.h"
#include "ui/frame/popups/layouts/pop_manager.h"
#include "update/package_authenticity.h"
#include "update/update_texts.h"

using namespace GameClient;

namespace {

constexpr int kTipsText = 200024;
constexpr int kFailedText = 200025;
constexpr int kDataRegion = 0;
constexpr int kHighQuality = 1;  // E_DEVICE_QUALITY_HIGHT
constexpr int kTablesFile = E_RES_TYPE_DATA;
constexpr float kWaitingFadeIn = 0.5f;

}  // namespace

// Ends in a slash, since the other paths are built by appending to it. It is the
// "ClientDataTable/China/" folder under the storage path.
std::string DataTableDownloader::EXTERNAL_FOLDER() {
    return RoDurir::FrameApplication::StoragePath() + "ClientDataTable/" +
           DataTableUpdateManager::s_LanguageType[kDataRegion] + "/";
}

std::string DataTableDownloader::DOWNLOAD_FILE_PATH() {
    return EXTERNAL_FOLDER() + "all_table_data.zip";
}

std::string DataTableDownloader::B_FILE_PATH() {
    return EXTERNAL_FOLDER() + "data.bytes";
}

// `index` must be a valid place in `s_LanguageType`; it is not checked. Index 0 gives the same
// path as B_FILE_PATH.
std::string DataTableDownloader::GetLangPath(int index) {
    return RoDurir::FrameApplication::StoragePath() + "ClientDataTable/" +
           DataTableUpdateManager::s_LanguageType[index] + "/data.bytes";
}

// Has neither the storage path nor an extension. Index 0 gives "DataTable/China/data", the same as
// B_FILE_PATH_LOCAL.
std::string DataTableDownloader::GetLangPathLocal(int index) {
    return std::string("DataTable/") + DataTableUpdateManager::s_LanguageType[index] + "/data";
}

// `crc` is that of the archive, not of the tables inside it. The size is kept because Unzip needs
// it again for its bound.
void DataTableDownloader::StartDownload(const std::string& url, uint32_t crc, int bytesSize,
                                        const Delegate<void(bool)>& onComplete) {
    _url = url;
    req_BytesSize = bytesSize;
    _onComplete = onComplete;
    // The archive is written into this folder, so it has to exist before the download starts.
    RoDurir::FileUtils::CreateDirectory(EXTERNAL_FOLDER());
    service = std::make_shared<RoDurir::HttpDownloadService>();
    service->startDownloadService(url, DOWNLOAD_FILE_PATH(), bytesSize, -1,
                                  {this, &DataTableDownloader::OnStart},
                                  {this, &DataTableDownloader::OnProgress},
                                  {this, &DataTableDownloader::OnEnd}, 1, nullptr, crc);
}

void DataTableDownloader::OnProgress(int32_t downloaded, int32_t total, int32_t speed) {
    UpdateDownload::OnProgress(downloaded, total, speed);
    logging::Info("DatatableDownloader notifyDownloadProgress:{},totalsize:{},speed:{}", downloaded,
                  total, speed);
}

void DataTableDownloader::OnEnd(int32_t downloaded, int32_t total, const std::string&) {
    logging::Info("notifyDownloadEnd");
    KeepFigures(downloaded, total);
    SetState(GameUpdatePanel::STATE::UNZIP);
    // Unpacking is only queued here and runs as a main-thread task of its own, after this callback
    // has set the state to UNZIP.
    RoDurir::SystemManager::AddTaskInMainThread(
        main_thread::Relay(Delegate<>{this, &DataTableDownloader::Unzip}));
}

void DataTableDownloader::Unzip() {
    // The flag is read when the task runs, in the next pass, by which time it is final.
    const auto success = std::make_shared<bool>(false);
    const auto finish =
        main_thread::Relay(Delegate<void(bool)>{this, &DataTableDownloader::Finish});
    // Queued before any work is done, so the early return and the caught exceptions below also end
    // in Finish, with false.
    RoDurir::SystemManager::AddTaskInMainThread([success, finish] { finish(*success); });
    const std::string staging = EXTERNAL_FOLDER() + "unpacking/";
    try {
        // An archive of no trusted signature is deleted unread: the tables in use stay, and the
        // failure's retry dialog offers the download again.
        if (!package_authenticity::Verify(DOWNLOAD_FILE_PATH())) {
            RoDurir::FileUtils::Delete(DOWNLOAD_FILE_PATH());
            return;
        }
        // It unpacks beside the tables in use, which stay for the next start unless it unpacks
        // whole.
        RoDurir::FileUtils::DeletedDirectory(staging);
        // The staging folder was deleted just before, because leftovers of an interrupted run
        // would otherwise be laid over the tables together with the new files.
        RoDurir::FileUtils::ExtractZipFile(DOWNLOAD_FILE_PATH(), staging,
                                           UnpackBound(req_BytesSize, DOWNLOAD_FILE_PATH()));
        // Reached only when the extraction has not thrown, so the tables in use are untouched up
        // to this point.
        LayOver(staging, EXTERNAL_FOLDER());
        RoDurir::FileUtils::DeletedDirectory(staging);
        RoDurir::FileUtils::Delete(DOWNLOAD_FILE_PATH());
        *success = true;
        SetState(GameUpdatePanel::STATE::RELOAD);
    } catch (const std::exception& error) {
        logging::Error("{}", error.what());
        // The clean-up can throw as well, and an exception from inside this handler would escape
        // the task.
        try {
            RoDurir::FileUtils::DeletedDirectory(staging);
        } catch (const std::exception& cleanup) {
            logging::Error("{}", cleanup.what());
        }
    }
}

void DataTableDownloader::Finish(bool success) {
    if (_onComplete) {
        _onComplete(success);
        logging::Info("Finish success end");
    }
}

DataTableUpdateManager::DataTableUpdateManager() {
    // Registered on construction, so the handler is in place before send_B_FILE_Req can be called
    // on the instance.
    ProtoController::addRecvCallback(msg::E_SVR_MSG_ID_RES_DOWNLOAD2,
                                     {this, &DataTableUpdateManager::parse_B_FILE_Download_Rsp});
}

uint32_t DataTableUpdateManager::B_FILE_CRC() {
    // 0 means not yet computed. A missing file also gives 0, so it is looked for again at each
    // call until it exists.
    if (_B_FILE_CRC == 0)
        _B_FILE_CRC = RoDurir::FileUtils::getCRC(DataTableDownloader::B_FILE_PATH());
    return _B_FILE_CRC;
}

// Asks for the high-quality entry whatever the device is. The answer comes under the same message
// id and goes to parse_B_FILE_Download_Rsp.
void DataTableUpdateManager::send_B_FILE_Req() {
    TBFileUpdateReq request{.eLang = RouterClient::E_LANGUAGE_TYPE(0),
                            .sChannelID = SDKManager::Instance().GetChannelId(),
                            .sSubChannel = "*",
                            .eDeviceQuality = E_DEVICE_QUALITY_TYPE(kHighQuality),
                            .sClientVersion = RoDurir::Build::versionName()};
    logging::Info("[send_B_FILE_Req] client version:{},sChannelID:{}", request.sClientVersion,
                  request.sChannelID);
    ProtoController::sendMsg(msg::E_SVR_MSG_ID_RES_DOWNLOAD2, request);
}

void DataTableUpdateManager::parse_B_FILE_Download_Rsp(const TBFileUpdateRsp& reply) {
    logging::Info("parse_B_FILE_Download_Rsp :{}", reply.iResult);
    bool started = false;
    for (const TResFileData& file : reply.reptResFileData) {
        if (file.iResType != kTablesFile) continue;
        // Two checksums are in play: that of the archive is handed on for the download, and that
        // of the tables decides whether a download is needed.
        const uint32_t zipCrc = update_texts::Crc(file.sZipCRC);
        const uint32_t crc = update_texts::Crc(file.sCRC);
        logging::Info("parse_B_FILE_Download_Rsp : {},server crc:{},client crc :{}", file.sUrl,
                      zipCrc, B_FILE_CRC());
        if (CheckDataTableCRC(crc)) {
            StartUpdate(file.sUrl, zipCrc, file.iFileSize, false);
            started = true;
        }
    }
    if (OnGotMsgRsp) OnGotMsgRsp(started);
    // With nothing to fetch, the step ends here and OnComplete gets false, after OnGotMsgRsp has
    // had its call. Otherwise OnComplete waits for OnDownloaded.
    if (!started) {
        if (OnComplete) OnComplete(false);
        logging::Info("parse_B_FILE_Download_Rsp OnComplete false");
    }
}

// True means that the tables differ and an update is due. With no local file the own value is 0,
// so any other value from the server starts a download.
bool DataTableUpdateManager::CheckDataTableCRC(uint32_t crc) {
    logging::Info("B_FILE_CRC:{} crc:{}", B_FILE_CRC(), crc);
    return B_FILE_CRC() != crc;
}

void DataTableUpdateManager::StartUpdate(const std::string& url, uint32_t crc, int byteSize,
                                         bool isLoginSuccess) {
    logging::Info("StartUpdate url:{} crc:{}", url, crc);
    // While a dialog is open, the stored address, checksum and size must stay as they are, since
    // its button starts the download from them.
    if (WaitForUser()) return;
    downloadUrl = url;
    downloadCrc = crc;
    downloadSize = byteSize;
    // After a login the player is asked first, in a main-thread task; otherwise the download
    // begins at once, as it does for the server's reply.
    if (isLoginSuccess) {
        logging::Info("StartUpdate isLoginSuccess");
        RoDurir::SystemManager::AddTaskInMainThread([] { Instance().ShowTips(); });
    } else {
        StartDownload();
    }
}

void DataTableUpdateManager::ShowTips() {
    // Checked again because this runs as a later task, and a dialog may have opened since
    // StartUpdate looked.
    if (WaitForUser()) return;
    const std::string text = CommonText(kTipsText);
    logging::Info("ShowTips:{}", text);
    if (const auto dialog = RoDurir::Item::DefaultDialogUtils::ShowTxtDialog(
            text, true, {this, &DataTableUpdateManager::StartDownload}, {}, true, false, true)) {
        dialog->priority = 5;
        // WaitForUser finds the dialog by this id; without it a second one could open on top.
        dialog->id = ID_TIPS_DIALOG;
    }
}

// Also the button action of both dialogs, so it takes no arguments and reads the stored values.
// OnStartDownload is cleared as it is called, so a retry does not notify the same listener twice.
void DataTableUpdateManager::StartDownload() {
    std::exchange(OnStartDownload, {})();
    RoDurir::Waiting::NotifyShow(kWaitingFadeIn, RoDurir::Waiting::MAX_WAIT);
    _downloaded = New<DataTableDownloader>();
    _downloaded->StartDownload(downloadUrl, downloadCrc, downloadSize,
                               {this, &DataTableUpdateManager::OnDownloaded});
}

void DataTableUpdateManager::OnDownloaded(bool success) {
    RoDurir::Waiting::NotifyDispose();
    // Dropped after a failure too, so that the next comparison reads the file on disk again.
    _B_FILE_CRC = 0;
    if (success) {
        logging::Info("OnDownloaded success at DataTableUpdateManager OnComplete:True");
        // The tables are loaded before the game is reset, so the reset already runs with the new
        // data.
        DataTableMgr::Instance().Init(true);
        CGameMgr::Reset();
    } else {
        logging::Error("DataTable Download failed");
        // The retry repeats the same address, checksum and size. This dialog shares its id with
        // the tips dialog, so it also holds back StartUpdate while it is open.
        if (const auto dialog = RoDurir::Item::DefaultDialogUtils::ShowTxtDialog(
                CommonText(kFailedText), true, {this, &DataTableUpdateManager::StartDownload}, {},
                true, true, false)) {
            dialog->id = ID_TIPS_DIALOG;
        }
    }
    // Cleared before the call, so a callback that sets OnComplete anew keeps its new value. After
    // a failure it is called at once, without waiting for the player's answer to the dialog.
    std::exchange(OnComplete, {})(success);
}

bool DataTableUpdateManager::WaitForUser() const {
    return static_cast<bool>(RoDurir::Item::PopManager::FindSystemPopup(ID_TIPS_DIALOG));
}
