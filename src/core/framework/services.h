#pragma once

#include <optional>
#include <typeindex>

#include "core/framework/ko_behaviour.h"

namespace RoDurir {

class IAssetService;
class KoNetwork;

/// A component that offers a service, and registers it in `BindService`.
class ServiceBehaviour : public KoBehaviour {
public:
    virtual Routine Initialize();

protected:
    virtual void Initializing() {}
    virtual Routine BindService();
};

/// The framework's services, one to a type, which is usually an interface. It owns none of them.
namespace Services {

/// Throws when the type has a service already.
void AddService(std::type_index type, const Ref<Object>& service);
Ref<Object> GetService(std::type_index type);
/// The type under which a service of this class is registered.
std::optional<std::type_index> findServiceType(std::type_index serviceClass);

template <class T>
void AddService(const Ref<Object>& service) {
    AddService(typeid(T), service);
}

/// Empty when there is none, or when it is not a `T`.
template <class T>
Ref<T> GetService() {
    return GetService(typeid(T)).template As<T>();
}

// Templates, so that only their callers need the classes of the higher layers.
template <class T = IAssetService>
Ref<T> GetAssetService() {
    return GetService<T>();
}
template <class T = KoNetwork>
Ref<T> GetNetBehaviour() {
    return GetService<T>();
}

}  // namespace Services
}  // namespace RoDurir
