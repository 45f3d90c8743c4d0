/*
 * Puts short messages on screen and reads back which texts show as time runs: floating toasts,
 * centre tips, and the overlay's simple and floating tips. The tests ask a manager or the overlay
 * for a message, run frames or seconds, and look for its text; where the view itself matters they
 * load it from the assets or find it in the scene. Many waits fall just before or just after an
 * expected moment, such as 3.1 and 3.6 seconds around a toast's end, so a change of timing has to
 * be followed here. Queues and pause are shared state, so the order of the steps within a test
 * matters.
 */
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/sound/plugin_audio.h"
#include "engine/assets/assets.h"
#include "engine/render/screen.h"
#include "engine/ui/canvas_group.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "support/client/client_test.h"
#include "support/layout_check.h"
#include "support/picture.h"
#include "ui/frame/overlay/ui_overlay.h"
#include "ui/frame/tips/fixed_tips_manager.h"
#include "ui/frame/tips/float_tips_manager.h"

namespace {

/// The toasts' views, placed as their managers place those of the effect pool.
class Toasts : public ClientTest {
protected:
    // The view is made past the managers, so the caller has to start it and, to be rid of it
    // before the test ends, destroy it.
    static Ref<SceneObject> Place(std::string_view key, const Ref<SceneObject>& layer) {
        const Ref<SceneObject> view = assets::Load<SceneObject>(key)->Instantiate(layer);
        UiRect::Of(view)->SetAnchoredPosition({});
        return view;
    }
    static Ref<FloatTipsCtrl> Floating() {
        return Place("Resource/OperationUI/tips_up", CGameMgr::ObjNode().m_FrontTopMost())
            ->GetComponent<FloatTipsCtrl>();
    }
    static Ref<FixedTipsCtrl> Centre() {
        return Place("Resource/OperationUI/tip_center", CGameMgr::ObjNode().m_TipsUI())
            ->GetComponent<FixedTipsCtrl>();
    }
};

TEST_F(Toasts, FloatingToastsComeOneAtATimeAndATextOnScreenIsNotQueuedAgain) {
    FloatTipsManager& toasts = FloatTipsManager::Instance();
    toasts.Show("First");
    // Must not take a turn of its own, or "First" would still show at 3.6 seconds, where "Second"
    // is expected.
    toasts.Show("First");
    toasts.Show("Second");
    toasts.Show("Third");
    RunFrames();
    EXPECT_TRUE(ShowsText("First"));
    EXPECT_FALSE(ShowsText("Second"));
    RunSeconds(3.1f);  // it begins to leave
    EXPECT_FALSE(ShowsText("Second"));
    // 3.1 + 0.5 = 3.6 seconds make one full turn, the leaving included. The two waits of 3.6 below
    // are a turn each, so "Third" is gone by 10.8 seconds.
    RunSeconds(0.5f);
    EXPECT_FALSE(ShowsText("First"));
    EXPECT_TRUE(ShowsText("Second"));
    RunSeconds(3.6f);
    EXPECT_TRUE(ShowsText("Third"));
    RunSeconds(3.6f);
    EXPECT_FALSE(ShowsText("Third")) << "the same text twice came once";
}

TEST_F(Toasts, AFloatingToastKeepsClearOfTheHeroAndTheHud) {
    // In design units above the screen's middle: the toast's pill and description, the hero's
    // figure and health bar, and the bottom of the HUD's bars and quest.
    constexpr float kToastAbove = 42, kToastBelow = 170, kHeroBelow = 60, kHeroAbove = 110;
    // The toast's whole span has to fit between these two: 350 - 42 = 308 is the highest it may
    // stand and -480 + 170 = -310 the lowest.
    constexpr float kHudBottom = 350, kStickTop = -480;
    EXPECT_EQ(FloatTipsManager::HeightClearOf(std::nullopt), 0) << "no hero: the middle";
    for (float hero = -580; hero <= kHudBottom; hero += 10) {
        const float toast = FloatTipsManager::HeightClearOf(hero);
        // The spans of hero and toast may not even touch. A hero at 0 covers -60 to 110, so the
        // toast has to stand higher than 280 or lower than -102.
        EXPECT_TRUE(hero + kHeroAbove < toast - kToastBelow ||
                    hero - kHeroBelow > toast + kToastAbove)
            << "the hero at " << hero << " under the toast at " << toast;
        EXPECT_LE(toast + kToastAbove, kHudBottom) << hero;
        EXPECT_GE(toast - kToastBelow, kStickTop) << hero;
        // In a battle whose room's far wall stands under the HUD's bars, as on a 3:4 screen, the
        // toast stands under the wall too, leaving its door and badge in sight.
        for (const float wall : {500.f, 300.f, 210.f}) {
            // The wall lowers the ceiling when it is under the HUD. With the wall at 210 the toast
            // may stand at 168 at most; for a hero at 0 a place above him would need more than
            // 280, which leaves only the place below him.
            const float under = FloatTipsManager::HeightClearOf(hero, wall);
            EXPECT_TRUE(hero + kHeroAbove < under - kToastBelow ||
                        hero - kHeroBelow > under + kToastAbove)
                << "the hero at " << hero << " under the toast at " << under;
            EXPECT_LE(under + kToastAbove, std::min(wall, kHudBottom)) << hero << ", " << wall;
        }
    }
    FloatTipsManager& toasts = FloatTipsManager::Instance();
    // Set before Show, so that the toast finds a hero at height 0 when it is placed.
    toasts.heroOnScreen = Delegate<std::optional<float>()>::Unowned([] { return 0.f; });
    toasts.Show("Piercing Shot", "Arrows pass through enemies");
    RunFrames();
    Ref<SceneObject> shown;
    // The layer may hold other children, so the toast is known by its pill. The pill's own
    // position is compared below, not that of the view's root.
    for (const Ptr<SceneObject>& view : CGameMgr::ObjNode().m_FrontTopMost()->Children())
        if (const Ref<SceneObject> pill = view->Find("Image_BG")) shown = pill;
    ASSERT_TRUE(shown);
    EXPECT_LT(UiRect::Of(shown)->AnchoredPosition().y + kToastAbove, -kHeroBelow)
        << "under the hero in the middle, the HUD leaving too little room above him";
}

TEST_F(Toasts, APausedGameHoldsAFloatingToastStill) {
    FloatTipsManager::Instance().Show("Not enough gems");
    CGameMgr::SetPause(true);  // which ends the toast on screen
    EXPECT_FALSE(ShowsText("Not enough gems"));
    FloatTipsManager::Instance().Show("Paused");
    // Longer than the 3.6 seconds of a whole turn, so a toast whose time ran on during the pause
    // would be gone by now.
    RunSeconds(5);
    EXPECT_TRUE(ShowsText("Paused"));
    CGameMgr::SetPause(false);
    RunSeconds(4);
    EXPECT_FALSE(ShowsText("Paused"));
}

TEST_F(Toasts, AToastShownAtOnceEndsTheOneOnScreenAndTheQueueGoesOn) {
    FloatTipsManager& toasts = FloatTipsManager::Instance();
    toasts.Show("First");
    toasts.Show("Queued");
    RunFrames();
    // Takes no place in the queue: it ends "First" early, and that end in turn starts "Queued", so
    // for a while two toasts show together.
    toasts.ShowImmediately("Now", "", 1);
    RunSeconds(0.5f);
    EXPECT_FALSE(ShowsText("First"));
    EXPECT_TRUE(ShowsText("Now"));
    EXPECT_TRUE(ShowsText("Queued")) << "the first's end lets the next come";
    // 1.5 seconds after it came, "Now" is gone, while a toast from Show is still there after 3.1:
    // the 1 passed above shortens its stay.
    RunSeconds(1);
    EXPECT_FALSE(ShowsText("Now"));

    // "Queued" has had at most 1.5 seconds of its turn. Without Clear the next toast would wait
    // behind it and not show after a few frames.
    toasts.Clear();
    toasts.Show("After the battle");
    RunFrames();
    EXPECT_TRUE(ShowsText("After the battle"));
}

TEST_F(Toasts, ACentreTipRisesFadesAndHidesAlsoWhilePaused) {
    const Ref<FixedTipsCtrl> tip = Centre();
    tip->SetText("Reward preview", Color(1, 1, 1, 1));
    // Paused before Init, so that the whole rise and fade has to run on time that a pause does not
    // stop.
    CGameMgr::SetPause(true);
    tip->Init();
    RunSeconds(0.75f);
    EXPECT_GT(tip->Node()->LocalPosition().y, 50);
    RunSeconds(1);
    // At its end, 1.75 seconds in at the latest, the tip switches its node off and does not
    // destroy it; the reference below would read false for a destroyed one.
    EXPECT_FALSE(tip->Node()->ActiveSelf());
    EXPECT_TRUE(tip) << "kept for the next time";
    CGameMgr::SetPause(false);
}

TEST_F(Toasts, ACentreTipOfTheSameTextIsShownAgainByOneView) {
    FixedTipsManager::Instance().Show("Note");
    RunSeconds(0.5f);
    // No frame runs between this call and the check of the height, so the view has to be put back
    // to its start within the call itself.
    const Ref<FixedTipsCtrl> again = FixedTipsManager::Instance().ShowInternal("Note", 1, 0, 0, 1);
    EXPECT_LT(again->Node()->LocalPosition().y, 1) << "restarted from the middle";
    RunSeconds(1.6f);
    EXPECT_FALSE(ShowsText("Note"));
}

// A chest's claim announces each thing it gave half a second after the last: each newer tip
// rises under the ones before, whose words stay clear of it until they have faded.
TEST_F(Toasts, CentreTipsHalfASecondApartStandOneAboveTheOther) {
    for (const int height : {1280, 960}) {
        Screen::SetSize(720, height);
        const std::vector<std::string> texts = {"Got Gold x500", "Got Gems x20", "Got Key x1"};
        std::vector<Ref<FixedTipsCtrl>> tips;
        const auto pill = [&](size_t at) {
            return UiRect::Of(tips[at]->Node()->Require("Image_BG"))->WorldBounds();
        };
        const auto words = [&](size_t at) {
            return LettersOf(*tips[at]->Node()->Require<Text>("Image_BG/Text1"));
        };
        // 60 moments of 0.05 seconds are 3 seconds. A tip is added at moments 0, 10 and 20, thus
        // at 0, 0.5 and 1 second, and the picture at moment 25 has all three asked for.
        for (int moment = 0; moment < 60; ++moment) {
            if (moment % 10 == 0 && tips.size() < texts.size()) {
                // The height makes the texts of the second round differ from the first's, since a
                // text shown again may be given the view it had before.
                tips.push_back(FixedTipsManager::Instance().ShowInternal(
                    fmt::format("{} {}", texts[tips.size()], height), 1, 1, 1, 1));
                ASSERT_TRUE(tips.back());
            }
            if (moment == 25) Picture::Take().Save(fmt::format("frame_centre_tips_720x{}", height));
            std::vector<size_t> seen;
            for (size_t at = 0; at < tips.size(); ++at) {
                const Ref<SceneObject> view = tips[at]->Node();
                // A tip that is hidden or all but faded can't spoil another's words, so it is left
                // out of the comparison.
                if (!view->ActiveSelf() || view->GetComponent<CanvasGroup>()->Alpha() < 0.05f)
                    continue;
                ASSERT_TRUE(words(at));
                EXPECT_LE(pill(at).Max().y, static_cast<float>(height)) << at;
                for (const size_t other : seen) {
                    // Words are held against pills, both ways round. Two pills may overlap at
                    // their edges as long as neither covers the other's letters.
                    EXPECT_FALSE(words(at)->Overlaps(pill(other)) ||
                                 words(other)->Overlaps(pill(at)))
                        << "tips " << other << " and " << at << " at " << moment << ", " << height;
                }
                seen.push_back(at);
            }
            RunSeconds(0.05f);
        }
        // Lets the last tip end before the screen changes its size for the next round.
        RunSeconds(1);
    }
}

TEST_F(Toasts, LookFinishedOnEveryScreen) {
    for (const auto& [width, height] : {std::pair{720, 1280}, {720, 1560}, {720, 960}}) {
        Screen::SetSize(width, height);
        const Ref<FloatTipsCtrl> toast = Floating();
        toast->Init("Fireball", "Every third shot bursts into flame and burns nearby foes.");
        const Ref<FixedTipsCtrl> tip = Centre();
        tip->SetText("Press Back again to quit", Color(1, 1, 1, 1));
        tip->InitNotAni("Press Back again to quit");
        // Place gives both views the same anchored position, so the tip is moved down to stand
        // apart from the toast in the one picture.
        UiRect::Of(tip->Node())->SetAnchoredPosition({0, -300});
        RunSeconds(0.5f);
        Picture::Take().Save(fmt::format("frame_toasts_{}x{}", width, height));
        EXPECT_TRUE(LaidOut(toast->Node(), {.shown = {"Image_BG/Text1", "Image_BG/Text2"}}))
            << height;
        EXPECT_TRUE(LaidOut(tip->Node(), {.shown = {"Image_BG/Text1"}})) << height;
        // The next size loads new views, and these would otherwise stand in its picture too.
        toast->Node()->Destroy();
        tip->Node()->Destroy();
    }
}

TEST_F(Toasts, OverlayFloatsComeAFifthOfASecondLateAndTwoFifthsApart) {
    RoDurir::UIOverlay::ShowTipsFloat("Payment failed", /*isShowMiddle=*/true);
    RoDurir::UIOverlay::ShowTipsFloat("Try again later", /*isShowMiddle=*/true);
    // Both are asked for at the same moment. The first is due at 0.2 seconds, between the checks
    // at 0.15 and 0.25, and the second at 0.6, between those at 0.25 and 0.65.
    RunSeconds(0.15f);
    EXPECT_FALSE(ShowsText("Payment failed"));
    RunSeconds(0.1f);
    EXPECT_TRUE(ShowsText("Payment failed"));
    EXPECT_FALSE(ShowsText("Try again later"));
    RunSeconds(0.4f);
    EXPECT_TRUE(ShowsText("Try again later"));
    Picture::Take().Save("frame_overlay_floats");
    RunSeconds(2.1f);
    EXPECT_FALSE(ShowsText("Payment failed"));
}

TEST_F(Toasts, OverlayReusesTheFloatClosestToItsEndWhenAllSixAreBusy) {
    const Ref<RoDurir::UIOverlay> overlay = RoDurir::UIOverlay::Instance();
    ASSERT_TRUE(overlay);
    std::vector<Ref<OverlayTip>> pool;
    for (const Ptr<SceneObject>& child : overlay->Node()->Children())
        if (child->Name() == "tipsFloat") pool.push_back(child->GetComponent<OverlayTip>());
    // The number matters: with a seventh float one would be free, and "Newest" would not need to
    // take a busy one.
    ASSERT_EQ(pool.size(), 6u);
    for (size_t index = 0; index < pool.size(); ++index) {
        pool[index]->Show("busy " + std::to_string(index), 0.5f, true, false, {});
        // Frames between the calls give each float a later start than the one before, which makes
        // "busy 0" the closest to its end.
        RunFrames();
    }
    RoDurir::UIOverlay::ShowTipsFloat("Newest");
    // The new text comes 0.2 seconds late like other floats, and the busy ones must still be on
    // screen by then.
    RunSeconds(0.25f);
    EXPECT_TRUE(ShowsText("Newest"));
    EXPECT_FALSE(ShowsText("busy 0"));
    EXPECT_TRUE(ShowsText("busy 1"));
}

TEST_F(Toasts, OverlayShowsASimpleTipAskedForWhileOneShowsWhenThatOneHides) {
    RoDurir::UIOverlay::ShowCommonTips("Polling 10.0.0.2:8001", /*isShowMiddle=*/true);
    RoDurir::UIOverlay::ShowCommonTips("Polling 10.0.0.3:8001");
    RunFrames();
    // Part of a text is enough for ShowsText, so the port is left out.
    EXPECT_TRUE(ShowsText("10.0.0.2"));
    EXPECT_FALSE(ShowsText("10.0.0.3"));
    RunSeconds(2.1f);
    EXPECT_FALSE(ShowsText("10.0.0.2"));
    EXPECT_TRUE(ShowsText("10.0.0.3"));
    // Ends the tip at once; a few frames are enough, without the two seconds that it would stay by
    // itself.
    RoDurir::UIOverlay::HideCommonTips();
    RunFrames();
    EXPECT_FALSE(ShowsText("10.0.0.3"));
}

TEST_F(Toasts, OverlayTipsAskAnInstalledSoundBankPlayerForTheirSoundOnceThereIsAnImageTip) {
    std::vector<VuzavErizevo::WwisePlayBankData> asked;
    const Ptr<Object> owner = New<Object>();
    // The lambda writes to `asked` by reference. `asked` is declared before `owner` and so
    // outlives it.
    VuzavErizevo::FramePluginAudioPlayDelegate::Instance().PlayWwiseBankFunc = {
        owner, [&](const VuzavErizevo::WwisePlayBankData& data) { asked.push_back(data); }};
    const Ref<RoDurir::UIOverlay> overlay = RoDurir::UIOverlay::Instance();
    RoDurir::UIOverlay::ShowCommonTips("Before the canvas");
    // The simple tip has to hide first, or "Simple" below would wait behind it and ask for its
    // sound too late to be counted.
    RunSeconds(2.1f);
    EXPECT_TRUE(asked.empty());

    const Ref<SceneObject> canvas = SceneObject::Create("TopCanvas", overlay->Node());
    const Ref<SceneObject> image = UiRect::Create("ImageTips", canvas)->Node();
    // From here on there is an image tip under the top canvas. Its node is the object that both
    // kinds of tip name when they ask for the sound.
    overlay->SetTopCanvas(canvas);
    RoDurir::UIOverlay::ShowCommonTips("Simple");
    RoDurir::UIOverlay::ShowTipsFloat("Floating");
    RunSeconds(0.25f);
    ASSERT_EQ(asked.size(), 2u);
    for (const VuzavErizevo::WwisePlayBankData& data : asked) {
        EXPECT_EQ(data.gameObject, image);
        EXPECT_EQ(data.wwise_bankName, "SFX.bnk");
        EXPECT_EQ(data.wwise_eventName, "commonTips");
        EXPECT_FALSE(data.isBackGround);
    }
}

}  // namespace
