#include <fstream>

#include "engine/assets/assets.h"
#include "engine/assets/source/baked_sources.h"
#include "engine/assets/source/node_codec.h"
#include "engine/assets/source/yaml.h"
#include "engine/assets/sprites/baked_pictures.h"
#include "engine/render/sprite.h"
#include "support/content_test.h"
#include "support/logged_errors.h"

namespace {

class Baked : public ContentTest {
protected:
    BakedFile& Pictures() { return PerBoot<BakedPictures>().file; }

    /// Bakes what `load` paints, and has the loads after it read the bake.
    template <class Load>
    void Bake(Load load) {
        Pictures().Record();
        load();
        Pictures().Write(bakeFile);
        Forget();
        ASSERT_TRUE(Pictures().Open(bakeFile));
    }

    /// Forgets what was loaded, so that the next loads make their assets again.
    void Forget() { assets::AddRoot(content.Path()); }

    /// The sprite's own pixels, row by row, with what it was given beside them.
    static std::string Look(const Sprite& sprite) {
        const PixelRect& region = sprite.region;
        const std::span<const uint8_t> pixels = sprite.texture->Pixels();
        std::string look = fmt::format(
            "{}x{} {},{} {},{},{},{} {},{} {}:", region.width, region.height, sprite.size.x,
            sprite.size.y, sprite.border.left, sprite.border.bottom, sprite.border.right,
            sprite.border.top, sprite.pivot.x, sprite.pivot.y, sprite.unitsPerMetre);
        for (int y = region.y; y < region.y + region.height; ++y) {
            const auto row = pixels.subspan((y * sprite.texture->Width() + region.x) * 4,
                                            static_cast<size_t>(region.width) * 4);
            look.append(row.begin(), row.end());
        }
        return look;
    }

    const TempFolder bakes;
    const std::string bakeFile = bakes.Path() + "/pictures.bin";
};

// The kit and the lobby have every figure, effect and gradient that the windows use, emoji and
// letters among them.
TEST_F(Baked, ABakedSpriteIsThePaintedOne) {
    std::vector<std::string> keys = assets::Keys<Sprite>("kit");
    std::ranges::copy(assets::Keys<Sprite>("uipanel/main"), std::back_inserter(keys));
    ASSERT_GT(keys.size(), 20u);
    std::vector<std::string> painted;
    Bake([&] {
        for (const std::string& key : keys) painted.push_back(Look(*assets::Load<Sprite>(key)));
    });
    for (size_t index = 0; index < keys.size(); ++index) {
        EXPECT_EQ(Look(*assets::Load<Sprite>(keys[index])), painted[index]) << keys[index];
    }
}

TEST_F(Baked, ASpriteIsTakenFromTheBakeByItsSource) {
    constexpr std::string_view kRed = "{size: 4, rect: full, fill: red}";
    std::istringstream text{std::string(kRed)};
    const DataNode source = yaml::Parse(text, std::make_shared<const std::string>("red"));
    Pictures().Record();
    const PaintedPicture green{1, 1, {0, 255, 0, 255}};
    PerBoot<BakedPictures>().Keep(BakedPictures::DigestOf("sprite", source), green);
    Pictures().Write(bakeFile);
    ASSERT_TRUE(Pictures().Open(bakeFile));

    Write("assets/trial/red.png.yaml", kRed);
    const Ptr<Sprite> sprite = assets::Load<Sprite>("trial/red");
    EXPECT_EQ(sprite->region.width, 1);
    EXPECT_EQ(sprite->texture->Pixel(sprite->region.x, sprite->region.y), Color(0, 1, 0));
    EXPECT_EQ(sprite->size, Vec2(4, 4));
}

TEST_F(Baked, WhatTheBakeDoesNotHoldIsPainted) {
    Write("assets/trial/it.png.yaml", "{size: 4, rect: full, fill: red}");
    Bake([] { assets::Load<Sprite>("trial/it"); });
    Write("assets/trial/it.png.yaml", "{size: 4, rect: full, fill: blue}");
    const auto color = [] {
        const Ptr<Sprite> sprite = assets::Load<Sprite>("trial/it");
        return sprite->texture->Pixel(sprite->region.x, sprite->region.y);
    };
    EXPECT_EQ(color(), Color(0, 0, 1));

    // A file cut short, or of other code, holds nothing.
    std::string bytes;
    {
        std::ifstream whole(bakeFile, std::ios::binary);
        bytes.assign(std::istreambuf_iterator<char>(whole), {});
    }
    const auto rewrite = [&](std::string changed) {
        std::ofstream(bakeFile, std::ios::binary | std::ios::trunc) << changed;
    };
    rewrite(bytes.substr(0, bytes.size() - 1));
    EXPECT_FALSE(Pictures().Open(bakeFile));
    const size_t stamp = bytes.find('\n') + 1;
    rewrite(bytes.substr(0, stamp) + "x" + bytes.substr(stamp + 1));
    EXPECT_FALSE(Pictures().Open(bakeFile));
    EXPECT_FALSE(Pictures().Open(bakes.Path() + "/missing.bin"));
    Write("assets/trial/it.png.yaml", "{size: 4, rect: full, fill: red}");
    EXPECT_EQ(color(), Color(1, 0, 0));
}

DataNode Parsed(std::string_view text, const std::string& name) {
    std::istringstream stream{std::string(text)};
    return yaml::Parse(stream, std::make_shared<const std::string>(name));
}

TEST_F(Baked, ABakedSourceReadsAsTheParsedOne) {
    constexpr std::string_view kTexts[] = {
        "",
        "just: a scalar",
        "a:\n  - 1\n  - [2, {b: ~, c: 'x y'}]\n  -\nd: |\n  two\n  lines\n",
        "ключ: 🔥\n'': empty key\n",
    };
    BakedSources& sources = PerBoot<BakedSources>();
    sources.file.Record();
    for (const std::string_view text : kTexts) sources.Parse(text, std::make_shared<std::string>());
    sources.file.Write(bakeFile);
    ASSERT_TRUE(sources.file.Open(bakeFile));
    for (const std::string_view text : kTexts) {
        const DataNode baked = sources.Parse(text, std::make_shared<std::string>("it.yaml"));
        EXPECT_EQ(node_codec::Encode(baked), node_codec::Encode(Parsed(text, "it.yaml"))) << text;
        EXPECT_EQ(*baked.file, "it.yaml");
    }
}

TEST_F(Baked, ASourceIsTakenFromTheBakeByItsText) {
    BakedSources& sources = PerBoot<BakedSources>();
    sources.file.Record();
    const std::string other = node_codec::Encode(Parsed("b: 2", ""));
    sources.file.Keep(BakedFile::DigestOf("a: 1"), {other.begin(), other.end()});
    sources.file.Keep(BakedFile::DigestOf("c: 3"), {'?'});
    sources.file.Write(bakeFile);
    ASSERT_TRUE(sources.file.Open(bakeFile));
    const auto name = std::make_shared<std::string>("it.yaml");
    EXPECT_EQ(sources.Parse("a: 1", name).items.at(0).key, "b");
    EXPECT_EQ(sources.Parse("c: 3", name).items.at(0).key, "c");
    EXPECT_EQ(sources.Parse("d: 4", name).items.at(0).key, "d");
}

}  // namespace
