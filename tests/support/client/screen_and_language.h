#pragma once

#include <gtest/gtest.h>

#include <string>
#include <tuple>

#include "base/format.h"
#include "config/language/language_manager.h"
#include "engine/render/screen.h"

/// The height of a 720-wide screen, and a language's code.
using ScreenAndLanguage = std::tuple<int, std::string>;

/// A client fixture booted on a 720-wide screen of the parameter's height, then turned to the
/// parameter's language.
template <class Fixture>
class OnScreenInLanguage : public Fixture, public testing::WithParamInterface<ScreenAndLanguage> {
protected:
    OnScreenInLanguage() : Fixture(Fixture::Boot::Later) {
        Screen::SetSize(720, std::get<0>(GetParam()));
        this->BootClient();
        LanguageManager::Instance().ChangeLanguage(Language());
    }

    static const std::string& Language() { return std::get<1>(GetParam()); }
};

/// The tall and the short screen, each in every language that the game speaks.
inline auto TallAndShortInEachLanguage() {
    return testing::Combine(testing::Values(1280, 960),
                            testing::Values(LanguageManager::EN, LanguageManager::ES_ES,
                                            LanguageManager::PT_BR, LanguageManager::ID));
}

/// A case's name, as "720x960_ES_ES".
inline std::string ScreenAndLanguageName(const testing::TestParamInfo<ScreenAndLanguage>& info) {
    return fmt::format("720x{}_{}", std::get<0>(info.param), std::get<1>(info.param));
}
