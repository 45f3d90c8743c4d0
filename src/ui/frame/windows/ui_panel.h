#pragma once

#include <string>
#include <vector>

#include "core/framework/ko_behaviour.h"
#include "ui/frame/binding/reflection.h"
#include "ui/frame/windows/keyed_assets.h"

namespace VuzavErizevo {
class BindingContext;
class IObservableModel;
}  // namespace VuzavErizevo

namespace RoDurir {

/// On a member in a class's table (`Reflect`): the child, by name or path, that binding puts
/// there, as the object itself or its component of the member's kind.
struct UIObjectAttribute {
    std::string ObjectName;
};

/// Enters a component whose class is marked `ObjectRegistAttribute` into the command providers'
/// registry while it lives, and releases its assets when it goes.
class FrameRegistBehaviour : public KoBehaviour {
public:
    void OnCreated() override { RegisterToObjectRegistor(); }
    void OnDestroyed() override;

    void RegisterToObjectRegistor();
    void UnRegisterFromObjectRegistor();

protected:
    bool registerState = false;
};

/// A component whose marked members are filled with the children they name, once, when it is
/// made. The members that this class and its bases declare are never bound.
class NBUIBehaviour : public FrameRegistBehaviour {
public:
    void OnCreated() override;

    void InitObjectProperty();
    /// Fills the marked members of `obj` from below `root`: through the root's `GameObjectList`
    /// when it has one, else by `FindTransform`. A member whose child is missing keeps its value.
    static void InitObjectProperty(Object& obj, const Ref<SceneObject>& root);

    Ref<SceneObject> GetChild(std::string_view name) const { return GetChild(Node(), name); }
    static Ref<SceneObject> GetChild(const Ref<SceneObject>& root, std::string_view name) {
        return FindTransform(root, name);
    }
    template <class T>
    Ref<T> GetChildComponent(std::string_view name) const {
        return GetChildComponent<T>(Node(), name);
    }
    template <class T>
    static Ref<T> GetChildComponent(const Ref<SceneObject>& root, std::string_view name) {
        const Ref<SceneObject> found = FindTransform(root, name);
        return found ? found->GetComponent<T>() : nullptr;
    }
    /// The child or path of that name under `root`, or else the first such under each child in
    /// turn, depth first.
    static Ref<SceneObject> FindTransform(const Ref<SceneObject>& root, std::string_view name);

    /// Gives the model to every model binder below, inactive ones too, whose `ModelFullName` is
    /// the model's class or one of its bases.
    void SetBindersModel(const Ptr<VuzavErizevo::IObservableModel>& model) const;

private:
    bool propertyInited = false;
};

/// A view of the framework: it loads its template, puts the copy under its own object and runs
/// its hooks, `OnLoadRes`, `OnLoaded` and `OnInit`, before it tells its listeners and shows.
class UIPanel : public NBUIBehaviour {
public:
    using LoadedNotify = Delegate<void(const Ref<UIPanel>&, const Ref<SceneObject>&)>;

    static constexpr std::string_view EFFECT_HIDE_TAG = "PopEffectHide";

    /// Without a path or a name there is no view, but the hooks run all the same.
    virtual void LoadPanel(const std::string& resPath, const std::string& resName);
    virtual void Show();
    virtual void Hide();
    /// Destroys the panel's object, with the view.
    virtual void Close();

    void AddLoadedNotify(const LoadedNotify& cb) { loadedNotify += cb; }
    void RemoveLoadedNotify(const LoadedNotify& cb) { loadedNotify -= cb; }

    /// A further asset, released with the panel.
    template <class T>
    Ptr<LoadedAsset> LoadAssetToPanel(const std::string& bundlePath, const std::string& assetName,
                                      const IAssetService::Callback& cb) {
        return LoadToReleaseList<T>(bundlePath, assetName, cb);
    }
    void addToLoadingWaitList(const Ptr<LoadedAsset>& asset) {
        assetLoadingWaitList.push_back(asset);
    }
    /// Ends once every record waited for so far holds its asset.
    Routine WaitForLoadingOver();

    bool IsLoaded() const { return Loaded; }
    const Ref<SceneObject>& PanelGO() const { return _PanelGO; }
    const std::string& ResName() const { return _resName; }
    const Ref<VuzavErizevo::BindingContext>& BinderContext() const { return _binderContext; }

