#pragma once

#include <functional>
#include <string>

#include "config/language/language_manager.h"
#include "core/game/game_mgr.h"
#include "engine/render/screen.h"
#include "support/client/client_test.h"
#include "ui/frame/windows/app_panel.h"
#include "ui/frame/windows/panel_type.h"

/// The hero windows' tests.
class HeroWindowTest : public ClientTest {
protected:
    using ClientTest::ClientTest;

    /// On a tall and then a short screen, in every language in turn: `open` opens `window`,
    /// `look` is handed the language and the screen's height, and the window is closed again.
    /// Ends in English.
    void InEachLanguageTallAndShort(PanelType window, const std::function<void()>& open,
                                    const std::function<void(const std::string&, int)>& look) {
        for (const int height : {1280, 960}) {
            Screen::SetSize(720, height);
            CGameMgr::MeasureScreen();
            App_Panel::ClearCachePanels();  // a view is fitted to the screen when it is made
            for (const auto& [code, name] : LanguageManager::languagedic()) {
                LanguageManager::Instance().ChangeLanguage(code);
                open();
                look(code, height);
                App_Panel::CloseWindow(window);
                RunFrames(3);
            }
        }
        LanguageManager::Instance().ChangeLanguage(LanguageManager::EN);
    }
};
