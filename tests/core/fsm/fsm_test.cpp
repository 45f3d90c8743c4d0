/*
 * Runs three kinds of state machine and compares the whole trace that their states or events write
 * to a string, so a missing, extra or misplaced step fails the test. CommonFsm finds its states by
 * number and FiniteStateMachine by C++ type, while VisualFSM takes them from an enum and moves on
 * triggers.
 */
#include "base/format.h"
#include "core/fsm/common_fsm.h"
#include "core/fsm/finite_state_machine.h"
#include "core/fsm/visual_fsm.h"
#include "support/engine_test.h"
#include "support/logged_errors.h"

namespace {

using namespace RoDurir;

TEST(CommonFsm, LeavesUnderTheNewKeyAndIgnoresNeedlessChanges) {
    struct State : FsmStateBase {
        State(CommonFsm& fsm, std::string& page) : fsm(fsm), page(page) {}
        void Enter() override { page += Format("+{0}", fsm.GetCurState()); }
        // By the time Leave runs the current key is already the new one, hence "-1>2" in the
        // trace.
        void Leave() override { page += Format("-{0}>{1}", fsm.GetPrevState(), fsm.GetCurState()); }

        CommonFsm& fsm;
        std::string& page;
    };
    std::string page;
    CommonFsm fsm(1);
    for (const int key : {1, 2}) fsm.RegistState(key, New<State>(fsm, page));
    fsm.Start();
    // 1 is already current and 9 was never registered, so only the change to 2 leaves a mark.
    for (const int key : {1, 9, 2}) fsm.SetState(key);
    EXPECT_EQ(page, "+1-1>2+2");
}

// The letter makes each state a type of its own, which the machine needs because changes are
// posted by typeid.
template <char Name>
struct Noting : FiniteState {
    explicit Noting(std::string& page) : page(page) {}
    void Begin(const EventArgs&) override {
        page += Format("{0}.begin ", Name);
        onBegin();
    }
    void End(bool abort) override { page += Format("{0}.{1} ", Name, abort ? "abort" : "end"); }
    void Run() override { page += Format("{0}.run ", Name); }

    std::string& page;
    Delegate<> onBegin;
};

TEST(FiniteStateMachine, CarriesOutChainedChangesBeforeItRuns) {
    std::string page;
    FiniteStateMachine machine;
    const auto passing = New<Noting<'a'>>(page);
    // Posts the next change from inside Begin. It waits until a has begun, but is carried out in
    // the same Update, so a never runs.
    passing->onBegin = {passing, [&] { machine.PostStateChange(typeid(Noting<'b'>)); }};
    machine.RegisterState(passing);
    machine.RegisterState(New<Noting<'b'>>(page));
    machine.StateChange += {passing, [&](const FiniteStateChangeEventArgs& change) {
                                page += Format("{0} ", change.Action);
                            }};
    // Without a state of this type, the post leaves no mark on the trace, and the valid one after
    // it is carried out.
    machine.PostStateChange(typeid(int));
    machine.PostStateChange(typeid(Noting<'a'>));
    machine.Update();
    machine.Abort();
    // Action 0 is reported after a Begin, 1 before an End and 2 after it, while Abort reports
    // nothing.
    EXPECT_EQ(page, "a.begin 0 1 a.end 2 b.begin 0 b.run b.abort ");

    machine.RegisterState(passing);
    ExpectLoggedError("already has a record");
    machine.PostStateChange(typeid(int));
    machine.Update();
    ExpectLoggedError("unregistered state of type 'int'");
    EXPECT_FALSE(machine.CurrentState());
}

enum class Door { Shut, Open, Broken };
// The names stand in the order of the enum's values, and the trace shows states by them.
constexpr auto EnumNames(Door) {
    return std::array{"Shut", "Open", "Broken"};
}

using VisualMachine = EngineTest;

TEST_F(VisualMachine, FollowsItsTriggersAndReportsEachChange) {
    std::string page;
    const Ref<VisualFSM> machine = VisualFSM::StartFSM<Door>("door");
    // Hooked up after StartFSM, the handler still hears of Shut being entered.
    machine->EventRaise +=
        {machine, [&](const EventRaiseEventArgs& raised) {
             page += Format("{0}:{1} ", raised.EventName, raised.Parameters.Get<std::string>(0));
         }};
    for (const Door state : {Door::Broken, Door{7}, Door::Open}) {
        machine->CrossFadeTriggerState(state);
    }
    // Takes back the trigger for Broken before any frame runs. As 7 is no state of Door, only Open
    // is left to follow.
    machine->ResetTriggerState(Door::Broken);
    RunFrames(3);
    EXPECT_EQ(page, "OnStateEnter:Shut OnStateExit:Shut OnStateEnter:Open ");
}

}  // namespace
