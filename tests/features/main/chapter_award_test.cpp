// The chapter award window: which box it offers, what it names when none waits, the strip of
// layers and the claim, against the local server.

#include "features/main/chapter_award.h"
#include "base/format.h"
#include "battle/session/game_battle_module.h"
#include "config/cdt_mgr.h"
#include "config/facades/equipment_tables.h"
#include "config/schema/equipment.h"
#include "core/game/game_sprite_mgr.h"
#include "engine/render/screen.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "features/heroes/equip/equip_module.h"
#include "features/main/player_module.h"
#include "net/protocol/battle.h"
#include "net/protocol/player.h"
#include "server/call.h"
#include "support/client/client_test.h"
#include "support/layout_check.h"
#include "support/picture.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/app_panel.h"

using namespace GameClient;

namespace {

// Drives the award window opened from the lobby. Open sets the server's progress and, if asked,
// overwrites the client's box states; the static helpers then look the window's parts up anew at
// each call, so they also work after it is closed and reopened.
class ChapterAwardTest : public ClientTest {
protected:
    /// Enters the lobby at that chapter and layer, with the boxes' states as the client then
    /// holds them, and opens the window from the battle page's chest.
    void Open(int chapter, int layer, std::optional<OrderedMap<int, int>> awards = {}) {
        EnterLobby([&](server::Call& call) {
            // The record holds the chapter with 100 added: chapter 1 is stored as 101.
            call.State<TBasic>().nMaxChapter = 100 + chapter;
            call.State<TBasic>().nMaxLayer = layer;
        });
        // This replaces the client's states only, after login and before the window opens; the
        // server keeps its own. Leaving the argument out keeps what the login brought, whereas an
        // empty map clears it.
        if (awards) Awards() = *awards;
        finger.Tap(Find(WindowID_Main, "mLayerCtrl"));
        // A failed assertion leaves only this helper, and the calling test runs on.
        ASSERT_TRUE(AwaitWindow(WindowID_LayerBox));
        RunFrames(3);
    }
    // A reference to the module's live map, so tests can both set it and watch it. A key is (100 +
    // chapter) * 1000 + room: 101005 is chapter 1, room 5. State 1 can be claimed; 2 is passed
    // over.
    static OrderedMap<int, int>& Awards() {
        return GameBattle_Module::GetModule().GetModuleData().awardsState;
    }
    static Ref<ChapterAward_Panel> Panel() {
        return ViewOf(WindowID_LayerBox)->Require<ChapterAward_Panel>("offset");
    }
    static Ref<SceneObject> Part(std::string_view path) {
        return ViewOf(WindowID_LayerBox)->Require("offset/Window/" + std::string(path));
    }
    static std::string TextOf(std::string_view path) {
        return Part(path)->GetComponent<Text>()->GetText();
    }
    /// The reward cells on show, in order.
    static std::vector<Ref<SceneObject>> Rewards() {
        std::vector<Ref<SceneObject>> shown;
        for (const auto& cell : Part("GoodsParent/Goods/ScrollView/ViewPort/Content")->Children())
            if (cell->ActiveSelf()) shown.push_back(cell);
        return shown;
    }
    // The dot sits on the lobby's chest, not in the window, so it can be read while the window is
    // open.
    static bool RedDot() {
        return Find(WindowID_Main, "mLayerCtrl")->Require("AwardEff")->ActiveSelf();
    }
};

TEST_F(ChapterAwardTest, OffersTheReachedBoxAndAfterTheClaimNamesTheNext) {
    // Layer 6 is past room 5 and short of room 10, so just the first box waits.
    Open(1, 6);
    EXPECT_EQ(TextOf("Text_Condition"), "Clear chapter 1, room 5");
    EXPECT_TRUE(Part("Button_Get")->ActiveSelf());
    EXPECT_FALSE(Part("Text_Target")->ActiveSelf());
    EXPECT_EQ(Rewards().size(), 3u);  // 200 gold, ten of item 30101 and two lenses
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(Panel()->CurrentLayer(), (ChapterOne{1, 5}));
    EXPECT_TRUE(RedDot());
    Picture::Take().Save("chapter_award_claimable");

    const uint32_t gold = Player_Module::GetModule().Gold();
    finger.Tap(Find(WindowID_LayerBox, "Button_Get"));
    // The client's own gold is watched, so the wait ends once the claim's result has arrived
    // there.
    ASSERT_TRUE(RunUntil([&] { return Player_Module::GetModule().Gold() == gold + 200; }));
    RunFrames(3);
    EXPECT_EQ(Awards().At(101005), EN_AWARD_STATE_AWARD);
    // The strip moves on to the box of room 10, which is still to reach.
    EXPECT_EQ(Panel()->CurrentLayerIndex(), 1);
    EXPECT_EQ(Panel()->CurrentLayer(), (ChapterOne{1, 10}));
    EXPECT_FALSE(Part("Button_Get")->ActiveSelf());
    EXPECT_EQ(TextOf("Text_Target"), "Clear chapter 1, room 10");
    EXPECT_EQ(TextOf("Text_Condition"), "Clear chapter 1, room 10");
    EXPECT_EQ(Rewards().size(), 3u);
    EXPECT_FALSE(RedDot());
    RunSeconds(0.6f);
    Picture::Take().Save("chapter_award_next");
}

TEST_F(ChapterAwardTest, OffersTheClaimableBoxThatCameFirst) {
    // A sorted map would offer room 10 first.
    Open(1, 20, OrderedMap<int, int>{{101015, 2}, {101020, 1}, {101010, 1}});
    EXPECT_EQ(TextOf("Text_Condition"), "Clear chapter 1, room 20");
    finger.Tap(Find(WindowID_LayerBox, "Button_Get"));
    EXPECT_TRUE(RunUntil([] { return Awards().At(101020) == EN_AWARD_STATE_AWARD; }));
    RunFrames(3);
    EXPECT_EQ(TextOf("Text_Condition"), "Clear chapter 1, room 10");
    EXPECT_TRUE(Part("Button_Get")->ActiveSelf());
}

TEST_F(ChapterAwardTest, AKeyWithoutARowListsNoRewardsAndARefusedClaimChangesNothing) {
    Open(2, 20, OrderedMap<int, int>{{102015, 2}, {102030, 1}});
    // The text can still be made without a reward row, since the key 102030 itself gives chapter 2
    // and room 30.
    EXPECT_EQ(TextOf("Text_Condition"), "Clear chapter 2, room 30");
    EXPECT_TRUE(Rewards().empty());
    EXPECT_TRUE(RedDot());
    // The server has no such box.
    finger.Tap(Find(WindowID_LayerBox, "Button_Get"));
    // A refusal leaves no change to wait for, so a fixed second passes before the state is
    // compared.
    RunSeconds(1);
    EXPECT_EQ(Awards().At(102030), EN_AWARD_STATE_FINISH);
    EXPECT_EQ(TextOf("Text_Condition"), "Clear chapter 2, room 30");
    EXPECT_TRUE(Part("Button_Get")->ActiveSelf());
}

TEST_F(ChapterAwardTest, WithNothingToClaimNamesTheNextBoxOrAtTheEndTheLast) {
    struct Case {
        int chapter, layer;
        std::string target, condition;
        ChapterOne highlighted;
    };
    // Layer 12 lies between the boxes of rooms 10 and 15, so 15 is named. Chapter 10, room 20 is
    // the last box: nothing follows it, so the target reads Claimed while the condition and
    // highlight stay on it.
    const Case cases[] = {
        {2, 12, "Clear chapter 2, room 15", "Clear chapter 2, room 15", {2, 15}},
        {10, 20, "Claimed", "Clear chapter 10, room 20", {10, 20}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.target);
        Open(c.chapter, c.layer, OrderedMap<int, int>{});
        EXPECT_FALSE(Part("Button_Get")->ActiveSelf());
        EXPECT_EQ(TextOf("Text_Target"), c.target);
        EXPECT_EQ(TextOf("Text_Condition"), c.condition);
        EXPECT_EQ(Panel()->CurrentLayer(), c.highlighted);
        EXPECT_FALSE(RedDot());
        App_Panel::CloseWindow(WindowID_LayerBox);
        // Each case logs in with other progress, so the client starts afresh before the next Open.
        RestartClient();
    }
}

TEST_F(ChapterAwardTest, TheStripShowsTheBoxItSettlesOnAndFindsTheWaitingOneOnReopening) {
    Open(1, 6);
    const Ref<ScrollIntChapterCtrl> strip =
        Part("mLayerScrollInt")->GetComponent<ScrollIntChapterCtrl>();
    const auto& entries = strip->GetSrollDatas();
    // The only highlighted cell is the one in the middle, and the award area is its box's.
    const auto expectSettledOn = [&](int index, const ChapterOne& layer,
                                     const std::optional<std::string>& target) {
        SCOPED_TRACE(index);
        EXPECT_EQ(strip->GetCurrentIndex(), index);
        EXPECT_EQ(Panel()->CurrentLayer(), layer);
        EXPECT_EQ(Panel()->CurrentLayerIndex(), index);
        for (size_t at = 0; at < entries.size(); ++at) {
            // An entry may have no cell, or a hidden one; only cells on show can be checked for
            // the highlight.
            if (!entries[at].one || !entries[at].one->ActiveSelf()) continue;
            EXPECT_EQ(entries[at].one->Require("Unlocked")->ActiveSelf(),
                      static_cast<int>(at) == index)
                << at;
        }
        const std::string condition =
            fmt::format("Clear chapter {}, room {}", layer.Stage, layer.Level);
        EXPECT_EQ(TextOf("Text_Condition"), condition);
        // No target means that the box can be claimed: the button shows, and the target text is
        // left unchecked.
        EXPECT_EQ(Part("Button_Get")->ActiveSelf(), !target);
        if (target) {
            EXPECT_EQ(TextOf("Text_Target"), *target);
        }
    };
    expectSettledOn(0, {1, 5}, std::nullopt);
    // Index 3 is room 20, as the boxes lie five rooms apart: (3 + 1) * 5.
    strip->GotoInt(3, false);
    RunFrames(2);
    expectSettledOn(3, {1, 20}, "Clear chapter 1, room 20");
    EXPECT_EQ(entries[3].one->Require<Text>("Unlocked/Icon/level")->GetText(), "20");
    EXPECT_EQ(entries[3].one->Require<Text>("Unlocked/Icon/chapter")->GetText(), "1");
    EXPECT_EQ(Rewards().size(), 4u);  // room 20's box

    // A swipe back settles on an earlier box, still on the strip's middle line, and shows it.
    const float line = entries[3].one->Position().y;
    finger.Swipe(Part("mLayerScrollInt"), {300, 0});
    RunFrames(45);
    // Where the swipe comes to rest is not fixed, so the index is read back, and the expected
    // layer and text follow from it: 1 gives room 10.
    const int settled = strip->GetCurrentIndex();
    // Also keeps the index within the three layers listed below.
    ASSERT_LT(settled, 3);
    ASSERT_TRUE(entries[settled].one);
    EXPECT_NEAR(entries[settled].one->Position().y, line, 1);
    const ChapterOne layers[] = {{1, 5}, {1, 10}, {1, 15}};
    expectSettledOn(settled, layers[settled],
                    settled == 0 ? std::nullopt
                                 : std::optional(fmt::format("Clear chapter 1, room {}",
                                                             layers[settled].Level)));

    // A tap on a box brings it to the middle.
    strip->GotoInt(0, false);
    RunFrames(2);
    ASSERT_TRUE(entries[1].one);
    finger.Tap(entries[1].one->Require("Tap"));
    RunFrames(45);
    expectSettledOn(1, {1, 10}, "Clear chapter 1, room 10");
    for (const int height : {1280, 960}) {
        Screen::SetSize(720, height);
        RunFrames(3);
        Picture::Take().Save(fmt::format("chapter_award_tapped_720x{}", height));
        EXPECT_TRUE(LaidOut(ViewOf(WindowID_LayerBox),
                            {.shown = {"Text_Condition", "Text_Target", "mLayerScrollInt"}}))
            << height;
    }
    Screen::SetSize(720, 1280);
    RunFrames(3);

    // Reopened, the window highlights the claimable box again, by its own chapter and layer.
    App_Panel::CloseWindow(WindowID_LayerBox);
    App_Panel::ShowWindow(WindowID_LayerBox);
    RunFrames(3);
    // The strip stood on index 1 before closing. Room 5 is still unclaimed, so reopening must go
    // back to 0 and not keep the old place.
    expectSettledOn(0, {1, 5}, std::nullopt);
}

TEST_F(ChapterAwardTest, AnnouncesEachItemOfAClaimHalfASecondApart) {
    // Only room 10 is in the client's map, so it is offered although room 5 comes earlier.
    Open(1, 10, OrderedMap<int, int>{{101010, 1}});
    // Room 10's box: 300 gold, ten of item 40001 and a quilted vest.
    const std::vector<Ref<SceneObject>> cells = Rewards();
    // Must stop the test on a mismatch, since cells[2] is read next.
    ASSERT_EQ(cells.size(), 3u);
    EXPECT_EQ(
        cells[2]->Require<Image>("Icon")->GetSprite(),
        CGameSpriteMgr::GetEquip(CDTMgr::Instance().DT_Equip.GetItemByID(1030101)->iEquipIcon));
    finger.Tap(Find(WindowID_LayerBox, "Button_Get"));
    ASSERT_TRUE(RunUntil([] { return Awards().At(101010) == EN_AWARD_STATE_AWARD; }));
    // Counted from the claim's arrival, the checks fall at about 0.3, 0.6, 1.1 and 1.6 seconds:
    // none yet, then gold, the ten items and the vest, each looked for shortly after its half
    // second.
    RunSeconds(0.3f);
    EXPECT_FALSE(ShowsText("You got"));
    RunSeconds(0.3f);
    EXPECT_TRUE(ShowsText("You got Gold \u00d7300"));
    // The second item must not appear together with the first.
    EXPECT_FALSE(ShowsText("\u00d710"));
    RunSeconds(0.5f);
    EXPECT_TRUE(ShowsText("\u00d710"));
    RunSeconds(0.5f);
    EXPECT_TRUE(ShowsText("You got Quilted Vest \u00d71"));
    EXPECT_EQ(Equip_Module::GetEquipsCount(), 2);  // beside the first bow
}

}  // namespace
