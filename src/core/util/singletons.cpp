#include "core/util/singletons.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "base/log.h"
#include "engine/scene/scene.h"

namespace singletons {

std::string FullName(const std::type_info& type) {
    const std::unique_ptr<char, decltype(&std::free)> readable(
        abi::__cxa_demangle(type.name(), nullptr, nullptr, nullptr), std::free);
    return readable ? readable.get() : type.name();
}

std::string ShortName(const std::type_info& type) {
    const std::string name = FullName(type);
    return name.substr(name.rfind(':') + 1);
}

Ref<Component> FindInScene(bool (*fits)(const Component&)) {
    Ref<Component> first;
    Scene::Instance().Broadcast([&](Component& each) {
        if (!first && fits(each)) first = &each;
    });
    return first;
}

void LogEarlyUse(const std::type_info& type) {
    logging::Error("{}", "It will be better if you set the excution order of " + FullName(type) +
                             " before other script using it");
}

void LogTemporary(const std::type_info& type) {
    logging::Info(
        "{}",
        FullName(type) +
            "havn't be added to sence, we will create a tmp one,that may cause some problem.");
}

void DestroyDuplicate(Component& duplicate, const std::type_info& type) {
    logging::Info("{}", "You already have a instance of " + FullName(type) +
                            ";The new one will be destoryed");
    duplicate.Destroy();
}

}  // namespace singletons
