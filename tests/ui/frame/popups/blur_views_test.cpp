// The views that show a blurred picture of what lies behind their own rectangle.

#include "ui/frame/popups/blur/blur_views.h"
#include "base/build_paths.h"
#include "engine/assets/assets.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"
#include "engine/ui/image.h"
#include "support/ui_test.h"
#include "ui/frame/popups/blur/blur_background.h"

namespace {

using RoDurir::Item::BlurBGBehaviour;
using RoDurir::Item::RectBlur;

class BlurViews : public UiTest {
protected:
    // The camera goes onto the canvas before the sample is instantiated, because a pane on a
    // canvas without one takes no picture. The sample lies among the documents, so their folder is
    // added as an asset root before the load.
    BlurViews() {
        const Ref<Camera> camera = SceneObject::Create("Camera")->AddComponent<Camera>();
        camera->overlay = false;
        canvas->GetComponent<Canvas>()->SetCamera(camera);
        assets::AddRoot(build_paths::SourceDir() + "/docs/samples");
        sample = assets::Load<SceneObject>("samples/blur")->Instantiate(canvas);
    }

    Ref<RectBlur> Pane() const { return sample->Require<RectBlur>("Pane/Glass"); }

    Ref<SceneObject> sample;
};

TEST_F(BlurViews, APaneBlursOnceAtTheEndOfItsFirstFrameAndThenFreesItsSwapTexture) {
    RunFrames();
    const Ref<RectBlur> pane = Pane();
    ASSERT_TRUE(pane->Texture());
    // The texture is half the screen on each side: 720x1280 gives 360x640.
    EXPECT_EQ(pane->Texture()->Width(), 360);
    EXPECT_EQ(pane->Texture()->Height(), 640);
    EXPECT_TRUE(pane->SwapTexture());
    EXPECT_EQ(pane->Node()->GetComponent<RawImage>()->GetTexture(), pane->Texture());
    RunSeconds(0.1f);  // the next frames, by the real clock too
    // The swap texture is needed only while blurring, so in these tests its presence tells whether
    // a refresh is still running.
    EXPECT_FALSE(pane->SwapTexture());
    EXPECT_TRUE(pane->Texture()) << "the picture stays";
}

TEST_F(BlurViews, ARefreshWithoutAnEndGoesOnAndATimedOneEndsAfterItsDuration) {
    RunFrames(2);
    const Ref<RectBlur> pane = Pane();
    // A duration of 0 means no end, so the swap texture is still held after ten frames.
    pane->StartUpdateBlur(0, 0);
    RunFrames(10);
    EXPECT_TRUE(pane->SwapTexture());

    // This refresh lasts 2 seconds and replaces the endless one. It must still be running after
    // 1.5 seconds and be over after 2.5.
    pane->StartUpdateBlur(2, 0.5f);
    RunSeconds(1.5f);
    EXPECT_TRUE(pane->SwapTexture());
    RunSeconds(1);
    EXPECT_FALSE(pane->SwapTexture());
}

TEST_F(BlurViews, ANewScreenSizeMakesNewTexturesAtTheNextBlur) {
    RunFrames();
    Screen::SetSize(720, 960);
    // The new size takes effect only when a blur is asked for, and the picture is taken at the end
    // of the frame. Half of 960 gives the height of 480.
    Pane()->UpdateBlurLate();
    RunFrames();
    EXPECT_EQ(Pane()->Texture()->Height(), 480);
}

TEST_F(BlurViews, EachCropsThePictureToItsOwnRectangle) {
    const Ref<SceneObject> quarter = AddBox("Quarter", {0, 0, 360, 640});
    // A box of 360x640 in the corner of a 720x1280 screen covers half of each side, hence 0.5 by
    // 0.5.
    EXPECT_EQ(RoDurir::Item::RectTransformToViewportSpace(*UiRect::Of(quarter)),
              Rect(0, 0, 0.5f, 0.5f));
    RunFrames();
    const Ref<BlurBGBehaviour> strip = sample->Require<BlurBGBehaviour>("Strip/Glass");
    const Rect uv = strip->rawImage->Uv();
    // The strip is 600 by 170, so it shows about 0.833 of the picture's width and 0.133 of its
    // height.
    EXPECT_NEAR(uv.width, 600.f / 720, 1e-3);
    EXPECT_NEAR(uv.height, 170.f / 1280, 1e-3);
    EXPECT_TRUE(strip->blurBG->isBlurred);
    EXPECT_TRUE(strip->rawImage->GetTexture());
}

TEST_F(BlurViews, WithoutACameraOnTheCanvasNothingIsTaken) {
    // The camera is taken away before the new pane is added, so the pane never sees one in its
    // first frame.
    canvas->GetComponent<Canvas>()->SetCamera(nullptr);
    const Ref<SceneObject> glass = AddBox("Glass", {0, 0, 100, 100});
    glass->AddComponent<RawImage>();
    const Ref<RectBlur> blur = glass->AddComponent<RectBlur>();
    RunFrames();
    EXPECT_FALSE(blur->Texture());
}

}  // namespace
