/*
 * Checks a body's draw order, the icons over its head and its shadow tint, reading each back from
 * the scene objects. The first two tests use the fixture's body, which is tied to a bare entity
 * with one character row; the tint test builds two models of its own without an entity.
 */
#include "battle/entity/body/model_mask.h"
#include "battle/entity/entity_base.h"
#include "config/schema/all_game_cfg.h"
#include "engine/render/mesh_renderer.h"
#include "support/client/core_test.h"
#include "support/client/edit_tables.h"

namespace {

constexpr int kSoldier = 101105;

/// A body of the named nodes on a bare entity.
class ModelMasks : public CoreTest {
protected:
    ModelMasks() {
        // The row must be in the tables before Initialize is called with its id below.
        EditTables([](cfg::TAllGameCfg& tables) {
            tables.reptCharacter_Char = {{.iID = kSoldier, .iTypeID = 11, .iHP = 100}};
        });
        const Ref<SceneObject> root = SceneObject::Create("entity");
        entity = root->AddComponent<CEntityBase>();
        entity->Initialize(kSoldier);
        const Ref<SceneObject> model = SceneObject::Create("model", root);
        body = model->AddComponent<ModelMask>();
        body->Body = SceneObject::Create("Body", model);
        renderer = body->Body->AddComponent<MeshRenderer>();
        body->HeadTopEffect = SceneObject::Create("HeadTopEffect", model);
        // Entity and body are linked both ways before a test asks for an order, since the order
        // depends on where the entity's node stands.
        entity->BodyObj = body;
        body->SetEntity(entity);
    }

    Ref<CEntityBase> entity;
    Ref<ModelMask> body;
    Ref<MeshRenderer> renderer;
};

TEST_F(ModelMasks, ABodyFurtherBackIsDrawnFirst) {
    struct Case {
        float z;
        bool flying;
        int order;
    };
    for (const Case& c : {Case{3, false, -4}, Case{-10, false, 8}, Case{3, true, 999}}) {
        entity->Node()->SetPosition({0, 0, c.z});
        // Set in every case, so that no case inherits the flag of the one before. At the same z of
        // 3 the order is -4 on the ground and 999 in flight, so flying outweighs depth.
        body->SetFlyStone(c.flying);
        body->SetOrder();
        EXPECT_EQ(renderer->sortingOrder, c.order) << c.z;
    }
}

TEST_F(ModelMasks, HeadTopIconsShareACircleAboveTheHead) {
    std::vector<Ref<SceneObject>> icons;
    for (int id = 1; id <= 3; ++id) {
        icons.push_back(SceneObject::Create("icon"));
        body->AddHeadTop(id, icons.back());
    }
    const float r = 1.5f;
    // The three icons stand at -120, 0 and 120 degrees from the z axis, with x = r sin and z = r
    // cos. For r = 1.5 that is (-1.299, -0.75), (0, 1.5) and (1.299, -0.75).
    const float s = r * std::sqrt(3.0f) / 2;
    const Vec3 expected[] = {{-s, 0, r * -0.5f}, {0, 0, r}, {s, 0, r * -0.5f}};
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_NEAR((icons[i]->LocalPosition() - expected[i]).Length(), 0, 1e-4f) << i;
    }
    body->RemoveHeadTop(2);
    // Only x is compared. The sines of 60 and 120 degrees are equal, so these values fit a pair at
    // either angle.
    EXPECT_NEAR(icons[0]->LocalPosition().x, -r * std::sqrt(3.0f) / 2, 1e-4f);
    EXPECT_NEAR(icons[2]->LocalPosition().x, r * std::sqrt(3.0f) / 2, 1e-4f);
}

TEST_F(ModelMasks, AShadowTintDarkensOnlyItsOwnModel) {
    // Two soldiers of one look in their cages, one caught and one not, drawn in either order.
    const auto model = [] {
        const Ref<SceneObject> root = SceneObject::Create("soldier");
        const Ref<ModelMask> mask = root->AddComponent<ModelMask>();
        mask->AnimatorBodyObj = root;
        SceneObject::Create("Body", root)->AddComponent<MeshRenderer>();
        return mask;
    };
    const auto tint = [](const Ref<ModelMask>& mask) {
        return mask->AnimatorBodyObj->GetComponentInChildren<MeshRenderer>()
            ->SharedMaterial()
            ->GetColor("_CucolorisColor")
            .a;
    };
    // With one material between them the later call would decide both tints: 1 for both when the
    // free one comes last, 0 for both when the caught one does.
    for (const bool caughtFirst : {false, true}) {
        const Ref<ModelMask> free = model();
        const Ref<ModelMask> caught = model();
        if (caughtFirst) caught->SetCucoloris(true);
        free->SetCucoloris(false);
        if (!caughtFirst) caught->SetCucoloris(true);
        EXPECT_EQ(tint(free), 1) << caughtFirst;
        EXPECT_EQ(tint(caught), 0) << caughtFirst;
    }
}

}  // namespace
