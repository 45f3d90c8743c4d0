/*
 * Checks a mask with a hole over its target, an image drawn from its sprite's outline, a picture
 * tip placed beside the pointer, and tweens for colour and size. The canvas here is 720 by 1280
 * with local positions measured from its centre, so a screen point of (360, 640) is local (0, 0),
 * and many expected numbers follow from that shift. Meshes are read through GetMesh, which also
 * brings a pending rebuild about, so the tests call it before they look at a build count or a
 * logged error.
 */
#include "ui/widgets/framework/focus_mask.h"
#include "engine/render/effects/sprite_renderer.h"
#include "engine/render/sprite.h"
#include "engine/ui/image.h"
#include "support/logged_errors.h"
#include "support/ui_test.h"
#include "ui/widgets/framework/image_tips.h"

namespace {

// Sits beside the mask and leaves the mesh as it is. Its counter rises once for each time the mesh
// is really built, which tells a rebuild from a cached result.
class CountBuilds final : public MeshEffect {
public:
    void Modify(UiMesh&) override { ++builds; }
    int builds = 0;
};

using FocusMask = UiTest;

TEST_F(FocusMask, UncoversItsTargetAndLetsTouchesThroughOnlyThere) {
    const auto mask = UiRect::Create("Mask", canvas);
    const auto focus = mask->Node()->AddComponent<FocusrectMaskUI>();
    const auto builds = mask->Node()->AddComponent<CountBuilds>();
    const auto target = AddImage("Target", {360 + 50, 640 + 160, 100, 80});
    const auto below = AddImage("Below", {0, 0, 720, 1280});
    // Puts the image behind the mask, so a tap reaches it only if the mask lets the touch pass.
    below->MoveToFirst();
    RunFrames();
    EXPECT_FALSE(finger.CanTap(below)) << "without a target it catches every touch";

    focus->SetTarget(UiRect::Of(target));
    // The target's corner at screen (410, 800) less the centre (360, 640) gives (50, 160). Adding
    // its size of 100 by 80 gives the other corner, (150, 240).
    EXPECT_EQ(focus->HoleMin(), Vec3(50, 160, 0));
    EXPECT_EQ(focus->HoleMax(), Vec3(150, 240, 0));
    // Four outer corners and four of the hole, joined by a ring of eight triangles. Without a hole
    // the four outer corners remain.
    EXPECT_EQ(focus->GetMesh().vertices.size(), 8u);
    EXPECT_EQ(focus->GetMesh().indices.size(), 8u * 3);
    EXPECT_TRUE(mask->Node()->GetComponent<FocusrectMaskUI>()->AcceptsHit({10, 10}));
    // Accepting a hit means swallowing the touch, so the hole must refuse it for the target below
    // to be reached.
    EXPECT_FALSE(focus->AcceptsHit({460, 840})) << "the middle of the hole";

    const int before = builds->builds;
    focus->SetTarget(UiRect::Of(target));
    focus->GetMesh();
    EXPECT_EQ(builds->builds, before) << "the same target draws nothing again";

    focus->SetTarget(nullptr);
    EXPECT_EQ(focus->GetMesh().vertices.size(), 4u);
    EXPECT_TRUE(focus->AcceptsHit({460, 840}));
}

TEST_F(FocusMask, APolygonImageTakesTheSpritesOwnOutline) {
    const auto image = AddImage("Shape", {0, 0, 200, 100})->GetComponent<Image>();
    const Ptr<Sprite> sprite =
        New<Sprite>(New<Texture>(4, 4, PixelFormat::Alpha, std::vector<uint8_t>(16, 255)));
    // The outline rises to 3, above the sprite's own half height of 2, to show what the points are
    // fitted to.
    sprite->outline = {.points = {{-2, -2}, {2, -2}, {2, 2}, {0, 3}, {-2, 2}},
                       .uvs = {{0, 0}, {1, 0}, {1, 1}, {0.5f, 1}, {0, 1}},
                       .triangles = {0, 1, 2, 0, 2, 3, 0, 3, 4}};
    image->SetSprite(sprite);
    image->Node()->AddComponent<NabuComm::PolygonImage>();
    const UiMesh& mesh = image->GetMesh();
    EXPECT_EQ(mesh.vertices.size(), 5u);
    EXPECT_EQ(mesh.indices.size(), 9u);
    // The image is 100 high, so its top edge is at 50. The point at 3 lands on that edge. Scaling
    // by the half height of 2 would have put it at 75.
    EXPECT_EQ(mesh.vertices[3].position, Vec3(0, 50, 0)) << "the top of the outline";
    EXPECT_EQ(mesh.vertices[0].position, Vec3(-100, -50, 0));

    image->SetType(Image::Type::Sliced);
    image->GetMesh();
    ExpectLoggedError("PolygonImage  != Image.Type.Simple");
}

using Tips = UiTest;

TEST_F(Tips, ATipStandsHalfItsSizeAndTheShiftFromThePointer) {
    const auto tips = WGame::UIBase::ImageTips::CreateImageTips(canvas);
    EXPECT_FALSE(tips->Node()->ActiveSelf());
    const Ptr<Sprite> picture =
        New<Sprite>(New<Texture>(100, 50, PixelFormat::Alpha, std::vector<uint8_t>(5000, 255)));
    using WGame::UIBase::TipsAnchor;
    tips->SetTooltip(picture, {360, 640}, TipsAnchor::UpperLeft, 64, 64);
    EXPECT_TRUE(tips->Node()->ActiveSelf());
    // Half the picture is 50 by 25. To the upper left that gives x = -(50 + 64) = -114 and y = 25
    // + 64 = 89.
    EXPECT_EQ(tips->Node()->LocalPosition().XY(), Vec2(-114, 89));
    tips->SetTooltip(picture, {360, 640}, TipsAnchor::Center, 64, 64);
    // Centred on the pointer, the tip ignores the shift of 64.
    EXPECT_EQ(tips->Node()->LocalPosition().XY(), Vec2(0, 0));
    tips->SetTooltip(picture, {360, 640}, static_cast<TipsAnchor>(4), 0, 0);
    // With no shift, just half the size remains, to the right and upwards.
    EXPECT_EQ(tips->Node()->LocalPosition().XY(), Vec2(50, 25));
    tips->HideTooltip();
    EXPECT_FALSE(tips->Node()->ActiveSelf());
}

TEST_F(Tips, OwnTweensEndAtOnceWithoutTimeAndOnlyTheSizeOvershoots) {
    const auto sprite = SceneObject::Create("Sprite");
    const auto renderer = sprite->AddComponent<SpriteRenderer>();
    const auto colour = NTween::TweenSpriteColor::Begin(sprite, 0, Color(1, 0, 0, 1));
    EXPECT_EQ(renderer->color, Color(1, 0, 0, 1));
    EXPECT_FALSE(colour->Enabled());

    colour->from = Color::Black();
    colour->to = Color::White();
    colour->OnUpdate(1.2f, false);
    // A factor past 1 stops at the end colour.
    EXPECT_EQ(renderer->color, Color::White());

    const auto box = AddBox("Box", {0, 0, 10, 10});
    const auto size = NTween::TweenTransformDelta::Begin(box, 1, {100, 50});
    size->OnUpdate(1.2f, false);
    // The size keeps going past its end: 1.2 * 100 = 120 and 1.2 * 50 = 60. This also shows that
    // the tween starts from zero, since starting at the box's 10 by 10 would give 118 by 58. Once
    // its second has run out it settles on exactly 100 by 50.
    EXPECT_EQ(UiRect::Of(box)->SizeDelta(), Vec2(120, 60));
    RunSeconds(1.2f);
    EXPECT_EQ(UiRect::Of(box)->SizeDelta(), Vec2(100, 50));
}

}  // namespace
