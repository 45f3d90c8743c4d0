#pragma once

#include "engine/scene/asset.h"

class Sprite;

namespace Ko {

/// The sprites of one folder of content/assets/atlas. Each is painted when it is first asked for.
class KoSpriteAtlas final : public Asset {
public:
    explicit KoSpriteAtlas(std::string folder) : folder(std::move(folder)) {}

    /// Letter case is ignored. Empty when the atlas has no such sprite.
    Ptr<Sprite> GetSprite(std::string_view spriteName) const;

private:
    std::string folder;
};

}  // namespace Ko
