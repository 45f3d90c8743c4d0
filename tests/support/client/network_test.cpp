/*
 * Builds one root object with the system manager, network and heartbeat components, then starts a
 * server that keeps no accounts on disk.
 */
#include "support/client/network_test.h"

#include "core/framework/system_manager.h"
#include "engine/scene/scene_object.h"
#include "net/heartbeat_mgr.h"
#include "net/net_work_mgr.h"

NetworkTest::NetworkTest() : LoopbackTest(Accounts::Forgotten) {
    const Ref<SceneObject> root = SceneObject::Create("Framework");
    root->AddComponent<RoDurir::SystemManager>();
    root->AddComponent<NetWorkMgr>();
    root->AddComponent<HeartbeatMgr>();
    StartServer();
}
