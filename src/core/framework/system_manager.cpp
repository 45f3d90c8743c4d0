/*
 * Drives main-thread work from the frame callbacks, and holds the clock and screen resolution
 * helpers. Creation prepares the main-thread queue, and start publishes this object for
 * getInstance. Posted work then runs in OnFrame, expensive tasks in OnFrameEnd.
 */
#include "core/framework/system_manager.h"

#include <stdexcept>

#include "base/boot.h"
#include "base/log.h"
#include "core/env/build.h"
#include "core/timing/date_time.h"
#include "engine/render/camera.h"
#include "engine/render/screen.h"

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

// Both readings are taken together, so their difference is the offset between the two clocks, time
// zone included.
void SystemManager::SyncServerTime(double serverSeconds) {
    syncServerSeconds = serverSeconds;
    syncClientSeconds = GetCurrentClientTime();
}

void SystemManager::InitRawResolution() {
    // Measuring again after DoSetResolution would take the lowered size for the raw one.
    if (rawWidth != 0) return;
    rawWidth = std::max(Screen::Width(), Screen::Height());
    rawHeight = std::min(Screen::Width(), Screen::Height());
    logging::Info("Raw Resolution: {}x{}", rawWidth, rawHeight);
}

Routine SystemManager::DoSetResolution(int width) {
    constexpr int kLeastGain = 100;
    // Until InitRawResolution has run both sides are zero, and the division below needs a width.
    if (Build::IsEditor() || rawWidth == 0 || rawHeight == 0) co_return;
    if (width + kLeastGain >= rawWidth) width = rawWidth;
    // Multiplying first keeps the integer division from giving zero: a raw 1920x1080 and width
    // 1280 give 1080 * 1280 / 1920 = 720. A width of 1820 has already become 1920.
    const int height = rawHeight * width / rawWidth;
    logging::Info("SetResolution: {}x{}", width, height);

    co_await EndOfFrame();
    const std::vector<Ref<Camera>> cameras = Camera::All();
    for (const Ref<Camera>& camera : cameras) camera->SetEnabled(false);
    Screen::SetSize(width, height);
    co_await EndOfFrame();
    for (const Ref<Camera>& camera : cameras) {
        // A camera may have been destroyed during the frame that was awaited.
        if (camera) camera->SetEnabled(true);
    }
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
