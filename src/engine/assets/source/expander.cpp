/*
 * Evaluates source trees recursively, turning directives into plain nodes. Expand goes through
 * Instantiate, which lets the definition's row change what its body makes; Apply sets up the
 * scopes of a map, and Extend builds the base, removes entries and then applies the map's own. A
 * "use" leads from Extend through Base back to Instantiate, so offers travel down a chain of bases
 * while finished nodes come back up. Two members change during the walk: kind, which decides where
 * "use" looks, and depth, which bounds the chain.
 */
#include "engine/assets/source/expander.h"

#include "engine/assets/asset_key.h"
#include "engine/assets/asset_kind.h"
#include "engine/assets/source/sources.h"

namespace {

constexpr int kDeepestUse = 40;
constexpr std::string_view kDirectives[] = {"use", "params", "let",  "for",
                                            "if",  "remove", "rows", "columns"};

DataNode EmptyAt(const DataNode& at, DataNode::Kind kind) {
    return {.kind = kind, .file = at.file, .line = at.line};
}

DataNode* FindEntry(DataNode& map, std::string_view key) {
    // The cast is for callers that own the map and change the entry in place. Adding to the map's
    // items can invalidate the pointer.
    return const_cast<DataNode*>(map.Find(key));
}

void GatherDescendants(DataNode& node, const std::string& key, std::vector<DataNode*>& found) {
    for (DataNode& child : node.items) {
        // Entries without the leading + are plain data, so neither they nor anything below them is
        // searched.
        if (!child.key.starts_with('+')) continue;
        if (child.key == key) found.push_back(&child);
        GatherDescendants(child, key, found);
    }
}

/// Each step names a child, or else the only descendant of that name.
DataNode& Descend(DataNode& from, std::string_view path, const DataNode& at) {
    if (path.empty()) return from;
    const std::string_view step = path.substr(0, path.find('/'));
    const std::string key = "+" + std::string(step);
    std::vector<DataNode*> found;
    // A direct child wins even if deeper nodes share its name. Without one, the search must find
    // exactly one descendant.
    if (DataNode* child = FindEntry(from, key)) {
        found = {child};
    } else {
        GatherDescendants(from, key, found);
    }
    if (found.empty()) at.Fail(fmt::format("there is no node \"{}\" here", step));
    if (found.size() > 1) at.Fail(fmt::format("several nodes are named \"{}\"", step));
    // For "arm/hand" the rest is "hand". The last step has no slash after it, so min keeps substr
    // within the path and the rest is empty, which ends the recursion.
    return Descend(*found.front(), path.substr(std::min(step.size() + 1, path.size())), at);
}

bool EraseBelow(DataNode& parent, const DataNode* unwanted) {
    for (auto entry = parent.items.begin(); entry != parent.items.end(); ++entry) {
        // Nodes are compared by address, so a null pointer matches nothing and Remove reports the
        // failure. Erasing invalidates the iterator, hence the immediate return.
        if (&*entry == unwanted) {
            parent.items.erase(entry);
            return true;
        }
        if (EraseBelow(*entry, unwanted)) return true;
    }
    return false;
}

void Remove(DataNode& target, const DataNode& name) {
    const std::string_view text = name.AsText();
    // A leading slash finds a template child by path, while other text names an entry directly in
    // the target. A lone "/" leads to the target itself, which is not below itself and so is
    // refused.
    if (!EraseBelow(target, text.starts_with('/') ? &Descend(target, text.substr(1), name)
                                                  : target.Find(text))) {
        name.Fail(fmt::format("there is no \"{}\" to remove", text));
    }
}

}  // namespace

DataNode Expander::Expand(const Definition& definition) {
    DataNode result = Instantiate(definition, {});
    result.key = definition.name;
    return result;
}

DataNode Expander::Evaluate(const DataNode& source, const Scope& scope) {
    if (source.IsScalar()) return scope.Substitute(source);
    DataNode result = EmptyAt(source, source.kind);
    if (source.IsMap()) {
        Apply(result, source, scope);
        return result;
    }
    for (const DataNode& item : source.items) {
        // A map in a list may keep its value under "item", beside "for" or "if". That lets a loop
        // produce scalars or lists, not just maps.
        const DataNode* single = item.Find("item");
        Repeat(item, scope, [&](const Scope& turn) {
            result.items.push_back(Evaluate(single ? *single : item, turn));
        });
    }
    return result;
}

