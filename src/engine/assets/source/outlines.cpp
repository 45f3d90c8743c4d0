/*
 * Spaces points evenly around the ellipse that fits the box, starting at (0, height / 2); Star
 * then pulls in alternate points of such an outline.
 */
#include "engine/assets/source/outlines.h"

#include <cmath>
#include <numbers>

namespace outlines {

std::vector<glm::vec2> Regular(int corners, glm::vec2 size) {
    std::vector<glm::vec2> points;
    const float step = 2 * std::numbers::pi_v<float> / static_cast<float>(corners);
    for (int i = 0; i < corners; ++i) {
        const float angle = step * static_cast<float>(i);
        points.push_back(glm::vec2(std::sin(angle), std::cos(angle)) * size / 2.0f);
    }
    return points;
}

std::vector<glm::vec2> Star(int tips, glm::vec2 size, float inner) {
    std::vector<glm::vec2> points = Regular(2 * tips, size);
    // Point 0 is a tip, so the odd points are the notches: 5 tips give 10 points, with 1, 3, 5, 7
    // and 9 pulled in.
    for (size_t i = 1; i < points.size(); i += 2) {
        points[i] *= inner;
    }
    return points;
}

}  // namespace outlines
