// A framework pop-up over a battle: its dim mask darkens the room, its blur blurs it.

#include "engine/render/screen.h"
#include "support/client/battle_test.h"
#include "support/picture.h"
#include "ui/frame/popups/layouts/dialog.h"

namespace {

using RoDurir::Item::DefaultDialogUtils::ShowTxtDialog;

class PopupOverBattle : public BattleTest {};

TEST_F(PopupOverBattle, TheDimMaskDarkensTheRoomAndTheBlurHidesItsEdges) {
    Picture::OpenDevice();
    RunFrames(3);
    // The floor beside the board, and the movement stick's knob, which the HUD draws last.
    const Vec2 beneath[] = {{30, 200}, {360, 65}};
    const Picture before = Picture::Take();
    const auto dimmed = ShowTxtDialog("Leave the battle?", true, {}, {}, true, false);
    RunFrames(2);
    const Picture after = Picture::Take();
    for (const Vec2 point : beneath) {
        EXPECT_THAT(after.At(point),
                    IsColor(before.At(point) * 0.25f + Color::Black() * 0.75f, 0.05f))
            << point.x << ", " << point.y;
    }
    after.Save("dimmed_popup_battle");
    dimmed->dispose();
    for (const auto& [width, height] : {std::pair(720, 1280), std::pair(720, 960)}) {
        Screen::SetSize(width, height);
        RunFrames(2);
        const auto blurred = ShowTxtDialog("Leave the battle?", true, {}, {});
        RunFrames(2);
        Picture::Take().Save(fmt::format("blurred_popup_battle_{}x{}", width, height));
        blurred->dispose();
    }
}

}  // namespace
