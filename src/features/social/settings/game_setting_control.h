#pragma once

#include <string>

#include "base/delegate.h"

/// The touch and pickup tunings, kept as plain texts in the preferences. The getters give the
/// stored value, or the default when nothing is stored.
class CGameSetting_Control {
public:
    /// Seconds within which two taps of the joystick count as one double tap.
    static float DoubleClick();
    /// Milliseconds after a dropped pickup lands before it can be collected.
    static int AbsorbDelay();
    // Percents of the joystick's base, knob and radius.
    static int JoyScaleBG();
    static int JoyScaleTouch();
    static int JoyRadius();

    static std::string GetValue(const std::string& key, const std::string& fallback);
    static void SetValue(const std::string& key, const std::string& value);

    /// The joystick's one listener, which recomputes its sizes.
    static Delegate<>& OnValueChange();
};
