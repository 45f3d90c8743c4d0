/*
 * Checks the shader registry, a flipbook that writes texture coordinates into a mesh, two fades
 * and a grey screen effect. The time-based effects are read back after running frames, so the
 * expected values allow for about a frame's step. The grey screen works when a picture is taken,
 * not when a frame passes.
 */
#include "ui/widgets/effects/shader_effects.h"
#include "engine/render/camera.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"
#include "engine/ui/image.h"
#include "support/picture.h"
#include "support/ui_test.h"

namespace {

class ShaderEffects : public UiTest {
protected:
    /// A quad whose corners list their texture coordinates in `order`.
    Ref<UVanim> Sheet(std::vector<Vec2> order = {{0, 0}, {1, 0}, {0, 1}, {1, 1}}) {
        const auto object = SceneObject::Create("Sheet");
        const auto renderer = object->AddComponent<MeshRenderer>();
        std::vector<MeshVertex> vertices;
        // Position and texture coordinate come from the same pair, so a different order changes
        // the vertex indices but not how the picture lies on the quad.
        for (const Vec2 uv : order) vertices.push_back({.position = Vec3(uv), .uv = uv});
        renderer->mesh = New<Mesh>(vertices, std::vector<uint32_t>{0, 1, 2, 2, 1, 3});
        renderer->mesh->SetName("quad");
        return object->AddComponent<UVanim>();
    }
};

TEST_F(ShaderEffects, TheRegistryFindsShadersByName) {
    const auto registry = SceneObject::Create("DynamicShader")->AddComponent<KoShaderUtil>();
    EXPECT_EQ(KoShaderUtil::Instance(), registry);
    EXPECT_TRUE(registry->GetShader("Custom/Rim001"));
    EXPECT_FALSE(registry->GetShader("Custom/Nothing"));
}

TEST_F(ShaderEffects, AFlipbookRunsItsTilesAndAOneShotEndsBlank) {
    const auto looping = Sheet();
    // Sixteen tiles and a blank at 0.1 s each make 17 × 0.1 = 1.7 s.
    EXPECT_FLOAT_EQ(looping->TimeLen(), 1.7f);
    looping->realTime = 3;
    EXPECT_EQ(looping->TimeLen(), 3);
    RunSeconds(1.55f);
    // The pace stays at 0.1 s a frame although the reported length is now 3. Frame 16 is past the
    // last tile, 15, so a loop shows tile 0 again.
    EXPECT_EQ(looping->ShownTile(), 0) << "15.5 frames round to the even 16";

    const auto once = Sheet();
    once->loop = false;
    std::set<int> seen;
    // Sixty frames are two seconds, longer than the 1.7 s run, so the one-shot surely reaches its
    // end.
    for (int frame = 0; frame < 60; ++frame) {
        RunFrames();
        seen.insert(once->ShownTile());
    }
    EXPECT_FALSE(seen.count(15)) << "the last tile gives way to the blank at once";
    EXPECT_TRUE(seen.count(16));
    EXPECT_FALSE(once->IsPlay());
}

TEST_F(ShaderEffects, AFlipbookFindsItsCornersInAnyOrder) {
    const auto sheet = Sheet({{0, 1}, {1, 1}, {0, 0}, {1, 0}});
    RunFrames();
    // The indices stand for bottom left, top right, bottom right and top left. In this order (0,
    // 0) is vertex 2, (1, 1) is 1, (1, 0) is 3 and (0, 1) is 0.
    EXPECT_EQ(sheet->Corners(), (std::array<int, 4>{2, 1, 3, 0}));
    const auto& mesh = *sheet->Node()->GetComponent<MeshRenderer>()->mesh;
    // Sixteen tiles make four rows, each 0.25 high, so the top row starts at 0.75.
    EXPECT_EQ(mesh.Vertices()[2].uv, Vec2(0, 0.75f)) << "tile 0 is the top left one, upright";
}

TEST_F(ShaderEffects, APulseFadesOutFromWhereItIsAndGoesBack) {
    const auto effect = AddImage("Warning", {0, 0, 10, 10});
    const auto fade = effect->AddComponent<FadeInOut>();
    RunFrames();
    RunSeconds(0.6f);
    // Alpha rises from 100 by 155 a second, which gives 193 after 0.6 s. One frame is about 5,
    // within the tolerance of 6.
    EXPECT_NEAR(fade->CurrentAlpha() * 255, 100 + 155 * 0.6f, 6);
    fade->FadeOut();
    RunFrames();
    // Fading out goes on from about 193. Had it jumped to 255 first, one frame would leave it near
    // 250.
    EXPECT_LT(fade->CurrentAlpha() * 255, 194);
    RunSeconds(0.4f);
    EXPECT_GT(fade->CurrentAlpha() * 255, 100);
}

TEST_F(ShaderEffects, AMaskFadeWithoutItsPropertyStillEnds) {
    const auto object = SceneObject::Create("Clone");
    object->AddComponent<MeshRenderer>()->mesh = Mesh::Quad();
    const auto fade = object->AddComponent<RenderFadeMask>();
    RunFrames();
    fade->StartOut();
    // The fade is timed and does not depend on the material: it still runs at 0.4 s and is over by
    // 0.6 s.
    RunSeconds(0.4f);
    EXPECT_TRUE(fade->Fading());
    RunSeconds(0.2f);
    EXPECT_FALSE(fade->Fading());
}

TEST_F(ShaderEffects, TheGreyScreenHandsOverOneFrame) {
    SceneObject::Create("DynamicShader")->AddComponent<KoShaderUtil>();
    const auto camera = SceneObject::Create("Camera")->AddComponent<Camera>();
    const auto gray = camera->Node()->AddComponent<ScreenGray>();
    RunFrames();
    int captures = 0;
    gray->SetCapCb(Delegate<void(RenderTexture&)>::Unowned([&](RenderTexture&) { ++captures; }));
    Picture::Take();
    Picture::Take();
    // Two pictures but one call: the callback is dropped once it has been handed a frame.
    EXPECT_EQ(captures, 1);
    gray->Reset();
    EXPECT_FALSE(camera->imageEffect);
}

}  // namespace
