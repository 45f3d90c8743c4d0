/*
 * Opens queued pop-ups one at a time and runs the collected callbacks when none is left. A push
 * asks for an opening, which happens a frame later; when the shown pop-up is disposed, the next is
 * asked for in the same way. While showing is delayed, pop-ups and callbacks gather in a second
 * pair of stores, which SetDelayShow(false) merges into the first.
 */
#include "ui/frame/overlay/pop_layout_stack_mgr.h"

#include "base/log.h"

namespace RoDurir {

void PopLayoutStackMgr::PushPopLayout(Factory func, const Delegate<>& callBack) {
    if (_delayShow) {
        _delayedPopLayoutQueue.push_back(std::move(func));
        if (callBack) _delayedCallBack += callBack;
        logging::Info("push a delay PopLayout: {}", _delayedPopLayoutQueue.size());
        return;
    }
    if (callBack) _callBack += callBack;
    _popLayoutQueue.push_back(std::move(func));
    logging::Info("push a new PopLayout: {}", _popLayoutQueue.size());
    RequestOpen();
}

void PopLayoutStackMgr::RequestOpen() {
    // Lets one opening run at a time. With A and B pushed together, B finds _wait_showing set and
    // stays queued until A is disposed.
    if (_wait_showing || _showing || _popLayoutQueue.empty()) return;
    _wait_showing = true;
    StartRoutine(OpenNext());
}

Routine PopLayoutStackMgr::OpenNext() {
    co_await NextFrame();
    _wait_showing = false;
    if (_popLayoutQueue.empty()) co_return;  // cleared meanwhile
    const Factory next = std::move(_popLayoutQueue.front());
    _popLayoutQueue.pop_front();
    // A factory that is empty or gives null shows nothing and so never reports a disposal; the
    // code below the block moves the queue on instead.
    if (const Ptr<Item::PopLayout> layout = next ? next() : nullptr) {
        const Delegate<> before = layout->DisposeCallback;
        const Ref<PopLayoutStackMgr> self(this);
        // Wraps the pop-up's own callback, which still runs first. `self` is checked because the
        // pop-up may outlive this manager.
        layout->DisposeCallback = Delegate<>::Unowned([before, self] {
            before();
            if (self) self->OnShownDisposed();
        });
        _showing = true;
        logging::Info("pop a new PopLayout: {}", _popLayoutQueue.size());
        co_return;
    }
    if (_popLayoutQueue.empty()) {
        FireCallBack();
    } else {
        RequestOpen();
    }
}

void PopLayoutStackMgr::OnShownDisposed() {
    _showing = false;
    if (!_popLayoutQueue.empty()) {
        RequestOpen();
    } else {
        FireCallBack();
    }
}

void PopLayoutStackMgr::FireCallBack() {
    // Copied and cleared before the call, so a callback added by one of these is kept for the next
    // time the queue runs dry.
    const Event<> callbacks = _callBack;
    _callBack.Clear();
    callbacks();
}

void PopLayoutStackMgr::SetDelayShow(bool value) {
    _delayShow = value;
    if (value) return;
    const bool moved = !_delayedPopLayoutQueue.empty();
    for (Factory& factory : _delayedPopLayoutQueue) _popLayoutQueue.push_back(std::move(factory));
    _delayedPopLayoutQueue.clear();
    if (!_delayedCallBack.Empty()) {
        const Event<> delayed = _delayedCallBack;
        _delayedCallBack.Clear();
        _callBack += Delegate<>::Unowned([delayed] { delayed(); });
    }
    if (moved) RequestOpen();
}

void PopLayoutStackMgr::Clear() {
    _popLayoutQueue.clear();
    _callBack.Clear();
    _showing = false;
    _wait_showing = false;
}

REGISTER_COMPONENT(PopLayoutStackMgr);

}  // namespace RoDurir
