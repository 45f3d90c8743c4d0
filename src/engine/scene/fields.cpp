/*
 * Carries values into declared members, from template nodes or from another instance. A `Fields`
 * lists member pointers with functions that know each member's type: `Read` runs those that parse,
 * `CopyFrom` those that copy. Parsing goes through the `ReadField` overloads, where a wrong kind
 * throws, so a failed read can leave earlier fields already set.
 */
#include "engine/scene/fields.h"

#include <fmt/format.h>

#include "engine/scene/scene_object.h"

namespace {

/// Fills `numbers` from a list of at least `least` of them, or all from one number.
void ReadNumbers(const DataNode& node, std::initializer_list<float*> numbers, size_t least) {
    if (node.IsScalar()) {
        for (float* number : numbers) *number = node.AsFloat();
        return;
    }
    const std::vector<DataNode>& items = node.AsList();
    if (items.size() < least || items.size() > numbers.size()) {
        node.Fail(fmt::format("expected {} numbers", numbers.size()));
    }
    // Members past the end of the list keep their values: [4, 5] sets x and y of a `Vec3` and
    // leaves z.
    for (size_t index = 0; index < items.size(); ++index) {
        *numbers.begin()[index] = items[index].AsFloat();
    }
}

}  // namespace

// The new field must be the last one, because `operator()` then puts the name and reader into
// `fields.back()`. For `Cloned` they stay unset.
void Fields::Add(void* member, decltype(Field::copy) copy) {
    if (fields.empty()) fields.reserve(12);
    fields.push_back({.member = member, .copy = copy});
}

Fields& Fields::Shorthand(std::string_view name, Reader read) {
    fields.push_back({.name = name, .shorthand = std::move(read)});
    return *this;
}

void Fields::Read(const DataNode& map, FieldContext& context) {
    std::vector<std::string_view> names;
    for (const Field& field : fields) {
        if (!field.name.empty()) names.push_back(field.name);
    }
    // All keys are checked before the first field is set, so a misspelt one changes nothing.
    for (const DataNode& entry : map.AsMap()) {
        if (std::find(names.begin(), names.end(), entry.key) == names.end()) {
            entry.Fail(
                fmt::format("no field \"{}\"; there are: {}", entry.key, fmt::join(names, ", ")));
        }
    }
    // Declaration order decides, not the map's: a field declared after a shorthand overrides what
    // that set.
    for (const Field& field : fields) {
        // A nameless `Cloned` field has no `read` to call. It finds no entry, as the check above
        // rejects a nameless key.
        const DataNode* entry = map.Find(field.name);
        if (!entry) continue;
        if (field.shorthand) {
            field.shorthand(*entry, context);
        } else {
            field.read(field.member, *entry, context);
        }
    }
}

void Fields::CopyFrom(const Fields& source, const CloneMap& copies) {
    // Fields pair up by position, so `Describe` must declare the same ones in the same order for
    // both instances. A shorter source makes `at` throw.
    for (size_t index = 0; index < fields.size(); ++index) {
        const Field& field = fields[index];
        if (field.copy) field.copy(field.member, source.fields.at(index).member, copies);
    }
}

void ReadField(bool& value, const DataNode& node, FieldContext&) {
    value = node.AsBool();
}
void ReadField(int& value, const DataNode& node, FieldContext&) {
    value = node.AsInt();
}
void ReadField(float& value, const DataNode& node, FieldContext&) {
    value = node.AsFloat();
}

void ReadField(std::string& value, const DataNode& node, FieldContext&) {
    value = node.IsNull() ? "" : node.AsText();
}

void ReadField(Vec2& value, const DataNode& node, FieldContext&) {
    ReadNumbers(node, {&value.x, &value.y}, 2);
}

void ReadField(Vec3& value, const DataNode& node, FieldContext&) {
    ReadNumbers(node, {&value.x, &value.y, &value.z}, 2);
}

void ReadField(Vec4& value, const DataNode& node, FieldContext&) {
    ReadNumbers(node, {&value.x, &value.y, &value.z, &value.w}, 4);
}

void ReadField(Rect& value, const DataNode& node, FieldContext&) {
    ReadNumbers(node, {&value.x, &value.y, &value.width, &value.height}, 4);
}

void ReadField(Color& value, const DataNode& node, FieldContext& context) {
    if (node.IsScalar()) {
        const std::optional<Color> parsed = Color::Parse(node.text);
        if (!parsed) node.Fail(fmt::format("\"{}\" is not a colour", node.text));
        value = *parsed;
    } else if (node.AsList().size() == 2) {
        // The first item sets the colour, then the second replaces its alpha: [[1, 0, 0], 0.5]
        // ends as red with alpha 0.5.
        ReadField(value, node.items[0], context);
        value.a = node.items[1].AsFloat();
    } else {
        // Three channels leave this alpha as it is; a fourth overwrites it.
        value.a = 1;
        ReadNumbers(node, {&value.r, &value.g, &value.b, &value.a}, 3);
    }
}

void ReadField(Ref<SceneObject>& value, const DataNode& node, FieldContext& context) {
    value = node.IsNull() ? nullptr : context.FindObject(node);
}

size_t ReadChoice(const DataNode& node, const char* const* names, size_t count) {
    const auto found = std::find(names, names + count, node.AsText());
    if (found == names + count) {
        node.Fail(
            fmt::format("\"{}\" is none of: {}", node.text, fmt::join(names, names + count, ", ")));
    }
    // The position becomes the enumeration's value: among left, center, right the text "center"
    // gives 1.
    return found - names;
}

Component& ReadComponent(const DataNode& node, FieldContext& context, bool (*fits)(Component&)) {
    const Ref<SceneObject> object = context.FindObject(node);
    // When several components fit, the first in the object's order wins.
    for (const Ptr<Component>& component : object->Components()) {
        if (fits(*component)) return *component;
    }
    node.Fail(fmt::format("\"{}\" lacks the component that this field needs", object->Name()));
}