    /// Set by the owner once it is gone: a view still loading is then dropped.
    bool HasDisposed = false;
    /// Whether the panel shows itself once loaded.
    bool VisiableOnLoaded = true;

protected:
    virtual Routine OnLoadRes() { co_return; }
    virtual Routine OnLoaded() { co_return; }
    virtual Routine OnInit() { co_return; }
    virtual Routine OnLoadedShow();

private:
    /// Views and their assets come from the asset service (keyed_assets.h).
    template <class T>
    Ptr<LoadedAsset> LoadToReleaseList(const std::string& bundlePath, const std::string& assetName,
                                       const IAssetService::Callback& cb) {
        return KeyedAssets::LoadAssetToReleaseList<T>(bundlePath, assetName, cb, this);
    }

    void OnResLoadEnd(const Ptr<Object>& asset, const std::string& message);
    Routine RunHooks();
    void HideEffectObjects();
    void RestoreEffectObjects();

    bool Loaded = false;
    std::string _resName;
    Ref<SceneObject> _PanelGO;
    Ref<VuzavErizevo::BindingContext> _binderContext;
    std::vector<Ref<SceneObject>> _hideGos;
    float LoadPanelTime = 0;
    Event<const Ref<UIPanel>&, const Ref<SceneObject>&> loadedNotify{this};
    std::vector<Ptr<LoadedAsset>> assetLoadingWaitList;
};

/// Names a panel's view template: the bundle's path, in lower case, and the asset.
struct PanelDescriptor {
    PanelDescriptor(std::string_view path, std::string name);

    std::string Path;
    std::string Name;
};

/// Makes panels under a root, and keeps one full-screen panel beneath the others.
class PanelManager {
public:
    void Initialize(const Ref<SceneObject>& rootTransform) { UIRoot = rootTransform; }
    const Ref<SceneObject>& Root() const { return UIRoot; }

    /// The `T` on `panelGo`, added when it has none, loading the descriptor's view; null without
    /// an object. The caller owns the object.
    template <class T>
    static Ref<T> ShowPanel(const PanelDescriptor* panelDesc, const Ref<SceneObject>& panelGo,
                            const UIPanel::LoadedNotify& loadedNotify = nullptr);
    /// On a new object stretched over the root when `panelGo` is null.
    template <class T>
    Ref<T> AddPanel(const PanelDescriptor* panelDesc, const Ref<SceneObject>& panelGo = nullptr);
    /// Replaces the full-screen panel.
    template <class T>
    Ref<T> ShowScreenPanel(const PanelDescriptor& panelDesc);
    /// Destroys everything under the root at the end of the frame.
    void ClearAllPanel();

private:
    static void Load(UIPanel& panel, const PanelDescriptor* panelDesc,
                     const UIPanel::LoadedNotify& loadedNotify);
    Ref<SceneObject> MakePanelObject(const std::string& name) const;
    void ReplaceScreenPanel(const Ref<UIPanel>& panel);

    Ref<UIPanel> _ScreenPanel;
    Ref<SceneObject> UIRoot;
};

template <class T>
Ref<T> PanelManager::ShowPanel(const PanelDescriptor* panelDesc, const Ref<SceneObject>& panelGo,
                               const UIPanel::LoadedNotify& loadedNotify) {
    if (!panelGo) return nullptr;
    const Ref<T> panel = panelGo->GetOrAddComponent<T>();
    if (panel) Load(*panel, panelDesc, loadedNotify);
    return panel;
}

template <class T>
Ref<T> PanelManager::AddPanel(const PanelDescriptor* panelDesc, const Ref<SceneObject>& panelGo) {
    return ShowPanel<T>(
        panelDesc, panelGo
                       ? panelGo
                       : MakePanelObject(panelDesc ? panelDesc->Name
                                                   : VuzavErizevo::ReflectionCache::Get<T>().Name));
}

template <class T>
Ref<T> PanelManager::ShowScreenPanel(const PanelDescriptor& panelDesc) {
    if (_ScreenPanel) _ScreenPanel->Node()->Destroy();
    const Ref<T> panel = AddPanel<T>(&panelDesc);
    ReplaceScreenPanel(panel);
    return panel;
}

}  // namespace RoDurir
