/*
 * Registers atlases as an asset kind, made for keys that begin with "atlas/", and has each sprite
 * loaded by a key of the atlas folder, a slash and the sprite's name.
 */
#include "assets/sprite_atlas.h"

#include "engine/assets/asset_kind.h"
#include "engine/assets/assets.h"
#include "engine/render/sprite.h"

namespace Ko {
namespace {

const bool registered = assets::AddKind<KoSpriteAtlas>({
    .suffixes = {".asset"},
    .fromFolder = [](const std::string& key) -> Ptr<Object> {
        return key.starts_with("atlas/") ? New<KoSpriteAtlas>(key) : nullptr;
    },
});

}  // namespace

Ptr<Sprite> KoSpriteAtlas::GetSprite(std::string_view spriteName) const {
    return assets::Load<Sprite>(fmt::format("{}/{}", folder, spriteName));
}

}  // namespace Ko
