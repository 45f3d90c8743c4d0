#include "battle/ai/nodes/call_manager.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_manager.h"
#include "battle/entity/entity_monster.h"
#include "battle/session/rooms/map_manager.h"
#include "support/client/battle_test.h"
#include "tools/gm_tool_proxy.h"

namespace {

constexpr int kMossKing = 101201;

/// Chapter 1's elites on their own trees, in the arena with the hero.
class EliteTrees : public BattleTest {
protected:
    EliteTrees() { cheats.mHeroDamageReduct = true; }
    ~EliteTrees() override { cheats.mHeroDamageReduct = false; }

    GMToolProxy::ModuleData& cheats = GMToolProxy::GetModule().GetModuleData();
};

// The Moss King backs off, sprints at the hero and chases it, and its chase lasts a second or a
// little more, after which it backs off and sprints again, so a hero who keeps away from it is
// not hounded for the rest of the room.
TEST_F(EliteTrees, TheMossKingsChaseEndsAndItSprintsAgain) {
    Hero()->SetPosition({0, 0, -6});
    const Ref<CEntityMonster> king = Spawn(kMossKing, 0, 6);
    ASSERT_TRUE(king && king->BehaviorTree);
    int sprints = 0;
    bool sprinting = false;
    Vec3 last = king->Position();
    for (float t = 0; t < 9; t += 1 / 30.f) {
        RunFrames();
        const Vec3 at = king->Position();
        const float speed = Distance(Vec3{at.x, 0, at.z}, Vec3{last.x, 0, last.z}) * 30;
        last = at;
        // Its walk is 2.2 a second and its sprint fourteen times that.
        const bool fast = speed > 12;
        sprints += fast && !sprinting;
        sprinting = fast;
    }
    EXPECT_GE(sprints, 2);
    EndBattle();
}

}  // namespace

// A summoner whose rings are all taken summons nothing and counts nothing, rather than setting
// the monster down at the world's origin; a freed cell takes the next summon.
TEST_F(EliteTrees, ASummonerHemmedInOnEveryRingSummonsNothing) {
    const Ref<CEntityMonster> summoner = Spawn(kDummy, 0, 4);
    ASSERT_TRUE(summoner);
    CMapManager& map = Battle().MapMgr();
    std::vector<Vec2> taken;
    while (const std::optional<Vec2> cell = map.RandomCallSide(summoner, 1, 1))
        taken.push_back(*cell);
    ASSERT_EQ(taken.size(), 8u);
    const auto monsters = [] {
        size_t count = 0;
        for (const Ref<CEntityBase>& entity : Battle().Entity().GetEntities())
            count += entity.As<CEntityMonster>() && !entity->GetIsDead();
        return count;
    };
    const size_t before = monsters();
    CallManager calls(summoner);
    const int64_t uid = calls.ApplyUIDCalldata();
    calls.RegisterCalldata({.UID = uid,
                            .IDCall = kDummy,
                            .maxNumAlive = 3,
                            .maxNumCall = 5,
                            .perNumCall = 2,
                            .minRadiusCall = 1,
                            .maxRadiusCall = 1});
    calls.Call(uid);
    const CallData& data = *calls.GetCalldata(uid);
    EXPECT_EQ(std::pair(data.CurNumAlive, data.CurNumCall), std::pair(0, 0));
    EXPECT_EQ(monsters(), before);

    map.CallPositionRecover(Vec3{taken[0].x, 0, taken[0].y});
    calls.Call(uid);
    EXPECT_EQ(std::pair(data.CurNumAlive, data.CurNumCall), std::pair(1, 1));
    EXPECT_EQ(monsters(), before + 1);
    EndBattle();
}
