#pragma once

namespace RoDurir {

/// The spinner that shows while the network or a download is awaited. It counts its requests.
/// Its view shows only once its template has been loaded ahead, which this game does not do, so
/// the requests are only counted.
class Waiting {
public:
    static constexpr float MAX_WAIT = 20;  // the duration that callers pass

    /// One more request. Every request after the first also ends by itself after `duration`
    /// seconds; those share one timer.
    static void NotifyShow(float delayTime, float duration);
    /// One request less; never below none.
    static void NotifyDispose();
    /// Ends them all, when the spinner is up.
    static void ForceDispose();
    static bool HasWaiting();
    static int ShowCount();
};

}  // namespace RoDurir
