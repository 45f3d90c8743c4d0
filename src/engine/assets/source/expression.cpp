/*
 * Evaluates expressions while parsing them, without building a tree. TakeTerm runs a Parser on the
 * caller's view, which shrinks as text is consumed. Term reads a name, call or parenthesis; inside
 * brackets Choice handles conditions, Binary the operators and Operand single values, which may
 * lead back to Term. Operators and table functions return text, which the parser wraps as a scalar
 * at the place used for error reports.
 */
#include "engine/assets/source/expression.h"

#include <fmt/format.h>

#include <charconv>

#include "engine/assets/asset_context.h"
#include "engine/assets/source/scope.h"

namespace expression {
namespace {

using Values = std::vector<DataNode>;

bool IsDigit(char letter) {
    return letter >= '0' && letter <= '9';
}

bool IsNameStart(char letter) {
    return (letter >= 'a' && letter <= 'z') || (letter >= 'A' && letter <= 'Z');
}

double Number(const DataNode& value) {
    // Called for its check alone, since from_chars would leave 0 for text that is no number. A
    // float result would also turn 16777217 into 16777216.
    value.AsFloat();
    // In double precision, so that long ids stay exact.
    double number = 0;
    std::from_chars(value.text.data(), value.text.data() + value.text.size(), number);
    return number;
}

std::string Spell(double number) {
    // Twelve significant digits hide rounding noise, so 0.1 + 0.2 is spelled 0.3. Adding 0.0 turns
    // a negative zero into plain 0.
    return fmt::format("{:.12g}", number + 0.0);
}

// An integer would be ambiguous between this overload and the one for double, so convert it first
// or use std::to_string, as "count" does.
std::string Spell(bool truth) {
    return truth ? "true" : "false";
}

std::string Spell(Color color) {
    const auto byte = [](float channel) {
        // Clamping comes first, because a channel beyond 1 could need more than two hex digits. A
        // channel of 0.5 gives 127.5, which rounds to 128 and is written as 80.
        return std::lround(std::clamp(channel, 0.f, 1.f) * 255);
    };
    return fmt::format("#{:02x}{:02x}{:02x}{:02x}", byte(color.r), byte(color.g), byte(color.b),
                       byte(color.a));
}

Color ColorOf(const DataNode& value) {
    return assets::Read<Color>(value);
}

/// Moves a colour towards `goal`, keeping its alpha.
std::string Shade(const Values& arguments, Color goal) {
    const Color color = ColorOf(arguments[0]);
    return Spell(Lerp(color, goal.WithAlpha(color.a), arguments[1].AsFloat()));
}

// The functions index their arguments without checking; Call compares the arity before it calls
// one.
struct Function {
    std::string_view name;
    size_t arity;
    std::string (*call)(const Values&);
};

// Angles are in degrees. "count" gives the number of items, and "pad" fills with zeros on the
// left, so pad(7, 3) is 007.
constexpr Function kFunctions[] = {
    {"sin", 1, [](const Values& v) { return Spell(std::sin(Number(v[0]) * kDegToRad)); }},
    {"cos", 1, [](const Values& v) { return Spell(std::cos(Number(v[0]) * kDegToRad)); }},
    {"floor", 1, [](const Values& v) { return Spell(std::floor(Number(v[0]))); }},
    {"min", 2, [](const Values& v) { return Spell(std::min(Number(v[0]), Number(v[1]))); }},
    {"max", 2, [](const Values& v) { return Spell(std::max(Number(v[0]), Number(v[1]))); }},
    {"count", 1, [](const Values& v) { return std::to_string(v[0].items.size()); }},
    {"pad", 2, [](const Values& v) { return fmt::format("{:0>{}}", v[0].AsText(), v[1].AsInt()); }},
    // Toy colours stay lively when they darken towards violet rather than black.
    {"darken", 2, [](const Values& v) { return Shade(v, Color::Hex(0x140a28)); }},
    {"lighten", 2, [](const Values& v) { return Shade(v, Color::White()); }},
    {"alpha", 2, [](const Values& v) { return Spell(ColorOf(v[0]).WithAlpha(v[1].AsFloat())); }},
    {"mix", 3,
     [](const Values& v) { return Spell(Lerp(ColorOf(v[0]), ColorOf(v[1]), v[2].AsFloat())); }},
};

// A higher precedence binds tighter. Both operands are already evaluated when apply runs, so "and"
// and "or" do not skip their right side.
struct Operator {
    std::string_view sign;
    int precedence;
    std::string (*apply)(const DataNode&, const DataNode&);
};

using Node = const DataNode&;
constexpr Operator kOperators[] = {
    {"or ", 1, [](Node a, Node b) { return Spell(IsTrue(a) || IsTrue(b)); }},
    {"and ", 2, [](Node a, Node b) { return Spell(IsTrue(a) && IsTrue(b)); }},
    {"==", 3, [](Node a, Node b) { return Spell(a.text == b.text); }},
    {"!=", 3, [](Node a, Node b) { return Spell(a.text != b.text); }},
    {"<=", 3, [](Node a, Node b) { return Spell(Number(a) <= Number(b)); }},
    {">=", 3, [](Node a, Node b) { return Spell(Number(a) >= Number(b)); }},
    {"<", 3, [](Node a, Node b) { return Spell(Number(a) < Number(b)); }},
    {">", 3, [](Node a, Node b) { return Spell(Number(a) > Number(b)); }},
    {"+", 4, [](Node a, Node b) { return Spell(Number(a) + Number(b)); }},
    {"-", 4, [](Node a, Node b) { return Spell(Number(a) - Number(b)); }},
    {"*", 5, [](Node a, Node b) { return Spell(Number(a) * Number(b)); }},
    {"/", 5, [](Node a, Node b) { return Spell(Number(a) / Number(b)); }},
    {"%", 5, [](Node a, Node b) { return Spell(std::fmod(Number(a), Number(b))); }},
};

const DataNode* Member(const DataNode& value, std::string_view name) {
    if (!value.IsList()) return value.Find(name);
    size_t index = 0;
    const auto [end, error] = std::from_chars(name.begin(), name.end(), index);
    // The whole name has to be a number, so "1x" is no index. Indices start at 0.
    const bool isIndex = error == std::errc() && end == name.end();
    return isIndex && index < value.items.size() ? &value.items[index] : nullptr;
}

class Parser {
public:
    Parser(std::string_view& text, const Scope& scope, const DataNode& at)
        : text(text), scope(scope), at(at) {}

