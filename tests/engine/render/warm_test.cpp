#include "engine/render/camera.h"
#include "engine/render/effects/sprite_renderer.h"
#include "engine/render/gl/device.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "support/engine_test.h"
#include "support/picture.h"

namespace {

constexpr int kSide = 100;

/// A screen of 100 by 100 that has drawn a frame already, as the loading window has by the time
/// a room is built behind it; then a room of a textured sprite, a model in view and one above it,
/// and behind them one large enough on the screen to draw its full mesh, which the warm-up's
/// smaller pictures would show small.
class Warm : public EngineTest {
protected:
    Warm() {
        Picture::OpenDevice();
        Screen::SetSize(kSide, kSide);
        const Ref<Camera> camera = Add({50, 50, -100})->AddComponent<Camera>();
        camera->orthographicSize = 50;
        graphics::DrawFrame(kSide, kSide, Edges::Hard);

        const Ref<SpriteRenderer> sprite = Add({30, 50, 0})->AddComponent<SpriteRenderer>();
        sprite->sprite =
            New<Sprite>(New<Texture>(2, 2, PixelFormat::Rgba, std::vector<uint8_t>(16, 200)));
        sprite->Node()->SetLocalScale(Vec3::One() * 20);
        Model({60, 50, 0}, "Unlit");
        above = Model({50, 400, 0}, "Toon");
        const Ref<SceneObject> large = Model({50, 50, 50}, "Toon");
        large->SetLocalScale(Vec3::One() * 2 * Mesh::kCoarsePixelsPerUnit);
        large->GetComponent<MeshRenderer>()->mesh->SetCoarse(
            New<Mesh>(Mesh::Quad()->Vertices(), Mesh::Quad()->Indices()));
    }

    static Ref<SceneObject> Add(Vec3 position) {
        const Ref<SceneObject> object = SceneObject::Create("thing");
        object->SetPosition(position);
        return object;
    }

    static Ref<SceneObject> Model(Vec3 position, const char* shader) {
        const Ref<SceneObject> object = Add(position);
        object->SetLocalScale(Vec3::One() * 20);
        const Ref<MeshRenderer> model = object->AddComponent<MeshRenderer>();
        model->mesh = New<Mesh>(Mesh::Quad()->Vertices(), Mesh::Quad()->Indices());
        model->SetSharedMaterial(Material::Default(shader));
        return object;
    }

    static gl::Device::Made Made() { return gl::Device::Current()->Count(); }

    Ref<SceneObject> above;
};

TEST_F(Warm, WithoutItTheFirstFrameOfARoomMakesItsTexturesAndMeshes) {
    const gl::Device::Made before = Made();
    graphics::DrawFrame(kSide, kSide, Edges::Hard);
    EXPECT_GT(Made().images, before.images);
    EXPECT_GT(Made().meshes, before.meshes);
}

TEST_F(Warm, AfterItNoFrameMakesATextureMeshOrProgram) {
    const graphics::Stats shown = graphics::LastFrame();
    graphics::Warm();
    EXPECT_EQ(graphics::LastFrame().drawCalls, shown.drawCalls);
    EXPECT_EQ(graphics::LastFrame().triangles, shown.triangles);

    const gl::Device::Made warmed = Made();
    graphics::DrawFrame(kSide, kSide, Edges::Hard);
    EXPECT_EQ(Made(), warmed);
    above->SetPosition({50, 50, -10});
    graphics::DrawFrame(kSide, kSide, Edges::Hard);
    EXPECT_EQ(Made(), warmed) << "the model that was out of view";

    // Nor does a switch of edges, either way: both pictures were made, and kept.
    for (const Edges edges : {Edges::Smooth, Edges::Hard, Edges::Smooth}) {
        graphics::DrawFrame(kSide, kSide, edges);
        EXPECT_EQ(Made(), warmed) << (edges == Edges::Smooth ? "smooth" : "hard");
    }
}

TEST_F(Warm, AskedForAheadItIsDoneByTheNextFrame) {
    graphics::WarmBeforeNextFrame();
    graphics::DrawFrame(kSide, kSide, Edges::Hard);
    const gl::Device::Made warmed = Made();
    above->SetPosition({50, 50, -10});
    graphics::DrawFrame(kSide, kSide, Edges::Hard);
    EXPECT_EQ(Made(), warmed);
}

/// Off screen with no frame drawn yet, as the bench begins, where a window would have drawn the
/// lobby into a picture of the whole screen.
class BeforeAnyFrame : public EngineTest {
protected:
    BeforeAnyFrame() {
        Picture::OpenDevice();
        Screen::SetSize(kSide, kSide);
        SceneObject::Create("eye")->AddComponent<Camera>();
    }
};

TEST_F(BeforeAnyFrame, TheFirstFrameDrawsIntoThePictureThatTheWarmUpMade) {
    graphics::Warm();
    const gl::Device::Made warmed = gl::Device::Current()->Count();
    graphics::DrawFrame(kSide, kSide, Edges::Hard);
    EXPECT_EQ(gl::Device::Current()->Count(), warmed);
}

}  // namespace
