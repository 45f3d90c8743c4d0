#pragma once

#include "core/timing/game_updater.h"

/// Something that its owner polls until it has come true. It starts when it is made.
class ActionConditionBase {
public:
    virtual ~ActionConditionBase() = default;
    virtual bool IsFinish() const { return true; }

protected:
    float starttime = CGameUpdater::TimeAlive();
};

/// True once `time` seconds of game time have passed. A plain value: assign a new one to restart.
class ActionConditionTime final : public ActionConditionBase {
public:
    explicit ActionConditionTime(float seconds = 0) : time(seconds) {}
    static ActionConditionTime GetConditionTime(int milliseconds) {
        return ActionConditionTime(static_cast<float>(milliseconds) / 1000);
    }

    bool IsFinish() const override {
        return CGameUpdater::IsDue(time, CGameUpdater::TimeAlive() - starttime);
    }

    float time;
};
