#include "core/framework/system_manager.h"

#include <stdexcept>

#include "base/boot.h"
#include "core/timing/date_time.h"

namespace RoDurir {

Ref<SystemManager> SystemManager::getInstance() {
    return PerBoot<Ref<SystemManager>>();
}

void SystemManager::PostExpensiveTask(const Ref<Object>& lifecircleObj,
                                      const Delegate<>& taskAction, int priority) {
    if (!IsInMainThead()) throw std::logic_error("PostExpensiveTask只能由主线程调用");
    taskQueue.PostTask(lifecircleObj, taskAction, priority);
}

double SystemManager::GetCurrentClientTime() {
    return (DateTime::Now() - DateTime()).TotalSeconds();
}

double SystemManager::CurrentTimeMillis() {
    return (DateTime::Now() - DateTime()).TotalMilliseconds();
}

void SystemManager::SyncServerTime(double serverSeconds) {
    syncServerSeconds = serverSeconds;
    syncClientSeconds = GetCurrentClientTime();
}

void SystemManager::OnCreated() {
    main_thread::Prepare();
}

void SystemManager::OnStarted() {
    PerBoot<Ref<SystemManager>>() = this;
}

void SystemManager::OnFrame() {
    main_thread::RunPosted();
}

void SystemManager::OnFrameEnd() {
    taskQueue.ExecuteTasks();
}

}  // namespace RoDurir
