#include "update/update_download.h"

#include <filesystem>

#include "core/storage/file_utils.h"

namespace GameUpdate {

void UpdateDownload::SetState(GameUpdatePanel::STATE value) {
    state = value;
    GameUpdatePanel::SetProgressInfo(state, DownloadedBytes, TotalBytes, netWork_Speed);
}

void UpdateDownload::OnStart(int32_t downloaded, int32_t total, const std::string&) {
    KeepFigures(downloaded, total);
    SetState(GameUpdatePanel::STATE::DOWNLAOD);
}

void UpdateDownload::OnProgress(int32_t downloaded, int32_t total, int32_t speed) {
    KeepFigures(downloaded, total);
    netWork_Speed = speed;
    SetState(GameUpdatePanel::STATE::DOWNLAOD);
}

void UpdateDownload::KeepFigures(int32_t downloaded, int32_t total) {
    DownloadedBytes = downloaded;
    TotalBytes = total;
}

uint64_t UpdateDownload::UnpackBound(int announced, const std::string& archive) {
    std::error_code missing;  // then the extraction names the file
    const uint64_t size = announced > 0 ? static_cast<uint64_t>(announced)
                                        : std::filesystem::file_size(archive, missing);
    return RoDurir::FileUtils::UnpackedBound(missing ? 0 : size);
}

}  // namespace GameUpdate
