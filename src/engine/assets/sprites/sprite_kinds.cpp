// The asset kinds of sprites, which share pages, and of textures, which stand alone.

#include "engine/assets/asset_kind.h"
#include "engine/assets/source/entries.h"
#include "engine/assets/sprites/baked_pictures.h"
#include "engine/assets/sprites/drawing.h"
#include "engine/assets/sprites/sprite_pages.h"
#include "engine/render/model_pictures.h"
#include "engine/render/sprite.h"

namespace {

/// Makes an asset from a sprite's or texture's source, with the picture that the build baked from
/// this very source, or else with one painted now. `make` reads the asset's own entries.
template <class Make>
Ptr<Object> WithPicture(const DataNode& node, std::string_view kind, Make make) {
    Entries source(node);
    source.map.Require("size");
    const drawing::Sheet sheet{source.Get("size", Vec2()), source.Get("resolution", 1.f)};
    BakedPictures& baked = PerBoot<BakedPictures>();
    const BakedFile::Digest digest = BakedPictures::DigestOf(kind, node);
    std::optional<PaintedPicture> picture = baked.Find(digest);
    const bool painted = !picture;
    const int missed = model_pictures::Missed();
    if (painted) picture = drawing::Paint(source, sheet).Finished();
    Ptr<Object> asset = make(source, sheet, *picture);
    // A baked picture's source was read without fault when it was baked.
    if (painted) {
        source.Finish();
        if (model_pictures::Missed() == missed) baked.Keep(digest, *picture);
    }
    return asset;
}

Ptr<Object> ReadSprite(const DataNode& node) {
    return WithPicture(
        node, "sprite",
        [&](Entries& source, const drawing::Sheet& sheet, const PaintedPicture& picture) {
            const Vec4 border = drawing::ReadSides(source, "border");
            if (border.x + border.z > sheet.size.x || border.y + border.w > sheet.size.y) {
                node.Fail("the border is wider than the sprite");
            }
            const Ptr<Sprite> sprite = PerBoot<SpritePages>().Add(picture);
            sprite->size = sheet.size;
            sprite->border = {border.x, border.y, border.z, border.w};
            sprite->pivot = source.Get("pivot", sprite->pivot);
            sprite->unitsPerMetre = source.Get("units", sprite->unitsPerMetre);
            return sprite;
        });
}

Ptr<Object> ReadTexture(const DataNode& node) {
    return WithPicture(
        node, "texture", [](Entries& source, const drawing::Sheet&, const PaintedPicture& picture) {
            const Ptr<Texture> texture =
                New<Texture>(picture.width, picture.height, PixelFormat::Rgba, picture.bytes);
            texture->filter = TextureFilter::Mipmapped;
            if (source.Get("repeat", false)) texture->wrap = TextureWrap::Repeat;
            return texture;
        });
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
