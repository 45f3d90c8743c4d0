#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_monster.h"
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
