/*
 * Keeps the facade's controls and modules in maps by name and passes notifications to the controls
 * that listen. Creating a control files it under its own name and under each name it listens for;
 * deleting it clears both places. Sending a notification reads just the observer lists, so modules
 * get none from here.
 */
#include "ui/frame/mvc/ui_frame.h"

namespace KoMvc::QEMode {
namespace {

template <class T>
using ByName = std::map<std::string, T, std::less<>>;

struct Registries {
    ByName<Ptr<QelControlBase>> controls;
    ByName<std::vector<Ptr<QelControlBase>>> observers;
    ByName<Ptr<ModuleBase>> modules;
};

Registries& State() {
    return PerBoot<Registries>();
}

// Returns a copy, or an empty value for an unknown name: a null pointer for a control or module,
// an empty list for observers.
template <class T>
T Find(const ByName<T>& map, std::string_view name) {
    const auto found = map.find(name);
    return found == map.end() ? T() : found->second;
}

}  // namespace

void CUIFrame::SendNotification(std::string_view name, AnyValue body, std::string type, int index) {
    NotifyObservers({std::string(name), std::move(body), std::move(type), index});
}

void CUIFrame::NotifyObservers(const Notification& notification) {
    // The loop runs over a copy of the list, so a control may create or delete controls while it
    // is notified. One deleted midway is still called in this round.
    for (const Ptr<QelControlBase>& control : Find(State().observers, notification.Name)) {
        control->Notify(notification);
    }
}

void CUIFrame::CreateControl(const Ptr<QelControlBase>& control) {
    if (!State().controls.emplace(control->ControlerName(), control).second) return;
    for (const std::string& name : control->GetNotifyStr())
        State().observers[name].push_back(control);
    // Each control also listens for this name without listing it.
    State().observers[NotifyStrings::PUB_NOTIFICATION].push_back(control);
    control->OnInit();
}

Ptr<QelControlBase> CUIFrame::GetControl(std::string_view name) {
    return Find(State().controls, name);
}

Ptr<QelControlBase> CUIFrame::DeleteControl(std::string_view name) {
    Ptr<QelControlBase> control = GetControl(name);
    if (!control) return nullptr;
    // A name keeps its list only while someone listens for it.
    auto& observers = State().observers;
    // Goes through the lists of all names instead of asking GetNotifyStr again, whose answer may
    // have changed since the control was created.
    for (auto entry = observers.begin(); entry != observers.end();) {
        std::erase(entry->second, control);
        entry = entry->second.empty() ? observers.erase(entry) : std::next(entry);
    }
    State().controls.erase(control->ControlerName());
    control->OnDispose();
    return control;
}

void CUIFrame::CreateModule(const Ptr<ModuleBase>& module) {
    State().modules[module->ModuleName()] = module;
    module->OnCreate();
}

Ptr<ModuleBase> CUIFrame::GetModule(std::string_view name) {
    return Find(State().modules, name);
}

Ptr<ModuleBase> CUIFrame::DeleteModule(std::string_view name) {
    Ptr<ModuleBase> module = GetModule(name);
    if (!module) return nullptr;
    State().modules.erase(module->ModuleName());
    module->OnDelete();
    return module;
}

void CUIFrame::Dispose() {
    State() = {};
}

}  // namespace KoMvc::QEMode
