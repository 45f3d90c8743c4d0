#include "update/update_download.h"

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

}  // namespace GameUpdate
