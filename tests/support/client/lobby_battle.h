#pragma once

#include <optional>
#include <string>
#include <string_view>

#include <functional>

#include "engine/math/vector.h"
#include "support/client/client_test.h"

class CGameBattleMgr;

/// The booted client with the moves of a player who starts a chapter battle from the lobby, fights
/// it with the stick and goes home through the pause window, answering the battle's windows on
/// the way.
class LobbyBattleTest : public ClientTest {
protected:
    using ClientTest::ClientTest;

    static CGameBattleMgr& Battle();

    /// Turns to the battle page, presses Play, and waits until the battle runs.
    void StartFromLobby();
    /// Fights on until `done`: walks out of a cleared room through its door, and stands and shoots
    /// in the next, stepping towards the nearest monster when its shots hit nothing for a while.
    /// `hit` hears of each hit on a monster, with the health it took and whether it killed. False
    /// when `seconds` pass first.
    [[nodiscard]] bool FightUntil(const std::function<bool()>& done, float seconds,
                                  const std::function<void(int64_t taken, bool killed)>& hit = {});
    /// Lets the stick go, leaves through the pause window's Home button and closes the settlement;
    /// false when the lobby does not come back.
    [[nodiscard]] bool GoHome();

    /// Answers the windows that a battle opens on the way, each once it can be tapped.
    void AnswerBattleWindows();
    /// Waits until a player could tap it, answering the battle's windows meanwhile, and taps it.
    void TapWhenFree(PanelType id, std::string_view path);
    /// The nearest active object of that path in the window, or none.
    static Ref<SceneObject> Seek(PanelType id, std::string_view path);
    /// A window of the battle's, in front of the stick.
    static bool AnyBattleWindow();
    /// The ids of the open windows, for a report.
    static std::string OpenWindows();

    /// Holds the stick towards `way` on the ground, or lets it go.
    void Steer(std::optional<Vec3> way);
    static std::optional<Vec3> DoorPosition();

    PointerDriver stick{[this] { RunFrames(); }, 1};

private:
    std::optional<Vec2> stickCentre;  // while the stick is held
};
