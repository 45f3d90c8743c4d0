/*
 * Drives the melt confirmation window through its own buttons and checks what it announces and
 * what it keeps. Open fills the static request that the window reads, shows the window and lets it
 * grow to full size; a tap on a button then either reaches the listening control as a notification
 * or just closes the window. The request outlives a single opening, so the tests also look at what
 * is left of it after a close and after a restart.
 */
#include <gtest/gtest.h>

#include "engine/scene/scene_object.h"
#include "features/heroes/equip/melt_confirm_panel.h"
#include "support/client/client_test.h"
#include "support/picture.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/app_panel.h"

using namespace GameClient;

namespace {

constexpr int kBow = 1010101;

/// Hears what the confirmation tells the melt window.
class Heard final : public KoMvc::QEMode::QelControlBase {
public:
    // The fixture's destructor removes this control by the same string, so the two must stay
    // equal.
    Heard() { SetControlerName("HeardMelt"); }
    Names GetNotifyStr() const override { return {"Mode_Equip_Melt_SelectEquip"}; }
    void Notify(const Notification& notification) override { heard.push_back(notification); }
    std::vector<Notification> heard;
};

class MeltConfirmTest : public ClientTest {
protected:
    // The member heard is built before the constructor body runs, so a complete listener is
    // registered.
    MeltConfirmTest() { CUIFrame::CreateControl(heard); }
    ~MeltConfirmTest() override { CUIFrame::DeleteControl("HeardMelt"); }

    static Ptr<Equip_Module::Equip> Piece(const std::string& uid) {
        auto piece = Equip_Module::GenerateEquip(kBow);
        piece->SetData({.sUniqueID = uid, .nEquipID = kBow, .bEvaluation = true});
        return piece;
    }
    void Open(std::vector<Ptr<Equip_Module::Equip>> pieces, MeltConfirmUICtrl::Opener opener) {
        MeltConfirmUICtrl::Request().ConfirmEquips = std::move(pieces);
        MeltConfirmUICtrl::Request().s_opener = opener;
        App_Panel::ShowWindow(WindowID_MeltConfirm);
        RunFrames(60);  // the pop-up grows in first
    }
    static size_t Shown() {
        return Find(WindowID_MeltConfirm, "background/ScrollView/Viewport/Content")
            ->Children()
            .size();
    }

    Ptr<Heard> heard = New<Heard>();
};

TEST_F(MeltConfirmTest, AgreeingSelectsThePiecesAndASecondOpeningShowsOnlyItsOwn) {
    Open({Piece("a"), Piece("b"), Piece("c")}, MeltConfirmUICtrl::Opener::eMeltConfirm);
    EXPECT_EQ(Shown(), 3u);
    // The cells show the pieces without their markers.
    for (const auto& cell :
         Find(WindowID_MeltConfirm, "background/ScrollView/Viewport/Content")->Children())
        EXPECT_FALSE(cell->Require("Equip/RedPoint")->ActiveSelf());
    Picture::Take().Save("equip_melt_confirm");
    finger.Tap(Find(WindowID_MeltConfirm, "background/BtnCancel"));
    // Cancelling announces nothing. The list must still be empty here, or the count of one after
    // the second opening would not prove that OK sent it.
    EXPECT_TRUE(heard->heard.empty());

    Open({Piece("d")}, MeltConfirmUICtrl::Opener::eMeltConfirm);
    EXPECT_EQ(Shown(), 1u);
    finger.Tap(Find(WindowID_MeltConfirm, "background/BtnOK"));
    ASSERT_EQ(heard->heard.size(), 1u);
    const auto& body = *heard->heard[0].Body.If<std::vector<Ptr<Equip_Module::Equip>>>();
    ASSERT_EQ(body.size(), 1u);
    EXPECT_EQ(body[0]->Data()->sUniqueID, "d");
}

TEST_F(MeltConfirmTest, FromTheDetailsAnUnwornPieceIsSelectedAlone) {
    Open({Piece("x"), Piece("y")}, MeltConfirmUICtrl::Opener::eDetial);
    finger.Tap(Find(WindowID_MeltConfirm, "background/BtnOK"));
    // This opener leads to two notifications, where eMeltConfirm leads to one. The second carries
    // the pieces: two were asked about, one arrives.
    ASSERT_EQ(heard->heard.size(), 2u);
    EXPECT_EQ(heard->heard[1].Body.If<std::vector<Ptr<Equip_Module::Equip>>>()->size(), 1u);
}

TEST_F(MeltConfirmTest, ClosingForgetsTheBatch) {
    // Open fills only ConfirmEquips, so the batch is set by hand.
    MeltConfirmUICtrl::Request().MeltEquips = {Piece("m")};
    Open({Piece("m")}, MeltConfirmUICtrl::Opener::eMeltExecute);
    finger.Tap(Find(WindowID_MeltConfirm, "background/BtnCancel"));
    EXPECT_TRUE(MeltConfirmUICtrl::Request().MeltEquips.empty());
}

TEST_F(MeltConfirmTest, WhatWasAskedEndsWithTheBoot) {
    Ptr<Equip_Module::Equip> piece = Piece("kept");
    // A Ref watches the piece without owning it. With the Ptr moved into the request below, the
    // test itself keeps nothing alive, so the last check can tell whether the restart let the
    // piece go.
    const Ref<Equip_Module::Equip> seen = piece;
    Open({std::move(piece)}, MeltConfirmUICtrl::Opener::eMeltConfirm);
    finger.Tap(Find(WindowID_MeltConfirm, "background/BtnCancel"));
    RestartClient();
    EXPECT_TRUE(MeltConfirmUICtrl::Request().ConfirmEquips.empty());
    EXPECT_FALSE(seen);
}

}  // namespace
