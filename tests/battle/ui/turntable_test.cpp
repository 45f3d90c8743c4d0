/*
 * Plays the battle's prize wheel against a reply written into the battle module, and checks where
 * it stops, what it reports and how its prizes are shown. A spin follows one path: the reply is
 * stored, the window opens and pauses the battle, a tap on Start sets the light moving, and the
 * chosen slot turns to the Get type shortly before the window closes. The report of the choice is
 * seen through a static resend callback, which is empty once nothing waits to be sent. Two further
 * tests leave the wheel shut and measure where the prize's toast stands on two screen heights.
 */
#include "battle/entity/attributes/attribute_base.h"
#include "battle/entity/entity_data.h"
#include "battle/entity/entity_hero.h"
#include "battle/session/game_battle_mgr.h"
#include "battle/session/game_battle_module.h"
#include "battle/session/rooms/create_room_base.h"
#include "battle/session/rooms/create_room_control.h"
#include "battle/session/rooms/map_manager.h"
#include "battle/session/rooms/room_badge.h"
#include "battle/ui/turntable/game_turntable.h"
#include "config/schema/all_game_cfg.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/math/utils.h"
#include "engine/render/screen.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "net/net_work_mgr.h"
#include "support/client/battle_test.h"
#include "support/client/edit_tables.h"
#include "support/layout_check.h"
#include "support/picture.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/tips/float_tips_manager.h"
#include "ui/frame/windows/app_panel.h"

namespace {

// The stored reply and the edited prize rows both go by this id, so they have to agree for an edit
// to reach the wheel that opens.
constexpr int kWheelEvent = 201;

class PrizeWheel : public BattleTest {
protected:
    PrizeWheel() { App_Panel::SetSceneState(EGameSceneState::eBattle); }
    // The callback is static and outlives the window, so a report kept by one test would otherwise
    // still be there in the next.
    ~PrizeWheel() override { GameDialControl::SetResendCb({}); }

    /// As the battle module opens it, with the server's reply.
    static void Open(int option) {
        GameBattle_Module& battle = GameBattle_Module::GetModule();
        // The reply goes in before the window is shown, so that it is there when the window opens.
        battle.GetModuleData().randEventRsp =
            GameClient::TRequestRandomEventRsp{.iEventID = kWheelEvent, .iChooseOption = option};
        App_Panel::ShowWindow(WindowID_GameTurnTable);
    }
    static Ref<GameAirDropCtrl> Wheel() {
        return ViewOf(WindowID_GameTurnTable)
            ->GetComponentInChildren<GameTurnTableUICtrl>()
            ->Wheel();
    }
    // Index of the first selected slot, or -1 while none is lit, as before the start.
    static int Lit(const Ref<GameAirDropCtrl>& wheel) {
        for (size_t i = 0; i < wheel->Slots().size(); ++i)
            if (wheel->Slots()[i]->Selected()) return static_cast<int>(i);
        return -1;
    }
};

TEST_F(PrizeWheel, RunsAboutThreeSecondsThenStopsOnTheServersSlot) {
    // The wheel has eight slots, so option 2 stops on index 2, while option 11 is held to index 7.
    // The second pass also shows that the wheel opens and spins again after it has closed.
    for (const auto& [option, slot] : {std::pair{2, 2}, {11, 7}}) {  // out of range: the last
        Open(option);
        ASSERT_TRUE(App_Panel::IsWindowOpened(WindowID_GameTurnTable));
        EXPECT_TRUE(CGameMgr::Paused());
        const Ref<GameAirDropCtrl> wheel = Wheel();
        ASSERT_EQ(wheel->Slots().size(), 8u);
        // The types are read before the spin, since the slot that wins has its type replaced by
        // Get.
        EXPECT_EQ(wheel->Slots()[0]->Data().type, GameDialType::Skill);
        EXPECT_EQ(wheel->Slots()[1]->Data().type, GameDialType::Attr);
        EXPECT_EQ(wheel->Slots()[4]->Data().type, GameDialType::Buff);
        EXPECT_EQ(Lit(wheel), -1);

        finger.Tap("Wheel/Start");
        EXPECT_TRUE(wheel->IsStart());
        // Still running at 2.9 s. The next wait is 9/6 + 0.1 = 1.6 s, so the light must rest on
        // its slot by 4.5 s, and the window has to be gone by 5 s.
        RunSeconds(2.9f);
        EXPECT_TRUE(wheel->IsStart());
        // At most eight moves more, one each sixth of a second, and one to stop.
        RunSeconds(9 / 6.f + 0.1f);
        EXPECT_EQ(Lit(wheel), slot);
        EXPECT_EQ(wheel->Slots()[static_cast<size_t>(slot)]->Data().type, GameDialType::Get);
        RunSeconds(0.5f);
        EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_GameTurnTable));
        EXPECT_FALSE(CGameMgr::Paused());
    }
}

