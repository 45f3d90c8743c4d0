#pragma once

#include <algorithm>
#include <cstdint>
#include <random>
#include <vector>

#include "engine/scene/fields.h"

/// Chance for looks alone. It is apart from the game's source, so that effects never change a run.
class EffectRandom {
public:
    explicit EffectRandom(uint32_t seed = 0);

    /// From 0 up to, but not including, 1.
    float Next();
    float Between(float low, float high) { return low + (high - low) * Next(); }
    Vec3 Direction();

private:
    std::minstd_rand engine;
};

/// A number that each particle picks for itself. Written as one number, or as [least, most].
struct Spread {
    void Read(const DataNode& node, FieldContext&);

    float Pick(EffectRandom& random) const { return random.Between(least, most); }
    Spread& operator*=(float factor) { return *this = {least * factor, most * factor}; }

    float least = 0;
    float most = least;
};

/// A value over a life that runs from 0 to 1. Written as a list of evenly spaced values, or as a
/// map from moments to values: `[0, 1, 0]`, `{0: 0, 0.1: 1, 1: 0}`.
template <class T>
struct Ramp {
    struct Key {
        float moment;
        T value;
    };

    void Read(const DataNode& node, FieldContext& context) {
        keys.clear();
        const std::vector<DataNode>& items = node.IsMap() ? node.AsMap() : node.AsList();
        for (const DataNode& item : items) {
            const float even =
                static_cast<float>(keys.size()) / std::max<size_t>(items.size() - 1, 1);
            Key key{node.IsMap() ? MomentOf(item) : even, {}};
            if (!keys.empty() && key.moment <= keys.back().moment) item.Fail("moments must rise");
            ReadField(key.value, item, context);
            keys.push_back(key);
        }
    }

    /// `none` when there are no keys.
    T At(float moment, T none) const {
        if (keys.empty()) return none;
        const Key* before = keys.data();
        const Key* const last = before + keys.size() - 1;
        while (before != last && before[1].moment <= moment) ++before;
        if (before == last || moment <= before->moment) return before->value;
        const float share = (moment - before->moment) / (before[1].moment - before->moment);
        return before->value + (before[1].value - before->value) * share;
    }

    std::vector<Key> keys;

private:
    static float MomentOf(DataNode entry) {
        entry.kind = DataNode::Kind::Scalar;
        entry.text = entry.key;
        return entry.AsFloat();
    }
};
