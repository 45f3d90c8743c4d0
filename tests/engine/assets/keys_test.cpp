#include "engine/assets/assets.h"
#include "engine/assets/text_asset.h"
#include "engine/render/sprite.h"
#include "engine/scene/scene_object.h"
#include "support/content_test.h"
#include "support/logged_errors.h"

namespace {

using AssetKeys = ContentTest;
using testing::ElementsAre;

TEST_F(AssetKeys, OneAssetHasOneLoadHoweverItIsSpelt) {
    Write("assets/Trial/Crate.yaml", "tag: crate");
    const Ptr<SceneObject> crate = assets::Load<SceneObject>("Trial/Crate");
    ASSERT_TRUE(crate);
    EXPECT_EQ(crate->Name(), "Crate");
    for (const char* key : {"trial/CRATE.prefab", "Trial/Crate.tpl", "Trial//./x/../Crate",
                            "Assets/DynamicAssets/Trial/Crate.prefab",
                            "Assets/DynamicAssets/assets/dynamicassets/Trial/Crate"}) {
        EXPECT_EQ(assets::Load<SceneObject>(key), crate) << key;
        EXPECT_EQ(assets::LoadAny(key), crate) << key;
    }
}

TEST_F(AssetKeys, NothingOutsideItsOwnSpaceCanBeNamed) {
    Write("builtin/Trial/data.bytes", std::string_view("a\0b", 3));
    Write("secret.txt", "secret");
    EXPECT_EQ(assets::LoadBuiltIn<TextAsset>("trial/data")->text.size(), 3u);
    for (const std::string& key :
         std::vector<std::string>{"Trial/data", "../builtin/Trial/data", "../secret.txt",
                                  content.Path() + "/secret.txt", ""}) {
        EXPECT_FALSE(assets::LoadAny(key)) << key;
    }
}

TEST_F(AssetKeys, ASpriteIsFoundByItsAtlasOrAsALooseImage) {
    Write("assets/atlas/trial/a.sprites.yaml", "Dot: {size: 8, circle: full}\n_base: {size: 8}");
    Write("assets/atlas/trial/b.sprites.yaml", "bar_$id: {size: 8, rect: full, rows: 1..2}");
    const Ptr<Sprite> dot = assets::Load<Sprite>("atlas/trial/dot");
    ASSERT_TRUE(dot);
    for (const char* key :
         {"trial/dot", "Images/atlas/Trial/dot.png", "Images/atlas/Trial/DynamicLoad/dot.png"}) {
        EXPECT_EQ(assets::Load<Sprite>(key), dot) << key;
    }
    EXPECT_THAT(assets::Keys<Sprite>("atlas/trial"),
                ElementsAre("atlas/trial/bar_1", "atlas/trial/bar_2", "atlas/trial/dot"));
}

TEST_F(AssetKeys, AKeyDefinedInTwoFilesIsAnErrorLoggedOnce) {
    Write("assets/trial/a.templates.yaml", "crate: {}");
    Write("assets/trial/crate.yaml", "{}");
    EXPECT_FALSE(assets::Load<SceneObject>("trial/crate"));
    ExpectLoggedError("is also defined at");
    EXPECT_FALSE(assets::Load<SceneObject>("trial/crate"));
}

}  // namespace
