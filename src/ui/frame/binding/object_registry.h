#pragma once

#include <map>
#include <string>
#include <typeindex>

#include "base/boot.h"
#include "base/ptr.h"

namespace VuzavErizevo {

/// Objects of one kind by their class name, one to a name, held weakly: a binder finds the one
/// model or command provider of a class here.
class ObjectRegistorEntry {
public:
    explicit ObjectRegistorEntry(bool (*accepts)(const Object&)) : accepts(accepts) {}

    /// Takes the name from a second object of a class, with a warning.
    void AddInstance(const Object& obj);
    /// For an object still being made, whose class is not yet its own.
    void AddInstance(const Object& obj, std::type_index cls);
    /// Frees the object's class name, whatever object it leads to.
    void RemoveInstance(const Object& obj);
    /// Null when the name is unknown or its object is not a `T`; a gone object leaves the entry.
    template <class T>
    Ref<T> GetInstance(const std::string& clsName) {
        return Find(clsName).template As<T>();
    }
    size_t Count() const { return ObjectDict.size(); }

private:
    Ref<Object> Find(const std::string& clsName);

    bool (*accepts)(const Object&);
    std::map<std::string, Ref<Object>> ObjectDict;
};

/// The two entries, for this boot.
class ObjectRegistor : public Singleton<ObjectRegistor> {
public:
    ObjectRegistorEntry CmdObjsResistor;
    ObjectRegistorEntry ModelObjsResistor;

    ObjectRegistor();
};

}  // namespace VuzavErizevo
