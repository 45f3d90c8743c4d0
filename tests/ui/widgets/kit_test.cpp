/*
 * Builds a full-screen window and a pop-up from the kit's templates at three screen shapes, saves
 * a picture of each and checks a few edges. The two descriptions give the layout and the fixed
 * texts, and the test then sets the state that comes from code, such as progress, the red point,
 * the price and the disabled button. Values are set first, then frames run, and then the picture
 * is taken and the corners are measured. The expectations cover geometry alone. Both views are
 * destroyed before the next shape.
 */
#include "engine/render/screen.h"
#include "engine/ui/layout/layout.h"
#include "support/picture.h"
#include "support/ui_test.h"
#include "ui/widgets/button/button_qel.h"
#include "ui/widgets/common/golds_panel.h"
#include "ui/widgets/common/progress_event.h"
#include "ui/widgets/tabs/red_point_ctrl.h"
#include "ui/widgets/tabs/tab_scale.h"

namespace {

// A full-screen window and a pop-up over it, made of nothing but the kit.
constexpr std::string_view kScreen = R"yaml(
use: kit/fullscreen
title: Heroes
+offset/Body/Money:
  rect: {anchor: stretch-top, pivot: top, height: 64, y: -4}
  HorizontalLayout: {spacing: 16, align: center}
  +Coins: {use: kit/currency, amount: "12,480"}
  +Gems: {use: kit/currency, icon: gem, amount: "360"}
  +Energy: {use: kit/currency, icon: energy, amount: "30/30", plus: false, width: 170}
+offset/Body/Tabs:
  use: kit/tab_bar
  rect: {anchor: top, pivot: top, y: -84}
  +Hero: {use: kit/tab, label: Hero}
  +Gear: {use: kit/tab, label: Gear}
  +Skins: {use: kit/tab, label: Skins}
+offset/Body/Board:
  rect: {anchor: stretch, margin: [24, 180, 24, 24]}
  Image: {sprite: kit/popup}
  +Level: {use: kit/progress, width: 560, height: 44, rect: {anchor: top, y: -60}}
  +Power: {use: kit/progress, color: gold, width: 560, height: 28, rect: {anchor: top, y: -110}}
  +List:
    use: kit/list
    rect: {anchor: stretch, margin: [36, 150, 36, 250]}
    +Viewport/Content/Row$i:
      for: {i: 1..6}
      use: kit/list_row
      title: "Quest $i: Clear the moor"
      text: "Defeat 20 imps  击败小恶魔"
      +Reward: {use: kit/cell, quality: $i, count: "x$(i * 5)", size: 88, rect: {anchor: right, x: -66}}
  +Switches:
    rect: {anchor: stretch-bottom, pivot: bottom, height: 64, y: 180}
    HorizontalLayout: {spacing: 20, align: center}
    +Sound: {use: kit/toggle, label: Sound, width: 220}
    +Music: {use: kit/toggle, label: Music, on: false, width: 220}
  +Go: {use: kit/button, label: "Start 开始", color: gold, width: 320, height: 110, rect: {anchor: bottom, y: 56}}
)yaml";

// Six cells in three columns make two rows, 2 * 150 + 18 = 318 high, just inside the 320 that Text
// leaves free above itself. The test reaches Grey, Price and both toasts by path, so their names
// have to match. The two toasts share a template and differ in the length of their text, which
// lets the short one serve as the measure for the long one.
constexpr std::string_view kPopup = R"yaml(
use: kit/popup
title: Rewards
height: 820
+offset/Body/Cells:
  rect: {anchor: stretch-top, pivot: top, height: 300}
  GridLayout: {cell: 150, spacing: 18, columns: 3, align: center}
  +Cell$q: {for: {q: 1..6}, use: kit/cell, quality: $q, count: "$(q * 10)"}
+offset/Body/Text:
  rect: {anchor: stretch, margin: [10, 320, 10, 236]}
  Text: {text: "You found six treasures in the moor! 你在荒原上找到了宝物！", size: 28, color: $slate, align: center}
+offset/Body/Buttons:
  rect: {anchor: stretch-bottom, pivot: bottom, height: 110, y: 120}
  HorizontalLayout: {spacing: 20, align: center}
  +Cancel: {use: kit/button, label: Cancel, color: blue, width: 240}
  +Ok: {use: kit/button, label: OK, width: 240}
