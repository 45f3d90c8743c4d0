/*
 * Boots an engine on a temporary folder with a system manager as its root, and repeats that on the
 * same folder after a restart.
 */
#include "support/client/core_test.h"

#include "core/framework/system_manager.h"
#include "engine/device/folders.h"
#include "engine/scene/scene_object.h"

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

void CoreTest::Prepare() {
    folders::Choose(folder.Path());
    SceneObject::Create("root")->AddComponent<RoDurir::SystemManager>();
    RunFrames();
}
