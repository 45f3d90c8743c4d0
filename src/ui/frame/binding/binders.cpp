/*
 * Carries changes of observable models to the binders of UI objects, and button clicks to the
 * methods of a command provider. A `BindingContext` observes one model and relays its messages to
 * the binders in its list, while an `NBModelBinder` observes a model by itself. Either way a new
 * model brings a full refresh, and a later message reaches just the infos bound to the member it
 * names. Commands go the other way: a click executes a `CammandBinder`, whose handlers the context
 * attaches for its provider and takes back when the provider changes.
 */
#include "ui/frame/binding/binders.h"

#include <algorithm>
#include <set>

#include "base/log.h"
#include "engine/scene/scene_object.h"
#include "ui/frame/binding/object_registry.h"
#include "ui/frame/binding/observable.h"
#include "ui/frame/binding/reflection.h"
#include "ui/widgets/button/button_qel.h"

namespace VuzavErizevo {

REGISTER_COMPONENT(CammandBinder);
REGISTER_COMPONENT(BindingContext);

namespace {

// The message brings the new value along, so the model is not read again. Several infos may be
// bound to one member, and each of them runs.
void Deliver(const std::vector<BindingInfo*>& infos, const ObservableMessage& m) {
    for (BindingInfo* info : infos) {
        if (info->MemberName == m.Name && info->Action) info->Action(m.Value);
    }
}

// Pulls the current value of each bound member from the model. An info without a member name is
// passed over, as there is nothing to ask for.
void Refresh(const std::vector<BindingInfo*>& infos, IObservableModel& model) {
    for (BindingInfo* info : infos) {
        if (!info->MemberName.empty() && info->Action)
            info->Action(model.GetValue(info->MemberName));
    }
}

std::string TextOf(const Ptr<IObservableModel>& model) {
    return model ? ReflectionCache::Of(*model).FullName : "null";
}

/// How the debug lines name a binder: an id of the object, and its name.
std::string Label(const Component& binder) {
    // The address is the component's own, so two binders on one object still get different labels.
    return fmt::format("{}:{}", static_cast<const void*>(&binder), binder.Node()->Name());
}

}  // namespace

void BindingBase::Describe(Fields& fields) {
    fields("DebugMode", DebugMode)("BinderName", BinderName);
}

// Gates both refreshes and messages. A message that arrives while this is false is dropped, not
// kept, and the base `OnEnabled` does not make up for it.
bool BindingBase::Acting() const {
    return !IsApplicationQuit && Node() && !Node()->IsTemplate() && Enabled();
}

const std::vector<BindingInfo*>& BindingBase::Infos() {
    // The list is made at the first use and kept, even if it is empty. It holds plain pointers, so
    // the infos must live as long as the binder uses them.
    if (!_infoCache) ListBindingInfos(_infoCache.emplace());
    return *_infoCache;
}

void BindingBase::SetModel(const Ptr<IObservableModel>& model) {
    // Setting the model that is already held does not refresh anything.
    if (_model == model) return;
    if (DebugMode && !IsApplicationQuit) {
        logging::Info("{}: SetModel : {}", Label(*this), TextOf(model));
    }
    // Runs while `_model` is still the old model; `OnModelChanged` runs once the new one is in
    // place.
    BeforeModelChanged();
    _model = model;
    OnModelChanged();
}

void BindingBase::OnModelChanged() {
    if (Acting() && _model) Refresh(Infos(), *_model);
}

void BindingBase::OnBindingMessage(const ObservableMessage& m) {
    if (Acting() && _model) Deliver(Infos(), m);
}

AnyValue BindingBase::GetValue(const std::string& memberName) {
    if (_model) return _model->GetValue(memberName);
    logging::Warning("Model is null ! {} {}", Node()->Name(), ReflectionCache::Of(*this).Name);
    return {};
}

void BindingBase::OnEnabled() {
    if (DebugMode && !IsApplicationQuit) logging::Info("{}: OnEnable", Label(*this));
}

void BindingBase::OnDisabled() {
    if (DebugMode && !IsApplicationQuit) logging::Info("{}: OnDisable", Label(*this));
}

void BindingBase::DebugInfo() {
    logging::Info("Model   : {}", TextOf(_model));
    logging::Info("Bindings");
    for (const BindingInfo* info : Infos()) {
        logging::Info("Member : {}, {}", info->MemberName, info->BindingName);
    }
}

void CammandBinder::Describe(Fields& fields) {
    BindingBase::Describe(fields);
    fields("CmdBinding", CmdBinding);
}

void CammandBinder::OnCreated() {
    BindingBase::OnCreated();
    // The binder takes the click only if the button has no handler yet; one that is already set
    // stays.
    if (const Ref<CButtonQel> button = Node()->GetComponent<CButtonQel>();
        button && !button->onClick)
        button->onClick = {this, &CammandBinder::Execute};
}

void CammandBinder::Init() {
    if (IsInit) return;
    IsInit = true;
    CmdBinding.Action = nullptr;
    CmdBinding.Filters = BindingFilter::Commands;
}

void CammandBinder::Execute() {
    if (!CmdHandler.Empty()) CmdHandler();
}

void BindingContext::Describe(Fields& fields) {
    fields("ModelNamespace", ModelNamespace)("ModelFullName", ModelFullName)(
        "ModelType", ModelType)("CmdFullName", CmdFullName)("CmdTypeName", CmdTypeName)("BinderLst",
                                                                                        BinderLst);
}

void BindingContext::OnCreated() {
    // Emptied first, so that a second run cannot list a command binder twice.
    CmdBinderLst.clear();
    for (const Ref<BindingBase>& binder : BinderLst) {
        if (const Ref<CammandBinder> command = binder.As<CammandBinder>()) {
            CmdBinderLst.push_back(command);
        }
    }
}

void BindingContext::OnDestroyed() {
    if (_BindingModel) _BindingModel->RemoveObserver({this, &BindingContext::Relay});
}

void BindingContext::SetModel(const Ptr<IObservableModel>& model) {
    if (_BindingModel) {
        _BindingModel->RemoveObserver({this, &BindingContext::Relay});
        // Passing through null matters when the same model is set again: `BindingBase::SetModel`
        // ignores a model it already holds, so without this step the binders would not refresh.
        for (const Ref<BindingBase>& binder : BinderLst) {
            if (binder) binder->SetModel(nullptr);
        }
    }
    _BindingModel = model;
    // A null model detaches the binders but leaves the three type names as they were.
    if (model) {
        const ReflectionCache& type = ReflectionCache::Of(*model);
        ModelType = type.Name;
        ModelFullName = type.FullName;
        ModelNamespace = type.Namespace;
        // Observing starts before the binders get the model, and each binder reads the current
        // values itself when it is given one.
        model->AddObserver({this, &BindingContext::Relay});
        for (const Ref<BindingBase>& binder : BinderLst) {
            if (binder) binder->SetModel(model);
        }
    }
}

void BindingContext::Relay(const ObservableMessage& m) {
    // The list as it stands at the notice: a binder may go during the call.
    const std::vector<Ref<BindingBase>> binders = BinderLst;
    for (const Ref<BindingBase>& binder : binders) {
        if (binder) binder->OnBindingMessage(m);
    }
}

void BindingContext::SetCmdProvider(const Ref<Object>& provider) {
    // Detaching comes first, or a click would run the old provider's method as well as the new
    // one's.
    OnProviderRemoved();
    _CmdProvider = provider;
    _cmdType = provider ? &ReflectionCache::Of(*provider) : nullptr;
    CmdTypeName = _cmdType ? _cmdType->Name : std::string();
    CmdFullName = _cmdType ? _cmdType->FullName : std::string();
    OnProviderSet();
}

// A command binder runs the provider's method whose `CmdAttribute` has the binder's command name.
// The handler belongs to the context, so that removing the provider takes it back.
void BindingContext::OnProviderRemoved() {
    for (const auto& [binder, handler] : attachedCommands) {
        if (binder) binder->RemoveCmdHandler(handler);
    }
    attachedCommands.clear();
}

// Matches against `CmdBinderLst` as it stands now; a command binder that joins the list later gets
// no handler until a provider is set again.
void BindingContext::OnProviderSet() {
    if (!_CmdProvider || !_cmdType) return;
    for (const Ref<CammandBinder>& binder : CmdBinderLst) {
        if (!binder) continue;
        const std::string command = binder->Cammand();
        const auto method = std::ranges::find_if(_cmdType->CmdMembers, [&](const Member* member) {
            // Relies on each entry of `CmdMembers` carrying a `CmdAttribute`. When two methods
            // share a command name, the first one is taken.
            return ReflectionExt::GetAttribute<CmdAttribute>(*member)->CmdName == command;
        });
        // A command that the provider does not offer is passed over without a message, and its
        // binder gets no handler from this provider.
        if (method == _cmdType->CmdMembers.end()) continue;
        const Ref<Object> provider = _CmdProvider;
        const Delegate<> handler{this, [provider, member = *method] {
                                     // Checked at each click, since the provider may be gone by
                                     // then while the handler is still attached.
                                     if (provider) member->invoke(*provider.Get(), {});
                                 }};
        binder->AddCmdHandler(handler);
        // The same handler value is kept, because `OnProviderRemoved` needs it to take back
        // exactly what was added here.
        attachedCommands.emplace_back(binder, handler);
    }
}

// Finds the type by its full name among those marked as models; null when the name is unknown or
// belongs to a type that is only a provider.
const ReflectionCache* BindingContext::GetDataType() const {
    for (const ReflectionCache* type : ModelTypes()) {
        if (type->FullName == ModelFullName && type->isModel) return type;
    }
    return nullptr;
}

const ReflectionCache* BindingContext::GetCmdType() const {
    for (const ReflectionCache* type : ModelTypes()) {
        if (type->FullName == CmdFullName && type->isProvider) return type;
    }
    return nullptr;
}

std::vector<const ReflectionCache*> BindingContext::ModelTypes() {
    std::vector<const ReflectionCache*> types;
    for (const ReflectionCache* type : ReflectionCache::AllWithTables()) {
        if (type->isModel || type->isProvider) types.push_back(type);
    }
    // Sorted by short name; types of the same name from different namespaces keep the order in
    // which the cache lists them.
    std::ranges::stable_sort(types, {}, &ReflectionCache::Name);
    return types;
}

std::vector<std::string> BindingContext::NameSpaces() {
    // The set both drops repeats and sorts: types in B, A and B give A, B.
    std::set<std::string> spaces;
    for (const ReflectionCache* type : ModelTypes()) spaces.insert(type->Namespace);
    return {spaces.begin(), spaces.end()};
}

void NBBindingContext::Describe(Fields& fields) {
    fields("ModelNamespace", ModelNamespace)("ModelFullName", ModelFullName)("ModelType",
                                                                             ModelType);
}

void NBModelBinder::Describe(Fields& fields) {
    NBBindingContext::Describe(fields);
    fields("BinderName", BinderName)("DebugMode", DebugMode);
}

Ref<IObservableModel> NBModelBinder::RegistModel() const {
    return ObjectRegistor::Instance().ModelObjsResistor.GetInstance<IObservableModel>(ModelType);
}

// A model set directly comes before the registered one. Without it the registry is asked on each
// call, so the answer may change as models are registered.
Ptr<IObservableModel> NBModelBinder::Model() const {
    return _model ? _model : RegistModel().Lock();
}

void NBModelBinder::Subscribe(const Ptr<IObservableModel>& model) {
    if (model) model->AddObserver({this, &NBModelBinder::OnBindingMessage});
}

void NBModelBinder::Unsubscribe(const Ptr<IObservableModel>& model) {
    if (model) model->RemoveObserver({this, &NBModelBinder::OnBindingMessage});
}

void NBModelBinder::SetModel(const Ptr<IObservableModel>& model) {
    if (_model == model) return;
    // Asks `Model()` rather than `_model`, so that a binder which has been following the
    // registered model leaves that one when it gets its own.
    Unsubscribe(Model());
    BeforeModelChanged();
    _model = model;
    // An inactive object keeps the model without observing it. If `OnCreated` runs afterwards, it
    // subscribes to the model kept here.
    if (Node()->ActiveInHierarchy()) {
        Subscribe(model);
    } else {
        logging::Info("ObserverList binding false for {}", Node()->Name());
    }
    OnModelChanged();
}

void NBModelBinder::OnCreated() {
    Init();
    if (const Ptr<IObservableModel> model = Model()) {
        // `SetModel` may have subscribed already; removing first keeps the binder from hearing
        // each message twice.
        Unsubscribe(model);
        Subscribe(model);
    }
}

void NBModelBinder::OnStarted() {
    // A model set directly was already handed to `OnModelChanged` by `SetModel`, but a registered
    // one has had no such call, so its first values are fetched here.
    if (!_model && RegistModel()) OnModelChanged();
}

void NBModelBinder::OnDestroyed() {
    Unsubscribe(Model());
}

bool NBModelBinder::Acting() const {
    return !IsApplicationQuit && Node() && !Node()->IsTemplate() && Enabled();
}

const std::vector<BindingInfo*>& NBModelBinder::Infos() {
    if (!infosRegistered) {
        // Set before the call, so that a use of `Infos` during registration does not start it
        // again, and an empty list still counts as registered.
        infosRegistered = true;
        RegisterBindingInfos();
    }
    return _infoCache;
}

AnyValue NBModelBinder::GetValue(const std::string& memberName) const {
    const Ptr<IObservableModel> model = Model();
    return model ? model->GetValue(memberName) : AnyValue();
}

void NBModelBinder::OnBindingMessage(const ObservableMessage& m) {
    if (Acting() && Model()) Deliver(Infos(), m);
}

void NBModelBinder::OnModelChanged() {
    if (!Acting()) return;
    if (const Ptr<IObservableModel> model = Model()) Refresh(Infos(), *model);
}

}  // namespace VuzavErizevo
