#pragma once

#include <string>

#include "core/framework/ko_behaviour.h"

class Canvas;
class SceneObject;
class UiRect;

namespace RoDurir {

/// A piece of scene that lives in another bundle: the template named by "bundle path|asset name"
/// is loaded through the asset service and its instance put under this object. The loaded record
/// is released with the component.
class ExternalPrefab final : public KoBehaviour {
public:
    enum class AttachMode { Reset = 0, Local = 1, World = 2 };
    friend constexpr auto EnumNames(AttachMode) { return std::array{"Reset", "Local", "World"}; }

    static constexpr int kQueuePriority = 100;

    void Describe(Fields& fields) override;
    /// At once for priority 0.
    void OnCreated() override;
    /// Through the frame-budgeted queue for a positive priority.
    void OnStarted() override;

    /// Loads when there is no live instance; empty while a load runs.
    Ref<SceneObject> instance();
    void LoadPrefab() { LoadRuntimePrefab(); }
    void CheckInstance();
    void AddThisToQueue() { CheckInstance(); }
    void DestroyPrefab();
    void LoadRuntimePrefab();
    void InitInstance(const Ref<SceneObject>& newInstance);

    static void ResetTransform(SceneObject& transform);
    static void FillRectTransform(UiRect& rect);
    /// The nearest root canvas on the object or above it.
    static Ref<Canvas> GetRootCanvas(const Ref<SceneObject>& object);
    static Ref<SceneObject> GetRootTrans(const Ref<SceneObject>& object);
    static void SetLayerWithChildren(const Ref<SceneObject>& object, int layer);

    Ref<SceneObject> prefab;  // the direct template, used before the reference when set
    std::string instanceName;
    AttachMode attachMode = AttachMode::Reset;
    std::string param;
    int loadPriority = 0;  // 0 at creation, above 0 queued, below 0 only when asked
    int hierarchyLevel = -1;
    std::string AssetPathName;  // "bundle path|asset name"
    bool applyLayer = false;
    bool weakness = false;

private:
    Ref<SceneObject> _instance;
};

}  // namespace RoDurir