std::vector<DataNode> Expander::Sequence(const DataNode& source, const Scope& scope) {
    const DataNode value = Evaluate(source, scope);
    const size_t dots = value.text.find("..");
    if (dots == std::string::npos) return value.AsList();

    std::vector<DataNode> numbers;
    // Both ends count: "2..4" gives 2, 3 and 4, while "4..2" gives nothing. The source was
    // evaluated first, so either end may come from a variable.
    const int last = ScalarAt(value, value.text.substr(dots + 2)).AsInt();
    for (int number = ScalarAt(value, value.text.substr(0, dots)).AsInt(); number <= last;
         ++number) {
        numbers.push_back(ScalarAt(value, std::to_string(number)));
    }
    return numbers;
}

void Expander::Define(const DataNode& constants, Scope& scope) {
    for (const DataNode& entry : constants.AsMap()) scope.Define(entry.key, Evaluate(entry, scope));
}

DataNode Expander::Instantiate(const Definition& definition, const Offers& offers) {
    Scope scope(definition.scope);
    if (definition.id) scope.Define("id", *definition.id);

    DataNode result;
    // The row plays the part of the map that uses, and the body that of its base: row entries are
    // offered to the body's parameters first, and those not taken change the result. A list body
    // takes no offers.
    Extend(result, definition.row, scope, nullptr, offers, [&](const Offers& all) {
        if (definition.body->IsList()) return Evaluate(*definition.body, scope);
        DataNode body = EmptyAt(*definition.body, DataNode::Kind::Map);
        Apply(body, *definition.body, scope, all);
        return body;
    });
    return result;
}

void Expander::Apply(DataNode& target, const DataNode& source, const Scope& outer, Offers offers) {
    Scope parameters(&outer);
    if (const DataNode* declared = source.Find("params"))
        TakeArguments(*declared, offers, parameters);
    // Constants get a scope of their own below the parameters. They can refer to parameters, yet
    // are not handed on to the base, because Extend receives the parameter scope alone as its
    // defaults.
    Scope scope(&parameters);
    if (const DataNode* constants = source.Find("let")) Define(*constants, scope);

    MakeBase makeBase;
    if (const DataNode* name = source.Find("use")) {
        makeBase = [&, name](const Offers& all) { return Base(Evaluate(*name, scope), all); };
    }
    Extend(target, source, scope, &parameters, std::move(offers), makeBase);
}

void Expander::TakeArguments(const DataNode& parameters, const Offers& offers, Scope& scope) {
    for (const DataNode& parameter : parameters.AsMap()) {
        const Offer* first = nullptr;
        for (Offer* offer : offers) {
            // All offers of this name are marked as taken, not just the winning first one.
            // Otherwise a losing entry would later be applied as a change to the result.
            if (offer->taken || offer->value->key != parameter.key) continue;
            offer->taken = true;
            if (!first) first = offer;
        }
        // Without an offer the parameter's own value is its default. It is evaluated in the scope
        // being filled, so it can refer to parameters declared before it.
        const Offer given = first ? *first : Offer{&parameter, &scope};
        scope.Define(parameter.key,
                     given.scope ? Evaluate(*given.value, *given.scope) : *given.value);
    }
}

void Expander::Extend(DataNode& target, const DataNode& source, const Scope& scope,
                      const Scope* defaults, Offers offers, const MakeBase& makeBase) {
    // Offers are passed on by address, and the taken flags that a base sets decide which of these
    // entries are applied below. They must therefore stay in place while makeBase runs.
    std::deque<Offer> entries;
    for (const DataNode& entry : source.AsMap()) {
        if (std::ranges::count(kDirectives, entry.key) == 0) entries.push_back({&entry, &scope});
    }
    if (makeBase) {
        // A parameter that the base has too is handed on.
        std::deque<Offer> handedOn;
        if (defaults) {
            for (const DataNode& value : defaults->Values()) handedOn.push_back({&value, nullptr});
        }
        // Since the first offer of a name wins, the order is a ranking: offers from outside, then
        // this map's entries, then its parameters. If a user offers size 3 and this map passes
        // size 2, the base gets 3.
        for (Offer& offer : entries) offers.push_back(&offer);
        for (Offer& offer : handedOn) offers.push_back(&offer);
        DataNode base = makeBase(offers);
        target.kind = base.kind;
        // The base takes the place of whatever items the target held; it is not merged with them.
        target.items = std::move(base.items);
        if (!target.file) std::tie(target.file, target.line) = std::tie(base.file, base.line);
    }
    // Removal comes after the base and before this map's entries, so an inherited entry can be
    // dropped and then written afresh under the same name.
    if (const DataNode* removed = source.Find("remove")) {
        for (const DataNode& name : Sequence(*removed, scope)) Remove(target, name);
    }
    for (const Offer& entry : entries) {
        if (entry.taken) continue;
        Repeat(*entry.value, scope,
               [&](const Scope& turn) { ApplyEntry(target, *entry.value, turn); });
    }
}

