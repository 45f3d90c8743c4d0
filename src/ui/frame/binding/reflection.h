#pragma once

#include <functional>
#include <optional>
#include <string>
#include <tuple>
#include <typeindex>
#include <vector>

#include "engine/scene/routine.h"
#include "engine/scene/scene_object.h"
#include "ui/frame/binding/contracts.h"
#include "ui/frame/binding/value_type.h"

// C++ has no run-time reflection, so a class whose members are reached by name enters a table of
// them beside its code, with `Reflect`. Classes without one still have a name, and no members.

namespace VuzavErizevo {

/// A member that is reached by name.
struct Member {
    enum class Kind { Field, Property, Method };

    std::string name;
    Kind kind = Kind::Field;
    /// What reading gives: a method's result (null for none), a field's or property's type.
    const ValueType* type = nullptr;
    /// What setting takes: a method's first parameter (null for none), a field's or property's
    /// type.
    const ValueType* parameter = nullptr;
    /// Reads it, or calls the method without arguments.
    std::function<AnyValue(Object&)> get;
    /// Assigns it, or calls the method with the value (without one when it takes none).
    std::function<void(Object&, const AnyValue&)> set;
    /// A method's call, with the value when it takes one, and its result.
    std::function<AnyValue(Object&, const AnyValue&)> invoke;
    /// For a method that is a routine: the routine, with the value when it takes one.
    std::function<Routine(Object&, const AnyValue&)> routine;
    /// For a field that links to a scene object or a component: takes the object, or its
    /// component of the field's kind, which may be none.
    std::function<void(Object&, const Ref<SceneObject>&)> setObject;
    std::vector<AnyValue> attributes;
};

/// The members of one class, as its table gave them.
struct ClassTable {
    std::optional<std::type_index> base;
    std::vector<Member> members;
    std::vector<AnyValue> attributes;
    bool isModel = false;
    bool isProvider = false;
};

template <class F>
struct LinkTarget {};
template <class C>
struct LinkTarget<Ref<C>> {
    using Type = C;
};

/// Enters a class's table: `Reflect<Dialog>().Base<PopLayout>().Method("confirm",
/// &Dialog::confirm).With(CmdAttribute{"confirm"}).Register()`, beside the class.
template <class T>
class Reflect {
public:
    template <class B>
    Reflect& Base() {
        static_assert(std::is_base_of_v<B, T>);
        table.base = typeid(B);
        return *this;
    }

    template <class F>
    Reflect& Field(std::string name, F T::*field) {
        Member member{
            .name = std::move(name),
            .kind = Member::Kind::Field,
            .type = &TypeOf<F>(),
            .parameter = &TypeOf<F>(),
            .get = [field](Object& self) { return AnyValue(Self(self).*field); },
            .set = [field](Object& self,
                           const AnyValue& value) { Self(self).*field = ValueOf<F>(value); }};
        if constexpr (requires { typename LinkTarget<F>::Type; }) {
            using C = typename LinkTarget<F>::Type;
            member.setObject = [field](Object& self, const Ref<SceneObject>& found) {
                if constexpr (std::is_same_v<C, SceneObject>) {
                    Self(self).*field = found;
                } else {
                    Self(self).*field = found->GetComponent<C>();
                }
            };
        }
        return Add(std::move(member));
    }

    template <class G, class S = G>
    Reflect& Property(std::string name, G (T::*getter)() const, void (T::*setter)(S) = nullptr) {
        using Value = std::remove_cvref_t<G>;
        Member member{
            .name = std::move(name),
            .kind = Member::Kind::Property,
            .type = &TypeOf<Value>(),
            .parameter = &TypeOf<Value>(),
            .get = [getter](Object& self) { return AnyValue(Value((Self(self).*getter)())); }};
        if (setter) {
            member.set = [setter](Object& self, const AnyValue& value) {
                (Self(self).*setter)(ValueOf<std::remove_cvref_t<S>>(value));
            };
        }
        return Add(std::move(member));
    }

    template <class R, class... A>
    requires(sizeof...(A) <= 1) Reflect& Method(std::string name, R (T::*method)(A...)) {
        constexpr bool kRoutine = std::is_same_v<R, Routine>;
        Member member{.name = std::move(name), .kind = Member::Kind::Method};
        if constexpr (!std::is_void_v<R> && !kRoutine)
            member.type = &TypeOf<std::remove_cvref_t<R>>();
        if constexpr (sizeof...(A) == 1) {
            member.parameter =
                &TypeOf<std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>>();
        }
        // Every form calls the method, with the value when it takes one.
        const auto call = [method](Object& self, const AnyValue& value) -> R {
            if constexpr (sizeof...(A) == 1) {
                using P = std::remove_cvref_t<std::tuple_element_t<0, std::tuple<A...>>>;
                return (Self(self).*method)(ValueOf<P>(value));
            } else {
                return (Self(self).*method)();
            }
        };
        member.invoke = [call](Object& self, const AnyValue& value) -> AnyValue {
            if constexpr (std::is_void_v<R> || kRoutine) {
                (void)call(self, value);
                return {};
            } else {
                return AnyValue(call(self, value));
            }
        };
        member.get = [invoke = member.invoke](Object& self) { return invoke(self, {}); };
        member.set = [invoke = member.invoke](Object& self, const AnyValue& value) {
            (void)invoke(self, value);
        };
        if constexpr (kRoutine) member.routine = call;
        return Add(std::move(member));
    }

