#pragma once

#include <functional>

#include "engine/assets/source/scope.h"

struct AssetKind;
struct Definition;
class Sources;

/// Turns a source as it is written into plain data. It carries out `use`, `params`, `let`, `for`,
/// `if`, `remove` and "$", and leaves every child of a template as an entry "+Name".
class Expander {
public:
    /// `use` names assets of `kind`, except below a key that is named after another kind.
    explicit Expander(Sources& sources, const AssetKind* kind = nullptr)
        : sources(sources), kind(kind) {}

    /// The result's key is the asset's name.
    DataNode Expand(const Definition& definition);
    DataNode Evaluate(const DataNode& source, const Scope& scope);
    /// The items of a list, or the numbers of a range such as "1..5".
    std::vector<DataNode> Sequence(const DataNode& source, const Scope& scope);
    /// Adds the entries of a map to `scope`, each seeing those before it.
    void Define(const DataNode& constants, Scope& scope);

private:
    /// An entry beside a `use`. It is an argument if a base has such a parameter, and otherwise
    /// changes what the base made.
    struct Offer {
        const DataNode* value;
        const Scope* scope;  // null when the value is evaluated already
        bool taken = false;
    };
    using Offers = std::vector<Offer*>;  // the first of a name wins
    using MakeBase = std::function<DataNode(const Offers&)>;

    DataNode Instantiate(const Definition& definition, const Offers& offers);
    void Apply(DataNode& target, const DataNode& source, const Scope& outer, Offers offers = {});
    void TakeArguments(const DataNode& parameters, const Offers& offers, Scope& scope);
    void Extend(DataNode& target, const DataNode& source, const Scope& scope, const Scope* defaults,
                Offers offers, const MakeBase& makeBase);
    DataNode Base(const DataNode& name, const Offers& offers);
    void ApplyEntry(DataNode& target, const DataNode& entry, const Scope& scope);
    void SetValue(DataNode& target, std::string key, const DataNode& entry, const Scope& scope);
    void Merge(DataNode& existing, const DataNode& source, const Scope& scope);
    /// Calls `visit` once for each turn of the `for` of `source` in which its `if` holds.
    void Repeat(const DataNode& source, const Scope& scope,
                const std::function<void(const Scope&)>& visit, size_t variable = 0);

    Sources& sources;
    const AssetKind* kind;
    int depth = 0;
};
