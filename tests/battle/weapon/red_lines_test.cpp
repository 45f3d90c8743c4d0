/*
 * Checks the aiming lines a monster shows before it shoots: where they start, which way they run,
 * how far they reach and which look each leg takes. The fixture lays out two walls, a monster with
 * a muzzle and a target on the z axis, so the expected angles and lengths follow from plain
 * geometry. The red-line tests call `Init`, `Update` and `Dispose` themselves and read the result
 * at once, while the warning-line tests let simulated time drive the lines after `Init`.
 */
#include <cmath>

#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/c_layer_mgr.h"
#include "battle/weapon/bullet/bullet_line.h"
#include "battle/weapon/bullet/red_lines.h"
#include "config/schema/all_game_cfg.h"
#include "engine/physics/collider.h"
#include "engine/render/effects/sprite_renderer.h"
#include "support/client/core_test.h"
#include "support/client/edit_tables.h"

namespace {

constexpr int kMonster = 991101;
constexpr int kPost = 991102;
constexpr float kFarWall = 9;  // the inner faces of the walls ahead and to the right
constexpr float kSideWall = 5;

/// A monster aims at a post straight ahead of it, between outer walls that bend the lines.
class RedLines : public CoreTest {
protected:
    RedLines() {
        EditTables([](cfg::TAllGameCfg& tables) {
            tables.reptCharacter_Char.push_back({.iID = kMonster, .iTypeID = 11, .iHP = 100});
            tables.reptCharacter_Char.push_back({.iID = kPost, .iTypeID = 1, .iHP = 100});
        });
        // Each centre lies half a thickness behind the face that the lines meet: the far wall is
        // centred at z 10 and is 2 deep, so it spans 9 to 11, and the side wall spans x 5 to 7.
        for (const auto& [at, size] : {std::pair{Vec3{0, 0, kFarWall + 1}, Vec3{20, 2, 2}},
                                       {Vec3{kSideWall + 1, 0, 0}, Vec3{2, 2, 20}}}) {
            const Ref<SceneObject> wall = SceneObject::Create("MapOutWall");
            wall->SetLayer(CLayerMgr::MapOutWall);
            wall->SetPosition(at);
            wall->AddComponent<BoxCollider>()->SetSize(size);
        }
        monster = Make(kMonster, {0, 0, 0});
        const Ref<SceneObject> body = SceneObject::Create("body", monster->Node());
        const Ref<ModelMask> mask = body->AddComponent<ModelMask>();
        mask->LeftBullet = SceneObject::Create("LeftBullet", body);
        // The muzzle sits above and ahead of the body's origin, so a line's length has to be
        // measured from its own start, not from the monster.
        mask->LeftBullet->SetLocalPosition({0, 0.8f, 0.5f});
        mask->EffectMask = SceneObject::Create("EffectMask", body);
        monster->BodyObj = mask;
        monster->SetAttackTarget(Make(kPost, {0, 0, 4}));
    }

    static Ref<CEntityBase> Make(int character, Vec3 at) {
        const Ref<SceneObject> node = SceneObject::Create("entity");
        node->SetLayer(CLayerMgr::Player);
        node->SetPosition(at);
        const Ref<CEntityBase> entity = node->AddComponent<CEntityBase>();
        entity->Initialize(character);
        return entity;
    }

    // Reads the length from whichever of the leg's two sprites is switched on; `at` throws if
    // there is no such leg.
    static float Length(const RedLine_Control& line, size_t leg) {
        const Ref<CBulletWarningLineCtrl>& ctrl = line.lineCtrlList.at(leg);
        const Ref<SpriteRenderer>& shown =
            ctrl->line1->Node()->ActiveSelf() ? ctrl->line1 : ctrl->line2;
        return shown->size->x;
    }
    // Adding 360 before the remainder brings a left turn into the positive range: -45 gives 315,
    // and 360 gives 0.
    static float Yaw(const RedLine_Control& line, size_t leg) {
        return std::fmod(line.RedLineList.at(leg)->EulerAngles().y + 360, 360.0f);
    }

