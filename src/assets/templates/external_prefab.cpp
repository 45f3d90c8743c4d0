/*
 * Puts an instance of a prefab under the component's own node, taken from the direct prefab or
 * from an asset loaded by path. Creation, the start queue and instance() all lead through
 * CheckInstance, which starts a load only while there is no instance. Both sources end in
 * InitInstance, which stores the instance and then names, attaches, layers and orders it. The path
 * load reports through a callback, so instance() can still be empty after starting one.
 */
#include "assets/templates/external_prefab.h"

#include "assets/helpers/resource_util.h"
#include "base/log.h"
#include "base/text.h"
#include "core/framework/system_manager.h"
#include "core/util/game_common_funs.h"
#include "engine/scene/scene_object.h"
#include "engine/ui/canvas.h"
#include "engine/ui/ui_rect.h"

namespace RoDurir {

REGISTER_COMPONENT(ExternalPrefab);

void ExternalPrefab::Describe(Fields& fields) {
    KoBehaviour::Describe(fields);
    fields("prefab", prefab)("instanceName", instanceName)("attachMode", attachMode)(
        "param", param)("loadPriority", loadPriority)("hierarchyLevel", hierarchyLevel)(
        "AssetPathName", AssetPathName)("applyLayer", applyLayer)("weakness", weakness);
}

void ExternalPrefab::OnCreated() {
    if (loadPriority == 0) CheckInstance();
}

void ExternalPrefab::OnStarted() {
    if (loadPriority <= 0) return;
    if (const Ref<SystemManager> system = SystemManager::getInstance()) {
        system->PostExpensiveTask(Ref<Object>(this),
                                  Delegate<>(this, &ExternalPrefab::CheckInstance), kQueuePriority);
    }
}

Ref<SceneObject> ExternalPrefab::instance() {
    CheckInstance();
    return _instance;
}

void ExternalPrefab::CheckInstance() {
    if (!_instance) LoadPrefab();
}

void ExternalPrefab::DestroyPrefab() {
    if (_instance) _instance->DestroyNow();
}

void ExternalPrefab::LoadRuntimePrefab() {
    if (prefab) {
        InitInstance(prefab->Instantiate());
        return;
    }
    if (AssetPathName.empty()) return;
    const std::vector<std::string> parts = text::Split(AssetPathName, '|');
    // Exactly one bar is expected: "ui/shop|Panel" splits into two parts, while a path without a
    // bar gives one part and ends here with a warning.
    if (parts.size() != 2) {
        logging::Warning("weak external prefab load fail! {}", Node()->Name());
        return;
    }
    const Ref<ExternalPrefab> self(this);
    // Copied so that the error names the path this load began with, even if AssetPathName changes
    // before the callback.
    const std::string path = AssetPathName;
    ResourceUtil::LoadAssetToReleaseList<SceneObject>(
        parts[0], parts[1],
        IAssetService::Callback(this,
                                [self, path](const Ptr<Object>& asset, const std::string& message) {
                                    if (const Ptr<SceneObject> loaded = asset.As<SceneObject>()) {
                                        self->InitInstance(loaded->Instantiate());
                                        return;
                                    }
                                    logging::Error(
                                        "weak external prefab load fail! {} path:{} msg:{}",
                                        self->Node()->Name(), path, message);
                                }),
        this);
}

void ExternalPrefab::InitInstance(const Ref<SceneObject>& newInstance) {
    // Stored before the null check, so a failed instantiation leaves the reference empty and the
    // next CheckInstance tries again.
    _instance = newInstance;
    if (!_instance) return;
    if (!instanceName.empty()) _instance->SetName(instanceName);
    const Ref<SceneObject>& own = Node();
    switch (attachMode) {
        case AttachMode::Reset:
            _instance->SetParent(own, Keep::LocalPose);
            // Local values are relative to the parent, so the reset follows the attachment.
            ResetTransform(*_instance);
            if (const Ref<UiRect> rect = _instance->GetComponent<UiRect>())
                FillRectTransform(*rect);
            break;
        case AttachMode::Local: _instance->SetParent(own, Keep::LocalPose); break;
        case AttachMode::World:
            // A UI instance first goes under the root canvas, or the topmost node if there is
            // none, with its local pose. The second SetParent keeps the world pose it has there,
            // so the final parent's own offset and scale don't move it.
            if (_instance->GetComponent<UiRect>()) {
                const Ref<Canvas> canvas = GetRootCanvas(own);
                _instance->SetParent(canvas ? canvas->Node() : GetRootTrans(own), Keep::LocalPose);
            }
            _instance->SetParent(own, Keep::WorldPose);
            break;
    }
    if (applyLayer) SetLayerWithChildren(_instance, own->Layer());
    // A negative level keeps the order that attaching gave. So does level 3 while there are only
    // two children.
    if (hierarchyLevel >= 0 && own->ChildCount() >= hierarchyLevel)
        _instance->SetSiblingIndex(hierarchyLevel);
}

void ExternalPrefab::ResetTransform(SceneObject& transform) {
    transform.SetLocalPosition({0, 0, 0});
    transform.SetLocalRotation(Quat());
    transform.SetLocalScale({1, 1, 1});
}

void ExternalPrefab::FillRectTransform(UiRect& rect) {
    // Anchors at opposite corners with zero offsets make the rect cover its parent and follow its
    // size.
    rect.SetAnchors({0, 0}, {1, 1});
    rect.SetOffsets({0, 0}, {0, 0});
}

Ref<Canvas> ExternalPrefab::GetRootCanvas(const Ref<SceneObject>& object) {
    Ref<Canvas> canvas = object->GetComponentInParents<Canvas>();
    while (canvas && !canvas->IsRoot()) {
        // The search goes on from the parent, since starting at the canvas's own node would find
        // the same canvas again and never end.
        const Ref<SceneObject> above = canvas->Node()->Parent();
        canvas = above ? above->GetComponentInParents<Canvas>() : nullptr;
    }
    return canvas;
}

Ref<SceneObject> ExternalPrefab::GetRootTrans(const Ref<SceneObject>& object) {
    Ref<SceneObject> top = object;
    while (top->Parent()) top = top->Parent();
    return top;
}

void ExternalPrefab::SetLayerWithChildren(const Ref<SceneObject>& object, int layer) {
    GameUtility::ChangeChildLayer(object, layer);
}

}  // namespace RoDurir
