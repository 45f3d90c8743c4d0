#pragma once

#include <string>

#include "base/delegate.h"
#include "ui/frame/mvc/notification.h"

namespace VuzavErizevo {

/// One change of a model's member. A model reuses one for all its notices, so an observer reads
/// it during the call and keeps nothing of it.
struct ObservableMessage {
    /// "BindingMessage " and the name and the value's text.
    std::string ToString() const;
    void Dispose();
    template <class T>
    const T& CastValue() const {
        return Value.As<T>();
    }

    Ref<Object> Sender;
    int ID = 0;
    std::string Name;
    AnyValue Value;
};

/// A model whose members a view follows by name.
class IObservableModel : public Object {
public:
    using Observer = Delegate<void(const ObservableMessage&)>;

    virtual void AddObserver(const Observer& observer) = 0;
    virtual void RemoveObserver(const Observer& observer) = 0;
    virtual void NotifyUpdate(const std::string& memberName, const AnyValue& paramater) = 0;
    virtual AnyValue GetValue(const std::string& memberName) = 0;
    virtual AnyValue GetValue(const std::string& memberName, const AnyValue& paramater) = 0;
};

/// Marks an object whose methods a view's commands may run; they are the members that carry a
/// `CmdAttribute`.
class ICammandProvider {
protected:
    ~ICammandProvider() = default;
};

/// On a command method: the name that a view's command binder gives.
struct CmdAttribute {
    std::string CmdName;
};

/// On a class: its objects enter the object registry under their class name.
struct ObjectRegistAttribute {};

}  // namespace VuzavErizevo