    DataNode Term() {
        if (Take("(")) {
            DataNode value = Choice();
            Expect(")");
            return value;
        }
        const std::string_view name = TakeWord();
        if (name.empty()) Fail("a value is missing");
        // The bracket must follow the name directly to make a call. Spaces after the term are left
        // in the text, as they belong to whatever follows.
        DataNode value = Take("(") ? Call(name) : scope.Lookup(name, at);
        // After a scalar a dot is just text, as in "$name.png".
        while (!value.IsScalar() && Take(".")) value = RequireMember(value, TakeWord());
        return value;
    }

private:
    DataNode Choice() {
        DataNode value = Binary(0);
        if (!Take("if ")) return value;
        // Both outcomes are evaluated whichever is chosen, so an unknown name fails even in the
        // branch not taken. Reading the second one with Choice allows conditions to be chained.
        const bool chosen = IsTrue(Binary(0));
        Expect("else ");
        DataNode otherwise = Choice();
        return chosen ? value : otherwise;
    }

    DataNode Binary(int above) {
        DataNode left = Operand();
        while (true) {
            SkipSpaces();
            const auto* found = std::ranges::find_if(
                kOperators, [&](const Operator& each) { return text.starts_with(each.sign); });
            // An operator of equal precedence ends the inner call, which groups to the left: 10 -
            // 4 - 3 is 6 - 3. In 2 + 3 * 4 the inner call goes on to the product, giving 2 + 12.
            if (found == std::end(kOperators) || found->precedence <= above) return left;
            Take(found->sign);
            left = ScalarAt(at, found->apply(left, Binary(found->precedence)));
        }
    }

    DataNode Operand() {
        SkipSpaces();
        // A sign or "not" applies to the next operand alone, so "not a == b" compares the negated
        // a with b.
        if (Take("-")) return ScalarAt(at, Spell(-Number(Operand())));
        if (Take("not ")) return ScalarAt(at, Spell(!IsTrue(Operand())));
        if (Take("'")) {
            const DataNode literal =
                ScalarAt(at, std::string(TakeWhile([](char c) { return c != '\''; })));
            Expect("'");
            return literal;
        }
        // Digits and dots are kept as written, so 007 stays 007 until arithmetic spells it anew.
        const std::string_view digits = TakeWhile([](char c) { return IsDigit(c) || c == '.'; });
        if (!digits.empty()) return ScalarAt(at, std::string(digits));
        // The dollar sign is optional inside an expression.
        Take("$");
        return Term();
    }

    DataNode Call(std::string_view name) {
        Values arguments;
        while (!Take(")")) {
            arguments.push_back(Choice());
            // Commas are optional, but a minus sign joins its neighbours: max(a -1) has one
            // argument, max(a, -1) two. If the closing bracket is missing, Choice fails at the end
            // of the text, which ends the loop.
            Take(",");
        }
        // This stands outside the table because its result may be a list or a map, while table
        // functions return text.
        if (name == "at" && arguments.size() == 2) {
            return RequireMember(arguments[0], arguments[1].AsText());
        }
        for (const Function& function : kFunctions) {
            if (function.name == name && function.arity == arguments.size()) {
                return ScalarAt(at, function.call(arguments));
            }
        }
        Fail(fmt::format("no function \"{}\" takes {} values", name, arguments.size()));
    }

    // Returns a copy, because Term assigns the result over the very node that holds the member.
    DataNode RequireMember(const DataNode& value, std::string_view name) const {
        const DataNode* member = Member(value, name);
        if (!member) Fail(fmt::format("there is no member \"{}\"", name));
        return *member;
    }

    std::string_view TakeWhile(bool (*fits)(char)) {
        const std::string_view taken(text.begin(), std::ranges::find_if_not(text, fits));
        text.remove_prefix(taken.size());
        return taken;
    }

    std::string_view TakeWord() {
        return TakeWhile([](char c) { return IsNameStart(c) || IsDigit(c); });
    }

    void SkipSpaces() {
        TakeWhile([](char c) { return c == ' '; });
    }

    bool Take(std::string_view start) {
        if (!text.starts_with(start)) return false;
        text.remove_prefix(start.size());
        return true;
    }

    void Expect(std::string_view start) {
        if (!Take(start)) Fail(fmt::format("expected \"{}\"", start));
    }

    [[noreturn]] void Fail(std::string_view reason) const {
        at.Fail(fmt::format("{} in \"{}\"", reason, at.text));
    }

    std::string_view& text;
    const Scope& scope;
    const DataNode& at;
};

}  // namespace

// A digit starts no term, so this is false for "5" and for empty text, but true for "(5)".
bool StartsTerm(std::string_view text) {
    return !text.empty() && (text.front() == '(' || IsNameStart(text.front()));
}

DataNode TakeTerm(std::string_view& text, const Scope& scope, const DataNode& at) {
    return Parser(text, scope, at).Term();
}

}  // namespace expression
