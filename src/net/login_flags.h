#pragma once

#include "base/boot.h"

/// The flags of `Login_Control` that the rest of the client reads, apart from the login window.
struct LoginFlags : Singleton<LoginFlags> {
    static constexpr int kReloginAttempts = 10;

    /// The player has entered the game.
    bool IsLogined = false;
    /// A relogin cycle that the server asked for is running.
    bool IsReconnLogining = false;
    /// The next enter-game reply is a re-entry.
    bool IsReEnterGame = false;
    /// Attempts left in the relogin cycle; all of them while none runs.
    int reConnectCount = kReloginAttempts;
    /// The network layer paused a battle when it gave up; the next entry resumes it.
    bool IsLoginPaused = false;
};
