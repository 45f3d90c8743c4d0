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
    logging::Error(
        "It will be better if you set the excution order of {} before other script using it",
        FullName(type));
}

void LogTemporary(const std::type_info& type) {
    logging::Info(
        "{}havn't be added to sence, we will create a tmp one,that may cause some problem.",
        FullName(type));
}

void DestroyDuplicate(Component& duplicate, const std::type_info& type) {
    logging::Info("You already have a instance of {};The new one will be destoryed",
                  FullName(type));
    duplicate.Destroy();
}

}  // namespace singletons