TEST_F(PrizeWheel, ReportsTheChoiceAtOnceOrKeepsItUntilTheConnectionIsBack) {
    Open(0);
    finger.Tap("Wheel/Start");
    // Six seconds cover the whole spin and the closing, which take at most about five.
    RunSeconds(6);
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_GameTurnTable));
    EXPECT_FALSE(static_cast<bool>(GameDialControl::ResendCb()));  // sent

    NetWorkMgr::CloseSocketConnect();
    RunFrames(2);
    ASSERT_FALSE(NetWorkMgr::IsConnected());
    Open(0);
    finger.Tap("Wheel/Start");
    RunSeconds(6);
    // With the socket closed the window still closes, but the report stays behind as a callback. A
    // single TryResend uses it up.
    EXPECT_TRUE(static_cast<bool>(GameDialControl::ResendCb()));
    GameDialControl::TryResend();
    EXPECT_FALSE(static_cast<bool>(GameDialControl::ResendCb()));
}

TEST_F(PrizeWheel, AGoldPrizeCountsTheHerosShareAndRoundsDownToTens) {
    EditTables([](cfg::TAllGameCfg& tables) {
        // Three prizes, with the amount last in each. At share 0, 25 gold shows as 20 and 7 as 0;
        // at 5000, a half more, 37.5 shows as 30 and 10.5 as 10. The third prize is not gold, so
        // its 3 is neither raised nor rounded.
        for (auto& row : tables.reptEvent_Custom_Turn)
            if (row.iEventID == kWheelEvent) row.sAwards = "1|1|25;1|1|7;1|202|3";
    });
    struct Case {
        int64_t share;  // in ten-thousandths
        std::vector<std::string> shown;
    };
    const Case cases[] = {{0, {"\u00d720", "\u00d70", "\u00d73"}},
                          {5000, {"\u00d730", "\u00d710", "\u00d73"}}};
    for (const Case& c : cases) {
        Hero()->DataEntity->attribute->BoxAwardPercent.ResetValuePercent(c.share);
        Open(0);
        const Ref<GameAirDropCtrl> wheel = Wheel();
        for (size_t i = 0; i < c.shown.size(); ++i) {
            EXPECT_EQ(wheel->Slots()[i]->Data().type, GameDialType::Goods) << i;
            EXPECT_TRUE(ShowsText(c.shown[i])) << c.shown[i];
        }
        App_Panel::CloseWindow(WindowID_GameTurnTable);
    }
}

TEST_F(PrizeWheel, AReconnectEndsTheSpinAtOnceOnTheServersSlot) {
    Open(0);  // slot 0, a skill
    const Ref<GameAirDropCtrl> wheel = Wheel();
    finger.Tap("Wheel/Start");
    RunSeconds(1);
    // Makes sure that the spin is under way, so that the notification cuts a running wheel short.
    ASSERT_NE(Lit(wheel), -1);
    CUIFrame::SendNotification("NET_RECONNECT_SUCCUSS");
    // No frame runs between the notification and this check: the wheel has to settle within the
    // call itself. The light might be passing slot 0 by chance, so the Get type is checked as
    // well.
    EXPECT_EQ(Lit(wheel), 0);
    EXPECT_EQ(wheel->Slots()[0]->Data().type, GameDialType::Get);
    RunSeconds(0.5f);
    EXPECT_FALSE(App_Panel::IsWindowOpened(WindowID_GameTurnTable));
    EXPECT_FALSE(static_cast<bool>(GameDialControl::ResendCb()));  // sent
}

