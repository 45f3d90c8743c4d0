#pragma once

#include <glm/vec2.hpp>

#include "engine/assets/asset_context.h"

/// Reads a map strictly: it remembers the keys that were asked for, so that `Finish` can fail any
/// other. An entry without a value counts as absent.
class Entries {
public:
    explicit Entries(const DataNode& map) : map(map) { map.AsMap(); }

    const DataNode* Find(std::string_view key);

    template <class T>
    T Get(std::string_view key, T fallback) {
        const DataNode* entry = Find(key);
        return entry ? assets::Read(*entry, fallback) : fallback;
    }
    /// A whole number from `least` to `most`.
    int Count(std::string_view key, int fallback, int least, int most);

    /// The row of `table` whose `name` is a key of the map, if there is one.
    template <class Row, size_t Size>
    const Row* Choose(const Row (&table)[Size]) {
        for (const Row& row : table) {
            if (Find(row.name)) return &row;
        }
        return nullptr;
    }

    void Finish() const;

    const DataNode& map;

private:
    std::vector<std::string_view> asked;
};

int ReadCount(const DataNode& node, int least, int most);
/// A list of at least `least` [x, y] points.
std::vector<glm::vec2> ReadPoints(const DataNode& node, size_t least);
/// One colour, or a list of them.
std::vector<Color> ReadColors(const DataNode& node);

/// A pose, and its copies: mirrored in each of the `axes` that the entry "mirror" names, and all of
/// those at each of the "around" even steps of a full `turn`.
template <class Matrix, class Turn>
std::vector<Matrix> ReadCopies(Entries& source, const Matrix& pose, std::string_view axes,
                               Turn turn) {
    constexpr int kMostSteps = 64;
    std::vector<Matrix> mirrored{pose};
    for (const char axis : source.Get<std::string>("mirror", "")) {
        const int index = static_cast<int>(axes.find(axis));
        if (index < 0) source.map.Fail("\"mirror\" takes axes, such as x or xy");
        Matrix flip(1);
        flip[index][index] = -1;
        for (const Matrix& each : std::vector(mirrored)) mirrored.push_back(flip * each);
    }
    std::vector<Matrix> all;
    const int steps = source.Count("around", 1, 1, kMostSteps);
    for (int step = 0; step < steps; ++step) {
        for (const Matrix& each : mirrored) all.push_back(turn(360.f * step / steps) * each);
    }
    return all;
}

inline glm::vec2 ToGlm(Vec2 v) {
    return {v.x, v.y};
}
