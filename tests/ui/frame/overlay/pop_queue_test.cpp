// The framework's queue of pop-ups and its waiting indicator.

#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/render/effects/sprite_renderer.h"
#include "engine/ui/image.h"
#include "support/calls.h"
#include "support/client/client_test.h"
#include "ui/frame/overlay/pop_layout_stack_mgr.h"
#include "ui/frame/overlay/waiting.h"
#include "ui/frame/popups/layouts/pop_manager.h"

namespace {

using RoDurir::PopLayoutStackMgr;
using RoDurir::Waiting;
using RoDurir::Item::PopLayout;

// Each test gets its own queue component, on a node placed beneath the front top-most node. The
// tests push factories, let frames pass and then look at what was opened.
class PopQueue : public ClientTest {
protected:
    PopQueue() {
        queue = SceneObject::Create("stage", CGameMgr::ObjNode().m_FrontTopMost())
                    ->AddComponent<PopLayoutStackMgr>();
    }

    /// A factory of a system pop-up that it also keeps.
    PopLayoutStackMgr::Factory Opening() {
        // The lambda holds a bare pointer to the fixture, so the queue must not run it once the
        // test is over. Every run makes a new layout, shows it and records it.
        return [this] {
            auto layout = New<PopLayout>("prefab/ui/dialog_confirm_cancel_ui",
                                         "Dialog_Confirm_Cancel_UI", "", true, true);
            layout->isBlurBackGround = false;
            layout->show();
            opened.push_back(layout);
            return Ptr<PopLayout>(layout);
        };
    }

    Ref<PopLayoutStackMgr> queue;
    // Its size is the number of factories that have run, and its index is the order in which they
    // ran. The handles also let a test close a pop-up itself.
    std::vector<Ptr<PopLayout>> opened;
};

TEST_F(PopQueue, OpensOnePopupAFrameAfterTheLastClosedAndCallsBackWhenDry) {
    Calls done;
    queue->PushPopLayout(Opening(), done.Count());
    queue->PushPopLayout(Opening(), {});
    EXPECT_TRUE(opened.empty());  // a frame later
    RunFrames();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_TRUE(queue->IsShowing());
    // The one counted is the second pop-up, still waiting; the one on show has already left the
    // stack.
    EXPECT_EQ(queue->StackCount(), 1);
    opened[0]->dispose();
    RunFrames();
    ASSERT_EQ(opened.size(), 2u);
    // The callback came with the first push, yet closing that pop-up does not run it, because
    // another was queued. It runs when the second closes, within dispose itself, as no frame
    // passes before the next check.
    EXPECT_EQ(*done, 0);
    opened[1]->dispose();
    EXPECT_EQ(*done, 1);
    EXPECT_FALSE(queue->IsShowing());
    // A factory that gives none is passed over.
    queue->PushPopLayout([] { return Ptr<PopLayout>(); }, done.Count());
    RunFrames();
    // The empty result leaves nothing to wait for, so the queue runs dry again and the count goes
    // from 1 to 2.
    EXPECT_EQ(*done, 2);
}

TEST_F(PopQueue, HeldBackPopupsOpenOnlyOnceReleasedAndTheirCallbackAfterTheLast) {
    Calls done;
    queue->SetDelayShow(true);
    queue->PushPopLayout(Opening(), done.Count());
    RunFrames(3);
    EXPECT_TRUE(opened.empty());
    // A pop-up that is held back is kept apart from the stack, so the count stays 0 although one
    // was pushed.
    EXPECT_EQ(queue->StackCount(), 0);
    queue->SetDelayShow(false);
    RunFrames();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(*done, 0);
    opened[0]->dispose();
    EXPECT_EQ(*done, 1);

    // Cleared during its frame's wait, the queue opens nothing.
    queue->PushPopLayout(Opening(), {});
    queue->Clear();
    RunFrames();
    // The one counted is the pop-up from the first half of the test; the cleared factory never
    // ran.
    EXPECT_EQ(opened.size(), 1u);
}

TEST_F(PopQueue, TheWaitingSpinnerIsAClearModalPopupClosedByTheLastRelease) {
    for (int i = 0; i < 3; ++i) Waiting::NotifyShow(0.5f, Waiting::MAX_WAIT);
    EXPECT_FALSE(Waiting::Current()) << "no spinner without its template";
    for (int i = 0; i < 3; ++i) Waiting::NotifyDispose();
    EXPECT_FALSE(Waiting::HasWaiting());
    // If the count could fall to -1 here, the three requests below would bring it only to 2, and
    // the second release would close the spinner too early.
    Waiting::NotifyDispose();  // at none it stays at none
    EXPECT_EQ(Waiting::ShowCount(), 0);

    Waiting::PreloadView();
    RunFrames(2);  // the asset service's load is started in one frame and found done in the next
    for (int i = 0; i < 3; ++i) Waiting::NotifyShow(0.5f, Waiting::MAX_WAIT);
    const Ref<Waiting> spinner = Waiting::Current();
    ASSERT_TRUE(spinner);
    EXPECT_TRUE(RoDurir::Item::PopManager::System()->HasPopPanel(spinner));
    EXPECT_TRUE(spinner->mode);
    // The layer that takes the touches is there but has an alpha of 0, so it does not darken the
    // screen.
    EXPECT_EQ(spinner->layout_GameObject->GetComponent<Image>()->GetColor().a, 0);
    // Its ring fades in over the delay that the request gave.
    ASSERT_TRUE(RunUntil([&] { return spinner->IsInited; }));
    const Ref<SpriteRenderer> ring = spinner->prefab_GameObject->GetComponent<SpriteRenderer>();
    ASSERT_TRUE(ring);
    EXPECT_LT(ring->color.a, 0.5f);
    RunSeconds(0.6f);
    EXPECT_FLOAT_EQ(ring->color.a, 1);
    // Three requests less two releases leave one, which still keeps the spinner open.
    for (int i = 0; i < 2; ++i) Waiting::NotifyDispose();
    EXPECT_TRUE(spinner);
    Waiting::NotifyDispose();
    EXPECT_FALSE(Waiting::Current());
    EXPECT_TRUE(spinner->IsDisposed);
    EXPECT_EQ(RoDurir::Item::PopManager::System()->getPopCount(), 0);
}

}  // namespace