// The prize's strip, the toast that names what the wheel gave, stands where the hero leaves room
// for it, but never over the room's far wall: its door and badge stay in sight, at 720x1280 and at
// 720x960, where the wall stands lower under the HUD's bars, wherever the hero stands. Nor does it
// touch the stick's ring, which keeps its size in pixels and so stands higher on the short screen.
TEST_F(PrizeWheel, ThePrizesStripLeavesTheDoorTheBadgeAndTheStickInSight) {
    const Ref<CreateRoomControlBase> room = Battle().CreateRoomInst()->roomCtrl();
    room->SetText("7");
    const CMapManager& map = Battle().MapMgr();
    for (const int height : {1280, 960}) {
        Screen::SetSize(720, height);
        CGameMgr::MeasureScreen();
        // The first and last rows of the map are left out; the hero stands in the middle column.
        for (int row = 1; row < map.MapHeight() - 1; ++row) {
            Hero()->SetPosition(map.GetWorldPosition(map.MapWitdh() / 2, row));
            RunFrames(30);  // the camera follows
            const std::optional<Rect> badge = room_badge::OnScreen();
            const std::optional<Vec3> foot = room_badge::FarWallFoot();
            ASSERT_TRUE(badge && foot) << height;
            // Screen heights grow upwards, so the strip has to fit between the top of the stick's
            // ring and this line, the foot of the far wall.
            const float wall = Ko::Util::Utils::World2Screen(*foot).y;
            const Ref<SceneObject> ring = Battle().GetMoveJoy()->Require("panel/bg");
            ASSERT_TRUE(ring->ActiveInHierarchy()) << height;
            const Rect stick = UiRect::Of(ring)->WorldBounds();
            FloatTipsManager::Instance().Show("Stats", "Attack+10%");
            RunSeconds(0.5f);
            Ref<SceneObject> pill;
            for (const Ptr<SceneObject>& view : CGameMgr::ObjNode().m_FrontTopMost()->Children())
                if (const Ref<SceneObject> shown = view->Find("Image_BG");
                    shown && shown->ActiveInHierarchy())
                    pill = shown;
            ASSERT_TRUE(pill) << height;
            // The letters are measured besides the background, as they could reach past it.
            std::vector<Rect> strip = {UiRect::Of(pill)->WorldBounds()};
            for (const char* words : {"Text1", "Text2"})
                if (const std::optional<Rect> letters = LettersOf(*pill->Require<Text>(words)))
                    strip.push_back(*letters);
            const std::string where = fmt::format("720x{}, row {}", height, row);
            for (const Rect& part : strip) {
                EXPECT_FALSE(part.Overlaps(*badge)) << where;
                EXPECT_LE(part.Max().y, wall) << where;
                EXPECT_GT(part.Min().y, stick.Max().y) << where << ": on the stick";
            }
            if (row == map.MapHeight() / 2)
                Picture::Take().Save(fmt::format("battle_prize_strip_720x{}", height));
            // Takes the toast away, so that the search in the next row finds the new one.
            FloatTipsManager::Instance().Clear();
        }
    }
}

// A finger moves the stick's ring to where it presses: held high, the ring leaves the prize's
// strip where it stands with the ring at rest, rather than lift it over the HUD.
TEST_F(PrizeWheel, ThePrizesStripStandsWhereItDoesWhateverTheFingerHoldingTheStick) {
    const CMapManager& map = Battle().MapMgr();
    // Shows a toast, lets it settle for half a second and gives the height of its lower edge, or
    // nothing if no toast is found. It clears the toast again, so that two calls don't affect each
    // other.
    const auto stripAt = [this] {
        FloatTipsManager::Instance().Show("Stats", "Attack+10%");
        RunSeconds(0.5f);
        std::optional<float> at;
        for (const Ptr<SceneObject>& view : CGameMgr::ObjNode().m_FrontTopMost()->Children())
            if (const Ref<SceneObject> shown = view->Find("Image_BG");
                shown && shown->ActiveInHierarchy())
                at = UiRect::Of(shown)->WorldBounds().y;
        FloatTipsManager::Instance().Clear();
        return at;
    };
    for (const int height : {1280, 960}) {
        Screen::SetSize(720, height);
        CGameMgr::MeasureScreen();
        for (int row = 1; row < map.MapHeight() - 1; row += 2) {
            Hero()->SetPosition(map.GetWorldPosition(map.MapWitdh() / 2, row));
            RunFrames(30);  // the camera follows
            const std::optional<float> atRest = stripAt();
            // Two empty results would compare equal below, so a missing toast has to fail here.
            ASSERT_TRUE(atRest) << height;
            // At 720x1280 this is (360, 832), and at 720x960 it is (360, 624). The finger stays
            // down while the second toast is measured.
            finger.PressAt({Screen::Width() / 2.f, Screen::Height() * 0.65f});
            RunFrames(2);
            EXPECT_EQ(stripAt(), atRest) << "720x" << height << ", row " << row;
            // Lets the ring go, so that the next row's first measure is again taken without a
            // finger on the stick.
            finger.Release();
        }
    }
}

TEST_F(PrizeWheel, Picture) {
    Screen::SetSize(720, 1280);
    Open(5);
    finger.Tap("Wheel/Start");
    // Well short of the 2.9 s for which the wheel is sure to run, so the picture shows it in
    // mid-spin.
    RunSeconds(1.2f);
    Picture::Take().Save("battle_prize_wheel");
    EXPECT_TRUE(LaidOut(
        ViewOf(WindowID_GameTurnTable),
        {.shown = {"Title/Text", "Wheel/Start/Text", "Board/Slot0", "Board/Slot1", "Board/Slot2",
                   "Board/Slot3", "Board/Slot4", "Board/Slot5", "Board/Slot6", "Board/Slot7"}}));
}

}  // namespace
