/*
 * Stores each tuning as text in the preferences and reads it back as a number on every call, so a
 * change takes effect at the next read. The window fills its sliders from the same keys. A moved
 * slider maps its position to the tuning's range, writes the text, updates its label from the
 * store and then calls the one listener.
 */
#include "features/social/settings/game_setting_control.h"

#include "base/boot.h"
#include "base/format.h"
#include "base/parse.h"
#include "core/math/utils.h"
#include "engine/device/preferences.h"
#include "engine/ui/controls/button.h"
#include "engine/ui/controls/slider.h"
#include "engine/ui/text/text.h"
#include "ui/frame/windows/app_panel.h"

REGISTER_CONTROL(CGameSetting_Control);

namespace {

// Text that doesn't parse as the wanted type gives the fallback, just as a missing key does. The
// fallback is itself parsed, so it has to be a valid number.
template <class Number>
Number Read(const std::string& key, const char* fallback) {
    const std::string text = CGameSetting_Control::GetValue(key, fallback);
    if constexpr (std::is_same_v<Number, float>) {
        return parse::TryFloat(text).value_or(parse::Float(fallback));
    } else {
        return parse::TryInt(text).value_or(parse::Int(fallback));
    }
}

// A slider of the tuning window: its key, its range and the value it shows with nothing stored.
struct Tuning {
    const char* key;
    bool isFloat;
    float min;
    float max;
    float panelDefault;
};

// Each key names both the preference and the slider's node under the content, so the two have to
// change together. Max must differ from min, as the slider's position is divided by their
// difference.
constexpr Tuning kTunings[] = {
    {"DoubleClick", true, 0.05f, 0.5f, 0.3f}, {"AbsorbDelay", false, 0, 1000, 300},
    {"JoyScaleBG", false, 70, 130, 100},      {"JoyScaleTouch", false, 40, 130, 100},
    {"JoyRadius", false, 50, 150, 100},
};

// Whole tunings are written without a fraction, 100 as "100", because their getters read the text
// as an integer.
std::string Decimal(const Tuning& tuning, float value) {
    return tuning.isFloat ? Format("{0}", value) : Format("{0}", static_cast<int>(value));
}

}  // namespace

float CGameSetting_Control::DoubleClick() {
    return Read<float>("DoubleClick", "0.3");
}

int CGameSetting_Control::AbsorbDelay() {
    return Read<int>("AbsorbDelay", "0");
}

int CGameSetting_Control::JoyScaleBG() {
    return Read<int>("JoyScaleBG", "100");
}

int CGameSetting_Control::JoyScaleTouch() {
    return Read<int>("JoyScaleTouch", "100");
}

int CGameSetting_Control::JoyRadius() {
    return Read<int>("JoyRadius", "100");
}

std::string CGameSetting_Control::GetValue(const std::string& key, const std::string& fallback) {
    return Preferences::Instance().GetString(key, fallback);
}

void CGameSetting_Control::SetValue(const std::string& key, const std::string& value) {
    Preferences::Instance().SetString(key, value);
}

Delegate<>& CGameSetting_Control::OnValueChange() {
    return PerBoot<Delegate<>>();
}

Ref<SceneObject>& CGameSetting_Control::ContentParent() {
    return PerBoot<Ref<SceneObject>>();
}

void CGameSetting_Control::OnCreateOnce() {
    ViewObj()->Require<Button>("Button_Close")->onClick +=
        Delegate<>{this, [] { App_Panel::CloseWindow(WindowID_Setting); }};
    // Kept for OnCreateEvery, which looks up the sliders below it.
    ContentParent() = ViewObj()->Require("Scroll View/Viewport/Content");
}

void CGameSetting_Control::OnCreateEvery() {
    const Ref<SceneObject> content = ContentParent();
    for (const Tuning& tuning : kTunings) {
        const std::string key = tuning.key;
        const Ref<Slider> slider = content->Require<Slider>(key + "/Slider");
        const Ref<Text> text =
            content->Require<Text>(key + "/Slider/Handle Slide Area/Handle/Text");
        const std::string stored = GetValue(key, "");
        text->SetText(stored.empty() ? Decimal(tuning, tuning.panelDefault) : stored);
        const float value =
            stored.empty() ? tuning.panelDefault : parse::TryFloat(stored).value_or(0);
        // Drops the handler of an earlier run before a new one is added below; otherwise each run
        // would add another write and another call of the listener.
        slider->onValueChanged.Clear();
        // Maps the value to a share of the range: 100 in 70 to 130 gives 30 / 60 = 0.5.
        slider->SetValueSilently((value - tuning.min) / (tuning.max - tuning.min));
        slider->onValueChanged += Delegate<void(float)>{
            this, [tuning, key, text](float position) {
                // The reverse mapping: 0.34 in 40 to 130 gives 70.6, which is cut to 70 for a
                // whole tuning.
                float value = tuning.min + position * (tuning.max - tuning.min);
                value = tuning.isFloat ? Ko::Util::Utils::GetFloat2(value) : std::trunc(value);
                SetValue(key, Decimal(tuning, value));
                text->SetText(GetValue(key, ""));
                if (OnValueChange()) OnValueChange()();
            }};
    }
}
