/*
 * Requests for the spinner are counted in state kept per boot: NotifyShow adds one and may set a
 * timer, the timer or a caller takes one away through NotifyDispose, and the spinner closes when
 * the count reaches zero. OnLoaded then fades in the view. Only the request that raises the count
 * from 0 to 1 can open a spinner, so PreloadView has to have finished before it.
 */
#include "ui/frame/overlay/waiting.h"

#include "actions/kinds/eases.h"
#include "actions/kinds/sprite_alpha.h"
#include "actions/node.h"
#include "base/log.h"
#include "engine/render/effects/sprite_renderer.h"
#include "ui/frame/windows/keyed_assets.h"

namespace RoDurir {
namespace {

struct WaitingState {
    Ptr<Waiting> waiting;
    Ptr<ZiDadiva::CCNode> sNode = New<ZiDadiva::CCNode>();
    int showCount = 0;
    float delayShowTime = 0.5f;  // the fade-in of the spinner's view
    Ptr<LoadedAsset> s_wait_asset;
};

WaitingState& State() {
    return PerBoot<WaitingState>();
}

/// One function for all the later requests, so that they share one timer.
void DisposeLater(float) {
    Waiting::NotifyDispose();
}

/// The first request's own.
void DisposeFirst(float) {
    Waiting::NotifyDispose();
}

}  // namespace

Waiting::Waiting(std::string assetBundle, std::string resName, std::string id, bool mode)
    : PopLayout(std::move(assetBundle), std::move(resName), std::move(id), mode, true) {}

void Waiting::NotifyShow(float delayTime, float duration) {
    WaitingState& state = State();
    ++state.showCount;
    state.delayShowTime = delayTime;
    logging::Info("Waiting :: NotifyShow, showCount= {}", state.showCount);
    if (state.showCount > 1) {
        state.sNode->ScheduleOnce(&DisposeLater, duration);
        return;
    }
    if (!state.s_wait_asset || !state.s_wait_asset->IsLoaded()) return;
    state.waiting = New<Waiting>(s_assetBundle, s_resName, "", true);
    // Hooked up before show(), and with `state.waiting` already set, because OnLoaded returns at
    // once when it finds no spinner there.
    state.waiting->AddNotifyLoadedCB(&Waiting::OnLoaded);
    // A clear mask, which still keeps the touches off what lies beneath.
    state.waiting->isBlurBackGround = false;
    state.waiting->isAlphaMask = true;
    state.waiting->AlphaMask = 0;
    state.waiting->show();
    state.sNode->ScheduleOnce(&DisposeFirst, duration);
}

void Waiting::OnLoaded() {
    WaitingState& state = State();
    if (!state.waiting || !state.waiting->prefab_GameObject) return;
    const Ref<SceneObject>& view = state.waiting->prefab_GameObject;
    Ref<SpriteRenderer> renderer = view->GetComponent<SpriteRenderer>();
    if (!renderer) renderer = view->GetComponentInChildren<SpriteRenderer>();
    if (!renderer) return;
    // The fade runs on the shared node rather than on the spinner, so ForceDispose has to stop it
    // there before the view goes.
    state.sNode->RunAction(New<ZiDadiva::CCEaseCubicIn>(
        New<ZiDadiva::CCActionSpriteAlpha>(state.delayShowTime, 0.f, 1.f, renderer)));
}

void Waiting::NotifyDispose() {
    WaitingState& state = State();
    if (state.showCount > 0) --state.showCount;
    logging::Info("Waiting :: NotifyDispose, showCount= {}", state.showCount);
    // With two requests the first end leaves a count of 1 and the spinner stays; the second brings
    // it to 0 and closes it.
    if (state.showCount < 1) ForceDispose();
}

void Waiting::ForceDispose() {
    WaitingState& state = State();
    if (!state.waiting) return;
    logging::Info("Waiting :: NotifyDispose, ForceDispose");
    state.showCount = 0;
    // Emptied before dispose(), so that a call that comes back here while the spinner closes finds
    // nothing left to close.
    const Ptr<Waiting> closing = std::exchange(state.waiting, nullptr);
    state.sNode->StopAllActions();
    // A timer left over from these requests would otherwise take one off the count of the next
    // spinner.
    state.sNode->UnscheduleAllSelectors();
    closing->dispose();
}

bool Waiting::HasWaiting() {
    return State().showCount > 0;
}

int Waiting::ShowCount() {
    return State().showCount;
}

void Waiting::PreloadView() {
    State().s_wait_asset = KeyedAssets::LoadAssetToReleaseList<SceneObject>(
        s_assetBundle, s_resName, nullptr, nullptr);
}

Ref<Waiting> Waiting::Current() {
    return State().waiting;
}

}  // namespace RoDurir
