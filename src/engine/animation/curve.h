#pragma once

#include <vector>

class FieldContext;
struct DataNode;

/// The tangents are slopes, in value for each unit of time.
struct CurveKey {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

/// A smooth curve through its keys that follows their tangents, and is level beyond its ends.
class Curve {
public:
    Curve() = default;
    explicit Curve(const std::vector<CurveKey>& keys);

    /// 0 for a curve without keys.
    float Evaluate(float time) const;

    /// In order of time.
    const std::vector<CurveKey>& Keys() const { return keys; }
    /// Does nothing when there is a key at that time.
    void AddKey(const CurveKey& key);
    /// Replaces a key; the order follows its new time.
    void MoveKey(size_t index, const CurveKey& key);

    /// In a template: a list of [time, value], [time, value, tangent] or [time, value, in, out].
    /// A key without tangents gets smooth ones that do not overshoot.
    void Read(const DataNode& node, FieldContext&);

private:
    void Insert(const CurveKey& key);

    std::vector<CurveKey> keys;
};
