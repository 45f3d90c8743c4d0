/*
 * Checks the red points, which are flags with data that listeners can follow, and the counter of
 * requests the player waits for. The red point tests replace the game state with a player whose
 * level they set, because some kinds stay off until a system unlocks. Values go in through
 * SetRedPoint and come out either by asking for the state or by a call to each registered
 * listener. The last test raises and lowers the waiting count by hand and then by its timer.
 */
#include "config/game/game_state.h"
#include "support/client/client_test.h"
#include "support/engine_test.h"
#include "ui/frame/overlay/waiting.h"
#include "ui/frame/windows/red_point_module.h"

namespace {

/// A player of a level that the test sets.
struct PlayerOfLevel : GameState {
    int PlayerLevel() const override { return level; }
    int level = 1;
};

/// Counts what it is told, and may leave while it is told.
class Marker final : public Object, public IRedPointListener {
public:
    explicit Marker(std::vector<RedPointType> kinds, bool leaves = false)
        : kinds(std::move(kinds)), leaves(leaves) {}

    // The call is counted before the listener leaves, so a leaving marker ends at 1. Leaving from
    // inside the callback changes the set of listeners while the module is still telling them.
    void OnUpdateRedPoint(RedPointType) override {
        ++told;
        if (leaves) RedPoint_Module::UnRegisterListener(this);
    }
    std::optional<std::vector<RedPointType>> ListRedPoint() const override { return kinds; }

    std::vector<RedPointType> kinds;
    bool leaves;
    int told = 0;
};

class RedPoints : public EngineTest {
protected:
    // The members are made before this body runs, so player is already set although it is declared
    // below.
    RedPoints() { GameState::Replace(player); }

    const std::shared_ptr<PlayerOfLevel> player = std::make_shared<PlayerOfLevel>();
};

TEST_F(RedPoints, SomeKindsWaitForThePlayersLevel) {
    // The system locks open the camp at level 5 and training at level 3.
    RedPoint_Module::SetRedPoint(RedPointType::HeroCanUpgrade, true);
    RedPoint_Module::SetRedPoint(RedPointType::CanGetOfflineAward, true);
    // A value that is not a bool works as well: 2 reads as on, and the number can still be fetched
    // as data.
    RedPoint_Module::SetRedPoint(RedPointType::SuggestMelt, 2);
    struct Case {
        int level;
        bool upgrade, hint;
    };
    // The values are set once, before the loop, so the level is applied when the state is read.
    // Level 2 opens neither system, 3 opens training and with it the upgrade, and 5 opens the camp
    // and with it the hint.
    for (const Case& c : {Case{2, false, false}, {3, true, false}, {5, true, true}}) {
        player->level = c.level;
        EXPECT_EQ(RedPoint_Module::RedPointState(RedPointType::HeroCanUpgrade), c.upgrade)
            << c.level;
        EXPECT_EQ(RedPoint_Module::RedPointState(RedPointType::OfflineAwardHint), c.hint)
            << c.level;
        EXPECT_TRUE(RedPoint_Module::RedPointState(RedPointType::SuggestMelt));
    }
    // The level is still 5, so the hint goes out because its award was cleared. An empty value
    // means off, and the hint itself is not set anywhere in this test.
    RedPoint_Module::SetRedPoint(RedPointType::CanGetOfflineAward, {});
    EXPECT_FALSE(RedPoint_Module::RedPointState(RedPointType::OfflineAwardHint));
    EXPECT_EQ(RedPoint_Module::RedPointData(RedPointType::SuggestMelt).As<int>(), 2);
}

TEST_F(RedPoints, ListenersAreToldOnceEachAndMayLeaveWhileTold) {
    const Ptr<Marker> leaving = New<Marker>(std::vector{RedPointType::CatchNewSoldier}, true);
    const Ptr<Marker> staying =
        New<Marker>(std::vector{RedPointType::CatchNewSoldier, RedPointType::SuggestMelt});
    RedPoint_Module::RegisterListener(leaving);
    RedPoint_Module::RegisterListener(staying);
    // A second registration of the same listener adds nothing: two changes tell it twice, not four
    // times.
    RedPoint_Module::RegisterListener(staying);

    RedPoint_Module::SetRedPoint(RedPointType::CatchNewSoldier, std::vector{7, 8});
    RedPoint_Module::SetRedPoint(RedPointType::CatchNewSoldier, {});  // off, and still told
    EXPECT_EQ(leaving->told, 1);
    EXPECT_EQ(staying->told, 2);

    // One call is enough to leave, even after two registrations.
    RedPoint_Module::UnRegisterListener(staying);
    RedPoint_Module::SetRedPoint(RedPointType::SuggestMelt, true);
    EXPECT_EQ(staying->told, 2);
}

class WaitingCount : public ClientTest {};

TEST_F(WaitingCount, CountsRequestsAndReleasesTheLaterOnesAfterTheirTime) {
    using RoDurir::Waiting;
    for (int i = 0; i < 3; ++i) Waiting::NotifyShow(0.5f, Waiting::MAX_WAIT);
    EXPECT_EQ(Waiting::ShowCount(), 3);
    for (int i = 0; i < 3; ++i) Waiting::NotifyDispose();
    EXPECT_FALSE(Waiting::HasWaiting());
    // One release too many leaves the count at 0 and does not take it below.
    Waiting::NotifyDispose();
    EXPECT_EQ(Waiting::ShowCount(), 0);

    // The later requests share one timer, which releases one of them.
    for (int i = 0; i < 3; ++i) Waiting::NotifyShow(0.5f, Waiting::MAX_WAIT);
    // One second past the limit the shared timer has fired once: 3 - 1 = 2.
    RunSeconds(Waiting::MAX_WAIT + 1);
    EXPECT_EQ(Waiting::ShowCount(), 2);
}

}  // namespace
