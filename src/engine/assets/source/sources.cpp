/*
 * Finds where an asset is defined among YAML files that hold either a single template or a
 * collection of them. Find turns a path into the files that could hold it, and Open parses such a
 * file once and fills its map of definitions through Add. Rows of a family become definitions that
 * share one body and differ in id and row. Definitions point into their document's tree and scope,
 * and that scope points to the theme, so documents and theme stay at fixed addresses on the heap
 * for as long as the Sources lives.
 */
#include "engine/assets/source/sources.h"

#include <fstream>
#include <sstream>

#include "engine/assets/asset_key.h"
#include "engine/assets/asset_kind.h"
#include "engine/assets/source/baked_sources.h"
#include "engine/assets/source/expander.h"

namespace {

using File = ContentFiles::File;

/// Far beyond any key that the content writes; a longer name is refused before it is looked up.
constexpr size_t kLongestName = 256;

DataNode ParseFile(const File& file) {
    std::ifstream in(file.onDisk, std::ios::binary);
    if (!in) throw ContentError(file.shownAs + ": cannot be read");
    const std::string text(std::istreambuf_iterator<char>(in), {});
    // The shown name handed to the nodes is also the key of `documents`, which is how FindBase and
    // Candidates get from a node back to its document.
    return PerBoot<BakedSources>().Parse(text, std::make_shared<const std::string>(file.shownAs));
}

bool IsCollection(const AssetKind& kind, const File& file) {
    return file.path.ends_with("." + kind.collection + ".yaml");
}

std::string SingleEnding(const AssetKind& kind) {
    return (kind.suffixes.empty() ? "" : kind.suffixes.front()) + ".yaml";
}

/// A single template's file has no other dot in its name.
bool IsSingle(const AssetKind& kind, const File& file) {
    const std::string_view name = asset_key::Name(file.path);
    // The ending runs from the first dot, so that of "a.b.yaml" is ".b.yaml". The minimum turns
    // "no dot" into an empty ending, where substr would throw for npos.
    return name.substr(std::min(name.find('.'), name.size())) == SingleEnding(kind);
}

void RefuseLong(const DataNode& name) {
    if (name.AsText().size() > kLongestName) {
        name.Fail(fmt::format("a name has at most {} characters, and this has {}", kLongestName,
                              name.text.size()));
    }
}

bool IsBase(std::string_view path) {
    return asset_key::Name(path).starts_with('_');
}

/// A row's cells, named by the family's columns. A map after the last of them adds to the row.
DataNode NameCells(const DataNode& row, const DataNode* columns) {
    if (row.IsMap() || row.IsNull()) return row;
    if (!columns) row.Fail("a row that is no map needs the family's \"columns\"");

    DataNode named{.kind = DataNode::Kind::Map, .file = row.file, .line = row.line};
    // A lone scalar counts as a row of one cell. With columns [a, b], the row [1, 2, {c: 3}]
    // becomes {a: 1, b: 2, c: 3}, and the row 1 becomes {a: 1}, since missing cells are simply
    // left out.
    const std::vector<DataNode> cells = row.IsList() ? row.items : std::vector{row};
    for (size_t index = 0; index < cells.size(); ++index) {
        if (index < columns->AsList().size()) {
            named.items.push_back(cells[index]);
            named.items.back().key = columns->items[index].AsText();
        } else if (cells[index].IsMap()) {
            named.items.insert(named.items.end(), cells[index].items.begin(),
                               cells[index].items.end());
        } else {
            row.Fail("this row has more cells than there are columns");
        }
    }
    return named;
}

}  // namespace

