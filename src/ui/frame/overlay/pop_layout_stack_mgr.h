#pragma once

#include <deque>
#include <functional>

#include "base/delegate.h"
#include "engine/scene/component.h"
#include "ui/frame/popups/layouts/pop_layout.h"

namespace RoDurir {

/// A stage's queue of pop-ups, opened one after another, each once the one before is disposed.
/// Its callbacks run once when the queue runs dry.
class PopLayoutStackMgr final : public Component {
public:
    /// Gives a pop-up already shown, or none.
    using Factory = std::function<Ptr<Item::PopLayout>()>;

    void PushPopLayout(Factory func, const Delegate<>& callBack);
    /// A `T`, made and shown when its turn comes.
    template <class T>
    void PushPopLayout(const Delegate<>& callBack) {
        PushPopLayout(
            [] {
                auto layout = New<T>();
                layout->show();
                return Ptr<Item::PopLayout>(layout);
            },
            callBack);
        RequestOpen();
    }

    bool DelayShow() const { return _delayShow; }
    /// Turned off, it queues what was held back, in order, and opens the next.
    void SetDelayShow(bool value);
    bool IsShowing() const { return _showing; }
    int StackCount() const { return static_cast<int>(_popLayoutQueue.size()); }
    /// Empties the queue and forgets its callbacks; what is held back stays.
    void Clear();

    Event<> _callBack{this};
    Event<> _delayedCallBack{this};

private:
    void RequestOpen();
    Routine OpenNext();
    void OnShownDisposed();
    void FireCallBack();

    std::deque<Factory> _popLayoutQueue;
    std::deque<Factory> _delayedPopLayoutQueue;
    bool _showing = false;
    bool _wait_showing = false;
    bool _delayShow = false;
};

}  // namespace RoDurir
