// Framework pop-ups: their order, what they hide, touches outside them, and the text dialog.

#include <thread>

#include "engine/scene/scene_object.h"
#include "engine/ui/image.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "support/calls.h"
#include "support/client/client_test.h"
#include "support/logged_errors.h"
#include "support/picture.h"
#include "ui/frame/popups/layouts/dialog.h"
#include "ui/frame/popups/layouts/pop_manager.h"

namespace {

using RoDurir::Item::Dialog;
using RoDurir::Item::PopLayout;
using RoDurir::Item::PopManager;
using RoDurir::Item::DefaultDialogUtils::ShowTxtDialog;

constexpr char kBundle[] = "prefab/ui/dialog_confirm_cancel_ui";
constexpr char kView[] = "Dialog_Confirm_Cancel_UI";
constexpr int kViewFrames = 2;  // from a view's request to its arrival

class FramePopups : public ClientTest {
protected:
    static Ref<PopManager> System() { return PopManager::System(); }

    /// A system pop-up of the dialog's view, dimmed rather than blurred unless asked, once its
    /// view has come: the asset service starts its load in one frame and finds it done in the next.
    Ptr<PopLayout> Open(int priority = 0, bool blur = false, bool modal = true) {
        // Priority and blur are set between construction and show, because show uses them to place
        // the layout and choose its background.
        auto layout = New<PopLayout>(kBundle, kView, "", modal, true);
        layout->priority = priority;
        layout->isBlurBackGround = blur;
        layout->show();
        RunFrames(kViewFrames);
        return layout;
    }

