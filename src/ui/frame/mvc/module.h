#pragma once

#include <string>

#include "base/boot.h"
#include "base/ptr.h"
#include "ui/frame/mvc/notification.h"

/// The base of a feature's one module, which holds its state from the server and outlives its
/// windows. It is made by the facade's start-up, or by whoever asks for it earlier.
template <class T>
class FeatureModule : public Object {
public:
    static T& GetModule() {
        if (!boot::instance<T>) static_cast<FeatureModule&>(PerBoot<T>()).OnCreate();
        return PerBoot<T>();
    }

protected:
    /// The place to register the server callbacks. `GetModule` already gives this module.
    virtual void OnCreate() {}
};

bool RegisterModule(const char* name, void (*create)());

/// Lets the facade's start-up make the module. It stands in the module's source file.
#define REGISTER_MODULE(Class)                             \
    [[maybe_unused]] static const bool registered##Class = \
        RegisterModule(#Class, [] { Class::GetModule(); })

namespace KoMvc::QEMode {

/// A module that the facade keeps by name, with a value of its own.
class ModuleBase : public Object {
public:
    explicit ModuleBase(std::string name = "ModuleBase", AnyValue data = {})
        : name(std::move(name)), data(std::move(data)) {}

    const std::string& ModuleName() const { return name; }
    const AnyValue& GetData() const { return data; }
    void SetData(AnyValue value) { data = std::move(value); }

    virtual void OnCreate() {}
    virtual void OnDelete() {}

private:
    std::string name;
    AnyValue data;
};

}  // namespace KoMvc::QEMode
