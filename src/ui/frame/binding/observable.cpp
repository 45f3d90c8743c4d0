/*
 * Reads and changes an object's members by name through its table, and tells a model's observers
 * of its changes. ModelBinder looks the name up in ReflectionCache on each call and runs the
 * function that the table holds. ObservableObject keeps a binder on itself for reads, and one
 * message that Notify refills before it calls the observers.
 */
#include "ui/frame/binding/observable.h"

#include "base/log.h"
#include "engine/scene/scene_object.h"
#include "ui/frame/binding/object_registry.h"
#include "ui/frame/binding/reflection.h"

namespace VuzavErizevo {

std::string ObservableMessage::ToString() const {
    return "BindingMessage " + Name + " " + ValueText(Value);
}

void ObservableMessage::Dispose() {
    Sender = nullptr;
    Name.clear();
    Value = {};
}

ModelBinder::ModelBinder(Object& instance)
    : _instance(&instance), _insanceBehaviour(dynamic_cast<Component*>(&instance)) {}

const Member* ModelBinder::Find(const std::string& memberName) const {
    // A gone or disposed instance gives null without a log, so callers return none or do nothing;
    // an unknown name on a living one is logged.
    if (!_instance.Get()) return nullptr;
    const ReflectionCache& type = ReflectionCache::Of(*_instance.Get());
    const Member* member = type.GetMember(memberName);
    if (!member) logging::Error("Member not found ! {} {}", memberName, type.Name);
    return member;
}

AnyValue ModelBinder::GetValue(const std::string& memberName) {
    const Member* member = Find(memberName);
    return member ? member->get(*_instance.Get()) : AnyValue();
}

AnyValue ModelBinder::GetValue(const std::string& memberName, const AnyValue& paramater) {
    const Member* member = Find(memberName);
    if (!member) return {};
    // A field, a property, a none argument or a method without a parameter takes the plain read.
    // For a method with an int parameter, a none argument thus calls it with 0.
    if (member->kind != Member::Kind::Method || paramater.IsNone() || !member->parameter) {
        return member->get(*_instance.Get());
    }
    return member->invoke(*_instance.Get(),
                          ConverterHelper::ConvertTo(member->parameter, paramater));
}

void ModelBinder::Command(const std::string& memberName, const AnyValue& paramater) {
    const Member* member = Find(memberName);
    if (!member) return;
    const AnyValue value = ConverterHelper::ConvertTo(member->parameter, paramater);
    if (member->routine) {
        if (const Ptr<Component> behaviour = _insanceBehaviour.Lock()) {
            // An inactive node is only logged; the routine is handed to StartRoutine all the same.
            if (!behaviour->Node() || !behaviour->Node()->ActiveInHierarchy()) {
                logging::Error("Behavior is inactive ! {} ({})",
                               behaviour->Node() ? behaviour->Node()->Name() : std::string(),
                               ReflectionCache::Of(*behaviour).Name);
            }
            (void)behaviour->StartRoutine(member->routine(*behaviour, value), member->name);
        } else {
            // Made and dropped unrun: only a component runs routines.
            (void)member->routine(*_instance.Get(), value);
        }
        return;
    }
    member->set(*_instance.Get(), value);
}

void ModelBinder::Dispose() {
    _onBindingEvent.Clear();
    _instance = nullptr;
    _insanceBehaviour = nullptr;
}

ObservableObject::ObservableObject(std::type_index modelClass) {
    // While this constructor runs, typeid(*this) is still ObservableObject, hence the class passed
    // in. Attributes include those of table bases, so a class derived from a marked one is entered
    // too, under its own name.
    if (ReflectionCache::Get(modelClass).HasAttribute<ObjectRegistAttribute>()) {
        ObjectRegistor::Instance().ModelObjsResistor.AddInstance(*this, modelClass);
    }
    _bindingMessage.emplace();
    // Set once, as Notify refills only the other three fields.
    _bindingMessage->Sender = this;
    _binder = New<ModelBinder>(*this);
}

void ObservableObject::Notify(int id, const std::string& name, const AnyValue& value) {
    if (ObserverList.Empty() || !_bindingMessage) return;
    _bindingMessage->ID = id;
    _bindingMessage->Name = name;
    _bindingMessage->Value = value;
    ObserverList(*_bindingMessage);
}

void ObservableObject::NotifyUpdate(const std::string& memberName, const AnyValue& paramater) {
    Notify(0, memberName, paramater);
}

void ObservableObject::NotifyUpdate(int id, const AnyValue& paramater) {
    Notify(id, {}, paramater);
}

AnyValue ObservableObject::GetValue(const std::string& memberName) {
    return _binder ? _binder->GetValue(memberName) : AnyValue();
}

AnyValue ObservableObject::GetValue(const std::string& memberName, const AnyValue& paramater) {
    return _binder ? _binder->GetValue(memberName, paramater) : AnyValue();
}

// Observers stay listed, but without a message Notify returns at once, so a later Set still stores
// its value and tells nobody.
void ObservableObject::Dispose() {
    if (_binder) _binder->Dispose();
    _binder = nullptr;
    if (_bindingMessage) _bindingMessage->Dispose();
    _bindingMessage.reset();
}

}  // namespace VuzavErizevo
