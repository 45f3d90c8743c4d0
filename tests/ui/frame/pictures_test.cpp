/*
 * Opens the dialogs and reward windows at three screen sizes, saves a picture of each and checks
 * that its board lies within the screen. One test does all of this in a loop: it sets the size,
 * opens a window, shoots it and closes it before the next one opens. Windows that have an id go
 * through the helper that also closes them, while views the test instantiates itself are shot
 * directly and then destroyed. The size has to be set first, since both the picture's file name
 * and the upper limit for the board are read from the screen.
 */
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/game/game_sprite_mgr.h"
#include "engine/assets/assets.h"
#include "engine/render/screen.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "support/client/client_test.h"
#include "support/picture.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/popups/common_award_panel.h"
#include "ui/frame/popups/harvest_panel.h"
#include "ui/frame/popups/prop_one_equip.h"
#include "ui/frame/windows/app_panel.h"

namespace {

struct Size {
    int width, height;
};
// The width stays at 720 and only the height changes: 16:9, a taller screen, and a squat 4:3 one
// on which high boards are the most likely to run over.
constexpr Size kSizes[] = {{720, 1280}, {720, 1560}, {720, 960}};

/// Draws each window as a player sees it, at each shape of screen, for a person to look at. Each
/// board must lie wholly on the screen.
class WindowPictures : public ClientTest {
protected:
    void Shoot(const std::string& name, const Ref<SceneObject>& board) {
        // The frames let the view arrive and settle before it is drawn and measured; corners read
        // at once could belong to a layout that is not finished.
        RunFrames(8);
        Picture::Take().Save(
            fmt::format("frame_{}_{}x{}", name, Screen::Width(), Screen::Height()));
        // Corner 0 is taken as the lower left and corner 2 as the upper right, so these two are
        // enough to bound an upright board.
        const auto corners = board->GetComponent<UiRect>()->WorldCorners();
        EXPECT_GE(corners[0].x, 0) << name;
        EXPECT_GE(corners[0].y, 0) << name;
        EXPECT_LE(corners[2].x, 720) << name;
        // The corners are in units where the screen is 720 wide, so the height is scaled to match.
        // A 720x960 screen gives 960 * 720 / 720 = 960, and one of 1080x1920 would give 1280.
        EXPECT_LE(corners[2].y, static_cast<float>(Screen::Height()) * 720 / Screen::Width())
            << name;
    }
    void ShootWindow(const std::string& name, PanelType id) {
        // The window must have a child named "offset", which is the board that gets measured
        // rather than the whole view.
        Shoot(name, ViewOf(id)->Require("offset"));
        // Closing it here keeps it out of the next picture.
        App_Panel::CloseWindow(id);
    }
};

TEST_F(WindowPictures, TheDialogsAndRewardWindowsFitEveryScreen) {
    for (const auto [width, height] : kSizes) {
        Screen::SetSize(width, height);
        App_Panel::ShowPopWindowUI("Leave the battle?",
                                   "Your progress in this chapter will be lost.", {}, {});
        ShootWindow("pop_window", WindowID_PopWindow);

        App_Panel::ShowPopWindowOneUI("Buy Gold", "Trade 120 gems for 12,000 gold?",
                                      "<color=#22E60E>  120</color>", true, {}, true,
                                      CGameSpriteMgr::GetUICommonCurrency(WalletEnum::Diamond));
        ShootWindow("pop_window_one", WindowID_PopWindowOne);

        std::vector<HarvestItem> items;
        // Each row is a type, an id and a count, in the order CreateHarvestItem takes them. The
        // mix of types and the wide range of counts, from 1 to 12000, fill the window with
        // different kinds of cell.
        for (const auto& [type, id, count] : std::vector<std::array<int, 3>>{{1, 1, 12000},
                                                                             {1, 2, 300},
                                                                             {2, 202, 2},
                                                                             {3, 1010101, 1},
                                                                             {2, 30101, 40},
                                                                             {9, 100200, 1}}) {
            // The result is dereferenced at once, so every row has to name an item that the module
            // can make.
            items.push_back(*HarvestPanel_Module::CreateHarvestItem(type, id, count));
        }
        App_Panel::ShowHarvestWindowUI("Rewards", "Claim", items, {});
        ShootWindow("harvest", WindowID_HarvestWindow);

        App_Panel::ShowItemNotEnoughPanel(50001, 3, true, {});
        ShootWindow("item_not_enough", WindowID_PopItemNotEnough);

        // This list is instantiated straight from its prefab and has no window id, so it is shot
        // by its bar and destroyed by hand.
        const Ref<SceneObject> list = assets::Load<SceneObject>("uipanel/common/CommonAwardPanel")
                                          ->Instantiate(CGameMgr::ObjNode().m_FrontEvent());
        list->GetComponent<CommonAwardPanel>()->InitAwardInfo(
            {{.iItemId = 1, .iItemCount = 5000},
             {.iItemId = 30101, .iItemCount = 20},
             {.iItemId = 1020101, .iItemCount = 1},
             {.iItemId = 205, .iItemCount = 1}},
            {});
        Shoot("award_list", list->Require("award_all_bar"));
        list->Destroy();

        // The prop cells of a settlement, on a board, and the rise of combat power.
        const Ref<SceneObject> board =
            assets::Load<SceneObject>("kit/popup")->Instantiate(CGameMgr::ObjNode().m_FrontEvent());
        // Positions are offsets from the anchor in the board's "offset" node. Columns stand 140
        // apart (-210, -70, 70, 210) and the two rows 150 apart (-40, -190), so a new cell should
        // keep to that grid to stay clear of its neighbours.
        const auto cell = [&](float x, float y) {
            const Ref<SceneObject> view = assets::Load<SceneObject>("uipanel/GameEquip/equip_attri")
                                              ->Instantiate(board->Require("offset"));
            UiRect::Of(view)->SetAnchoredPosition({x, y});
            return view->GetComponent<PropOneEquip>();
        };
        // This cell is kept because the checks after the picture look at its icon and its text.
        const Ref<PropOneEquip> coins = cell(-210, -40);
        coins->InitCurrency(1, 157);
        cell(-70, -40)->InitCurrency(2, 30);
        cell(70, -40)->InitItem(202, 2);
        cell(210, -40)->InitItem(30101, 120);
        cell(-210, -190)->InitEquip(1010101, 1);
        cell(-70, -190)->InitEquip(1020101, 1);
        cell(70, -190)->InitCurrency(4, 1);
        // The window is shown before the notification goes out, so that its view is there to
        // receive the numbers.
        App_Panel::ShowWindow(WindowID_BattleNumFloat);
        CUIFrame::SendNotification(NotifyStrings::Mode_Relique::ReliqueZhanli, 1200, "1350");
        RunSeconds(0.5f);
        Shoot("prop_cells", board->Require("offset"));
        // The amount stands below the coin, not over it.
        EXPECT_FALSE(
            UiRect::Of(coins->Node()->Require("Image_Icon"))
                ->WorldBounds()
                .Overlaps(UiRect::Of(coins->Node()->Require("Text_Value"))->WorldBounds()));
        // The sign before the number is the multiplication sign, not the letter x.
        EXPECT_EQ(coins->Node()->Require<Text>("Text_Value")->GetText(), "×157");
        // Both the board and the number window must go before the next size, or they would show up
        // in its first pictures.
        board->Destroy();
        App_Panel::CloseWindow(WindowID_BattleNumFloat);
    }
}

}  // namespace
