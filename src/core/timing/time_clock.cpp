/*
 * Two kinds of ticker ride on the hub's frame list: `TimeClockOne` adds up frame deltas, and
 * `TimeRepeat` compares game time with the start of its interval. Each becomes part of its
 * action's target, if there is one, and subscribes itself on construction. A table for each kind
 * hands out ids and keeps references, through which a ticker is later unsubscribed.
 */
#include "core/timing/time_clock.h"

#include <unordered_map>

#include "base/boot.h"
#include "core/timing/game_updater.h"

namespace Ko::Util {
namespace {

class TimeClockOne final : public Object {
public:
    TimeClockOne(float delaytime, const Delegate<>& action) : delaytime(delaytime), action(action) {
        if (action.Target()) BecomePartOf(*action.Target());
        CGameUpdater::AddToUpdater({this, &TimeClockOne::Update});
    }

    void UnRegister() { CGameUpdater::RemoveFromUpdater({this, &TimeClockOne::Update}); }

private:
    void Update(float delta) {
        time += delta;
        if (!CGameUpdater::IsDue(delaytime, time)) return;
        // Keeps the surplus: with an interval of 1, a sum of 3.5 fires now and in the next two
        // frames, then leaves about half a second. It is taken off before the action runs, so a
        // throw there does not repeat the interval.
        time -= delaytime;
        action();
    }

    float time = 0;
    float delaytime;
    Delegate<> action;
};

/// Tickers by id. The hub owns them, so those that it has dropped are simply gone.
template <class Ticker>
class TickerTable : public Singleton<TickerTable<Ticker>> {
public:
    int64_t Add(const Ptr<Ticker>& ticker) {
        // Clears out tickers that ended without `Remove`, so their entries don't pile up.
        std::erase_if(tickers, [](const auto& entry) { return !entry.second; });
        tickers.emplace(++lastId, ticker);
        return lastId;
    }

    void Remove(int64_t id) {
        // Takes the entry out before unsubscribing. An unknown id gives an empty result and does
        // nothing.
        const auto entry = tickers.extract(id);
        if (entry && entry.mapped()) entry.mapped()->UnRegister();
    }

    void Clear() {
        while (!tickers.empty()) Remove(tickers.begin()->first);
        lastId = 0;
    }

private:
    std::unordered_map<int64_t, Ref<Ticker>> tickers;
    int64_t lastId = 0;
};

}  // namespace

int64_t TimeClock::Register(float interval, const Delegate<>& action) {
    return TickerTable<TimeClockOne>::Instance().Add(New<TimeClockOne>(interval, action));
}

void TimeClock::Unregister(int64_t index) {
    TickerTable<TimeClockOne>::Instance().Remove(index);
}

void TimeClock::Clear() {
    TickerTable<TimeClockOne>::Instance().Clear();
}

TimeRepeat::TimeRepeat(float updatetime, const Delegate<>& callback, bool firstdo,
                       float delaytime) {
    Init(updatetime, callback, firstdo, delaytime);
}

void TimeRepeat::Init(float interval, const Delegate<>& action, bool firstdo, float delaytime) {
    updatetime = interval;
    callback = action;
    // At time 10 with an interval of 2 and a delay of 3, the start is 13 and the first call comes
    // at 15. With `firstdo` the start is 11, and the call comes at 13.
    starttime = CGameUpdater::TimeAlive() + delaytime - (firstdo ? interval : 0);
    if (action.Target()) BecomePartOf(*action.Target());
    Register();
}

void TimeRepeat::Register() {
    CGameUpdater::AddToUpdater({this, &TimeRepeat::Update});
}

void TimeRepeat::UnRegister() {
    CGameUpdater::RemoveFromUpdater({this, &TimeRepeat::Update});
}

void TimeRepeat::Update(float) {
    if (!CGameUpdater::IsDue(updatetime, CGameUpdater::TimeAlive() - starttime)) return;
    // Moves on by one interval rather than to the present, so a late frame does not shift the
    // later calls.
    starttime += updatetime;
    callback();
}

int TimeRegister::Register(float updatetime, const Delegate<>& callback, bool firstdo,
                           float delaytime) {
    return static_cast<int>(TickerTable<TimeRepeat>::Instance().Add(
        New<TimeRepeat>(updatetime, callback, firstdo, delaytime)));
}

void TimeRegister::UnRegister(int index) {
    TickerTable<TimeRepeat>::Instance().Remove(index);
}

}  // namespace Ko::Util
