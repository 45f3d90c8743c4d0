#pragma once

#include <functional>

#include "support/client/loopback_test.h"
#include "support/pointer_driver.h"
#include "ui/frame/windows/panel_type.h"

/// The whole client, booted as main() boots it, with a finger and a local server.
class ClientTest : public LoopbackTest {
protected:
    /// `Now` leaves the client booted past its login window, which a test of logging in keeps
    /// with `AtLogin`.
    enum class Boot { Now, Later, AtLogin };

    explicit ClientTest(Boot boot = Boot::Now);

    /// Runs the frames up to the hiding of the loading view.
    void BootClient();
    /// Quits and boots again on the same data. The server's accounts outlast it.
    void RestartClient();

    /// Enters on a device account whose server record `prepare` changes first, as the login does,
    /// with the shop's offers and the bag that it asks for, and keeps the account in the player's
    /// module. Opens no window.
    void EnterAccount(const std::function<void(server::Call&)>& prepare = {});
    /// The same, then opens the lobby.
    void EnterLobby(const std::function<void(server::Call&)>& prepare = {});
    /// Marks the account's main tutorial as played, as a `prepare` or through `AsPlayer`.
    static void PassTutorial(server::Call& call);

    /// Runs frames until the window is open; false after `seconds`.
    [[nodiscard]] bool AwaitWindow(PanelType id, float seconds = 10);
    /// The view of an open window. Throws for one that is not.
    static Ref<SceneObject> ViewOf(PanelType id);
    /// The nearest active object of that name or path in an open window. Throws when there is none.
    static Ref<SceneObject> Find(PanelType id, std::string_view path);
    /// Whether any active text in the scene contains `fragment`.
    static bool ShowsText(std::string_view fragment);

    bool keepLoginWindow = false;
    PointerDriver finger{[this] { RunFrames(); }};
};
