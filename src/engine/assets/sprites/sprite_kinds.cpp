// The asset kinds of sprites, which share pages, and of textures, which stand alone.

#include "engine/assets/asset_kind.h"
#include "engine/assets/source/entries.h"
#include "engine/assets/sprites/drawing.h"
#include "engine/assets/sprites/sprite_pages.h"
#include "engine/render/sprite.h"

namespace {

drawing::Sheet ReadSheet(Entries& source) {
    source.map.Require("size");
    return {source.Get("size", Vec2()), source.Get("resolution", 1.f)};
}

Ptr<Object> ReadSprite(const DataNode& node) {
    Entries source(node);
    const drawing::Sheet sheet = ReadSheet(source);
    const Vec4 border = drawing::ReadSides(source, "border");
    if (border.x + border.z > sheet.size.x || border.y + border.w > sheet.size.y) {
        node.Fail("the border is wider than the sprite");
    }
    const Ptr<Sprite> sprite = PerBoot<SpritePages>().Add(drawing::Paint(source, sheet));
    sprite->size = sheet.size;
    sprite->border = {border.x, border.y, border.z, border.w};
    sprite->pivot = source.Get("pivot", sprite->pivot);
    sprite->unitsPerMetre = source.Get("units", sprite->unitsPerMetre);
    source.Finish();
    return sprite;
}

Ptr<Object> ReadTexture(const DataNode& node) {
    Entries source(node);
    const Raster picture = drawing::Paint(source, ReadSheet(source));
    const Ptr<Texture> texture =
        New<Texture>(picture.Width(), picture.Height(), PixelFormat::Rgba, picture.Bytes(0));
    texture->filter = TextureFilter::Mipmapped;
    if (source.Get("repeat", false)) texture->wrap = TextureWrap::Repeat;
    source.Finish();
    return texture;
}

/// All sprites live under "atlas/", however the game asks for them; sources may leave that out, and
/// "uicommon/" too.
std::vector<std::string> SpriteAliases(std::string key) {
    constexpr std::string_view kImages = "images/";
    constexpr std::string_view kLoose = "/dynamicload";
    if (!key.starts_with("images/atlas/")) return {"atlas/" + key, "atlas/uicommon/" + key};
    if (const size_t loose = key.find(kLoose); loose != key.npos) key.erase(loose, kLoose.size());
    return {key.substr(kImages.size())};
}

const bool spritesRegistered = assets::AddKind<Sprite>({
    .suffixes = {".png"},
    .collection = "sprites",
    .fromEntry = ReadSprite,
    .aliases = SpriteAliases,
});

const bool texturesRegistered = assets::AddKind<Texture>({
    .suffixes = {".texture", ".png"},
    .collection = "textures",
    .fromEntry = ReadTexture,
});

}  // namespace
