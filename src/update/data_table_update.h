#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "base/boot.h"
#include "base/delegate.h"
#include "update/game_update_panel.h"
#include "update/update_download.h"

namespace GameClient {
struct TBFileUpdateRsp;
}
namespace RoDurir {
class HttpDownloadService;
}

/// One download of the zipped config tables, and their unpacking into the storage folder.
class DataTableDownloader final : public Object, public GameUpdate::UpdateDownload {
public:
    static std::string EXTERNAL_FOLDER();
    static std::string DOWNLOAD_FILE_PATH();
    /// The downloaded tables, from which the table store loads.
    static std::string B_FILE_PATH();
    static constexpr char B_FILE_PATH_LOCAL[] = "DataTable/China/data";
    static std::string GetLangPath(int index);
    static std::string GetLangPathLocal(int index);

    void StartDownload(const std::string& url, uint32_t crc, int bytesSize,
                       const Delegate<void(bool)>& onComplete);
    void Unzip();
    void Finish(bool success);

    using UpdateDownload::SetState;

private:
    void OnProgress(int32_t downloaded, int32_t total, int32_t speed);
    void OnEnd(int32_t downloaded, int32_t total, const std::string& text);

    std::string _url;
    int req_BytesSize = 0;
    Delegate<void(bool)> _onComplete;
    std::shared_ptr<RoDurir::HttpDownloadService> service;
};

/// The config-table step of the update chain: asks whether the tables are current, downloads and
/// unpacks the server's copy when they are not, and reloads every table from it.
class DataTableUpdateManager final : public Object, public Singleton<DataTableUpdateManager> {
public:
    static constexpr char ID_TIPS_DIALOG[] = "UpdateTipsDialog@DataTableUpdateManager";
    /// The region folders, by region index; only the first is used.
    static constexpr const char* s_LanguageType[] = {"China",    "Usa",     "Korea",   "Japan",
                                                     "Thailand", "Taiwan",  "Vietnam", "Singapore",
                                                     "Cambodia", "Malaysia"};

    DataTableUpdateManager();

    /// Of the local tables; computed at the first read, 0 for a missing file.
    uint32_t B_FILE_CRC();

    void send_B_FILE_Req();
    void parse_B_FILE_Download_Rsp(const GameClient::TBFileUpdateRsp& reply);
    bool CheckDataTableCRC(uint32_t crc);
    void StartUpdate(const std::string& url, uint32_t crc, int byteSize, bool isLoginSuccess);
    void ShowTips();
    void StartDownload();
    void OnDownloaded(bool success);
    bool WaitForUser() const;

    Delegate<void(bool)> OnComplete;
    Delegate<void(bool)> OnGotMsgRsp;
    Delegate<> OnStartDownload;

private:
    uint32_t _B_FILE_CRC = 0;
    Ptr<DataTableDownloader> _downloaded;
    std::string downloadUrl;
    uint32_t downloadCrc = 0;
    int downloadSize = 0;
};
