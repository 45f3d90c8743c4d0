#include <map>

#include "base/build_paths.h"
#include "battle/ai/nodes/call_manager.h"
#include "battle/ai_trees/tree_103404.h"
#include "battle/entity/entity_ai_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/entity_monster.h"
#include "battle/weapon/bullet/bullet_obj_base.h"
#include "engine/assets/assets.h"
#include "support/client/battle_test.h"
#include "support/content_test.h"
#include "support/logged_errors.h"
#include "tools/gm_tool_proxy.h"

namespace {

constexpr int kMarsh[] = {103101, 103102, 103103, 103104, 103105, 103201, 103202, 103203, 103204,
                          103205, 103301, 103302, 103303, 103401, 103402, 103403, 103404};

constexpr int kRingShot = 10340301;
constexpr int kSpiralShot = 10340404;
constexpr int kFanShot = 10340203;

/// Chapter 3's monsters on their own rows and models, in the arena with a hero who takes no harm.
class MarshTrees : public BattleTest {
protected:
    MarshTrees() { cheats.mHeroDamageReduct = true; }
    ~MarshTrees() override { cheats.mHeroDamageReduct = false; }

    static int Alive(int id) {
        int count = 0;
        for (const Ref<CEntityBase>& entity : Battle().Entity().GetEntities())
            count += entity->IDEntity == id && !entity->GetIsDead();
        return count;
    }

    static std::vector<Ref<CEntityMonster>> Of(int id) {
        std::vector<Ref<CEntityMonster>> found;
        for (const Ref<CEntityBase>& entity : Battle().Entity().GetEntities()) {
            if (entity->IDEntity == id && !entity->GetIsDead())
                found.push_back(entity.As<CEntityMonster>());
        }
        return found;
    }

    /// Runs for a while, noting each bullet of `id` as it appears: its yaw, in order.
    std::vector<float> Watch(int id, float seconds) {
        std::vector<float> yaws;
        for (float t = 0; t < seconds; t += 1 / 30.f) {
            RunFrames();
            for (const Ref<CBulletObjBase>& bullet : LiveBullets()) {
                if (bullet->DataMgr()._BulletID != id || seen.contains(bullet.Get())) continue;
                seen[bullet.Get()] = true;
                yaws.push_back(bullet->Node()->EulerAngles().y);
            }
            std::erase_if(seen, [](const auto& entry) {
                return !std::ranges::any_of(LiveBullets(), [&](const Ref<CBulletObjBase>& b) {
                    return b.Get() == entry.first;
                });
            });
        }
        return yaws;
    }

