#include "update/update_download.h"

#include <fmt/format.h>

#include <algorithm>
#include <filesystem>
#include <stdexcept>
#include <utility>
#include <vector>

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

void UpdateDownload::LayOver(const std::string& stagingFolder, const std::string& targetFolder,
                             std::string_view last) {
    namespace fs = std::filesystem;
    // Without their closing slashes, so that each file's path below them is its name.
    const auto folder = [](const std::string& path) {
        const fs::path normal = fs::path(path).lexically_normal();
        return normal.has_filename() ? normal : normal.parent_path();
    };
    const fs::path staging = folder(stagingFolder);
    const fs::path target = folder(targetFolder);
    std::vector<std::pair<fs::path, fs::path>> moves;
    for (const auto& entry : fs::recursive_directory_iterator(staging)) {
        if (!entry.is_regular_file()) continue;
        const fs::path name = fs::relative(entry.path(), staging);
        fs::path at = target;
        for (auto part = name.begin(); part != name.end(); ++part) {
            at /= *part;
            const fs::file_status status = fs::symlink_status(at);
            const bool last = std::next(part) == name.end();
            if (last ? fs::is_directory(status) : fs::exists(status) && !fs::is_directory(status)) {
                throw std::runtime_error(fmt::format("The package's {} cannot take the place of {}",
                                                     name.generic_string(), at.string()));
            }
        }
        moves.emplace_back(entry.path(), at);
    }
    // Last goes such a file as the manifest, which says the version installed: a lay cut short, by
    // a crash or a kill, then leaves the version before, whose files already replaced no longer
    // match it and are fetched again, where the newer manifest over the files of the version
    // before kept the shipped ones serving until a still newer version came.
    if (!last.empty()) {
        const fs::path lastOne = target / last;
        std::ranges::stable_partition(moves,
                                      [&](const auto& move) { return move.second != lastOne; });
    }
    for (const auto& [from, to] : moves) {
        fs::create_directories(to.parent_path());
        fs::rename(from, to);
    }
}

}  // namespace GameUpdate
