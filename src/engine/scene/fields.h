#pragma once

#include <optional>
#include <typeindex>
#include <unordered_map>

#include "engine/math/color.h"
#include "engine/math/vector.h"
#include "engine/scene/asset.h"
#include "engine/scene/data_node.h"

class Component;
class Fields;
class SceneObject;

/// Resolves what a field names outside itself. Each function fails the node rather than give
/// nothing.
class FieldContext {
public:
    virtual ~FieldContext() = default;

    /// An object of the template being read, by path, or another template, by key.
    virtual Ref<SceneObject> FindObject(const DataNode& node) = 0;
    virtual Ptr<Asset> LoadAsset(const DataNode& node, std::type_index type) = 0;
};

/// From each object and component of a cloned tree to its copy.
using CloneMap = std::unordered_map<const Object*, Object*>;

/// An enumeration can be a field once it has its spellings, in the order of its values:
///
///     constexpr auto EnumNames(Align) { return std::array{"left", "center", "right"}; }
///
/// (as a `friend` when it is nested in a class).
template <class T>
concept NamedEnum = requires(T value) {
    EnumNames(value);
};

/// A plain struct with `void Describe(Fields&)` is read from a map.
template <class T>
concept Described = requires(T& value, Fields& fields) {
    value.Describe(fields);
};

/// A type with `void Read(const DataNode&, FieldContext&)` has a spelling of its own.
template <class T>
concept SelfReading = requires(T& value, const DataNode& node, FieldContext& context) {
    value.Read(node, context);
};

/// What a component declares in `Describe`: the members that a template may set and that a clone
/// copies. Links to objects inside the cloned tree lead to their copies.
///
///     void Door::Describe(Fields& fields) { fields("speed", speed)("hinge", hinge); }
class Fields {
public:
    using Reader = std::function<void(const DataNode&, FieldContext&)>;

    /// Numbers, texts, vectors, colours, named enumerations, described structs, `Ref`s to objects
    /// and components, `Ptr`s to assets, and vectors and optionals of these.
    template <class T>
    Fields& operator()(std::string_view name, T& member);

    /// A spelling that sets other fields. It is read from templates, and not cloned.
    Fields& Shorthand(std::string_view name, Reader read);

    /// State that a clone copies but that no template sets.
    template <class T>
    Fields& Cloned(T& member);

    /// Sets the fields that `map` names, in the order of their declaration.
    void Read(const DataNode& map, FieldContext& context);
    /// `source` describes another instance of the same class.
    void CopyFrom(const Fields& source, const CloneMap& copies);

private:
    struct Field {
        std::string_view name;
        void* member = nullptr;
        void (*read)(void* member, const DataNode&, FieldContext&) = nullptr;
        void (*copy)(void* member, const void* source, const CloneMap&) = nullptr;
        Reader shorthand;
    };

    void Add(void* member, decltype(Field::copy) copy);

    std::vector<Field> fields;
};

void ReadField(bool& value, const DataNode& node, FieldContext&);
void ReadField(int& value, const DataNode& node, FieldContext&);
void ReadField(float& value, const DataNode& node, FieldContext&);
void ReadField(std::string& value, const DataNode& node, FieldContext&);
/// A list of the coordinates, or one number for all. A `Vec3` may leave out z, which it then keeps.
void ReadField(Vec2& value, const DataNode& node, FieldContext&);
void ReadField(Vec3& value, const DataNode& node, FieldContext&);
void ReadField(Vec4& value, const DataNode& node, FieldContext&);
void ReadField(Rect& value, const DataNode& node, FieldContext&);
/// What `Color::Parse` takes, [that, alpha], or three or four channels.
void ReadField(Color& value, const DataNode& node, FieldContext&);
void ReadField(Ref<SceneObject>& value, const DataNode& node, FieldContext& context);

size_t ReadChoice(const DataNode& node, const char* const* names, size_t count);
Component& ReadComponent(const DataNode& node, FieldContext& context, bool (*fits)(Component&));

template <NamedEnum T>
void ReadField(T& value, const DataNode& node, FieldContext&) {
    const auto names = EnumNames(value);
    value = static_cast<T>(ReadChoice(node, names.data(), names.size()));
}

template <class T>
requires Described<T> || SelfReading<T>
void ReadField(T& value, const DataNode& node, FieldContext& context) {
    if constexpr (SelfReading<T>) {
        value.Read(node, context);
    } else {
        Fields fields;
        value.Describe(fields);
        fields.Read(node, context);
    }
}

template <class T>
void ReadField(Ref<T>& value, const DataNode& node, FieldContext& context) {
    const auto fits = [](Component& candidate) { return dynamic_cast<T*>(&candidate) != nullptr; };
    value = node.IsNull() ? nullptr : dynamic_cast<T*>(&ReadComponent(node, context, fits));
}

template <class T>
void ReadField(Ptr<T>& value, const DataNode& node, FieldContext& context) {
    value = node.IsNull() ? nullptr : context.LoadAsset(node, typeid(T)).template As<T>();
    if (!value && !node.IsNull()) node.Fail("this asset is of another kind");
}

template <class T>
void ReadField(std::optional<T>& value, const DataNode& node, FieldContext& context) {
    value.reset();
    if (!node.IsNull()) ReadField(value.emplace(), node, context);
}

template <class T>
void ReadField(std::vector<T>& values, const DataNode& node, FieldContext& context) {
    values.clear();
    for (const DataNode& item : node.AsList()) {
        T value{};
        ReadField(value, item, context);
        values.push_back(std::move(value));
    }
}

/// Leads the links in a copied value to the copies of their objects.
template <class T>
void Relink(T& value, const CloneMap& copies) {
    if constexpr (Described<T>) {
        Fields fields;
        value.Describe(fields);
        fields.CopyFrom(fields, copies);
    } else if constexpr (
        requires { value.begin()->Describe(std::declval<Fields&>()); } ||
        requires { value.begin()->GetAnchor(); }) {
        for (auto& item : value) Relink(item, copies);
    } else if constexpr (requires { value.has_value(); }) {
        if (value) Relink(*value, copies);
    } else if constexpr (requires { value.GetAnchor(); }) {
        const auto copy = copies.find(value.Get());
        if (copy != copies.end()) value = static_cast<decltype(value.Get())>(copy->second);
    }
}

template <class T>
Fields& Fields::Cloned(T& member) {
    Add(&member, [](void* target, const void* source, const CloneMap& copies) {
        Relink(*static_cast<T*>(target) = *static_cast<const T*>(source), copies);
    });
    return *this;
}

template <class T>
Fields& Fields::operator()(std::string_view name, T& member) {
    Cloned(member);
    fields.back().name = name;
    fields.back().read = [](void* target, const DataNode& node, FieldContext& context) {
        ReadField(*static_cast<T*>(target), node, context);
    };
    return *this;
}
