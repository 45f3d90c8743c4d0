#include "assets/pools/game_object_single_pool.h"
#include "assets/resource_manager.h"
#include "engine/render/effects/sprite_renderer.h"
#include "support/content_test.h"

namespace {

/// Each chapter has content of its own: a monster whose body shows a sprite of the chapter's
/// atlas, too large to share a page, and a shot that the single pool keeps copies of.
class Unloading : public ContentTest {
protected:
    Unloading() {
        for (const std::string chapter : {"one", "two"}) {
            Write("assets/atlas/" + chapter + "/a.sprites.yaml",
                  "dot: {size: 4, rect: full}\nbanner: {size: 520, rect: full}");
            Write("assets/" + chapter + "/all.templates.yaml",
                  "monster: {+Body: {SpriteRenderer: {sprite: " + chapter +
                      "/banner}}, +Arm: {ParticleSystem: {size: 3}}}\n"
                      "shot: {ParticleSystem: {size: 2}}");
        }
        RunFrames();
    }

    static Ptr<SceneObject> Monster(const std::string& chapter) {
        return ResourceManager::Load<SceneObject>(chapter + "/monster");
    }

    static Ref<Sprite> BannerOf(const SceneObject& monster) {
        return monster.Find("Body")->GetComponent<SpriteRenderer>()->sprite;
    }

    /// What a battle of the chapter does with its content, up to its end, and the content objects
    /// alive once the lobby has had its frames.
    size_t Battle(const std::string& chapter) {
        std::vector<Ref<SceneObject>> world;
        for (int copy = 0; copy < 3; ++copy) world.push_back(Monster(chapter)->Instantiate());
        const std::string shot = chapter + "/shot";
        for (int copy = 0; copy < 4; ++copy)
            world.push_back(GameObjectSinglePool::Instantiate(shot));
        GameObjectSinglePool::Release(shot, world.back());
        RunFrames();

        for (const Ref<SceneObject>& object : world)
            if (object) object->Destroy();
        ResourceManager::UnloadUnused();
        RunFrames(5);
        EXPECT_FALSE(ResourceManager::UnloadingUnusedAssets());
        return Collector::LiveObjects(Origin::Content);
    }
};

TEST_F(Unloading, ASecondChaptersBattleLeavesNoMoreContentThanTheFirst) {
    const size_t before = Collector::LiveObjects(Origin::Content);
    const size_t afterFirst = Battle("one");
    EXPECT_EQ(afterFirst, before);
    EXPECT_LE(Battle("two"), afterFirst);
    EXPECT_LE(Battle("one"), afterFirst);
}

TEST_F(Unloading, WhatIsStillHeldStaysSharedAndWhatItIsMadeOfGoesAfterIt) {
    Ptr<SceneObject> held = Monster("one");
    const Ref<SceneObject> monster = held;
    const Ref<Sprite> banner = BannerOf(*held);
    const Ref<Sprite> dot = ResourceManager::Load<Sprite>("atlas/one/dot");
    ResourceManager::UnloadUnused();
    RunFrames(3);
    // Asked for again while held, it is the same object, and so is what it is made of.
    EXPECT_EQ(Monster("one"), held);
    EXPECT_EQ(ResourceManager::Load<Sprite>("atlas/one/banner"), banner.Lock());

    held = nullptr;
    ResourceManager::UnloadUnused();
    RunFrames(6);
    EXPECT_FALSE(monster);
    EXPECT_FALSE(banner);
    // A sprite on a shared page goes as well, and its page packs that place again.
    EXPECT_FALSE(dot);
    EXPECT_FALSE(ResourceManager::UnloadingUnusedAssets());
    // A later request makes it anew, whole.
    const Ptr<SceneObject> again = Monster("one");
    ASSERT_TRUE(again);
    EXPECT_TRUE(BannerOf(*again));
    EXPECT_TRUE(ResourceManager::Load<Sprite>("atlas/one/dot"));
}

}  // namespace
