#pragma once

#include <optional>
#include <string_view>

#include "engine/assets/baked_file.h"
#include "engine/assets/sprites/raster.h"

struct DataNode;

/// The pictures of the sprites and textures that the build painted, each found by its expanded
/// source, so that a boot need not paint them again.
class BakedPictures {
public:
    /// Of a source of the asset kind `kind`. Its own key is left out, since two assets of one
    /// definition look alike.
    static BakedFile::Digest DigestOf(std::string_view kind, const DataNode& source);

    std::optional<PaintedPicture> Find(const BakedFile::Digest& digest);
    /// While recording, a picture painted from a source read without fault.
    void Keep(const BakedFile::Digest& digest, const PaintedPicture& picture);

    BakedFile file{"pictures"};
};
