/*
 * Renders whole scenes from the test content and judges them by their pixels and by the frame's
 * statistics. One test plays a scene holding a model, effects, a panel and text, saves the picture
 * and counts pixels of expected colors in fixed areas. The other fills an arena with models and
 * shots and bounds the draw calls. Both spawn their objects by key from the content folder that
 * the fixture adds as an asset root.
 */
#include "base/build_paths.h"
#include "engine/assets/assets.h"
#include "engine/render/camera.h"
#include "engine/render/graphics.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "support/engine_test.h"
#include "support/picture.h"

namespace {

class Showcase : public EngineTest {
protected:
    Showcase() { assets::AddRoot(build_paths::SourceDir() + "/tests/engine/render/content"); }

    static Ref<SceneObject> Spawn(std::string_view key, Vec3 position = {}) {
        return assets::Load<SceneObject>(key)->Instantiate(position, {});
    }

    // Changes the material that OwnMaterial gives for the first mesh renderer found under the
    // model, switching its shader before setting the two values.
    static void Glow(const Ref<SceneObject>& model, Color color, float power) {
        const Ptr<Material> material = model->GetComponentInChildren<MeshRenderer>()->OwnMaterial();
        material->SetShader(Shader::Find("Custom/Rim001"));
        material->SetColor("_RimColor", color);
        material->SetFloat("_RimPower", power);
    }
};

TEST_F(Showcase, DrawsOneOfEverything) {
    const Ref<SceneObject> scene = Spawn("Showcase");
    Glow(scene->Require("Frozen"), Color::Hex(0x40c8ff), 1);
    Glow(scene->Require("Elite"), {1, 0.556f, 0, 1}, 1.6f);
    Glow(scene->Require("Struck"), Color::White(), 1);
    scene->Require<MeshRenderer>("Ghost/Body")->color.a = 0.5f;
    RunFrames();
    const Picture first = Picture::Take();
    for (int frame = 0; frame < 20; ++frame) {
        // The heading falls from 125 to 58.5 degrees over the 20 frames, so the shot flies a curve
        // and its trail bends.
        scene->Require("Shot")->Translate(Vec3::FromHeading(125 - 3.5f * frame) * 0.23f);
        // The hit is on for the last 4 frames alone, so the picture catches it early in its
        // course.
        scene->Require("Hit")->SetActive(frame >= 16);
        RunFrames();
    }
    const Picture picture = Picture::Take();
    picture.Save("showcase");

    const struct {
        const char* what;
        Rect area;
        uint32_t color;
        int leastPixels;
    } expected[] = {
        {"the model's lit side", {270, 850, 180, 200}, 0xff85a8, 2000},
        {"its outline", {270, 850, 180, 200}, 0x40203f, 500},
        {"the flames", {80, 650, 110, 130}, 0xffdc70, 500},
        {"the panel's stretched edge", {100, 28, 520, 5}, 0x5b3350, 1500},
        {"the model in the panel", {50, 54, 240, 280}, 0xff85a8, 3000},
        {"Latin text", {320, 275, 180, 55}, 0x5b3350, 800},
        {"CJK text", {540, 275, 110, 55}, 0x5b3350, 800},
    };
    for (const auto& [what, area, color, leastPixels] : expected) {
        // Counts are lower bounds, which leaves room for small shifts in shape and edge.
        EXPECT_GT(picture.Count(area, Color::Hex(color)), leastPixels) << what;
    }
    const Rect raisedArm{255, 835, 25, 20};
    const Color grass = Color::Hex(0x9cda78);
    // Of this area's 500 pixels, over 100 that showed grass in the first frame must now be
    // covered, which shows that the model moves.
    EXPECT_LT(picture.Count(raisedArm, grass), first.Count(raisedArm, grass) - 100);
    EXPECT_THAT(picture.At({170, 46}), IsColor(Color::Hex(0xfff5df)))
        << "the mask cuts off its feet";
}

TEST_F(Showcase, ACrowdedBattleStaysWithinItsDrawCalls) {
    Spawn("Arena")->GetComponentInChildren<Camera>()->orthographicSize = 10.5f;
    // Integer division makes 10 rows of 6: x runs from -4.5 to 4.5 and z from -11 to 9.7.
    for (int i = 0; i < 60; ++i) Spawn("Imp", {i % 6 * 1.8f - 4.5f, 0, i / 6 * 2.3f - 11});
    std::vector<Ref<SceneObject>> shots;
    for (int i = 0; i < 500; ++i)
        shots.push_back(Spawn("Shot", {i * 37 % 100 / 10.0f - 5, 1, i / 21.0f - 12}));
    for (int frame = 0; frame < 8; ++frame) {
        for (size_t i = 0; i < shots.size(); ++i)
            shots[i]->Translate(Vec3::FromHeading(i * 50.0f) * 0.15f);
        RunFrames();
    }
    graphics::DrawFrame(Screen::Width(), Screen::Height());
    // Without this, an empty view would pass the limit on draw calls. That limit, 150 for 560
    // spawned objects, holds only if many are drawn together.
    EXPECT_GT(graphics::LastFrame().triangles, 30000) << "the crowd is in view";
    EXPECT_LE(graphics::LastFrame().drawCalls, 150);
}

}  // namespace
