/*
 * Holds named values and replaces the "$" terms in text with them. Substitute hands each term to
 * expression::TakeTerm together with this scope, so that names can be resolved through Lookup,
 * which tries its own values and then climbs through `outer`. The scopes around one are held by
 * plain pointer, so they must outlive it.
 */
#include "engine/assets/source/scope.h"

#include "engine/assets/source/expression.h"

void Scope::Define(std::string name, DataNode value) {
    value.key = std::move(name);
    // The newest goes in front, where Lookup starts, so defining a name again hides the earlier
    // value.
    values.push_front(std::move(value));
}

DataNode Scope::Lookup(std::string_view name, const DataNode& at) const {
    for (const DataNode& value : values) {
        if (value.key != name) continue;
        DataNode found = value;
        if (!outer) {
            // A misused theme constant is the fault of its user.
            found.file = at.file;
            found.line = at.line;
        }
        return found;
    }
    if (!outer) at.Fail(fmt::format("${} is not defined", name));
    return outer->Lookup(name, at);
}

DataNode Scope::Substitute(const DataNode& scalar) const {
    std::string_view rest = scalar.text;
    std::string text;
    for (size_t sign = rest.find('$'); sign != rest.npos; sign = rest.find('$')) {
        text += rest.substr(0, sign);
        // True only for a term with nothing before it: in "$a$b" the second sign is also at 0, but
        // `rest` is shorter by then, so both are joined as text.
        const bool atStart = sign == 0 && rest.size() == scalar.text.size();
        rest.remove_prefix(sign + 1);
        if (!expression::StartsTerm(rest)) {
            text += '$';
            // "$$5" gives "$5", while a lone sign as in "5$" stays as it is.
            if (rest.starts_with('$')) rest.remove_prefix(1);
            continue;
        }
        DataNode value = expression::TakeTerm(rest, *this, scalar);
        if (atStart && rest.empty()) return value;
        if (!value.IsScalar()) scalar.Fail("only a single value can stand inside a text");
        text += value.text;
    }
    return ScalarAt(scalar, text.append(rest));
}

std::string Scope::SubstituteKey(const DataNode& entry) const {
    if (entry.key.find('$') == std::string::npos) return entry.key;
    return Substitute(ScalarAt(entry, entry.key)).AsText();
}

DataNode ScalarAt(const DataNode& at, std::string text) {
    return {
        .kind = DataNode::Kind::Scalar, .text = std::move(text), .file = at.file, .line = at.line};
}

bool IsTrue(const DataNode& value) {
    if (!value.IsScalar()) return !value.items.empty();
    return !value.text.empty() && value.text != "false" && value.text != "0";
}
