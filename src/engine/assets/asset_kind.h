#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <typeindex>
#include <vector>

#include "base/ptr.h"

struct DataNode;

/// How the assets of one class are found and made. A kind enters itself beside its class:
///
///     const bool registered = assets::AddKind<Clip>(
///         {.suffixes = {".anim"}, .collection = "clips", .fromEntry = ReadClip});
///
/// The makers report a bad source by throwing.
struct AssetKind {
    /// The endings that its keys may carry or leave out, in lower case. The first may be empty.
    std::vector<std::string> suffixes;

    /// For a kind written in YAML. The asset "a/b" is the entry "b" of any "a/*.<collection>.yaml",
    /// or the whole of the file "a/b<first suffix>.yaml". `fromEntry` gets it fully expanded.
    std::string collection;
    std::function<Ptr<Object>(const DataNode&)> fromEntry;

    /// For a kind kept in files named by the key and one of the suffixes.
    std::function<Ptr<Object>(const std::filesystem::path&)> fromFile;

    /// For a kind that stands for a folder of sources. It gets the folder's key.
    std::function<Ptr<Object>(const std::string&)> fromFolder;

    /// Other keys to try, in order, for a key in lower case that names nothing.
    std::function<std::vector<std::string>(const std::string& key)> aliases;

    /// Where to look for `path`, which is a folder of content/ and then a key: itself without its
    /// suffix, then its aliases.
    std::vector<std::string> Paths(std::string_view path) const;
};

namespace assets {

bool AddKind(std::type_index type, AssetKind kind);

template <class T>
bool AddKind(AssetKind kind) {
    return AddKind(typeid(T), std::move(kind));
}

const std::map<std::type_index, AssetKind>& Kinds();

/// The kind that a key of a source such as "sprite", "shapes" or "shapes+" is named after, if any.
const AssetKind* KindNamedBy(std::string_view key);

}  // namespace assets
