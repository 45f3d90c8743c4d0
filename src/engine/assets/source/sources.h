#pragma once

#include <set>
#include <unordered_map>

#include "engine/assets/source/content_files.h"
#include "engine/assets/source/scope.h"

struct AssetKind;

/// Where one asset is written.
struct Definition {
    std::string name;  // the last step of its key, as written
    const DataNode* body = nullptr;
    const Scope* scope = nullptr;  // of its file
    // For a member of a family:
    std::optional<DataNode> id;
    DataNode row;  // a map, laid over the body
};

/// Finds definitions in the YAML files, reading each file when it is first needed. Paths are those
/// of `ContentFiles`. Whatever reads a bad file throws `ContentError`.
class Sources {
public:
    explicit Sources(const ContentFiles& files) : files(files) {}

    const Definition* Find(const AssetKind& kind, const std::string& path);
    /// What `name` means where it is written: a base of that file (those start with "_"), or else
    /// what is at the first of its `Candidates`.
    const Definition* FindBase(const AssetKind& kind, const DataNode& name);
    /// The paths that a key written at `name` may mean: beside that file, then from the top.
    std::vector<std::string> Candidates(const DataNode& name) const;

    /// The paths of all that `file` defines of this kind.
    std::vector<std::string> PathsIn(const AssetKind& kind, const ContentFiles::File& file);
    static bool IsOfKind(const AssetKind& kind, const ContentFiles::File& file);

private:
    struct Document {
        std::string folder;
        DataNode root;
        Scope scope;
        std::map<std::string, Definition, std::less<>> definitions;  // by path
    };

    const Scope& Theme();
    const Document& Open(const AssetKind& kind, const ContentFiles::File& file);
    void ReadCollection(Document& document);
    void AddFamily(Document& document, const DataNode& entry);
    static void Add(Document& document, std::string_view key, Definition definition);
    const std::vector<const Document*>& CollectionsIn(const AssetKind& kind,
                                                      std::string_view folder);

    const ContentFiles& files;
    std::unique_ptr<Scope> theme;
    std::unordered_map<std::string, std::unique_ptr<Document>> documents;  // by shown name
    std::map<std::pair<const AssetKind*, std::string>, std::vector<const Document*>> collections;
};
