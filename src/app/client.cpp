#include "app/client.h"

#include "core/log/diagnostic.h"
#include "engine/assets/assets.h"
#include "engine/scene/scene_object.h"

namespace app {

void StartClient() {
    Diagnostic::OpenSession();
    const Ptr<SceneObject> scene = assets::LoadBuiltIn<SceneObject>("scene/Boot");
    if (!scene) throw std::runtime_error("The boot scene did not load");
    scene->Instantiate()->SetName("Boot");
}

}  // namespace app
