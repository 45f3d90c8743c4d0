/*
 * Keeps one registry per boot that maps a type to a service, and finds services by that type or by
 * their own class. A service gets in during BindService, which Initialize awaits after
 * Initializing.
 */
#include "core/framework/services.h"

#include <map>
#include <stdexcept>

#include "base/boot.h"

namespace RoDurir {
namespace {

struct Registered {
    std::map<std::type_index, Ref<Object>> services;
};

}  // namespace

Routine ServiceBehaviour::Initialize() {
    Initializing();
    co_await BindService();
}

Routine ServiceBehaviour::BindService() {
    co_return;
}

void Services::AddService(std::type_index type, const Ref<Object>& service) {
    // An existing entry is never replaced, even when its reference has become empty.
    if (!PerBoot<Registered>().services.emplace(type, service).second) {
        throw std::invalid_argument(std::string("A service is already registered under ") +
                                    type.name());
    }
}

Ref<Object> Services::GetService(std::type_index type) {
    const auto& services = PerBoot<Registered>().services;
    const auto found = services.find(type);
    return found == services.end() ? nullptr : found->second;
}

std::optional<std::type_index> Services::findServiceType(std::type_index serviceClass) {
    if (GetService(serviceClass)) return serviceClass;
    // Handles a class registered under an interface: a Foo stored under IFoo is missed by the
    // direct lookup, then found here by its dynamic type. The match is exact, so a base class of
    // Foo finds nothing.
    for (const auto& [type, service] : PerBoot<Registered>().services) {
        const Object* object = service.Get();
        if (object && serviceClass == typeid(*object)) return type;
    }
    return std::nullopt;
}

}  // namespace RoDurir
