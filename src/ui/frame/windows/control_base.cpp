/*
 * Takes a window's control from opening to closing, around a cache of views that outlives it.
 * OnInit shows the view cached under the control's name, or makes and stores one, then opens the
 * panel and sets its language; OnDispose only hides the view and closes the panel. The default
 * hooks reach the panel through ctrl(), which keeps it in the same cache entry. OnInit must come
 * first, since without a view ctrl() logs an error and returns nothing.
 */
#include "ui/frame/windows/control_base.h"

#include "assets/resource_manager.h"
#include "base/log.h"
#include "core/game/common_game_obj.h"
#include "core/game/game_mgr.h"
#include "core/util/game_common_funs.h"
#include "engine/ui/ui_rect.h"
#include "ui/frame/windows/game_panel_list.h"

namespace {

using ViewCache = OrderedMap<std::string, WindowCacheData>;

// The path `common/pop_container` loads `uipanel/common/pop_container.prefab`. A template that
// does not load throws, which ends OnInit before an empty view can be cached.
Ref<SceneObject> InstantiateView(const std::string& path) {
    const std::string address = "uipanel/" + path + ".prefab";
    const Ptr<SceneObject> source = ResourceManager::Load<SceneObject>(address);
    if (!source) throw std::runtime_error("The window template " + address + " did not load");
    return source->Instantiate();
}

Ref<SceneObject> MakePopContainer(const std::string& name, const Ref<SceneObject>& layer) {
    Ref<SceneObject> container = InstantiateView("common/pop_container");
    // MakeView finds the container by this name when it has to make the view again.
    container->SetName(name);
    container->SetParent(layer, Keep::LocalPose);
    UiRect::Of(container)->SetOffsets({}, {});
    return container;
}

}  // namespace

bool RegisterPlainControl(const char* name, std::initializer_list<const char*> listensFor) {
    const CControlBase::Names names(listensFor.begin(), listensFor.end());
    // The names are captured by value because the initializer list's array may end with the call,
    // while the factory is kept and run later.
    return ControlRegistry::Add(name, [names] { return New<CControlBase>(names); });
}

CControlBase::Names CControlBase::GetNotifyStr() const {
    Names names = listensFor;
    names.push_back(NotifyStrings::PUB_LANGUAGE_UPDATE);
    return names;
}

void CControlBase::OnInit() {
    OnRegisterBefore();
    WindowCacheData& cached = PerBoot<ViewCache>()[ControlerName()];
    if (cached.obj) {
        cached.lasttime = Time::RealNow();
        view = cached.obj;
        view->SetActive(true);
        view->MoveToLast();
        // A pop window sits alone in its container, which stays where the first opening put it
        // among the layer's windows: brought forward too, so that a window opened again from a
        // later one comes in front of it instead of behind.
        if (GamePanelList::GetWindowPop(ControlerName()) && view->Parent())
            view->Parent()->MoveToLast();
    } else {
        MakeView();
        // Stored before the hooks below, since ctrl() writes the panel into this entry: stored
        // after them, it would wipe the panel and have it initialised a second time. Replacing the
        // entry also drops a panel left from an earlier view.
        PerBoot<ViewCache>()[ControlerName()] = {.obj = view, .lasttime = Time::RealNow()};
        OnCreateOnce();
    }
    OnCreateEvery();
    SwitchLanguage();
}

void CControlBase::MakeView() {
    view = InstantiateView(UI_Prefab_Path);
    Ref<SceneObject> parent = GetParent(ControlerName());
    if (GamePanelList::GetWindowPop(ControlerName())) {
        // A view made again gets a new container. The one that its swept view left is empty and
        // would only pile up, a node a sweep, so it goes.
        if (const Ref<SceneObject> earlier = parent ? parent->Find(ControlerName()) : nullptr)
            earlier->Destroy();
        // Made only after the search above, which could otherwise find the new container, as both
        // bear the control's name.
        parent = MakePopContainer(ControlerName(), parent);
    }
    GameCommonFuns::SetParentNormal(view, parent);
}

void CControlBase::OnDispose() {
    if (view) view->SetActive(false);
    OnDeleteAfter();
}

Ref<CPanelBase> CControlBase::ctrl() {
    if (!view) {
        logging::Error("error in get panel base");
        return nullptr;
    }
    // The entry belongs to the name and not to this control, so a later control for the same
    // cached view gets the same panel without initialising it again.
    WindowCacheData& cached = PerBoot<ViewCache>()[ControlerName()];
    if (cached.panel) return cached.panel;

    // A view may lack this node or a panel on it. The result is then empty, which the callers test
    // for, and the next call searches again.
    const Ref<SceneObject> offset = view->Find("offset");
    Ref<CPanelBase> panel = offset ? offset->GetComponent<CPanelBase>() : nullptr;
    cached.panel = panel;  // first, since initialising may notify this control
    if (panel) panel->Initialize();
    return panel;
}

void CControlBase::Notify(const Notification& notification) {
    OnControlNotify(notification);
    if (notification.Name == NotifyStrings::PUB_LANGUAGE_UPDATE) SwitchLanguage();
}

AnyValue CControlBase::GetEvent(std::string_view eventName) {
    const Ref<CPanelBase> panel = ctrl();
    return panel ? panel->OnGetEvent(eventName) : AnyValue();
}

void CControlBase::OnCreateEvery() {
    if (const Ref<CPanelBase> panel = ctrl()) panel->Open();
}

void CControlBase::OnDeleteAfter() {
    if (const Ref<CPanelBase> panel = ctrl()) panel->Close();
}

void CControlBase::OnControlNotify(const Notification& notification) {
    if (const Ref<CPanelBase> panel = ctrl()) panel->OnControlNotify(notification);
}

void CControlBase::SwitchLanguage() {
    if (const Ref<CPanelBase> panel = ctrl()) panel->SwitchLanguage();
}

const ViewCache& CControlBase::CachedViews() {
    return PerBoot<ViewCache>();
}

void CControlBase::RemoveCache(std::string_view name) {
    // A copy of the key, which stays valid should `name` point into the entry removed below.
    const std::string key(name);
    if (const WindowCacheData* cached = PerBoot<ViewCache>().Find(key); cached && cached->obj) {
        cached->obj->Destroy();
    }
    PerBoot<ViewCache>().Remove(key);
}

Ref<SceneObject> CControlBase::GetParent(std::string_view name) {
    CommonGameObj& nodes = CGameMgr::ObjNode();
    switch (GamePanelList::GetWindowLayerType(name)) {
        case LayerType::eRoot: return nodes.m_UIMain();
        case LayerType::eInGame: return nodes.m_InGame();
        case LayerType::eFront: return nodes.m_Front();
        case LayerType::eFrontEvent: return nodes.m_FrontEvent();
        case LayerType::eFront2: return nodes.m_Front2();
        case LayerType::eFront3: return nodes.m_Front3();
        case LayerType::ePanelTips: return nodes.m_TipsUI();
        case LayerType::eFrontMask: return nodes.m_FrontMask();
        case LayerType::eFrontNet: return nodes.m_FrontNet();
        case LayerType::eFrontTopMost: return nodes.m_FrontTopMost();
    }
    return nullptr;
}
