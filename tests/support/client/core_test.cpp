#include "support/client/core_test.h"

#include <thread>

#include "core/framework/system_manager.h"
#include "engine/device/folders.h"
#include "engine/scene/scene_object.h"

using namespace std::chrono_literals;

CoreTest::CoreTest() {
    Prepare();
}

CoreTest::~CoreTest() {
    engine.reset();  // shutdown still writes to the folder
}

void CoreTest::Restart() {
    RestartEngine();
    Prepare();
}

bool CoreTest::WaitFor(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!done() && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(1ms);
        RunFrames();
    }
    return done();
}

void CoreTest::Prepare() {
    folders::Choose(folder.Path());
    SceneObject::Create("root")->AddComponent<RoDurir::SystemManager>();
    RunFrames();
}