// The search goes on after a hit, through the single file and the collections of the folders
// above, so that a second definition of the same path fails instead of being hidden by the first.
// Bases are refused here, as they are reached through FindBase from their own file.
const Definition* Sources::Find(const AssetKind& kind, const std::string& path) {
    const Definition* found = nullptr;
    const auto search = [&](const Document& document) {
        const auto entry = document.definitions.find(path);
        if (entry == document.definitions.end()) return;
        if (found) {
            entry->second.body->Fail(fmt::format("\"{}\" is also defined at {}:{}", found->name,
                                                 *found->body->file, found->body->line));
        }
        found = &entry->second;
    };

    if (IsBase(path)) return nullptr;
    // IsSingle is asked again because a dot in the path can lead to a file with another ending:
    // "x/a.b" plus ".yaml" finds "x/a.b.yaml", which ends in ".b.yaml".
    if (const File* file = files.Find(path + SingleEnding(kind)); file && IsSingle(kind, *file)) {
        search(Open(kind, *file));
    }
    // Only a folder with files in it holds collections, so the walk down from the top ends at the
    // first without, however many steps the path has. The nearest folder is searched first.
    std::vector<std::string_view> folders;
    // For "a/b/c" this collects "a" and "a/b". The views point into `path`.
    for (size_t slash = path.find('/'); slash != std::string::npos;
         slash = path.find('/', slash + 1)) {
        const std::string_view folder(path.data(), slash);
        if (!files.HasFolder(folder)) break;
        folders.push_back(folder);
    }
    for (auto folder = folders.rbegin(); folder != folders.rend(); ++folder) {
        for (const Document* document : CollectionsIn(kind, *folder)) search(*document);
    }
    return found;
}

const Definition* Sources::FindBase(const AssetKind& kind, const DataNode& name) {
    RefuseLong(name);
    if (IsBase(name.AsText()) && name.file && documents.contains(*name.file)) {
        const Document& own = *documents.at(*name.file);
        // The path is put together as Add does it, folder and then lower-cased key. A base that
        // its own file lacks gives null, with no search elsewhere.
        const auto found = own.definitions.find(own.folder + "/" + asset_key::Lower(name.text));
        return found == own.definitions.end() ? nullptr : &found->second;
    }
    for (const std::string& candidate : Candidates(name)) {
        for (const std::string& path : kind.Paths(candidate)) {
            if (const Definition* found = Find(kind, path)) return found;
        }
    }
    return nullptr;
}

// Only a file that Open has stored has a folder to look beside; a name from elsewhere gets just
// the path from the top. A name that Normalize rejects adds no path, so the list may be empty.
std::vector<std::string> Sources::Candidates(const DataNode& name) const {
    RefuseLong(name);
    std::vector<std::string> paths;
    const auto own = name.file ? documents.find(*name.file) : documents.end();
    if (own != documents.end()) {
        const auto beside = asset_key::Normalize(own->second->folder + "/" + name.AsText());
        if (beside) paths.push_back(*beside);
    }
    if (const auto key = asset_key::Normalize(name.AsText())) paths.push_back("assets/" + *key);
    return paths;
}

std::vector<std::string> Sources::PathsIn(const AssetKind& kind, const File& file) {
    std::vector<std::string> paths;
    if (!IsOfKind(kind, file)) return paths;
    for (const auto& entry : Open(kind, file).definitions) {
        if (!IsBase(entry.first)) paths.push_back(entry.first);
    }
    return paths;
}

bool Sources::IsOfKind(const AssetKind& kind, const File& file) {
    return kind.fromEntry && (IsCollection(kind, file) || IsSingle(kind, file));
}

// The constants are evaluated in file order against those gathered so far, so one may use another
// only if it comes later. The member is set at the very end, so a fault on the way leaves no
// half-filled theme behind.
const Scope& Sources::Theme() {
    if (theme) return *theme;
    auto constants = std::make_unique<Scope>();
    for (const File* file : files.Under("theme")) {
        const DataNode root = ParseFile(*file);
        for (const DataNode& entry : root.AsMap()) {
            if (std::ranges::count(constants->Values(), entry.key, &DataNode::key) > 0) {
                entry.Fail(fmt::format("the theme has \"{}\" already", entry.key));
            }
            constants->Define(entry.key, Expander(*this).Evaluate(entry, *constants));
        }
    }
    return *(theme = std::move(constants));
}

