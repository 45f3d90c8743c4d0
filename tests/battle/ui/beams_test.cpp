/*
 * Lays two kinds of beam between battle bodies and checks where they lie and how they end. Each
 * test takes a beam by its prefab path, hands its panel the two entities through UpdateEntity and
 * reads the beam's nodes. The thunder bolt is measured straight after that call; the life beam is
 * given frames to run, as its texture moves and its target dies.
 */
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_hero.h"
#include "battle/entity/entity_monster.h"
#include "battle/ui/beams/life_line_panels.h"
#include "battle/ui/beams/lightning_line_panel.h"
#include "core/game/game_mgr.h"
#include "core/timing/game_updater.h"
#include "engine/render/effects/line_renderer.h"
#include "engine/render/material.h"
#include "support/client/battle_test.h"
#include "support/picture.h"

namespace {

using Beams = BattleTest;

constexpr char kThunder[] = "Assets/DynamicAssets/effect/attributes/ThunderLine.prefab";
constexpr char kLife[] = "Assets/DynamicAssets/effect/attributes/LifeLine.prefab";

// The bolt's ends are measured at the DeadNode, so the entity must have a BodyObj.
Vec3 Centre(const Ref<CEntityBase>& entity) {
    return entity->BodyObj->DeadNode()->Position();
}

TEST_F(Beams, AThunderBoltSpansExactlyFromOneBodyToTheOther) {
    constexpr int kSprout = 100100;  // a monster with a body
    const Ref<CEntityMonster> a = Spawn(kSprout, -2, 1);
    const Ref<CEntityMonster> b = Spawn(kSprout, 2, 4);
    // The second pair runs from a body to itself: d is 0, so the line must shrink to no length at
    // the bolt's own position.
    for (const auto& [from, to] : {std::pair{a, b}, std::pair{a, a}}) {
        ASSERT_TRUE(from->BodyObj);
        const Ref<SceneObject> bolt = CGameMgr::EffectGet(kThunder);
        ASSERT_TRUE(bolt);
        ASSERT_TRUE(bolt->GetComponent<LightningLine_Panel>());
        bolt->GetComponent<LightningLine_Panel>()->UpdateEntity(from, to);
        const float d = (Centre(to) - Centre(from)).Length();
        const Ref<SceneObject> line = bolt->Require("line");
        // The line is stretched along y and pushed half its length ahead of the bolt: for d = 5, a
        // scale of 5 and z = 2.5.
        EXPECT_NEAR(line->LocalScale().y, d, 1e-4f);
        EXPECT_NEAR(line->LocalPosition().z, d / 2, 1e-4f);
        EXPECT_LT((bolt->Position() - Centre(from)).Length(), 1e-4f);
        if (d > 0) {
            EXPECT_LT((line->Position() - (Centre(from) + Centre(to)) * 0.5f).Length(), 1e-3f);
        }
    }
    RunFrames(2);
    Picture::Take().Save("beam_thunder_720x1280");
}

TEST_F(Beams, ALifeBeamWhoseTargetDiesTellsItsOwnerOnceAndGoesBack) {
    const Ref<CEntityMonster> target = Spawn(kDummy, 0, 3);
    const Ref<SceneObject> beam = CGameMgr::EffectGet(kLife);
    ASSERT_TRUE(beam);
    const Ref<HeralthLine_Panel> panel = beam->GetComponent<HeralthLine_Panel>();
    int told = 0;
    panel->mCacheEvent = Delegate<>::Unowned([&told] { ++told; });
    panel->UpdateEntity(Ref<CEntityBase>(Hero()), target);
    RunFrames(2);
    Picture::Take().Save("beam_life_720x1280");
    EXPECT_TRUE(beam->ActiveInHierarchy());
    // Its texture repeats every 3 units of the beam, and flows from the target to the holder.
    const Ref<LineRenderer> line = beam->Require("Life Beam")->GetComponent<LineRenderer>();
    ASSERT_TRUE(line && line->points.size() == 2);
    const Ptr<Material> look = line->OwnMaterial();
    EXPECT_NEAR(look->textureScale.x, (line->points[1] - line->points[0]).Length() / 3, 1e-4f);
    const float offset = look->textureOffset.x;
    RunFrames(3);
    // The offset falls by 8 a second over the three frames just run: at 60 frames a second, by
    // 0.4.
    EXPECT_NEAR(look->textureOffset.x, offset - 8 * 3 * Ko::Util::CGameUpdater::DeltaTime(), 1e-3f);

    Kill(target);
    RunFrames(1);
    EXPECT_EQ(told, 1);
    EXPECT_FALSE(beam->ActiveInHierarchy());
    // Further frames with the target still dead must not call the owner again.
    RunFrames(3);
    EXPECT_EQ(told, 1);
}

}  // namespace
