#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "update/game_update_panel.h"

namespace GameUpdate {

/// The state of one download of the update chain and the figures of its last report, which the
/// update window is given at every change of state.
class UpdateDownload {
public:
    GameUpdatePanel::STATE State() const { return state; }

protected:
    ~UpdateDownload() = default;

    void SetState(GameUpdatePanel::STATE value);
    /// The download's reports of its start and of its progress: both show a download under way.
    void OnStart(int32_t downloaded, int32_t total, const std::string& text);
    void OnProgress(int32_t downloaded, int32_t total, int32_t speed);
    /// Of the download's end, whose state each step sets itself.
    void KeepFigures(int32_t downloaded, int32_t total);
    /// What `archive` may unpack to: a bound by the size that the server announced for it, or by
    /// its own size where the server announced none.
    static uint64_t UnpackBound(int announced, const std::string& archive);
    /// Lays the files of the folder `staging` over the folder `target`, each replacing its
    /// namesake, the one named `last` at its top after all the others. Throws, having moved
    /// nothing, where one would replace a folder or needs a folder where a file lies.
    static void LayOver(const std::string& staging, const std::string& target,
                        std::string_view last = {});

    GameUpdatePanel::STATE state = GameUpdatePanel::STATE::NONE;
    int TotalBytes = 0;
    int DownloadedBytes = 0;
    int netWork_Speed = 0;  // KB per second
};

}  // namespace GameUpdate
