// The blurred picture beneath framework pop-ups: where it lies, what it shows, and its passes.

#include "ui/frame/popups/blur/blur_background.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/render/material.h"
#include "engine/render/screen.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_rect.h"
#include "support/client/client_test.h"
#include "support/layout_check.h"
#include "support/picture.h"
#include "ui/frame/popups/layouts/dialog.h"
#include "ui/frame/popups/layouts/pop_manager.h"
#include "ui/frame/windows/app_panel.h"

namespace {

using RoDurir::BlurBackground;
using RoDurir::Item::PopLayout;
using RoDurir::Item::PopManager;
using RoDurir::Item::DefaultDialogUtils::ShowTxtDialog;

class BlurredPopups : public ClientTest {
protected:
    static Ref<PopManager> System() { return PopManager::System(); }
    // Asked of the manager each time, so it follows a background that a test has swapped in.
    static Ref<SceneObject> Blur() { return System()->BlurBG(); }

    // Blur is left at the layout's default, which is what brings the picture up in these tests.
    // The priority must be set before show, which uses it to place the layout among the others.
    Ptr<PopLayout> Open(int priority = 0) {
        auto layout = New<PopLayout>("prefab/ui/dialog_confirm_cancel_ui",
                                     "Dialog_Confirm_Cancel_UI", "", true, true);
        layout->priority = priority;
        layout->show();
        RunFrames();
        return layout;
    }
    /// Directly beneath the layout's object.
    static bool LiesBeneath(const Ptr<PopLayout>& layout) {
        // Siblings are drawn in index order, so a picture at index 3 lies directly beneath a
        // layout at index 4. A picture that is switched off does not count, wherever it stands.
        return Blur()->ActiveSelf() &&
               Blur()->SiblingIndex() + 1 == layout->layout_GameObject->SiblingIndex();
    }
};

TEST_F(BlurredPopups, LieBeneathTheTopmostBlurredPopupAndGoWithTheLast) {
    ASSERT_TRUE(Blur() && Blur()->GetComponent<BlurBackground>());
    // The picture exists from the start but stays off until a blurred pop-up needs it.
    EXPECT_FALSE(Blur()->ActiveSelf());
    const auto lower = Open();
    EXPECT_TRUE(LiesBeneath(lower));
    // The grey tint multiplies the picture, so even pure white behind a pop-up comes out at 0.6.
    EXPECT_EQ(Blur()->GetComponent<RawImage>()->GetColor(), Color(0.6f, 0.6f, 0.6f, 1));
    const auto upper = Open();
    EXPECT_TRUE(LiesBeneath(upper));
    // The lower one shows again only while the picture is taken.
    EXPECT_TRUE(lower->isFakeHide());

    upper->dispose();
    // No frame runs between closing and these checks: the picture moves down and the lower pop-up
    // comes back within dispose.
    EXPECT_TRUE(LiesBeneath(lower));
    EXPECT_FALSE(lower->isFakeHide());
    lower->dispose();
    EXPECT_FALSE(Blur()->ActiveSelf());
    // The texture is let go along with the last pop-up, so no old picture stays in memory or
    // flashes up at the next opening.
    EXPECT_FALSE(Blur()->GetComponent<RawImage>()->GetTexture());
}

TEST_F(BlurredPopups, OneOpenedBeneathAHigherOneLeavesThePictureWhereItIs) {
    const auto high = Open(5);
    const auto low = Open(0);
    EXPECT_TRUE(LiesBeneath(high));
    // The order from the bottom is the low pop-up, the picture, the high pop-up. The later opening
    // must not pull the picture down to itself, or the low one would show sharp through the gap.
    EXPECT_LT(low->layout_GameObject->SiblingIndex(), Blur()->SiblingIndex());
}

TEST_F(BlurredPopups, ABackgroundWithoutABlurIsAPlainMaskAtTheLayoutsOpacity) {
    // This node has a RawImage but no BlurBackground, which is what makes the manager treat it as
    // a plain mask. It starts inactive and first among its siblings, so the checks see what show
    // does to it.
    const Ref<SceneObject> plain = SceneObject::Create("plain", System()->PopRoot);
    plain->AddComponent<RawImage>();
    plain->SetActive(false);
    plain->MoveToFirst();
    const Ref<SceneObject> kept = Blur();
    System()->SetBlurBG(plain);
    auto layout = New<PopLayout>("prefab/ui/dialog_confirm_cancel_ui", "Dialog_Confirm_Cancel_UI",
                                 "", true, true);
    layout->AlphaMask = 0.5f;
    layout->show();
    // Checked without running a frame, since the mask is put up during show itself.
    EXPECT_TRUE(plain->ActiveSelf());
    EXPECT_EQ(plain->GetComponent<RawImage>()->GetColor(), Color::Black().WithAlpha(0.5f));
    // The manager must get its own background back, or it would go on using the node made for this
    // test.
    System()->SetBlurBG(kept);
}

TEST_F(BlurredPopups, ThePassesWidenEachIterationOnAPictureOfTheDownsampledScreen) {
    Screen::SetSize(1080, 1920);
    const Ref<BlurBackground> blur = Blur()->GetComponent<BlurBackground>();
    // The template keeps a wider spread in fewer passes; without its own, the defaults.
    EXPECT_EQ(blur->blurIterations, 2);
    blur->customParam = false;
    // With customParam off, Init puts the defaults in place of the template's values: a size of 2
    // and 4 iterations.
    blur->Init();
    EXPECT_EQ(blur->blurSize, 2);
    EXPECT_EQ(blur->blurIterations, 4);
    // Set after Init so that Init cannot overwrite it. At 1 each side is halved: 1080x1920 becomes
    // 540x960.
    blur->downsample = 1;
    const auto layout = Open();
    ASSERT_TRUE(blur->RawTexture());
    EXPECT_EQ(blur->RawTexture()->Width(), 540);
    EXPECT_EQ(blur->RawTexture()->Height(), 960);
    // 1, 2, 3 and then 4 texels a step in the last iteration.
    EXPECT_EQ(blur->BlurMaterial()->GetVector("_Parameter"), Vec4(4, -4, 0, 0));
    EXPECT_TRUE(blur->isBlurred);
}

TEST_F(BlurredPopups, ThePictureIsABlurOfWhatLiesBeneath) {
    Picture::OpenDevice();
    // A white bar on the lobby's sky: sharp, it has no grey beside it.
    const Ref<SceneObject> bar = SceneObject::Create("bar", CGameMgr::ObjNode().m_FrontTopMost());
    const Ref<UiRect> rect = bar->AddComponent<UiRect>();
    // The bar stretches over the full width at half the height and is 40 high, so on a screen 1280
    // high it covers 620 to 660.
    rect->SetAnchors({0, 0.5f}, {1, 0.5f});
    rect->SetSizeDelta({0, 40});
    bar->AddComponent<Image>()->SetColor(Color::White());
    RunFrames();
    const auto dialog = ShowTxtDialog("A blurred dialog", true, {}, {});
    RunFrames();
    const Picture picture = Picture::Take();
    // Beside the board the bar has spread into the sky above and below it, darkened by the tint.
    const Color onBar = picture.At({40, 640});
    // At 674 this point is 14 beyond the edge of the bar, so any white found there was carried
    // over by the blur.
    const Color above = picture.At({40, 640 + 34});
    // The tint caps white at 0.6, so a value of 0.65 or more would mean that the bar shows through
    // untinted. The lower limit makes sure that the bar has not been lost altogether.
    EXPECT_LT(onBar.r, 0.65f);
    EXPECT_GT(onBar.r, 0.3f);
    EXPECT_GT(above.r, 0.05f);
    EXPECT_LT(above.r, onBar.r);
}

TEST_F(BlurredPopups, LookOverTheLobby) {
    Picture::OpenDevice();
    EnterLobby();
    for (const auto& [width, height] : {std::pair(720, 1280), std::pair(720, 960)}) {
        Screen::SetSize(width, height);
        RunFrames(4);
        const LayoutRules board{.shown = {"content", "confirm/fg/Text", "cancel/fg/Text"}};
        const auto dialog = ShowTxtDialog("New tables are ready. Download them now?", true, {}, {});
        RunFrames(2);
        Picture::Take().Save(fmt::format("blurred_popup_lobby_{}x{}", width, height));
        EXPECT_TRUE(LaidOut(dialog->layout_GameObject, board)) << height;
        // The blurred lobby beneath it, over the whole screen.
        EXPECT_TRUE(LiesBeneath(dialog)) << height;
        // Bounds are in units 720 wide, so the far corner for 720x960 is tested at (719, 959). One
        // unit is left at each edge to allow for rounding.
        const Rect blur = UiRect::Of(Blur())->WorldBounds();
        EXPECT_TRUE(blur.Contains({1, 1}) && blur.Contains({719, 720.f * height / width - 1}))
            << height;
        // The blurred dialog has to close first, as it would otherwise keep the picture active
        // while the dimmed one is checked.
        dialog->dispose();
        // The last argument turns the blur off, so this dialog gets the plain mask and the picture
        // stays inactive.
        const auto dimmed = ShowTxtDialog("A dimmed dialog", true, {}, {}, true, false);
        RunFrames(2);
        Picture::Take().Save(fmt::format("dimmed_popup_lobby_{}x{}", width, height));
        EXPECT_TRUE(LaidOut(dimmed->layout_GameObject, board)) << height;
        EXPECT_FALSE(Blur()->ActiveSelf()) << height;
        dimmed->dispose();
    }
}

}  // namespace