    // Gives the manager's list from the bottom up. The bare pointers are for comparing only; the
    // handles held by each test keep the layouts alive.
    static std::vector<PopLayout*> Order() {
        std::vector<PopLayout*> order;
        for (const Ptr<PopLayout>& layout : System()->getPanelList()) order.push_back(layout.Get());
        return order;
    }
};

TEST_F(FramePopups, LieInOrderOfPriorityWithTheNewestOfEqualsOnTop) {
    ASSERT_TRUE(System()->PopRoot) << "the framework root's pop-ups have their layer";
    const auto first = Open(0);
    const auto high = Open(5);
    const auto second = Open(0);
    // The second pop-up of priority 0 goes above the first, yet stays beneath the one of priority
    // 5 although it was opened later.
    EXPECT_THAT(Order(), testing::ElementsAre(first.Get(), second.Get(), high.Get()));
    // Their objects lie in the same order under the layer.
    EXPECT_LT(first->layout_GameObject->SiblingIndex(), second->layout_GameObject->SiblingIndex());
    EXPECT_LT(second->layout_GameObject->SiblingIndex(), high->layout_GameObject->SiblingIndex());
    EXPECT_EQ(System()->GetTopPopLayout().Get(), high.Get());
    System()->RemoveAllDialog();
    EXPECT_EQ(System()->getPopCount(), 0);
    // The handles held here outlive the removal, so the disposed flag can still be read.
    EXPECT_TRUE(first->IsDisposed && second->IsDisposed && high->IsDisposed);
}

TEST_F(FramePopups, ANewPopupHidesThoseBeneathAndTheirReturnShowsThemAgain) {
    Calls hidden[3], shown[3];
    std::vector<Ptr<PopLayout>> layouts;
    for (int i = 0; i < 3; ++i) {
        auto layout = New<PopLayout>(kBundle, kView, "", true, true);
        layout->isBlurBackGround = false;
        layout->OnHideCB = hidden[i].Count();
        layout->OnShowCB = shown[i].Count();
        layout->show();
        // One frame per pop-up is fewer than a view needs to arrive, so the openings overlap and
        // each view comes in after the next pop-up is under way.
        RunFrames();
        layouts.push_back(layout);
    }
    // The first was hidden when the second loaded; when the third loaded its view went too.
    EXPECT_TRUE(layouts[0]->isFakeHide());
    EXPECT_FALSE(layouts[0]->prefab_GameObject->ActiveSelf());
    // The callback counts each hiding, even of a layout that is already hidden, so the first
    // stands at 2 while the second stands at 1.
    EXPECT_EQ(*hidden[0], 2);
    EXPECT_TRUE(layouts[1]->isFakeHide());
    EXPECT_EQ(*hidden[1], 1);
    EXPECT_FALSE(layouts[2]->isFakeHide());
    EXPECT_EQ(*shown[1], 1);

    layouts[2]->dispose();
    EXPECT_FALSE(layouts[1]->isFakeHide());
    EXPECT_TRUE(layouts[1]->layout_GameObject->ActiveInHierarchy());
    // The first call came when the pop-up itself was shown, the second when the one above it was
    // disposed. Both flags and callbacks change within dispose, before any frame runs.
    EXPECT_EQ(*shown[1], 2);
    // Being removed also calls the hide callback, so a listener cannot take the call to mean that
    // the pop-up will return.
    EXPECT_EQ(*hidden[2], 1);  // removed
    RunFrames();
    // The scene object outlives dispose until the next frame, which is why it is looked at only
    // after one has run.
    EXPECT_FALSE(layouts[2]->layout_GameObject);
}

TEST_F(FramePopups, ATouchBesideADimmedPopupClosesItUnlessItIsModalOrBlurred) {
    struct Case {
        bool modal;
        bool blur;
        bool closes;
    };
    // The fields are modal, blur, closes. Only the first case, neither modal nor blurred, lets a
    // touch outside close the pop-up.
    for (const Case c :
         {Case{false, false, true}, Case{true, false, false}, Case{false, true, false}}) {
        // Open takes blur before modal, the other way round from the fields of Case.
        const auto layout = Open(0, c.blur, c.modal);
        RunFrames();
        // Inside the board nothing happens.
        finger.Tap(layout->prefab_GameObject->Require("Frame"));
        EXPECT_FALSE(layout->IsDisposed);
        // This point is near the corner of the screen, well clear of the board.
        finger.TapAt({40, 40});
        EXPECT_EQ(layout->IsDisposed, c.closes) << c.modal << c.blur;
        // The modal and the blurred pop-up are still open at this point, and one left behind would
        // lie beneath the next case.
        System()->RemoveAllDialog();
    }
}

TEST_F(FramePopups, TheDimMaskIsBlackAtTheLayoutsOpacityOverTheScreen) {
    Picture::OpenDevice();
    RunFrames();
    // The point must lie beside the board, so that the mask alone changes its colour.
    const Vec2 beside{30, 100};
    // Taken before the pop-up opens, as the expected colour is worked out from it: a channel of
    // 0.8 has to come out at 0.2 under black at 0.75.
    const Color before = Picture::Take().At(beside);
    const auto dimmed = Open();
    // Drawn over everything beneath: a quarter of the light is left.
    EXPECT_THAT(Picture::Take().At(beside), IsColor(before * 0.25f + Color::Black() * 0.75f));
    const Ref<Image> mask = dimmed->layout_GameObject->GetComponent<Image>();
    ASSERT_TRUE(mask);
    EXPECT_EQ(mask->GetColor(), Color::Black().WithAlpha(0.75f));
    // The mask is as large as the pop-up layer itself, so no strip is left bright at the edges.
    EXPECT_EQ(UiRect::Of(dimmed->layout_GameObject)->Size(), UiRect::Of(System()->PopRoot)->Size());

    auto bare = New<PopLayout>(kBundle, kView, "", true, true);
    bare->isBlurBackGround = false;
    bare->isAlphaMask = false;
    bare->show();
    RunFrames(kViewFrames);
    // With both blur and mask off, no Image is added to the layout at all, rather than one that is
    // transparent.
    EXPECT_FALSE(bare->layout_GameObject->GetComponent<Image>());
}

TEST_F(FramePopups, FindsByIdOnlyWhatIsShown) {
    // The third argument is the id and the last says that this is not a system pop-up, so it needs
    // a stage to be shown on.
    auto waiting = New<PopLayout>(kBundle, kView, "later", true, false);
    waiting->show();  // no stage: it stays unshown
    const auto shown = Open();
    // The id is given after showing, and the search still finds it, so ids are compared at the
    // time of the call.
    shown->id = "NetworkStateHandler@reconnectDialog";
    EXPECT_EQ(System()->FindFirstPopLayoutByID("NetworkStateHandler@reconnectDialog").Get(),
              shown.Get());
    EXPECT_FALSE(System()->FindFirstPopLayoutByID("later"));
    EXPECT_EQ(System()->GetPopLayoutByType(typeid(PopLayout)).Get(), shown.Get());
    // The one shown is a plain PopLayout, so a search for Dialog finds nothing.
    EXPECT_FALSE(System()->GetPopLayoutByType(typeid(Dialog)));
}

TEST_F(FramePopups, ATextDialogShowsItsTextAndItsButtonsCloseItBeforeTheirListeners) {
    for (const bool onlyConfirm : {false, true}) {
        Calls confirmed, cancelled;
        const Ptr<Dialog> dialog = ShowTxtDialog("The tables are new.", true, confirmed.Count(),
                                                 cancelled.Count(), true, false, onlyConfirm);
        RunFrames(kViewFrames);
        ASSERT_TRUE(dialog && dialog->IsInited);
        const Ref<SceneObject> view = dialog->prefab_GameObject;
        EXPECT_EQ(view->Require<Text>("content")->GetText(), "The tables are new.");
        // With both buttons, confirm stands at 138, to the right of the middle. Alone it moves to
        // 0, the centre, and cancel is switched off.
        EXPECT_EQ(view->Require("confirm")->LocalPosition().x, onlyConfirm ? 0 : 138);
        EXPECT_EQ(view->Require("cancel")->ActiveSelf(), !onlyConfirm);
        // The text can be changed after the view has arrived, and the label follows at once.
        dialog->setText("Download them now?");
        EXPECT_EQ(view->Require<Text>("content")->GetText(), "Download them now?");

        // Each round taps just one button, so one counter must reach 1 while the other stays at 0.
        finger.Tap(view->Require(onlyConfirm ? "confirm" : "cancel"));
        EXPECT_TRUE(dialog->IsDisposed);
        EXPECT_EQ(System()->getPopCount(), 0);
        EXPECT_EQ(*confirmed, onlyConfirm ? 1 : 0);
        EXPECT_EQ(*cancelled, onlyConfirm ? 0 : 1);
    }
}

TEST_F(FramePopups, AWorkersDialogShowsAtTheNextFrame) {
    std::atomic<int> confirmed = 0;
    std::thread worker([&] {
        // A worker gets no dialog back, since it is made later, on the thread that runs the
        // frames. Listeners passed this way also run there, and whatever they capture must live
        // until then.
        EXPECT_FALSE(RoDurir::Item::DefaultDialogUtils::ShowTxtDialogFromAnyThread(
            "Retry the download?", true, [&] { ++confirmed; }, {}));
    });
    // Joining first makes sure that the request has been handed over, so the count of 0 below
    // shows that it waits for a frame and is not merely late.
    worker.join();
    EXPECT_EQ(System()->getPopCount(), 0);
    RunFrames();
    ASSERT_EQ(System()->getPopCount(), 1);
    RunFrames(kViewFrames);  // its view, asked for at that frame
    const Ref<PopLayout> dialog = System()->GetTopPopLayout();
    finger.Tap(dialog->prefab_GameObject->Require("confirm"));
    EXPECT_EQ(confirmed, 1);
}

TEST_F(FramePopups, ASystemDialogWaitsForItsLayer) {
    const Ref<SceneObject> root = System()->PopRoot;
    // Without its layer a system dialog has nowhere to go, so it is held and tried again in later
    // frames instead of being dropped.
    System()->PopRoot = nullptr;
    const Ptr<Dialog> dialog = ShowTxtDialog("Reconnect?", true, {}, {});
    RunFrames(3);
    EXPECT_FALSE(System()->HasPopPanel(dialog));
    System()->PopRoot = root;
    // One frame after the layer is back is enough for the waiting dialog to be added to it.
    RunFrames();
    EXPECT_TRUE(System()->HasPopPanel(dialog));
    EXPECT_EQ(dialog->layout_GameObject->Parent(), root);
}

TEST_F(FramePopups, WithoutATemplateNoDialogIsMade) {
    RoDurir::Item::DefaultDialogUtils::InitDefaultDialogUI("", "");
    // The failure shows in two ways: the caller gets a null dialog, which it has to check for, and
    // an error naming the bundle and the view is logged.
    EXPECT_FALSE(ShowTxtDialog("Nothing", true, {}, {}));
    ExpectLoggedError("DefaultDialogUtils.ShowTxtDialog assetBundle: resName:");
}

}  // namespace
