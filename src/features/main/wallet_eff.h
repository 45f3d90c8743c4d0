#pragma once

#include <cstdint>

#include "base/delegate.h"
#include "engine/math/vector.h"

enum class WalletEnum;

/// Currency icons that burst out around a point and fly, one after another, into their slot of
/// the currency bar; each arrival reports its share, so that the balance counts up as they land.
class WalletEff_Panel {
public:
    using Arrival = Delegate<void(int64_t)>;

    /// From the middle of the screen.
    static void PlayGet(WalletEnum type, int64_t allcount, const Arrival& onArrive,
                        const Delegate<>& onFinish, bool showMask);
    /// To the currency's slot in the bar when it shows, else to where the kind belongs.
    static void PlayGet(WalletEnum type, int64_t allcount, Vec3 start, const Arrival& onArrive,
                        const Delegate<>& onFinish, bool showMask);
    static void PlayGet(WalletEnum type, int64_t allcount, Vec3 start, Vec3 end,
                        const Arrival& onArrive, const Delegate<>& onFinish, bool showMask);

    /// Ends every fly-in at once: its icons go, its mask lifts, and neither action runs. For a
    /// screen that closes while its gains are still in the air.
    static void StopAll();

    static constexpr int kMostIcons = 20;
};
