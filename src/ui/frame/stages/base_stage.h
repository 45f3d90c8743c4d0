#pragma once

#include <map>
#include <typeindex>

#include "ui/frame/windows/ui_panel.h"

namespace RoDurir {

namespace Item {
class PopManager;
}
class PopLayoutStackMgr;

/// A screen of the framework: a layer of panels, a layer of pop-ups and a root for a 3D scene,
/// with services of its own. The stage runner builds one behind an invisible group, then shows
/// and enters it.
class BaseStage : public UIPanel {
public:
    BaseStage();
    ~BaseStage() override;

    void OnDestroyed() override;

    /// Hides an object and all under it while it stays active, by a group of no opacity.
    static void HideByCanvasGroup(const Ref<SceneObject>& go);
    /// Takes that group away at once.
    static void ShowByCanvasGroup(const Ref<SceneObject>& go);
    void HideStageUIListAndScene();
    void ShowStageUIListAndScene();

    /// A type takes one service; a second is refused with an error.
    void AddService(std::type_index type, const Ref<Object>& service);
    template <class T>
    void AddService(const Ref<Object>& service) {
        AddService(typeid(T), service);
    }
    Ref<Object> GetService(std::type_index type) const;
    template <class T>
    Ref<T> GetService() const {
        return GetService(typeid(T)).template As<T>();
    }

    bool Stage_Loaded() const { return loaded; }
    /// Milliseconds that the last stage took to load.
    static int Time_LoadStage();

    virtual void Initialize();
    virtual void Enter() {}
    virtual void Leave() {}
    virtual void BindLuaType(const std::string& /*luaType*/) {}
    /// Seconds from entering to unloading what the stage before it left; below 0, never.
    virtual float UnloadDelay() const { return 2; }
    /// Builds the stage: its layers, then its world, and in the next frame its interface.
    virtual Routine LoadStage();
    virtual void Release();
    virtual void setEventEnable(bool /*enable*/) {}

    PanelManager PanelMgr;
    Ptr<Item::PopManager> PopMgr;
    Ref<SceneObject> StageScene;
    Ref<SceneObject> UIList;
    Ref<SceneObject> PopList;

protected:
    Routine OnLoadRes() override;
    virtual Routine buildWorld() { co_return; }
    virtual Routine buildUI() { co_return; }
    virtual void InitCameraCanvas() {}

private:
    void TakeMissingLayers();

    std::map<std::type_index, Ref<Object>> _Services;
    Ref<PopLayoutStackMgr> popStackMgr;
    bool loaded = false;
};

}  // namespace RoDurir
