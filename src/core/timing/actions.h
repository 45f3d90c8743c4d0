#pragma once

#include <vector>

#include "base/delegate.h"
#include "core/timing/game_updater.h"

/// One step for a `CAction` to run. Derive from it, and call `Finish` when the step is over.
class CActionBase : public Object {
public:
    bool IsFinished() const { return finished; }

    /// Starts it, unless it is under way or finished in this very frame.
    void Initialize();
    void Update();
    /// `Initialize`, then `Update`. True when it is finished afterwards.
    bool Step();
    void Finish();
    void FinishForce();
    void UpdateTarget() { OnUpdateTarget(); }
    void Reset();

protected:
    virtual void OnInitialize() = 0;
    virtual void OnUpdate() {}
    virtual void OnUpdateTarget() {}
    virtual void OnFinishForced() {}
    virtual void OnFinished() { OnFinishedAfter(); }
    virtual void OnFinishedAfter() {}

private:
    bool finished = false;
    bool initialized = false;
    int frameFinish = 0;
};

/// Waits on the game clock, which stands still in a pause.
class CActionWaitTime : public CActionBase {
public:
    explicit CActionWaitTime(float seconds = 0) : TimeWait(seconds) {}

    float TimeWait;

protected:
    void OnInitialize() override { timeStart = Now(); }
    void OnUpdate() override;
    virtual float Now() const { return CGameUpdater::TimeAlive(); }

private:
    float timeStart = 0;
};

/// Waits on the unscaled clock, which runs through a pause.
class CActionWaitFixedTime final : public CActionWaitTime {
public:
    using CActionWaitTime::CActionWaitTime;

private:
    float Now() const override { return CGameUpdater::unscaleAliveTime(); }
};

/// Makes one call. If the call throws, the action is not finished and is tried again next tick.
class CActionDelegate final : public CActionBase {
public:
    explicit CActionDelegate(const Delegate<>& action) : action(action), hold(action) {}

private:
    void OnInitialize() override;

    Delegate<> action;
    CGameUpdater::Hold hold;
};

/// Runs its children side by side, and finishes with the last of them. Each time it starts, all
/// of its children start again.
class CActionRow final : public CActionBase {
public:
    void Add(Ptr<CActionBase> action) { children.push_back(std::move(action)); }

private:
    void OnInitialize() override;
    void OnUpdate() override;
    void OnFinishForced() override;

    std::vector<Ptr<CActionBase>> children;
};

/// Runs its children in turn, at most one a tick, and finishes one tick after the last.
class CActionSequence final : public CActionBase {
public:
    void AddAction(Ptr<CActionBase> action) { children.push_back(std::move(action)); }

private:
    void OnInitialize() override { index = 0; }
    void OnUpdate() override;
    void OnUpdateTarget() override;
    void OnFinishForced() override;

    std::vector<Ptr<CActionBase>> children;
    size_t index = 0;
};
