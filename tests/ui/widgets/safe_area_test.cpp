/*
 * Checks how a screen with a notch moves two kinds of full-size rect: the content root is pulled
 * in at both sides and the background is pushed out by the same amount. The screen kind is static
 * state in SpecialScreenAdapter, and changing it also updates rects that already exist.
 */
#include "engine/device/device.h"
#include "engine/ui/canvas.h"
#include "support/ui_test.h"
#include "ui/widgets/framework/special_screen_adapter.h"

namespace {

using RoDurir::SafeAreaRootAdapter;
using RoDurir::ScreenBgScaler;
using RoDurir::SpecialScreenAdapter;
using Type = SpecialScreenAdapter::SpecialScreenType;

class SafeArea : public UiTest {
protected:
    Ref<UiRect> Stretched(const char* name) {
        const Ref<UiRect> rect = UiRect::Create(name, canvas);
        return rect;
    }
};

TEST_F(SafeArea, AnOrdinaryScreenLeavesEverythingCoveringItsParent) {
    EXPECT_EQ(SpecialScreenAdapter::GetScreenType(), Type::Normal);
    const auto back = Stretched("Back");
    back->Node()->AddComponent<ScreenBgScaler>();
    EXPECT_EQ(back->OffsetMin(), Vec2());
    EXPECT_EQ(back->OffsetMax(), Vec2());
    EXPECT_EQ(SpecialScreenAdapter::GetScreenType(), Type::Normal);
}

TEST_F(SafeArea, ANotchPullsTheContentInAndPushesTheBackgroundOut) {
    Device::Instance().model = "iPhone10,3";
    // Detection reads the device model and does not depend on the kind in use, which is set
    // separately below.
    EXPECT_EQ(SpecialScreenAdapter::GetScreenTypeFromSystem(), Type::iPhone_X);
    Device::Instance().model = "PC";
    const auto root = Stretched("Root");
    root->Node()->AddComponent<SafeAreaRootAdapter>();
    const auto back = Stretched("Back");
    back->Node()->AddComponent<ScreenBgScaler>();

    SpecialScreenAdapter::initScreenConfig();
    // The kind already has its insets from the call before, so these values of 10 are ignored and
    // 61 stays.
    SpecialScreenAdapter::initConfig(Type::iPhone_X, 10, 10);
    SpecialScreenAdapter::SetScreenType(Type::iPhone_X);
    // Both sides move inward by 61, which makes the content 122 units narrower.
    EXPECT_EQ(root->OffsetMin(), Vec2(61, 0)) << "a kind keeps its first insets";
    EXPECT_EQ(root->OffsetMax(), Vec2(-61, 0));
    EXPECT_EQ(back->OffsetMin(), Vec2(-61, 0));
    EXPECT_EQ(back->OffsetMax(), Vec2(61, 0));
    EXPECT_EQ(Canvas::WidthOrHeightMatch(), 1) << "the canvas keeps the design's height";

    SpecialScreenAdapter::SetScreenType(Type::Normal);
    // Returning to the normal kind has to write zero offsets again, as the old insets would
    // otherwise remain.
    EXPECT_EQ(root->OffsetMin(), Vec2());
    EXPECT_EQ(back->OffsetMin(), Vec2());
    EXPECT_EQ(back->OffsetMax(), Vec2());
}

}  // namespace