    /// An attribute of the member entered last.
    Reflect& With(AnyValue attribute) {
        table.members.back().attributes.push_back(std::move(attribute));
        return *this;
    }
    /// An attribute of the class.
    Reflect& Mark(AnyValue attribute) {
        table.attributes.push_back(std::move(attribute));
        return *this;
    }

    bool Register();

private:
    static T& Self(Object& object) { return dynamic_cast<T&>(object); }

    /// None sets a member's default.
    template <class V>
    static V ValueOf(const AnyValue& value) {
        return value.IsNone() ? V{} : value.As<V>();
    }

    Reflect& Add(Member member) {
        table.members.push_back(std::move(member));
        return *this;
    }

    ClassTable table;
};

bool RegisterClassTable(std::type_index type, ClassTable table);

template <class T>
bool Reflect<T>::Register() {
    table.isModel = std::is_base_of_v<IObservableModel, T>;
    table.isProvider = std::is_base_of_v<ICammandProvider, T>;
    return RegisterClassTable(typeid(T), std::move(table));
}

/// What is known of one class: its names, its base and its public members, its own first and then
/// its bases'. Built at the first request, and kept for the boot.
class ReflectionCache {
public:
    static const ReflectionCache& Get(std::type_index type);
    template <class T>
    static const ReflectionCache& Get() {
        return Get(typeid(T));
    }
    static const ReflectionCache& Of(const Object& object) { return Get(typeid(object)); }
    /// Every class with a table, by full name.
    static std::vector<const ReflectionCache*> AllWithTables();

    /// The first member of that name, or null.
    const Member* GetMember(std::string_view name) const;
    /// This class or one of its bases has that full name.
    bool IsOrDerivesFrom(std::string_view fullName) const;
    template <class A>
    const A* GetAttribute() const {
        for (const AnyValue& attribute : attributes) {
            if (const A* found = attribute.If<A>()) return found;
        }
        return nullptr;
    }
    template <class A>
    bool HasAttribute() const {
        return GetAttribute<A>() != nullptr;
    }

    std::type_index Type;
    std::string Name;       // without its namespaces
    std::string FullName;   // with them, as C++ writes it
    std::string Namespace;  // empty for none
    const ReflectionCache* Base = nullptr;
    std::vector<const Member*> Members;
    std::vector<const Member*> CmdMembers;
    bool isModel = false;
    bool isProvider = false;

private:
    explicit ReflectionCache(std::type_index type);

    std::vector<AnyValue> attributes;  // its own, then its bases'
};

/// Works on members found by name.
namespace ReflectionExt {

template <class A>
const A* GetAttribute(const Member& member) {
    for (const AnyValue& attribute : member.attributes) {
        if (const A* found = attribute.If<A>()) return found;
    }
    return nullptr;
}
template <class A>
bool HasAttribute(const Member& member) {
    return GetAttribute<A>(member) != nullptr;
}
/// Null where the class has no such member.
template <class A>
const A* GetAttribute(std::type_index type, std::string_view memberName) {
    const Member* member = ReflectionCache::Get(type).GetMember(memberName);
    return member ? GetAttribute<A>(*member) : nullptr;
}

inline const std::vector<const Member*>& GetRuntimeMembers(std::type_index type) {
    return ReflectionCache::Get(type).Members;
}
inline const Member* GetRuntimeMember(std::type_index type, std::string_view name) {
    return ReflectionCache::Get(type).GetMember(name);
}

AnyValue GetMemberValue(const Member& member, Object& instance);
/// None where the instance's class has no such member.
AnyValue GetMemberValue(Object& instance, std::string_view propertyName);
/// Nothing unless the value is a `T`.
template <class T>
std::optional<T> GetMemberValue(const Member& member, Object& instance) {
    const AnyValue value = GetMemberValue(member, instance);
    return value.If<T>() ? std::optional<T>(value.As<T>()) : std::nullopt;
}
void SetMemberValue(const Member& member, Object& instance, const AnyValue& value);
inline const ValueType* GetMemberType(const Member& member) {
    return member.type;
}
inline const ValueType* GetParamaterType(const Member& member) {
    return member.parameter;
}
inline bool IsEnum(const ValueType& type) {
    return type.isEnum;
}
inline bool IsAssignable(const ValueType& desiredType, const AnyValue& value) {
    return !value.IsNone() && value.Type() == desiredType.type;
}

}  // namespace ReflectionExt
}  // namespace VuzavErizevo
