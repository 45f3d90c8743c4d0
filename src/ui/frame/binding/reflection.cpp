/*
 * Turns the tables that classes enter into one cached description per class, built on demand, and
 * reads or sets members through it. A cache holds pointers into the tables and to its base's
 * cache, so a table must stay unchanged once a cache is built from it.
 */
#include "ui/frame/binding/reflection.h"

#include <map>
#include <memory>

#include "base/boot.h"

namespace VuzavErizevo {
namespace {

/// The tables, entered before the first boot and never changed after.
std::map<std::type_index, ClassTable>& Tables() {
    // A local static is made at the first call, so tables can be entered from static initialisers
    // in other sources, whose order C++ leaves open.
    static std::map<std::type_index, ClassTable> tables;
    return tables;
}

struct Caches {
    std::map<std::type_index, std::unique_ptr<ReflectionCache>> byType;
};

}  // namespace

bool RegisterClassTable(std::type_index type, ClassTable table) {
    if (!Tables().emplace(type, std::move(table)).second) {
        throw std::logic_error("Two tables of members for " + detail::TypeName(type));
    }
    return true;
}

const ReflectionCache& ReflectionCache::Get(std::type_index type) {
    auto& caches = PerBoot<Caches>().byType;
    if (const auto found = caches.find(type); found != caches.end()) return *found->second;
    std::unique_ptr<ReflectionCache> made(new ReflectionCache(type));
    return *caches.emplace(type, std::move(made)).first->second;
}

ReflectionCache::ReflectionCache(std::type_index type) : Type(type) {
    FullName = detail::TypeName(type);
    // Cut at the last separator: "A::B::C" gives the name "C" and the namespace "A::B".
    const size_t cut = FullName.rfind("::");
    Name = cut == std::string::npos ? FullName : FullName.substr(cut + 2);
    Namespace = cut == std::string::npos ? std::string() : FullName.substr(0, cut);

    const auto table = Tables().find(type);
    // A class without a table ends here with its names alone; Base stays null even if it has a C++
    // base with a table.
    if (table == Tables().end()) return;
    isModel = table->second.isModel;
    isProvider = table->second.isProvider;
    attributes = table->second.attributes;
    // Its own members go in before the base's, and GetMember stops at the first match, so a
    // derived class's member hides a base's of the same name.
    for (const Member& member : table->second.members) {
        Members.push_back(&member);
        if (member.kind == Member::Kind::Method &&
            ReflectionExt::HasAttribute<CmdAttribute>(member))
            CmdMembers.push_back(&member);
    }
    if (!table->second.base) return;
    // Get completes the base's lists first, so one append covers the whole chain: C's members,
    // then B's, then A's.
    Base = &Get(*table->second.base);
    Members.insert(Members.end(), Base->Members.begin(), Base->Members.end());
    CmdMembers.insert(CmdMembers.end(), Base->CmdMembers.begin(), Base->CmdMembers.end());
    attributes.insert(attributes.end(), Base->attributes.begin(), Base->attributes.end());
}

std::vector<const ReflectionCache*> ReflectionCache::AllWithTables() {
    // Sorted by full name, because the order of type_index keys is not specified.
    std::map<std::string, const ReflectionCache*> byName;
    for (const auto& [type, table] : Tables()) {
        const ReflectionCache& cache = Get(type);
        byName.emplace(cache.FullName, &cache);
    }
    std::vector<const ReflectionCache*> all;
    for (const auto& [name, cache] : byName) all.push_back(cache);
    return all;
}

const Member* ReflectionCache::GetMember(std::string_view name) const {
    for (const Member* member : Members) {
        if (member->name == name) return member;
    }
    return nullptr;
}

bool ReflectionCache::IsOrDerivesFrom(std::string_view fullName) const {
    for (const ReflectionCache* step = this; step; step = step->Base) {
        if (step->FullName == fullName) return true;
    }
    return false;
}

AnyValue ReflectionExt::GetMemberValue(const Member& member, Object& instance) {
    return member.get(instance);
}

AnyValue ReflectionExt::GetMemberValue(Object& instance, std::string_view propertyName) {
    const Member* member = ReflectionCache::Of(instance).GetMember(propertyName);
    return member ? member->get(instance) : AnyValue();
}

void ReflectionExt::SetMemberValue(const Member& member, Object& instance, const AnyValue& value) {
    // A property entered without a setter has an empty function here; the exception names the
    // member.
    if (!member.set) throw std::invalid_argument(member.name + " cannot be set");
    member.set(instance, value);
}

}  // namespace VuzavErizevo