const Sources::Document& Sources::Open(const AssetKind& kind, const File& file) {
    if (const auto known = documents.find(file.shownAs); known != documents.end()) {
        return *known->second;
    }
    // The document is stored only once it has been read in full, so a file that throws is not
    // remembered. It sits behind a pointer because its definitions hold the addresses of its root
    // and scope, which must not move when `documents` grows.
    auto document = std::make_unique<Document>(
        Document{std::string(asset_key::Folder(file.path)), ParseFile(file), Scope(&Theme())});
    if (IsCollection(kind, file)) {
        ReadCollection(*document);
    } else {
        // The key is the shown name up to its first dot. Add keeps that spelling as the
        // definition's name and lower-cases it for the path.
        const std::string_view name = asset_key::Name(file.shownAs);
        Add(*document, name.substr(0, name.find('.')), {.body = &document->root});
    }
    return *(documents[file.shownAs] = std::move(document));
}

void Sources::ReadCollection(Document& document) {
    // The constants come before the entries, wherever "let" stands in the file, because the keys
    // below may use them.
    if (const DataNode* constants = document.root.Find("let")) {
        Expander(*this).Define(*constants, document.scope);
    }
    for (const DataNode& entry : document.root.AsMap()) {
        if (entry.Find("rows")) {
            AddFamily(document, entry);
        } else if (entry.key != "let") {
            Add(document, document.scope.SubstituteKey(entry), {.body = &entry});
        }
    }
}

void Sources::AddFamily(Document& document, const DataNode& entry) {
    const auto add = [&](const DataNode& id, const DataNode& row) {
        // This scope serves the key alone: for the id "red", "gem_$id" becomes "gem_red". It ends
        // with the call, so the definition gets the document's scope from Add and carries the id
        // and the row itself.
        Scope scope(&document.scope);
        scope.Define("id", id);
        Add(document, scope.SubstituteKey(entry), {.body = &entry, .id = id, .row = row});
    };
    const DataNode& rows = entry.Require("rows");
    if (!rows.IsMap()) {
        for (const DataNode& id : Expander(*this).Sequence(rows, document.scope)) add(id, {});
        return;
    }
    for (const DataNode& row : rows.items) {
        const DataNode named = NameCells(row, entry.Find("columns"));
        std::istringstream ids(row.key);
        // One row can stand for several members: the key "red blue" gives the ids "red" and
        // "blue", both with the same cells.
        for (std::string id; ids >> id;) add(ScalarAt(row, id), named);
    }
}

void Sources::Add(Document& document, std::string_view key, Definition definition) {
    // A clash in a family is reported at the member's id, since all its members share one body.
    const DataNode& at = definition.id ? *definition.id : *definition.body;
    definition.name = asset_key::Name(key);
    definition.scope = &document.scope;
    // Keys that differ only in case share a path, so "Gem" and "gem" in one file clash.
    const std::string path = document.folder + "/" + asset_key::Lower(key);
    if (document.definitions.contains(path)) at.Fail(fmt::format("\"{}\" stands twice", key));
    document.definitions.emplace(path, std::move(definition));
}

const std::vector<const Sources::Document*>& Sources::CollectionsIn(const AssetKind& kind,
                                                                    std::string_view folder) {
    const std::pair key(&kind, std::string(folder));
    if (const auto known = collections.find(key); known != collections.end()) return known->second;

    std::vector<const Document*> found;
    for (const File* file : files.In(folder)) {
        if (IsCollection(kind, *file)) found.push_back(&Open(kind, *file));
    }
    // An empty list is kept too, so a folder without collections of this kind is not listed again.
    // Later insertions into a std::map leave the returned reference valid.
    return collections[key] = std::move(found);
}
