/*
 * Files live objects under their class name without namespaces, so that a lookup by that name
 * leads to the object last entered under it. The entry's filter is asked first, and an object of
 * another kind is passed over silently, on entry and on removal alike.
 */
#include "ui/frame/binding/object_registry.h"

#include "base/log.h"
#include "ui/frame/binding/observable.h"
#include "ui/frame/binding/reflection.h"

namespace VuzavErizevo {

void ObjectRegistorEntry::AddInstance(const Object& obj) {
    AddInstance(obj, typeid(obj));
}

void ObjectRegistorEntry::AddInstance(const Object& obj, std::type_index cls) {
    if (!accepts(obj)) return;
    const std::string& name = ReflectionCache::Get(cls).Name;
    auto [entry, added] = ObjectDict.try_emplace(name, const_cast<Object*>(&obj));
    if (added) return;
    logging::Warning("has exist same key in dictionay {}", name);
    entry->second = const_cast<Object*>(&obj);
}

void ObjectRegistorEntry::RemoveInstance(const Object& obj) {
    if (accepts(obj)) ObjectDict.erase(ReflectionCache::Of(obj).Name);
}

Ref<Object> ObjectRegistorEntry::Find(const std::string& clsName) {
    const auto found = ObjectDict.find(clsName);
    if (found == ObjectDict.end()) return nullptr;
    if (found->second) return found->second;
    // The object is gone, so its name is dropped at this lookup; until then Count still includes
    // it.
    ObjectDict.erase(found);
    return nullptr;
}

ObjectRegistor::ObjectRegistor()
    : CmdObjsResistor(
          [](const Object& obj) { return dynamic_cast<const ICammandProvider*>(&obj) != nullptr; }),
      ModelObjsResistor([](const Object& obj) {
          return dynamic_cast<const ObservableObject*>(&obj) != nullptr;
      }) {}

}  // namespace VuzavErizevo