    Ref<CEntityBase> monster;
};

TEST_F(RedLines, AFanSpreadsAboutTheBearingAndReachesTheWall) {
    RedLines_Control fan;
    fan.Init(monster, false, 0, 3, 45, RedLine_Control::kDefaultPath);
    fan.Update();
    ASSERT_EQ(fan.list.size(), 3u);
    // The fan runs from the right of the bearing to its left. The bearing is 0 here, so the
    // offsets 45, 0 and -45 read as 45, 0 and 315.
    const float expected[] = {45, 0, 315};
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_EQ(fan.list[i].RedLineList.size(), 1u);
        EXPECT_NEAR(Yaw(fan.list[i], 0), expected[i], 0.05f) << i;
    }
    const RedLine_Control& middle = fan.list[1];
    const Vec3 start = middle.RedLineList[0]->Position();
    // The middle line runs straight along z, so its reach is a plain difference: from a start at z
    // 0.5 to the wall at 9 it is 8.5.
    EXPECT_NEAR(Length(middle, 0), kFarWall - start.z, 0.05f);
    // A single leg is drawn in the last leg's style of `SetShowLine`, which is `line1`.
    EXPECT_TRUE(middle.lineCtrlList[0]->line1->Node()->ActiveSelf());
    fan.Dispose();
    EXPECT_TRUE(fan.list.empty());
}

// The first red-line monster and all the others draw their lines from templates of their own.
TEST_F(RedLines, ALineBendsOffAWallForEachRebound) {
    for (const char* path :
         {RedLine_Control::kDefaultPath,
          "Assets/DynamicAssets/Resource/CreateBullet/CreateBullet_5012_RedLine.prefab"}) {
        RedLine_Control line;
        // One rebound, aimed 45 degrees to the right. From x 0 the line meets x 5 after 5 units of
        // z, short of the far wall, so the side wall is the one that bends it.
        line.Init(monster, false, 1, 45, path);
        line.Update();
        ASSERT_EQ(line.RedLineList.size(), 2u) << path;
        ASSERT_EQ(line.lineCtrlList.size(), 2u) << path;
        const Vec3 bend = line.RedLineList[1]->Position();
        EXPECT_NEAR(bend.x, kSideWall, 0.05f);  // the second leg starts on the side wall
        // The side wall reverses only the x part of the heading, so 45 becomes -45, which `Yaw`
        // gives as 315.
        EXPECT_NEAR(Yaw(line, 1), 315, 0.05f);  // mirrored
        // Both legs keep the muzzle's height.
        EXPECT_NEAR(bend.y, line.RedLineList[0]->Position().y, 1e-4f);
        EXPECT_TRUE(line.lineCtrlList[1]->line2->Node()->ActiveSelf());  // the last leg's look
        EXPECT_TRUE(line.lineCtrlList[1]->point->ActiveSelf());
        EXPECT_FALSE(line.lineCtrlList[0]->point->ActiveSelf());
        line.Dispose();
    }
}

}  // namespace

namespace {

TEST_F(RedLines, AWarningFanGrowsToItsWallsInHalfASecond) {
    const Ptr<CBulletWarningLineCtrls> fan = New<CBulletWarningLineCtrls>();
    fan->Init(monster, 3, {-30, 0, 30}, RedLine_Control::kDefaultPath);
    ASSERT_EQ(fan->list.size(), 3u);
    // No update is called by hand; running time alone grows the lines. Halfway through the half
    // second a limit of 9 should show about 4.5.
    RunSeconds(0.25f);
    const float half = fan->list[1]->line1->size->x;
    EXPECT_NEAR(half, fan->mindiss[1] / 2, 0.5f);
    // This makes 0.75 s in all, past the end of the growth, so the lengths must have stopped at
    // their limits and the tolerance can be tight.
    RunSeconds(0.5f);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR(fan->list[i]->line1->size->x, fan->mindiss[i], 1e-3f) << i;
    }
    // Each limit is how far the wall lies ahead of the body, along either edge of its line.
    EXPECT_NEAR(fan->mindiss[1], kFarWall, 0.6f);
    fan->Dispose();
    EXPECT_TRUE(fan->list.empty());
}

TEST_F(RedLines, AWarningLineWidensEvenly) {
    const Ptr<CBulletWarningLineCtrls> fan = New<CBulletWarningLineCtrls>();
    fan->Init(monster, 1, {0}, RedLine_Control::kDefaultPath);
    ASSERT_EQ(fan->list.size(), 1u);
    const Ref<CBulletWarningLineCtrl>& line = fan->list[0];
    // The starting width applies at once, before a frame has run, which the next check relies on.
    line->StartLineWidthTween(0.2f, 1.2f, 1);
    EXPECT_FLOAT_EQ(line->line1->Node()->LocalScale().x, 0.2f);
    // Half of the one second gives 0.2 + 0.5 * (1.2 - 0.2) = 0.7, on both sprites alike.
    RunSeconds(0.5f);
    for (const Ref<SpriteRenderer>& sprite : {line->line1, line->line2}) {
        EXPECT_NEAR(sprite->Node()->LocalScale().x, 0.7f, 0.03f);
    }
    // At 1.1 s the tween is over, so the width must rest on its end value without overshooting.
    RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(line->line2->Node()->LocalScale().x, 1.2f);
    fan->Dispose();
}

}  // namespace
