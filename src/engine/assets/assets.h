#pragma once

#include <string>
#include <string_view>
#include <typeindex>
#include <vector>

#include "base/ptr.h"

/// Synchronous loads by key. An asset is made at its first load and shared from then on, however
/// its key is spelt (see asset_key.h). A missing asset is empty; a bad source is empty too, and
/// logged once with its file, line and reason. A template is loaded as a `SceneObject`.
namespace assets {

enum class Space {
    Dynamic,  // content/assets
    BuiltIn,  // content/builtin
};

Ptr<Object> Load(std::type_index type, std::string_view key, Space space);

template <class T>
Ptr<T> Load(std::string_view key) {
    return Load(typeid(T), key, Space::Dynamic).As<T>();
}

template <class T>
Ptr<T> LoadBuiltIn(std::string_view key) {
    return Load(typeid(T), key, Space::BuiltIn).As<T>();
}

/// The asset of whichever kind the key's suffix tells, or else the first that has the key.
Ptr<Object> LoadAny(std::string_view key, Space space = Space::Dynamic);

/// The keys of the assets of a kind in and below `folder`, sorted, without suffixes; of every
/// kind for a type that is none, as the base object type.
std::vector<std::string> Keys(std::type_index type, std::string_view folder, Space space);

template <class T>
std::vector<std::string> Keys(std::string_view folder = "", Space space = Space::Dynamic) {
    return Keys(typeid(T), folder, space);
}

/// Lets go of the assets that nothing but this boot holds, as the engine's unloading of unused
/// assets does, and says how many went. What they were made of goes at a later call, once they
/// are freed; until then it is shared as before, so nothing is ever made twice while it lives.
int UnloadUnused();

/// Loads all there is, so that every bad source is logged. Returns how many assets loaded.
int LoadEverything();

/// Lays a folder with the layout of content/ over it for the rest of this boot. Its files hide
/// those of the same path. What was loaded before is forgotten.
void AddRoot(const std::string& folder);
/// Takes away a folder that `AddRoot` laid, whose files may be gone: those it hid serve again.
void RemoveRoot(const std::string& folder);

}  // namespace assets
