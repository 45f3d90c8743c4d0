#pragma once

#include <cstdint>

#include "base/delegate.h"

// Repeating calls that ride on the update hub: they stop during a pause, fire at most once a frame
// (catching up over the next ones), and end when the battle is released.

/// Clocks that add up the frame time.
namespace Ko::Util::TimeClock {

/// Calls `action` every `interval` seconds. Ids start at 1.
int64_t Register(float interval, const Delegate<>& action);
void Unregister(int64_t index);
/// Stops every clock; ids start at 1 again.
void Clear();

}  // namespace Ko::Util::TimeClock

namespace Ko::Util {

/// Calls every `updatetime` seconds of game time: first after `delaytime` and one interval, or
/// after `delaytime` alone with `firstdo`. Make it with `New`; it starts at once.
class TimeRepeat final : public Object {
public:
    TimeRepeat(float updatetime, const Delegate<>& callback, bool firstdo, float delaytime);

    /// Starts again, with one more subscription.
    void Init(float interval, const Delegate<>& action, bool firstdo, float delaytime);
    void Register();
    void UnRegister();

private:
    void Update(float delta);

    float updatetime = 0;
    float starttime = 0;  // when the running interval began
    Delegate<> callback;
};

/// `TimeRepeat`s by id. Ids start at 1.
namespace TimeRegister {

int Register(float updatetime, const Delegate<>& callback, bool firstdo = false,
             float delaytime = 0);
void UnRegister(int index);

}  // namespace TimeRegister
}  // namespace Ko::Util