+offset/Body/More:
  rect: {anchor: stretch-bottom, pivot: bottom, height: 100, y: 0}
  HorizontalLayout: {spacing: 20, align: center}
  +Grey: {use: kit/button, label: Sold out, color: gold, width: 240}
  +Buy:
    use: kit/button
    color: gold
    width: 240
    +Price: {use: kit/price, icon: gem, rect: {anchor: center, y: 5}}
    +RedPoint: {use: kit/red_point, count: 3, rect: {anchor: top-right, x: -10, y: -10}}
+Toast: {use: kit/toast, text: "Not enough gems 钻石不足", rect: {y: 140}}
+LongToast:
  use: kit/toast
  text: "Every third shot bursts into flame and burns the foes nearby 每第三发子弹都会燃烧"
  rect: {y: -520}
)yaml";

struct Size {
    int width, height;
};
// The width stays at 720 and the height alone changes: 9:16, a taller 9:19.5 and a squat 3:4.
constexpr Size kSizes[] = {{720, 1280}, {720, 1560}, {720, 960}};

class Kit : public UiTest {};

TEST_F(Kit, DrawsAScreenAndAPopUpAtEveryShape) {
    for (const auto [width, height] : kSizes) {
        // The size is set before the views are made, so they are laid out for this shape from the
        // start.
        Screen::SetSize(width, height);
        const Ref<SceneObject> screen = AddView(kScreen);
        screen->Require<TabTool>("offset/Body/Tabs")->RefreshUI(0);
        const auto level = screen->Require<ProgressLabelEvent>("offset/Body/Board/Level");
        // The upper bar gets a maximum and a current value, 650 of 1000 or 65 percent, while Power
        // takes its share directly as 0.3.
        level->SetMax(1000);
        level->SetCurrent(650);
        screen->Require<ProgressEvent>("offset/Body/Board/Power")->SetValue(0.3f);
        // The description above declares no RedPoint under Gear; the node comes with the tab
        // template, and so do "offset/TitleBar" and "LongToast/Text" with theirs.
        screen->Require<RedPointCtrl>("offset/Body/Tabs/Gear/RedPoint")
            ->UpdateRedPoint(RedPointCtrl::RedPointType::eNew);
        RunFrames(8);
        // The size is part of the name, so the three rounds do not overwrite each other's
        // pictures.
        Picture::Take().Save(fmt::format("kit_screen_{}x{}", width, height));
        // The pop-up is added while the window still stands, so its picture shows it over the
        // window.
        const Ref<SceneObject> popup = AddView(kPopup);
        popup->Require<CButtonQel>("offset/Body/More/Grey")->SetEnable(false);
        const auto price = popup->Require<Golds_Panel>("offset/Body/More/Buy/Price");
        price->SetCurrencyType(WalletEnum::Diamond);
        price->SetValue(120);
        RunFrames(8);
        Picture::Take().Save(fmt::format("kit_popup_{}x{}", width, height));
        // A toast of two lines holds both inside its pill.
        const auto one = popup->Require<UiRect>("Toast");
        const auto two = popup->Require<UiRect>("LongToast");
        // The second line has to make the pill more than 30 taller than the toast of one line.
        EXPECT_GT(two->Height(), one->Height() + 30);
        // Corner 0 is at the bottom left and corner 2 at the top right, so these two give the
        // lower and upper edges. The text keeps at least 16 from both.
        const auto pill = two->WorldCorners();
        const auto text = popup->Require<UiRect>("LongToast/Text")->WorldCorners();
        EXPECT_GE(text[0].y, pill[0].y + 16);
        EXPECT_LE(text[2].y, pill[2].y - 16);
        const auto board = popup->Require<UiRect>("offset")->WorldCorners();
        EXPECT_GT(board[0].y, 0) << height;
        // The board's own corners leave out the ribbon, so 40 is added for it. The shape of 960 is
        // the tightest, with a pop-up 820 high.
        EXPECT_LT(board[2].y + 40, height) << "the ribbon stays on screen at " << height;
        // The title bar has to end exactly at the top edge of the screen at every height, with no
        // gap.
        EXPECT_FLOAT_EQ(screen->Require<UiRect>("offset/TitleBar")->WorldCorners()[2].y, height);
        // Both views go, and a frame runs, before the size changes again.
        screen->Destroy();
        popup->Destroy();
        RunFrames();
    }
}

}  // namespace
