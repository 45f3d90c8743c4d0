/*
 * Makes `.webm` files loadable as clips; loading one keeps only its path.
 */
#include "engine/video/video_clip.h"

#include "engine/assets/asset_kind.h"

namespace {

const bool registered = assets::AddKind<VideoClip>({
    .suffixes = {".webm"},
    .fromFile = [](const std::filesystem::path& file) { return New<VideoClip>(file.string()); },
});

}  // namespace
