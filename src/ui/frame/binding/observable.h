#pragma once

#include <typeindex>

#include "ui/frame/binding/contracts.h"

class Component;

namespace VuzavErizevo {

/// Reaches the members of any object with a table of them (reflection.h) by name.
class ModelBinder final : public IObservableModel {
public:
    explicit ModelBinder(Object& instance);

    /// A method's result, called without arguments, or a field's or property's value. A missing
    /// member is logged, and none.
    AnyValue GetValue(const std::string& memberName) override;
    /// The same, but a method that takes an argument is called with `paramater` converted to it.
    AnyValue GetValue(const std::string& memberName, const AnyValue& paramater) override;
    void Command(const std::string& memberName) { Command(memberName, {}); }
    /// Runs a method with the value converted to its parameter, starts a routine on a component,
    /// or sets a field or property.
    void Command(const std::string& memberName, const AnyValue& paramater);
    void Dispose();

    /// Its observers are kept but never called, as it changes nothing by itself.
    void AddObserver(const Observer& observer) override { _onBindingEvent += observer; }
    void RemoveObserver(const Observer& observer) override { _onBindingEvent -= observer; }
    void NotifyUpdate(const std::string&, const AnyValue&) override {}

private:
    const struct Member* Find(const std::string& memberName) const;

    Ref<Object> _instance;
    Ref<Component> _insanceBehaviour;
    Event<const ObservableMessage&> _onBindingEvent{this};
};

/// The base of a model. A setter stores its value through `Set`, which tells the observers.
/// A class marked `ObjectRegistAttribute` in its table enters the object registry when made.
class ObservableObject : public IObservableModel {
public:
    void AddObserver(const Observer& observer) override { ObserverList += observer; }
    void RemoveObserver(const Observer& observer) override { ObserverList -= observer; }
    size_t ObserverCount() const { return ObserverList.Count(); }

    /// Tells the observers with `ID` 0.
    void NotifyUpdate(const std::string& memberName, const AnyValue& paramater) override;
    /// With that `ID` and no name, which no binding follows.
    void NotifyUpdate(int id, const AnyValue& paramater);
    void NotifyProperty(const std::string& memberName, const AnyValue& paramater) {
        NotifyUpdate(memberName, paramater);
    }

    AnyValue GetValue(const std::string& memberName) override;
    AnyValue GetValue(const std::string& memberName, const AnyValue& paramater) override;
    void Dispose();

protected:
    /// `modelClass` is the class being made, which the registry files it under.
    explicit ObservableObject(std::type_index modelClass);

    /// False, and nothing told, when the value is equal already.
    template <class T>
    bool Set(T& valueHolder, const T& value, const std::string& propName) {
        if (valueHolder == value) return false;
        valueHolder = value;
        NotifyUpdate(propName, AnyValue(value));
        return true;
    }

private:
    void Notify(int id, const std::string& name, const AnyValue& value);

    Event<const ObservableMessage&> ObserverList{this};
    Ptr<ModelBinder> _binder;
    std::optional<ObservableMessage> _bindingMessage;
};

}  // namespace VuzavErizevo
