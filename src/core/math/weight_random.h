#pragma once

#include <stdexcept>
#include <string>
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

    /// Both throw when no entry has any weight.
    T GetRandom() const { return list[DrawIndex()]; }
    size_t DrawIndex() const {
        int ran = Random::Int(0, allweight);
        for (size_t index = 0; index < list.size(); ran -= list[index++].weight) {
            if (ran < list[index].weight) return index;
        }
        throw std::runtime_error("WeightRandom.GetRandom Weight Random Error!!!");
    }

private:
    std::vector<T> list;
    int allweight = 0;
};

/// Ids drawn by weight.
class WeightRandom {
public:
    void Add(int id, int weight) { table.Add({.id = id}, weight); }
    int GetRandom() const { return table.GetRandom().id; }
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
