#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "engine/assets/assets.h"
#include "engine/render/screen.h"
#include "engine/ui/text/text.h"
#include "engine/ui/ui_rect.h"
#include "support/client/client_test.h"
#include "support/picture.h"
#include "ui/frame/tips/fixed_tips_manager.h"
#include "ui/frame/tips/float_tips_manager.h"

namespace {

/// The toasts' views, placed as their managers place those of the effect pool.
class Toasts : public ClientTest {
protected:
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

TEST_F(Toasts, AFloatingToastStaysItsTimeThenLeavesAndStandsStillWhilePaused) {
    for (const bool paused : {false, true}) {
        const Ref<FloatTipsCtrl> toast = Floating();
        auto leaving = std::make_shared<int>(0);
        toast->TipCallback = Delegate<>::Unowned([leaving] { ++*leaving; });
        toast->Init("Not enough gems", "");
        if (paused) CGameMgr::SetPause(true);
        RunSeconds(2.9f);
        EXPECT_EQ(*leaving, 0);
        RunSeconds(0.6f);
        EXPECT_EQ(*leaving, paused ? 0 : 1);
        RunSeconds(0.5f);
        EXPECT_EQ(static_cast<bool>(toast), paused) << "gone back to the pool once it has left";
        if (paused) CGameMgr::SetPause(false);
    }
}

TEST_F(Toasts, AForcedEndLeavesAtTheNextFrame) {
    const Ref<FloatTipsCtrl> toast = Floating();
    toast->Init("Purchase complete", "");
    RunFrames();
    toast->ForceEndOnce = true;
    RunSeconds(0.5f);
    EXPECT_FALSE(toast);
}

TEST_F(Toasts, ACentreTipRisesFadesAndHidesAlsoWhilePaused) {
    const Ref<FixedTipsCtrl> tip = Centre();
    tip->SetText("Reward preview", Color(1, 1, 1, 1));
    CGameMgr::SetPause(true);
    tip->Init();
    RunSeconds(0.75f);
    EXPECT_GT(tip->Node()->LocalPosition().y, 50);
    RunSeconds(1);
    EXPECT_FALSE(tip->Node()->ActiveSelf());
    EXPECT_TRUE(tip) << "kept for the next time";
    CGameMgr::SetPause(false);
}

TEST_F(Toasts, WithoutAnEffectPoolAToastIsOverAtOnceAndDoesNotBlockTheNext) {
    FloatTipsManager::Instance().Show("First");
    FloatTipsManager::Instance().Show("Second");
    FloatTipsManager::Instance().Clear();
    FixedTipsManager::Instance().Show("Note");
}

TEST_F(Toasts, LookFinishedOnEveryScreen) {
    for (const auto& [width, height] : {std::pair{720, 1280}, {720, 1560}, {720, 960}}) {
        Screen::SetSize(width, height);
        const Ref<FloatTipsCtrl> toast = Floating();
        toast->Init("Fireball", "Every third shot bursts into flame and burns nearby foes.");
        const Ref<FixedTipsCtrl> tip = Centre();
        tip->SetText("Press Back again to quit", Color(1, 1, 1, 1));
        tip->InitNotAni("Press Back again to quit");
        UiRect::Of(tip->Node())->SetAnchoredPosition({0, -300});
        RunSeconds(0.5f);
        Picture::Take().Save(fmt::format("frame_toasts_{}x{}", width, height));
        toast->Node()->Destroy();
        tip->Node()->Destroy();
    }
}

}  // namespace
