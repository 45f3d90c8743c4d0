/*
 * Evaluates a cubic Hermite curve between neighbouring keys. Insertion and reading both keep the
 * keys in order of time, which the binary search in FirstAfter needs. Evaluate uses that search to
 * find its segment, and Insert to find a key's place.
 */
#include "engine/animation/curve.h"

#include "engine/scene/data_node.h"

namespace {

auto FirstAfter(const std::vector<CurveKey>& keys, float time) {
    return std::upper_bound(keys.begin(), keys.end(), time,
                            [](float t, const CurveKey& key) { return t < key.time; });
}

float Slope(const CurveKey& from, const CurveKey& to) {
    return (to.value - from.value) / (to.time - from.time);
}

// An end key takes the slope of its only segment. Between slopes of 1 and 3 the tangent is 2 * 3 /
// 4 = 1.5; at a peak, a dip or beside a level segment it is 0.
float SmoothTangent(const std::vector<CurveKey>& keys, size_t index) {
    if (keys.size() < 2) return 0;
    const size_t last = keys.size() - 1;
    if (index == 0) return Slope(keys[0], keys[1]);
    if (index == last) return Slope(keys[last - 1], keys[last]);
    const float before = Slope(keys[index - 1], keys[index]);
    const float after = Slope(keys[index], keys[index + 1]);
    // The harmonic mean is never steep enough to overshoot a neighbour.
    return before * after > 0 ? 2 * before * after / (before + after) : 0;
}

}  // namespace

Curve::Curve(const std::vector<CurveKey>& keys) {
    for (const CurveKey& key : keys) AddKey(key);
}

// From (0, 0) to (2, 4) at time 0.5, t is 0.25 and the first term gives 0.625. Tangents of 2 add
// 0.375, which makes 1, a point on the straight line. The span turns slopes per unit of time into
// slopes over the segment.
float Curve::Evaluate(float time) const {
    if (keys.empty()) return 0;
    const auto next = FirstAfter(keys, time);
    if (next == keys.begin()) return keys.front().value;
    if (next == keys.end()) return keys.back().value;

    const CurveKey& from = *std::prev(next);
    const float span = next->time - from.time;
    const float t = (time - from.time) / span;
    const float rest = 1 - t;
    return from.value + (next->value - from.value) * t * t * (3 - 2 * t) +
           (from.outTangent * rest - next->inTangent * t) * t * rest * span;
}

void Curve::AddKey(const CurveKey& key) {
    const auto sameTime = [&](const CurveKey& other) { return other.time == key.time; };
    if (std::none_of(keys.begin(), keys.end(), sameTime)) Insert(key);
}

// The key may land at another index, so an index kept from before can mean a different key
// afterwards.
void Curve::MoveKey(size_t index, const CurveKey& key) {
    if (index >= keys.size()) throw std::out_of_range("The curve has no such key");
    const CurveKey moved = key;  // it may be the very key that goes
    keys.erase(keys.begin() + static_cast<ptrdiff_t>(index));
    Insert(moved);
}

void Curve::Insert(const CurveKey& key) {
    keys.insert(FirstAfter(keys, key.time), key);
}

void Curve::Read(const DataNode& node, FieldContext&) {
    keys.clear();
    for (const DataNode& item : node.AsList()) {
        const std::vector<DataNode>& numbers = item.AsList();
        if (numbers.size() < 2 || numbers.size() > 4) item.Fail("a key has two to four numbers");
        CurveKey key{numbers[0].AsFloat(), numbers[1].AsFloat()};
        if (!keys.empty() && key.time <= keys.back().time) item.Fail("the times must rise");
        if (numbers.size() > 2) {
            key.inTangent = numbers[2].AsFloat();
            key.outTangent = numbers.back().AsFloat();
        }
        keys.push_back(key);
    }
    // A second pass, because a smooth tangent needs the key after it as well. Each item made one
    // key, so both lists share their indices.
    for (size_t index = 0; index < keys.size(); ++index) {
        if (node.items[index].items.size() > 2) continue;
        keys[index].inTangent = keys[index].outTangent = SmoothTangent(keys, index);
    }
}
