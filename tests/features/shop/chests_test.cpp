// The shop's chests, opened once and ten times through their buttons against the local server.

#include <gtest/gtest.h>

#include "base/format.h"
#include "config/language/language_manager.h"
#include "core/game/game_sprite_mgr.h"
#include "engine/render/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "features/heroes/equip/equip_module.h"
#include "features/main/player_module.h"
#include "features/shop/box_open_scroll_ctrl.h"
#include "features/shop/shopping_ui_ctrl.h"
#include "net/protocol/player.h"
#include "server/call.h"
#include "server/features/equipment.h"
#include "support/client/client_test.h"
#include "support/layout_check.h"
#include "support/picture.h"
#include "ui/frame/windows/app_panel.h"

using namespace GameClient;

namespace {

class ChestsTest : public ClientTest, public testing::WithParamInterface<int> {
protected:
    ChestsTest() : ClientTest(Boot::Later) {
        Screen::SetSize(720, GetParam());
        BootClient();
    }

    void OpenShop() {
        EnterLobby([](server::Call& call) {
            PassTutorial(call);
            call.State<TBasic>().nDiamonds = 1000;
        });
        finger.Tap(Find(WindowID_Main, "TabbarDown/ToggleShopping"));
        RunSeconds(2);
    }

    /// The chest cells, in the server's order: wooden, silver, royal.
    static Ref<SceneObject> Chest(int index) {
        return Ref<SceneObject>(Find(WindowID_Main, "boxes")->Children().at(index));
    }

    static size_t Pieces() { return Equip_Module::GetModule().GetModuleData().Equips.size(); }

