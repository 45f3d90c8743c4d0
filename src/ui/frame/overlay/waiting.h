#pragma once

namespace RoDurir {

/// The spinner that shows while the network or a download is awaited. It counts its requests.
class Waiting {
public:
    /// One more request, which fades in over `delay` seconds and ends by itself after `duration`.
    static void NotifyShow(float delay, float duration);
    /// One request less.
    static void NotifyDispose();
    /// Ends them all.
    static void ForceDispose();
};

}  // namespace RoDurir
