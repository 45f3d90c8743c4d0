#pragma once

#include <string>

#include "base/delegate.h"
#include "core/framework/release_list.h"
#include "engine/scene/component.h"
#include "engine/scene/scene_object.h"
#include "ui/frame/binding/reflection.h"
#include "ui/frame/windows/ui_panel.h"

namespace RoDurir::Item {

class PopManager;
class PopLayoutHolder;

/// One framework pop-up: a panel's view inside a layout object of its own, which a pop-up manager
/// orders among the others of its layer and puts on a dimmed or blurred background.
class PopLayout : public Object, public IReleaseList {
public:
    PopLayout(std::string assetBundle, std::string resName, std::string id, bool mode,
              bool isSystemDialog);
    PopLayout(bool mode, bool isSystemDialog);
    /// Back to the defaults of a new layout, with these two.
    void init(bool mode, bool isSystemDialog);

    /// A layout of a `T` panel, shown at once.
    template <class T>
    static Ptr<PopLayout> show(bool mode, bool isSystemDialog);

    /// Makes the layout object, hidden, and starts loading the view into a `T` on it. Without a
    /// manager, the framework root's for a system dialog, else the current stage's.
    template <class T>
    Ref<T> setContent(const PanelDescriptor* panelDesc, const Ref<PopManager>& popManager);

    /// In the framework root's manager for a system dialog, else in the current stage's; without
    /// a stage, nowhere.
    void show();
    void show(const Ref<PopManager>& popContainer);

    /// Out of its manager, and done with. A second call only forgets the callbacks again.
    virtual void dispose();
    /// A touch outside a non-modal pop-up.
    virtual void disposeOutTouch() { dispose(); }
    /// At once when the view has loaded, else once it has.
    virtual void AddNotifyLoadedCB(const Delegate<>& cb);
    virtual void NotifyLoaded();

    /// Null without a view.
    template <class T>
    Ref<T> AddScript();
    template <class T>
    Ref<T> GetScript() const {
        return prefab_GameObject ? prefab_GameObject->GetComponent<T>() : nullptr;
    }

    // For the manager.
    void SetLayoutSiblingIndex(int index);
    void OnZOrderChanged(bool isTop);
    void OnFakeHide();
    void OnFakeShow();
    bool isFakeHide() const { return is_fake_hide; }

    bool IsDisposed = false;
    bool IsInited = false;  // the view has loaded
    int priority = 0;       // a higher one lies above
    bool mode = true;       // modal: touches outside it are ignored
    Ref<SceneObject> layout_GameObject;
    Ref<SceneObject> prefab_GameObject;
    float Depth = 0;  // how far each layout above it is pushed back
    Ref<PopManager> motherContainer;
    bool HideWhenNewDialog = true;
    bool IsSystemDialog = false;
    Delegate<> DisposeCallback;
    bool isBlurBackGround = true;
    bool isAlphaMask = true;
    float AlphaMask = 0.75f;  // the dim mask's opacity
    Delegate<> OnHideCB;
    Delegate<> OnShowCB;
    Ref<PopLayoutHolder> Holder;
    std::string assetBundle;
    std::string resName;
    std::string id;  // free, for finding the layout
    Ref<UIPanel> uiPanel;

protected:
    /// Runs what waits for the view.
    void RunLoadedCallbacks();

private:
    void MakeLayoutObject(const std::string& className, const Ref<PopManager>& manager);
    void OnViewLoaded(const Ref<UIPanel>& panel, const Ref<SceneObject>& view);
    Ref<PopManager> ChosenManager(const Ref<PopManager>& given) const;

    Event<> _loadedCallback{this};
    bool is_fake_hide = false;
};

/// On a loaded view: the layout that it belongs to.
class PopLayoutHolder final : public Component {
public:
    void SetPopLayout(const Ref<PopLayout>& layout) { _layout = layout; }
    const Ref<PopLayout>& GetPopLayout() const { return _layout; }

private:
    Ref<PopLayout> _layout;
};

/// The base of a pop-up view's own behaviour, which may close its pop-up.
class PopLayoutBehaviour : public Component {
public:
    void SetLayout(const Ref<PopLayout>& value) { layout = value; }
    void Dispose();

protected:
    Ref<PopLayout> layout;
};

template <class T>
Ptr<PopLayout> PopLayout::show(bool mode, bool isSystemDialog) {
    auto layout = New<PopLayout>(mode, isSystemDialog);
    layout->setContent<T>(nullptr, nullptr);
    layout->show();
    return layout;
}

template <class T>
Ref<T> PopLayout::setContent(const PanelDescriptor* panelDesc, const Ref<PopManager>& popManager) {
    MakeLayoutObject(VuzavErizevo::ReflectionCache::Get<T>().Name, ChosenManager(popManager));
    if (panelDesc) resName = panelDesc->Name;
    const Ref<T> panel =
        PanelManager::ShowPanel<T>(panelDesc, layout_GameObject, {this, &PopLayout::OnViewLoaded});
    uiPanel = panel;
    return panel;
}

template <class T>
Ref<T> PopLayout::AddScript() {
    if (!prefab_GameObject) return nullptr;
    const Ref<T> script = prefab_GameObject->AddComponent<T>();
    script->SetLayout(Ref<PopLayout>(this));
    return script;
}

}  // namespace RoDurir::Item
