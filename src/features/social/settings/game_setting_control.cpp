#include "features/social/settings/game_setting_control.h"

#include "base/boot.h"
#include "base/parse.h"
#include "engine/device/preferences.h"

namespace {

template <class Number>
Number Read(const std::string& key, const char* fallback) {
    const std::string text = CGameSetting_Control::GetValue(key, fallback);
    if constexpr (std::is_same_v<Number, float>) {
        return parse::TryFloat(text).value_or(parse::Float(fallback));
    } else {
        return parse::TryInt(text).value_or(parse::Int(fallback));
    }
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