    void Shoot(const std::string& name) {
        RunFrames(4);
        Picture::Take().Save(
            fmt::format("chests_{}_{}x{}", name, Screen::Width(), Screen::Height()));
    }
};

TEST_P(ChestsTest, OneOpeningSpinsTheReelToTheGearAndTenFillTheList) {
    OpenShop();
    ASSERT_EQ(Find(WindowID_Main, "boxes")->Children().size(), 3u);
    EXPECT_EQ(
        Chest(0)->Require<Text>("Bg/Title")->GetText().find("Wooden Chest") != std::string::npos,
        true);
    EXPECT_TRUE(Chest(0)->Require("Bg/BtnOpen/Ad")->ActiveSelf()) << "a free opening waits";
    EXPECT_FALSE(Chest(0)->Require("Bg/BtnTenOpens")->ActiveSelf());
    finger.ScrollTo(Chest(0));
    RunSeconds(1);
    Shoot("section");
    // Each chest's name keeps inside its board's rim, in every language.
    for (const auto& [code, name] : LanguageManager::languagedic()) {
        LanguageManager::Instance().ChangeLanguage(code);
        RunFrames(2);
        for (int chest = 0; chest < 3; ++chest) {
            const Ref<SceneObject> board = Chest(chest)->Require("Bg");
            const float rim = 20 * board->WorldScale().x;
            const Rect inside = UiRect::Of(board)->WorldBounds();
            const auto letters = LettersOf(*board->Require<Text>("Title"));
            ASSERT_TRUE(letters) << chest << ", " << code;
            EXPECT_GE(letters->x, inside.x + rim) << chest << ", " << code;
            EXPECT_LE(letters->Max().x, inside.Max().x - rim) << chest << ", " << code;
        }
    }
    LanguageManager::Instance().ChangeLanguage(LanguageManager::EN);
    RunFrames(2);

    const size_t before = Pieces();
    finger.Tap(Chest(0)->Require("Bg/BtnOpen"));
    ASSERT_TRUE(RunUntil([] { return ShowsText("You got"); }));
    RunSeconds(1);
    const auto reel = Find(WindowID_Main, "ScrollPanel")->GetComponent<BoxOpenScrollCtrl>();
    ASSERT_TRUE(reel);
    EXPECT_TRUE(Find(WindowID_Main, "ScrollPanel/VisibleArea/Strip")->ActiveSelf()) << "it spins";
    Shoot("reel");
    ASSERT_TRUE(RunUntil([] { return ShowsText("Open again"); }, 10));
    EXPECT_TRUE(Find(WindowID_Main, "WinningItem")->ActiveSelf());
    // Another opening costs gems at the chest's own price: nothing is struck through.
    EXPECT_TRUE(Find(WindowID_Main, "BoxOpenPanel/Nokey")->ActiveSelf());
    EXPECT_FALSE(Find(WindowID_Main, "BoxOpenPanel/Nokey")->Require("RawPrice")->ActiveSelf());
    EXPECT_EQ(Pieces(), before + 1);
    EXPECT_EQ(Stored<server::TEquipmentRecords>().reptPiece.size(), Pieces());
    Shoot("won");
    // The piece stands on the back of its own quality, as in the bag, and its price's pill hides
    // the page under the dialog: hiding the page changes nothing inside it.
    const auto& won = Equip_Module::GetModule().GetModuleData().Equips;
    ASSERT_FALSE(won.empty());
    const int quality = won.back()->Bean()->iQuality;
    EXPECT_EQ(Find(WindowID_Main, "WinningItem/ItemIcon")->GetComponent<Image>()->GetSprite(),
              CGameSpriteMgr::GetEquipBack(quality))
        << "quality " << quality;
    const Ref<SceneObject> pill = Find(WindowID_Main, "BoxOpenPanel/Nokey");
    const float unit = pill->WorldScale().x;
    const Rect box = UiRect::Of(pill)->WorldBounds();
    const Rect inside{box.x + 12 * unit, box.y + 8 * unit, box.width - 24 * unit,
                      box.height - 16 * unit};
    const Ref<SceneObject> page = ViewOf(WindowID_Main)
                                      ->GetComponentInChildren<ShoppingUICtrl>()
                                      ->Node()
                                      ->Require("ScrollView");
    EXPECT_LT(Picture::ChangeOfHiding(*page, inside, [this] { RunFrames(1); }), 0.02f);
    // The equipment tab's bubble for the new piece waits for a page that keeps room for it: over
    // the shop it would lie on the chests' prices, and on the reveal's buttons.
    const Ref<SceneObject> guide = Find(WindowID_Main, "TabbarDown/ToggleEquip")->Find("Guide");
    ASSERT_TRUE(guide);
    EXPECT_FALSE(guide->ActiveInHierarchy());
    finger.Tap(Find(WindowID_Main, "BoxOpenPanel/Btns/BtnOk"));
    RunSeconds(1);

    // The free opening is spent: the wooden chest now counts down and opens ten for gems.
    ASSERT_TRUE(RunUntil([] { return Chest(0)->Require("Bg/BtnTenOpens")->ActiveSelf(); }));
    EXPECT_TRUE(Chest(0)->Require("Bg/Time")->ActiveSelf());
    const uint32_t gems = Stored<TBasic>().nDiamonds;
    finger.ScrollTo(Chest(0));
    RunSeconds(1);
    finger.Tap(Chest(0)->Require("Bg/BtnTenOpens"));
    ASSERT_TRUE(RunUntil([before] { return Pieces() == before + 11; }));
    EXPECT_EQ(Stored<TBasic>().nDiamonds, gems - 600);
    EXPECT_EQ(Player_Module::GetModule().Diamond(), Stored<TBasic>().nDiamonds);
    RunSeconds(4);
    EXPECT_EQ(Find(WindowID_Main, "ScrollPanel/TenList/Content")->Children().size(), 10u);
    EXPECT_FALSE(Find(WindowID_Main, "BoxOpenPanel/Btns")->Require("BtnAgain")->ActiveSelf());
    Shoot("ten");
    // Back at the section, the wooden chest asks for gems, once or ten times.
    finger.Tap(Find(WindowID_Main, "BoxOpenPanel/Btns/BtnOk"));
    RunSeconds(1);
    EXPECT_TRUE(Chest(0)->Require("Bg/BtnOpen/NoKey")->ActiveSelf());
    Shoot("spent");
}

INSTANTIATE_TEST_SUITE_P(Screens, ChestsTest, testing::Values(1280, 960));

}  // namespace