    GMToolProxy::ModuleData& cheats = GMToolProxy::GetModule().GetModuleData();
    std::map<const CBulletObjBase*, bool> seen;
};

float Turn(float degrees) {
    const float turned = std::fmod(degrees, 360.f);
    return turned < 0 ? turned + 360 : turned;
}

TEST_F(MarshTrees, EveryMonsterOfTheMarshFightsOnItsOwnTree) {
    Hero()->SetPosition({0, 0, -6});
    for (int id : kMarsh) {
        const Ref<CEntityMonster> monster = Spawn(id, 0, 4);
        ASSERT_TRUE(monster && monster->BehaviorTree) << id;
        EXPECT_TRUE(monster->BehaviorTree->Root()) << id;
        RunSeconds(3);
        Kill(monster);
        RunSeconds(0.5f);
        const std::vector<Ref<CEntityBase>> left = Battle().Entity().GetEntities();
        for (const Ref<CEntityBase>& entity : left) Kill(entity.As<CEntityMonster>());
        RunSeconds(0.5f);
    }
    EXPECT_TRUE(TakeLoggedErrors().empty());
    EndBattle();
}

// Without its cracked floor a burrower has no tree to act by: it stands idle, and no worse.
TEST_F(MarshTrees, ABurrowerWhoseCrackedFloorWillNotLoadStandsIdle) {
    const ContentFolder content;
    content.Write("assets/Resource/models/ModelTpl/ground_breaks.templates.yaml", "{}\n");
    for (const int id : {102110, 102301, 103104, 103204, 103401}) {
        const Ref<CEntityMonster> burrower = Spawn(id, 0, 4);
        ASSERT_TRUE(burrower && burrower->BehaviorTree) << id;
        EXPECT_FALSE(burrower->BehaviorTree->Root()) << id;
        const Vec3 at = burrower->Position();
        RunSeconds(2);
        EXPECT_EQ(burrower->Position(), at) << id;
        Kill(burrower);
        RunSeconds(0.5f);
    }
    // The wyrm asks for no floor, so it fights on.
    EXPECT_TRUE(Spawn(103404, 0, 4)->BehaviorTree->Root());
    TakeLoggedErrors();
    assets::AddRoot(build_paths::ContentDir());  // the game's floors again, for what follows
    EndBattle();
}

TEST_F(MarshTrees, TheDrownedWispChasesAsTheLeechDoes) {
    const Ref<CEntityMonster> wisp = Spawn(103303, 0, 4);
    ASSERT_TRUE(wisp && wisp->BehaviorTree);
    EXPECT_TRUE(wisp->BehaviorTree.As<AIBehaviorTree_of<103102>>());
    EndBattle();
}

// At most five raised alive, three in all, two a cast: the gravekeeper raises the drowned once,
// after which the rest of its total holds no whole batch.
TEST_F(MarshTrees, TheGravekeeperRaisesTwoDrownedWispsOnceInItsLife) {
    const Ref<CEntityMonster> keeper = Spawn(103401, 0, 4);
    ASSERT_TRUE(keeper && keeper->CallManager);
    const CallData* const calls = keeper->CallManager->GetCalldata(0);
    ASSERT_TRUE(calls);
    EXPECT_EQ(calls->IDCall, 103303);
    EXPECT_EQ(std::tuple(calls->maxNumAlive, calls->maxNumCall, calls->perNumCall,
                         calls->minRadiusCall, calls->maxRadiusCall),
              std::tuple(5, 3, 2, 2, 3));
    keeper->CallManager->Call(calls->UID);
    EXPECT_FALSE(keeper->CallManager->CanCall(calls->UID));
    EndBattle();
}

// The gravekeeper's coffins fall on the hero, one a cast, and two a cast about the room.
TEST_F(MarshTrees, TheGravekeepersCoffinsFallOnTheHeroAndAboutTheRoom) {
    constexpr int kCoffin = 10340102;
    Hero()->SetPosition({2, 0, -5});
    Spawn(103401, 0, 4);
    int onHero = 0;
    int elsewhere = 0;
    // Until the first cast's coffins are all out; the skill is one of five, drawn at random.
    for (float t = 0, left = 1; t < 120 && left > 0; t += 1 / 30.f, left -= onHero ? 1 / 30.f : 0) {
        RunFrames();
        for (const Ref<CBulletObjBase>& bullet : LiveBullets()) {
            if (bullet->DataMgr()._BulletID != kCoffin || seen.contains(bullet.Get())) continue;
            seen[bullet.Get()] = true;
            const Vec2 at = bullet->Node()->Position().XZ();
            ++(Distance(at, Hero()->Position().XZ()) < 0.1f ? onHero : elsewhere);
        }
    }
    EXPECT_GE(onHero, 1);
    EXPECT_EQ(elsewhere, 2 * onHero);
    EndBattle();
}

// One jelly king and all its brood: 3 jellylings, 9 droplets, and 8 + 3 × 6 + 9 × 4 rings shots.
TEST_F(MarshTrees, TheJellyKingsBroodSplitsTwiceAndEachLinkBurstsIntoARing) {
    Hero()->SetPosition({0, 0, -7});
    Kill(Spawn(103403, 0, 2));
    std::vector<float> shots = Watch(kRingShot, 0.5f);
    EXPECT_EQ(shots.size(), 8u);
    for (size_t i = 0; i < shots.size(); ++i)
        EXPECT_NEAR(Turn(shots[i] - shots[0]), i * 45.f, 0.5f);
    ASSERT_EQ(Alive(103301), 3);
    for (const Ref<CEntityMonster>& jellyling : Of(103301)) Kill(jellyling);
    const size_t second = Watch(kRingShot, 0.5f).size();
    ASSERT_EQ(Alive(103302), 9);
    for (const Ref<CEntityMonster>& droplet : Of(103302)) Kill(droplet);
    const size_t third = Watch(kRingShot, 0.5f).size();
    EXPECT_EQ(std::pair(second, third), std::pair(size_t{18}, size_t{36}));
    RunSeconds(0.5f);
    EXPECT_EQ(Alive(103302) + Alive(103301), 0);
    EndBattle();
}

// The leech mother leaves two leeches, the toads their marsh lights.
TEST_F(MarshTrees, TheBroodMothersLeaveTheirYoungWhereTheyFall) {
    for (const auto& [mother, young, count] :
         {std::tuple{103202, 103102, 2}, {103205, 103303, 2}, {103105, 103303, 1}}) {
        const int before = Alive(young);
        Kill(Spawn(mother, 2, 3));
        RunSeconds(0.5f);
        EXPECT_EQ(Alive(young) - before, count) << mother;
    }
    EndBattle();
}

// 64 shots a cast, each 85 degrees on from the one before, and the next cast goes on from there.
TEST_F(MarshTrees, TheWyrmsSpiralGoesOnWhereItsLastCastStopped) {
    Hero()->SetPosition({0, 0, -6});
    const Ref<CEntityMonster> wyrm = Spawn(103404, 0, 3);
    const Ref<AIBehaviorTree_103404> tree = wyrm->BehaviorTree.As<AIBehaviorTree_103404>();
    ASSERT_TRUE(tree);
    std::vector<float> shots;
    for (int i = 0; i < 30 && tree->SpiralShots() < 128; ++i) {
        const std::vector<float> more = Watch(kSpiralShot, 3);
        shots.insert(shots.end(), more.begin(), more.end());
    }
    ASSERT_GE(shots.size(), 128u);
    for (size_t i = 1; i < shots.size(); ++i)
        EXPECT_NEAR(Turn(shots[i] - shots[i - 1]), 85.f, 0.5f) << i;
    EndBattle();
}

// Four bullets at 20 degrees apart or five at 15, about the heron's facing, never more or fewer.
TEST_F(MarshTrees, TheHeronsFanSpreadsSixtyDegrees) {
    Hero()->SetPosition({0, 0, -6});
    const Ref<CEntityMonster> heron = Spawn(103402, 0, 3);
    int fans = 0;
    for (int i = 0; i < 20 && fans < 2; ++i) {
        const std::vector<float> shots = Watch(kFanShot, 1);
        if (shots.empty()) continue;
        ASSERT_TRUE(shots.size() == 4 || shots.size() == 5) << shots.size();
        const float step = 60.f / static_cast<float>(shots.size() - 1);
        for (size_t k = 1; k < shots.size(); ++k)
            EXPECT_NEAR(Turn(shots[k] - shots[k - 1]), step, 0.5f);
        ++fans;
    }
    EXPECT_GE(fans, 1);
    EndBattle();
}

}  // namespace
