/*
 * Loads a panel's view template, hangs a copy of it under the panel's own object, fills the marked
 * members from the children of that copy, and then runs the hooks as a routine before listeners
 * are told and the view shows. `LoadPanel` starts the load, `OnResLoadEnd` carries on with or
 * without a view, and `RunHooks` is the last stage. Binding rests on the reflection tables and
 * runs twice for a panel: over its own object at creation, then over the loaded copy.
 */
#include "ui/frame/windows/ui_panel.h"

#include <algorithm>
#include <set>

#include "base/log.h"
#include "core/framework/system_manager.h"
#include "engine/assets/asset_key.h"
#include "engine/loop/time.h"
#include "engine/scene/scene.h"
#include "engine/ui/ui_rect.h"
#include "ui/frame/binding/binders.h"
#include "ui/frame/binding/object_registry.h"
#include "ui/widgets/framework/special_screen_adapter.h"
#include "ui/widgets/layout/utility_widgets.h"

namespace RoDurir {
namespace {

using VuzavErizevo::ReflectionCache;

// Cuts off the fraction: 0.0169 seconds gives 16.
int Milliseconds(float seconds) {
    return static_cast<int>(seconds * 1000);
}

/// The members of the classes from `NBUIBehaviour` down, which binding leaves alone.
const std::set<const VuzavErizevo::Member*>& basedPropertyArr() {
    // Built at the first call and then kept. It holds addresses of cached member records, so a
    // match in `InitObjectProperty` means the same record and not merely the same name.
    static const std::set<const VuzavErizevo::Member*> based = [] {
        const auto& members = ReflectionCache::Get<NBUIBehaviour>().Members;
        return std::set<const VuzavErizevo::Member*>(members.begin(), members.end());
    }();
    return based;
}

// Appends parents before their children, depth first. `object` itself is not tested, which is why
// `HideEffectObjects` checks each root before calling this.
void CollectTagged(const SceneObject& object, std::string_view tag,
                   std::vector<Ref<SceneObject>>& into) {
    for (const Ptr<SceneObject>& child : object.Children()) {
        // An inactive child is skipped with all that lies below it, so every object listed here
        // was switched on at the time.
        if (!child->ActiveSelf()) continue;
        if (child->Tag() == tag) into.emplace_back(child);
        CollectTagged(*child, tag, into);
    }
}

}  // namespace

void FrameRegistBehaviour::OnDestroyed() {
    UnRegisterFromObjectRegistor();
    KoBehaviour::OnDestroyed();
}

void FrameRegistBehaviour::RegisterToObjectRegistor() {
    // For a class without the attribute `registerState` stays false, and the matching unregister
    // call has nothing to undo.
    if (!ReflectionCache::Of(*this).HasAttribute<VuzavErizevo::ObjectRegistAttribute>()) return;
    registerState = true;
    VuzavErizevo::ObjectRegistor::Instance().CmdObjsResistor.AddInstance(*this);
}

void FrameRegistBehaviour::UnRegisterFromObjectRegistor() {
    if (!registerState ||
        !ReflectionCache::Of(*this).HasAttribute<VuzavErizevo::ObjectRegistAttribute>()) {
        return;
    }
    // Cleared before the removal, so a second call, such as the one from `OnDestroyed` after an
    // explicit one, returns at once.
    registerState = false;
    VuzavErizevo::ObjectRegistor::Instance().CmdObjsResistor.RemoveInstance(*this);
}

void NBUIBehaviour::OnCreated() {
    FrameRegistBehaviour::OnCreated();
    InitObjectProperty();
}

void NBUIBehaviour::InitObjectProperty() {
    // Only this overload is held to one run. The static one ignores the flag, which lets
    // `OnResLoadEnd` bind the same panel again from its loaded copy.
    if (std::exchange(propertyInited, true)) return;
    InitObjectProperty(*this, Node());
}

void NBUIBehaviour::InitObjectProperty(Object& obj, const Ref<SceneObject>& root) {
    if (!root) return;
    const auto* self = dynamic_cast<const NBUIBehaviour*>(&obj);
    // Only a live `NBUIBehaviour` has its base members left out; for another kind of object every
    // marked member is considered.
    const bool leaveBased = self && !self->IsDestroyed();
    const Ref<VuzavErizevo::GameObjectList> list =
        root->GetComponent<VuzavErizevo::GameObjectList>();
    for (const VuzavErizevo::Member* member : ReflectionCache::Of(obj).Members) {
        const auto* marked = VuzavErizevo::ReflectionExt::GetAttribute<UIObjectAttribute>(*member);
        if (!marked || !member->setObject) continue;
        if (leaveBased && basedPropertyArr().contains(member)) continue;
        // A list on the root replaces the search: a name it does not yield is not looked for in
        // the tree afterwards.
        const Ref<SceneObject> found =
            list ? list->Find(marked->ObjectName) : FindTransform(root, marked->ObjectName);
        if (found) member->setObject(obj, found);
    }
}

// A direct hit at one level comes before any descent, but one child is searched to the bottom
// before the next is tried. With `A/X/Icon` and `B/Icon` under the root, "Icon" gives the one in
// `A`, though the other lies higher.
Ref<SceneObject> NBUIBehaviour::FindTransform(const Ref<SceneObject>& root, std::string_view name) {
    if (!root) return nullptr;
    if (const Ref<SceneObject> direct = root->Find(name)) return direct;
    for (const Ptr<SceneObject>& child : std::vector(root->Children())) {
        if (const Ref<SceneObject> deeper = FindTransform(child, name)) return deeper;
    }
    return nullptr;
}

void NBUIBehaviour::SetBindersModel(const Ptr<VuzavErizevo::IObservableModel>& model) const {
    // A null model leaves the binders with what they have; it does not clear them.
    if (!model) return;
    const ReflectionCache& type = ReflectionCache::Of(*model);
    for (const auto& binder :
         Node()->GetComponentsInChildren<VuzavErizevo::NBModelBinder>(Search::IncludeInactive)) {
        if (type.IsOrDerivesFrom(binder->ModelFullName)) binder->SetModel(model);
    }
}

void UIPanel::LoadPanel(const std::string& resPath, const std::string& resName) {
    _resName = resName;
    LoadPanelTime = Time::RealNow();
    if (resPath.empty() || resName.empty()) {
        // Runs the rest inside this call, with a null asset, so listeners have to be added before
        // `LoadPanel`.
        OnResLoadEnd(nullptr, {});
        return;
    }
    LoadToReleaseList<SceneObject>(resPath, resName, {this, &UIPanel::OnResLoadEnd});
}

void UIPanel::OnResLoadEnd(const Ptr<Object>& asset, const std::string&) {
    // Neither hooks nor listeners run for a disposed panel, and `Loaded` stays false.
    if (HasDisposed) return;
    // An asset that is null or no `SceneObject` skips only the building of the view; the hooks
    // below still start.
    if (const Ptr<SceneObject> source = asset.As<SceneObject>()) {
        float clock[7];
        clock[0] = Time::RealNow();
        _PanelGO = source->Instantiate();
        clock[1] = Time::RealNow();
        _PanelGO->SetActive(true);
        clock[2] = Time::RealNow();
        Node()->SetName("[" + ReflectionCache::Of(*this).Name + "] " + _resName);
        _PanelGO->SetParent(Node(), Keep::LocalPose);
        clock[3] = Time::RealNow();
        // The search starts at the panel's own object, so the copy must already be its child to be
        // covered.
        _binderContext =
            Node()->GetComponentInChildren<VuzavErizevo::BindingContext>(Search::IncludeInactive);
        clock[4] = Time::RealNow();
        InitObjectProperty(*this, _PanelGO);
        clock[5] = Time::RealNow();
        // Has to follow `SetParent`, as it switches off only what lies under `Node()`.
        HideEffectObjects();
        clock[6] = Time::RealNow();
        logging::Warning("OnResLoadEnd cost:{}ms {}ms {}ms {}ms {}ms {}ms {}ms {}ms load:{}ms ",
                         Milliseconds(clock[6] - clock[0]), Milliseconds(clock[1] - clock[0]),
                         Milliseconds(clock[2] - clock[1]), Milliseconds(clock[3] - clock[2]),
                         Milliseconds(clock[4] - clock[3]), Milliseconds(clock[5] - clock[4]),
                         Milliseconds(clock[6] - clock[5]), Milliseconds(clock[6] - clock[5]),
                         Milliseconds(clock[6] - LoadPanelTime));
    }
    // An inactive object runs no routines, so the framework's root runs the hooks of a hidden one.
    if (Node()->ActiveInHierarchy()) {
        (void)StartRoutine(RunHooks(), "UIPanel.RunHooks");
    } else if (const Ref<SystemManager> root = SystemManager::getInstance()) {
        (void)root->StartRoutine(RunHooks(), "UIPanel.RunHooks");
    } else {
        // With nothing to run them the hooks are dropped, so `Loaded` stays false and no listener
        // is called.
        logging::Error("UIPanel[{}] is inactive, and no framework root runs its hooks", _resName);
    }
}

Routine UIPanel::RunHooks() {
    const float start = Time::RealNow();
    // Each hook ends before the next begins, so an override that awaits `WaitForLoadingOver` holds
    // back all that follows.
    co_await OnLoadRes();
    co_await OnLoaded();
    co_await OnInit();
    // Set before the listeners are called, so that `IsLoaded` is already true for them. The view
    // they receive is null when none was loaded.
    Loaded = true;
    logging::Info("UIPanel[{}] OnInit  cost time is {}", _resName,
                  (Time::RealNow() - start) * 1000);
    loadedNotify(this, _PanelGO);
    // Awaited, so the tagged effects stay off until an override's opening has finished. A panel
    // that does not show itself goes straight to restoring them.
    if (VisiableOnLoaded) co_await OnLoadedShow();
    RestoreEffectObjects();
}

Routine UIPanel::OnLoadedShow() {
    Show();
    co_return;
}

void UIPanel::HideEffectObjects() {
    for (const Ptr<SceneObject>& root : std::vector(Scene::Instance().Roots())) {
        if (!root->ActiveSelf()) continue;
        if (root->Tag() == EFFECT_HIDE_TAG) _hideGos.emplace_back(root);
        CollectTagged(*root, EFFECT_HIDE_TAG, _hideGos);
    }
    for (const Ref<SceneObject>& tagged : _hideGos) {
        if (tagged->IsUnder(Node())) tagged->SetActive(false);
    }
}

void UIPanel::RestoreEffectObjects() {
    // The list is emptied as it is taken, so a second call finds nothing to switch on.
    for (const Ref<SceneObject>& tagged : std::exchange(_hideGos, {})) {
        if (tagged) tagged->SetActive(true);
    }
}

Routine UIPanel::WaitForLoadingOver() {
    // Takes the list over: records added during the wait belong to the next call. Null entries
    // count as loaded, and an empty list ends without waiting a frame.
    const std::vector<Ptr<LoadedAsset>> waited = std::exchange(assetLoadingWaitList, {});
    while (!std::ranges::all_of(
        waited, [](const Ptr<LoadedAsset>& asset) { return !asset || asset->IsLoaded(); })) {
        co_await NextFrame();
    }
}

void UIPanel::Show() {
    if (!_PanelGO) return;
    if (!_PanelGO->ActiveSelf()) _PanelGO->SetActive(true);
    // The parent is the panel's own object, which `Hide` switches off while leaving the view's own
    // state alone.
    _PanelGO->Parent()->SetActive(true);
}

void UIPanel::Hide() {
    if (_PanelGO) _PanelGO->Parent()->SetActive(false);
}

void UIPanel::Close() {
    Node()->Destroy();
}

// Only the path is lowered; the asset name keeps its case, so "UI/Main" and "MainPanel" become
// "ui/main" and "MainPanel".
PanelDescriptor::PanelDescriptor(std::string_view path, std::string name)
    : Path(asset_key::Lower(path)), Name(std::move(name)) {}

void PanelManager::Load(UIPanel& panel, const PanelDescriptor* panelDesc,
                        const UIPanel::LoadedNotify& loadedNotify) {
    // Comes before the load because a null descriptor turns into two empty strings, for which
    // `LoadPanel` goes on to `OnResLoadEnd` before it returns.
    if (loadedNotify) panel.AddLoadedNotify(loadedNotify);
    panel.LoadPanel(panelDesc ? panelDesc->Path : std::string(),
                    panelDesc ? panelDesc->Name : std::string());
}

Ref<SceneObject> PanelManager::MakePanelObject(const std::string& name) const {
    const Ref<UiRect> rect = UiRect::Create(name, UIRoot);
    VuzavErizevo::TransformExtension::AnchorToCorners(rect.Get());
    rect->Node()->GetOrAddComponent<SafeAreaRootAdapter>();
    return rect->Node();
}

// Only records the new panel and moves it before its siblings. `ShowScreenPanel` has already
// destroyed the old one's object by then.
void PanelManager::ReplaceScreenPanel(const Ref<UIPanel>& panel) {
    _ScreenPanel = panel;
    if (panel) panel->Node()->MoveToFirst();
}

void PanelManager::ClearAllPanel() {
    if (!UIRoot) return;
    // The count can be read once because destruction waits for the end of the frame: with three
    // children, indexes 0, 1 and 2 still name three different objects.
    const int count = UIRoot->ChildCount();
    for (int index = 0; index < count; ++index) UIRoot->Child(index)->Destroy();
}

}  // namespace RoDurir
