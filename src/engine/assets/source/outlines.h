#pragma once

#include <algorithm>
#include <vector>

#include <glm/vec2.hpp>

/// Point lists that flat figures and extruded solids are both made from.
namespace outlines {

/// A regular polygon within a box of `size`, a corner at the top.
std::vector<glm::vec2> Regular(int corners, glm::vec2 size);

/// `inner` is the radius of the notches as a share of that of the tips.
std::vector<glm::vec2> Star(int tips, glm::vec2 size, float inner);

/// Cuts every corner `passes` times, which turns a rough sketch into a curve. A point that is
/// listed twice stays sharp.
template <class Point>
std::vector<Point> Smoothed(std::vector<Point> points, bool closed, int passes) {
    for (int pass = 0; pass < passes; ++pass) {
        std::vector<Point> cut;
        if (!closed) {
            cut.push_back(points.front());
        }
        for (size_t i = 0; i + (closed ? 0 : 1) < points.size(); ++i) {
            const Point from = points[i];
            const Point step = points[(i + 1) % points.size()] - from;
            cut.push_back(from + step * 0.25f);
            cut.push_back(from + step * 0.75f);
        }
        if (!closed) {
            cut.push_back(points.back());
        }
        points = std::move(cut);
    }
    points.erase(std::unique(points.begin(), points.end()), points.end());
    return points;
}

}  // namespace outlines
