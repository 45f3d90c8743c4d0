#include "app/client.h"

#include "assets/bundles/asset_bundle_manager.h"
#include "assets/service/asset_service.h"
#include "core/log/diagnostic.h"
#include "engine/assets/assets.h"
#include "engine/scene/scene_object.h"

namespace app {

void StartClient() {
    Diagnostic::OpenSession();
    // The bundles chosen decide what every later load sees, so they come before the boot scene.
    RoDurir::AssetBundleManager::StartUp();
    RoDurir::AssetService::Instance();
    const Ptr<SceneObject> scene = assets::LoadBuiltIn<SceneObject>("scene/Boot");
    if (!scene) throw std::runtime_error("The boot scene did not load");
    scene->Instantiate()->SetName("Boot");
}

}  // namespace app
