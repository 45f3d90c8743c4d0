#pragma once

#include "core/framework/system_manager.h"

/// The boot object: it sets the screen up, starts the game when the framework root says so, and
/// handles the back key.
class CGameBoot final : public Component {
public:
    static void CallStart();

    void OnCreated() override;
    void OnFrame() override;

private:
    void OnFirstBackPress();

    float touchtime =
        0;  // game time of the last first press, so any press in the first 2 s is a second
    bool mNeedSelfQuit = false;  // that press was not taken by the channel
};

/// The framework root of the boot scene, which leads the start-up from frame to frame.
class BootSystemManager final : public RoDurir::SystemManager {
public:
    void OnStarted() override;

private:
    Routine StartGame();
    Routine Initialize();
    Routine EnterFirstStage();
};
