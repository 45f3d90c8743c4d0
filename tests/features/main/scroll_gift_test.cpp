// The strip of chapter gifts: a carousel of gift cells at the carousel's own scales.

#include "engine/render/screen.h"
#include "features/main/chapter_award.h"
#include "support/picture.h"
#include "support/ui_test.h"

namespace {

// Five gift cells 200 wide on a strip as wide as the screen.
constexpr std::string_view kGifts = R"yaml(
rect: {anchor: left, pivot: left, size: [720, 400]}
Image: {color: white}
RectMask: {}
+Content:
  rect: {anchor: top-left, pivot: top-left, size: [720, 400]}
  +Child: {rect: {anchor: left, pivot: left, size: 0}}
+Gift:
  active: false
  rect: {anchor: left, size: 160}
  Image: {color: 804010}
  ChapterAwardOne_Panel: {}
  +Face: {rect: {anchor: stretch, margin: 8}, Image: {color: ffa530}}
)yaml";

class ScrollGiftTest : public UiTest {};

TEST_F(ScrollGiftTest, HandsItsCallbacksTheGiftCellsAndDrawsTheMiddleOneLargest) {
    const Ref<SceneObject> view = AddView(kGifts);
    const Ref<ScrollGift_Control> gifts = view->AddComponent<ScrollGift_Control>();
    gifts->content = view->Require<UiRect>("Content");
    gifts->horizontal = true;
    gifts->vertical = false;
    // The template is inactive in the layout, so it is not drawn itself; the cells shown come from
    // the carousel.
    gifts->copyItem = view->Require("Gift");
    gifts->mScrollChild = view->Require("Content/Child");
    // Both lists are captured by reference and filled while the carousel works, so they have to
    // outlive the frames run below.
    std::vector<int> drawn, settled;
    gifts->OnUpdateOne = {view, [&](int index, const Ref<ChapterAwardOne_Panel>& gift) {
                              EXPECT_TRUE(gift) << index;
                              drawn.push_back(index);
                          }};
    gifts->OnScrollEnd = {view, [&](int index, const Ref<ChapterAwardOne_Panel>& gift) {
                              EXPECT_TRUE(gift) << index;
                              settled.push_back(index);
                          }};
    // The content, template and callbacks are all set before this call. Five gifts have the
    // indices 0 to 4, which makes 2 the middle one.
    gifts->Init(5);
    gifts->GotoInt(2, false);
    RunFrames(3);
    EXPECT_FALSE(drawn.empty());
    // Stops the test here if nothing has settled, since back() needs an entry. Several may be
    // recorded, and the last one counts.
    ASSERT_FALSE(settled.empty());
    EXPECT_EQ(settled.back(), 2);
    EXPECT_EQ(gifts->GetCurrentIndex(), 2);
    const auto& entries = gifts->GetSrollDatas();
    EXPECT_FLOAT_EQ(entries.at(2).scalex, 1.5f) << "the carousel's largest";
    // The two ends are at the plain scale of 1, against 1.5 in the middle; the neighbours 1 and 3
    // are not checked.
    for (int index : {0, 4}) EXPECT_FLOAT_EQ(entries.at(index).scalex, 1.f) << index;
    Picture::Take().Save("scroll_gift");
}

}  // namespace
