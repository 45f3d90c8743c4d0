#pragma once

#include <optional>
#include <string>
#include <typeinfo>
#include <vector>

#include "base/delegate.h"
#include "engine/loop/random.h"

class CEntityBase;

namespace Ko::Util {

struct WeightRandomDataBase {
    int id = 0;
    int weight = 0;
};

/// A bullet that an attack may call up.
struct AttackCallData : WeightRandomDataBase {
    AttackCallData(int bulletId, float hitratio, int weight)
        : WeightRandomDataBase{bulletId, weight}, hitratio(hitratio) {}

    float hitratio;
};

/// Something that a death may call up.
struct DeadCallData : WeightRandomDataBase {
    DeadCallData(int id, const Delegate<void(Ref<CEntityBase>)>& onDead, int weight)
        : WeightRandomDataBase{id, weight}, OnDead(onDead) {}

    Delegate<void(Ref<CEntityBase>)> OnDead;
};

/// When no entry has any weight. `T` is the generic table's entry type, none for the plain tables.
[[noreturn]] void ThrowNoWeight(const std::type_info* entryType);

/// Entries drawn in proportion to their `weight`, with one draw of the game's random source.
template <class T>
class WeightRandomOf {
public:
    void Add(T entry, int weight) {
        entry.weight = weight;
        list.push_back(std::move(entry));
        allweight += weight;
    }

    int GetAllWeight() const { return allweight; }
    const std::vector<T>& Entries() const { return list; }

    /// Throws when no entry has any weight.
    T GetRandom() const {
        const std::optional<size_t> index = TryDrawIndex();
        if (!index) ThrowNoWeight(&typeid(T));
        return list[*index];
    }
    /// None when no entry has any weight.
    std::optional<size_t> TryDrawIndex() const {
        int ran = Random::Int(0, allweight);
        for (size_t index = 0; index < list.size(); ran -= list[index++].weight) {
            if (ran < list[index].weight) return index;
        }
        return std::nullopt;
    }

private:
    std::vector<T> list;
    int allweight = 0;
};

/// Ids drawn by weight.
class WeightRandom {
public:
    void Add(int id, int weight) { table.Add({.id = id}, weight); }
    int GetRandom() const;
    /// "1:5 2:3 "
    std::string ToString() const;

private:
    WeightRandomOf<WeightRandomDataBase> table;
};

/// Ids drawn by weight, none more than `maxRun` times in a row, unless no other can come up.
class WeightRandomCount {
public:
    /// Begins with the ids 0 to `count` - 1, of weight 1.
    explicit WeightRandomCount(int maxRun, int count = 0);

    void Add(int id, int weight) { table.Add({.id = id}, weight); }
    int GetRandom();

private:
    WeightRandomOf<WeightRandomDataBase> table;
    int maxcontinuecount;
    size_t lastIndex = 0;
    int run = 0;  // how often in a row that entry has come up
};

}  // namespace Ko::Util
