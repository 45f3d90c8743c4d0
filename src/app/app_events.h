#pragma once

#include "engine/scene/component.h"
#include "ui/frame/windows/panel_type.h"

/// Follows the application's focus, pausing and quitting, counts a battle's seconds of play, and
/// tells when only the main window is left open.
class AppEvents final : public Component {
public:
    /// True when the application goes to the background, false when it comes back.
    static Event<bool>& OnPauseReport();
    static Event<>& OnOnlyMain();
    static bool bQuit();

    /// After a login: offers to resume an unfinished battle, and says whether there is one.
    static bool check_app_start();

    void OnCreated() override;
    void OnFrameEnd() override;
    void OnAppFocus(bool focused) override;
    void OnAppPause(bool paused) override;
    void OnAppQuit() override;

private:
    void OnWindowOpen(PanelType id, const std::vector<PanelType>& open);
    void OnWindowClose(PanelType id, const std::vector<PanelType>& open);

    bool bFirstInGame = true;  // the pause report that follows start-up is still to come
    bool bCheckOnlyMain = false;
    int lastgametime = 0;  // the real second at which the play time last advanced
};
