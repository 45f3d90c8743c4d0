#pragma once

#include "base/ordered_map.h"
#include "base/registry.h"
#include "ui/frame/mvc/ui_frame.h"
#include "ui/frame/windows/panel_base.h"

/// A view that was made for a window, open or hidden.
struct WindowCacheData {
    Ref<SceneObject> obj;
    Ref<CPanelBase> panel;  // once it is initialised
    float lasttime = 0;     // real time of its last opening
};

/// The base of a window's control, which lasts from an opening to its closing. It shows the view,
/// new or cached, and by default passes everything on to the view's panel.
class CControlBase : public KoMvc::QEMode::QelControlBase {
public:
    /// Every control also listens for the change of language.
    explicit CControlBase(Names listensFor = {}) : listensFor(std::move(listensFor)) {}

    void SetViewPath(std::string_view path) { UI_Prefab_Path = path; }
    const Ref<SceneObject>& ViewObj() const { return view; }
    /// The view's panel, initialised at its first use.
    Ref<CPanelBase> ctrl();

    Names GetNotifyStr() const final;
    void Notify(const Notification& notification) final;
    void OnInit() final;
    void OnDispose() final;
    AnyValue GetEvent(std::string_view eventName) override;

    /// By control name, oldest first.
    static const OrderedMap<std::string, WindowCacheData>& CachedViews();
    /// Destroys a cached view, so that the next opening makes it anew.
    static void RemoveCache(std::string_view name);
    /// The layer node of a control's window. Empty where the scene lacks it: the window then
    /// stands at the root.
    static Ref<SceneObject> GetParent(std::string_view name);

protected:
    virtual void OnRegisterBefore() {}
    /// When the view was just made.
    virtual void OnCreateOnce() {}
    /// At every opening.
    virtual void OnCreateEvery();
    /// At every closing, once the view is hidden.
    virtual void OnDeleteAfter();
    virtual void OnControlNotify(const Notification& notification);
    virtual void SwitchLanguage();

private:
    void MakeView();

    Names listensFor;
    std::string UI_Prefab_Path;
    Ref<SceneObject> view;
};

using ControlRegistry = Registry<CControlBase, std::string>;

bool RegisterPlainControl(const char* name, std::initializer_list<const char*> listensFor);

/// Lets the window manager make a control of this class.
#define REGISTER_CONTROL(Class) \
    [[maybe_unused]] static const bool registered##Class = ControlRegistry::Add<Class>(#Class)

/// For a control with no behaviour of its own, which needs no class: its name, then the
/// notifications that its panel hears.
#define REGISTER_PLAIN_CONTROL(Name, ...) \
    [[maybe_unused]] static const bool registered##Name = RegisterPlainControl(#Name, {__VA_ARGS__})
