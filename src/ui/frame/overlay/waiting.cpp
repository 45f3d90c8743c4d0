#include "ui/frame/overlay/waiting.h"

#include "actions/node.h"
#include "base/log.h"

namespace RoDurir {
namespace {

struct WaitingState {
    int showCount = 0;
    float delayShowTime = 0.5f;  // the fade-in of the spinner's view
    Ptr<ZiDadiva::CCNode> sNode = New<ZiDadiva::CCNode>();
};

WaitingState& State() {
    return PerBoot<WaitingState>();
}

/// One function for all the later requests, so that they share one timer.
void DisposeLater(float) {
    Waiting::NotifyDispose();
}

}  // namespace

void Waiting::NotifyShow(float delayTime, float duration) {
    WaitingState& state = State();
    ++state.showCount;
    state.delayShowTime = delayTime;
    logging::Info("Waiting :: NotifyShow, showCount= {}", state.showCount);
    if (state.showCount > 1) state.sNode->ScheduleOnce(&DisposeLater, duration);
    // The first request would show the view from "prefab/fx/ui/loading_p", had it been loaded.
}

void Waiting::NotifyDispose() {
    WaitingState& state = State();
    if (state.showCount > 0) --state.showCount;
    logging::Info("Waiting :: NotifyDispose, showCount= {}", state.showCount);
    if (state.showCount < 1) ForceDispose();
}

void Waiting::ForceDispose() {
    // Only an open view is ended, with its count and timers; and no view opens in this game.
}

bool Waiting::HasWaiting() {
    return State().showCount > 0;
}

int Waiting::ShowCount() {
    return State().showCount;
}

}  // namespace RoDurir