DataNode Expander::Base(const DataNode& name, const Offers& offers) {
    // A name that evaluates to null stands for an empty base, so a "use" can be switched off by a
    // condition.
    if (name.IsNull()) return EmptyAt(name, DataNode::Kind::Map);
    const Definition* base = kind ? sources.FindBase(*kind, name) : nullptr;
    if (!base) name.Fail(fmt::format("there is no \"{}\" to use", name.AsText()));
    // Nested uses are counted, not their total, as depth falls again on return. Forty levels pass
    // and the next one fails, which ends a cycle.
    if (++depth > kDeepestUse) name.Fail(fmt::format("\"{}\" ends up using itself", name.text));
    DataNode result = Instantiate(*base, offers);
    --depth;
    return result;
}

void Expander::ApplyEntry(DataNode& target, const DataNode& entry, const Scope& scope) {
    std::string key = scope.SubstituteKey(entry);
    if (target.IsList()) entry.Fail("the base is a list, and has no entries to change");
    if (key.starts_with('/')) {
        Merge(Descend(target, std::string_view(key).substr(1), entry), entry, scope);
    } else if (key.starts_with('+')) {
        DataNode child = EmptyAt(entry, DataNode::Kind::Map);
        // The child is built apart from the target and attached at the end, so its parent must
        // exist already. A direct child of the same name is an error rather than a silent merge.
        Merge(child, entry, scope);
        const std::string_view path = std::string_view(key).substr(1);
        DataNode& parent = Descend(target, asset_key::Folder(path), entry);
        const std::string name = "+" + std::string(asset_key::Name(path));
        if (parent.Find(name)) {
            entry.Fail(fmt::format("\"{0}\" exists; change it with \"/{0}\"", key.substr(1)));
        }
        child.key = name;
        parent.items.push_back(std::move(child));
    } else {
        const AssetKind* outer = kind;
        // The kind applies while this value is set, so that a nested "use" looks among assets of
        // that kind, and is put back for the entries that follow.
        if (const AssetKind* named = assets::KindNamedBy(key)) kind = named;
        SetValue(target, std::move(key), entry, scope);
        kind = outer;
    }
}

void Expander::SetValue(DataNode& target, std::string key, const DataNode& entry,
                        const Scope& scope) {
    // Given {a: 1, b: 2}, a new {b: 3} merges into {a: 1, b: 3}, while a key ending in "!" leaves
    // {b: 3}. A key ending in "+" appends to a list, or sets the value if there is no such entry
    // yet.
    const bool appends = key.ends_with('+');
    const bool replaces = key.ends_with('!');
    if (appends || replaces) key.pop_back();

    DataNode* existing = FindEntry(target, key);
    if (existing && appends) {
        if (!existing->IsList()) entry.Fail(fmt::format("\"{}\" is no list to add to", key));
        const DataNode added = Evaluate(entry, scope);
        existing->items.insert(existing->items.end(), added.AsList().begin(), added.AsList().end());
        return;
    }
    const bool merges = existing && existing->IsMap() && !replaces;
    if (merges && entry.IsMap()) return Merge(*existing, entry, scope);

    DataNode value = Evaluate(entry, scope);
    // A scalar entry may turn out to be a map once evaluated, so merging is decided a second time
    // here. A null also goes to Merge instead of overwriting the map.
    if (merges && (value.IsMap() || value.IsNull())) return Merge(*existing, value, scope);
    value.key = std::move(key);
    (existing ? *existing : target.items.emplace_back()) = std::move(value);
}

void Expander::Merge(DataNode& existing, const DataNode& source, const Scope& scope) {
    Apply(existing, source.IsScalar() ? scope.Substitute(source) : source, scope);
}

void Expander::Repeat(const DataNode& source, const Scope& scope,
                      const std::function<void(const Scope&)>& visit, size_t variable) {
    const DataNode* loop = source.Find("for");
    // Each level of recursion handles one loop variable, the first being outermost. The condition
    // is checked after the last, where it can see them all.
    if (!loop || variable == loop->AsMap().size()) {
        const DataNode* condition = source.Find("if");
        if (!condition || IsTrue(Evaluate(*condition, scope))) visit(scope);
        return;
    }
    const DataNode& values = loop->items[variable];
    int index = 0;
    // Values are worked out in the scope of the outer variables: with x in 1..2 and y in 1..$x,
    // the turns are (1, 1), (2, 1) and (2, 2). The index restarts for each variable, and an inner
    // one hides the outer.
    for (const DataNode& value : Sequence(values, scope)) {
        Scope turn(&scope);
        turn.Define("index", ScalarAt(values, std::to_string(index++)));
        turn.Define(values.key, value);
        Repeat(source, turn, visit, variable + 1);
    }
}
