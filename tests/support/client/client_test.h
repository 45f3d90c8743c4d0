#pragma once

#include <optional>

#include "server/local_server.h"
#include "support/engine_test.h"
#include "support/pointer_driver.h"
#include "ui/frame/windows/panel_type.h"

/// The whole client, booted as main() boots it, with a finger and a local server on loopback that
/// shares its clock. A frame begins only once every reply is queued.
class ClientTest : public EngineTest {
protected:
    /// `Now` leaves the client booted past its login window, which a test of logging in keeps
    /// with `AtLogin`.
    enum class Boot { Now, Later, AtLogin };

    explicit ClientTest(Boot boot = Boot::Now);

    /// Runs the frames up to the hiding of the loading view.
    void BootClient();
    /// Quits and boots again on the same data.
    void RestartClient();
    /// Also points the client's settings at it. Its accounts outlast it. Port 0 takes a free one.
    void StartServer(uint16_t port = 0);

    /// Runs frames until the window is open; false after `seconds`.
    [[nodiscard]] bool AwaitWindow(PanelType id, float seconds = 10);
    /// The view of an open window. Throws for one that is not.
    static Ref<SceneObject> ViewOf(PanelType id);
    /// The nearest active object of that name or path in an open window. Throws when there is none.
    static Ref<SceneObject> Find(PanelType id, std::string_view path);
    /// Whether any active text in the scene contains `fragment`.
    static bool ShowsText(std::string_view fragment);

    void BeforeFrame() override;

    std::optional<server::LocalServer> server;
    bool keepLoginWindow = false;
    PointerDriver finger{[this] { RunFrames(); }};
};
