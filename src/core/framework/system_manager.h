#pragma once

#include "core/framework/services.h"
#include "core/threads/main_thread.h"
#include "core/threads/task_queue.h"

namespace RoDurir {

class IStageRunner;

/// The framework root. Each frame it runs what worker threads have handed over, and at the frame's
/// end the expensive tasks.
class SystemManager : public KoBehaviour {
public:
    /// Empty until the root has started.
    static Ref<SystemManager> getInstance();

    /// These three are for any thread.
    static main_thread::TaskId AddTaskInMainThread(std::function<void()> task) {
        return main_thread::Post(std::move(task));
    }
    static void RemoveTaskInMainThread(main_thread::TaskId id) { main_thread::Cancel(id); }
    static bool IsInMainThead() { return IsMainThread(); }

    /// Throws on any thread but the main one.
    void PostExpensiveTask(const Ref<Object>& lifecircleObj, const Delegate<>& taskAction,
                           int priority = TaskQueue::PRIORITY_NORMAL);

    /// The stage runner's current stage, if there are both. A template, so that only its callers
    /// need the window layer.
    template <class Runner = IStageRunner>
    static auto GetStage() {
        const Ref<Runner> runner = Services::GetService<Runner>();
        return runner ? runner->CurrentStage() : nullptr;
    }

    /// From 1970 to the local wall clock: the zone's offset stays in the result.
    static double GetCurrentClientTime();
    static double CurrentTimeMillis();
    void SyncServerTime(double serverSeconds);

    /// Measures the screen once.
    void InitRawResolution();
    /// Lowers the longer side to `width`, unless that would gain 100 pixels or fewer.
    Routine DoSetResolution(int width);

    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;
    void OnFrameEnd() override;

    /// Both clocks at the last synchronisation.
    double syncServerSeconds = -1;
    double syncClientSeconds = 0;

private:
    TaskQueue taskQueue;
    int rawWidth = 0;  // the longer side
    int rawHeight = 0;
};

}  // namespace RoDurir
