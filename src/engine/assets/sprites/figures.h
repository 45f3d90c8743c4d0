#pragma once

#include <functional>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec4.hpp>

class Raster;

/// A flat shape, known by how far any point is from its edge. Strokes, shadows and glows all
/// follow from that distance.
struct Figure {
    glm::vec2 min;
    glm::vec2 max;
    /// Negative inside.
    std::function<float(glm::vec2)> distance;
    /// Premultiplied, for a figure that brings its own colours.
    std::function<glm::vec4(glm::vec2)> color;
};

/// Figures lie about the origin, with y up.
namespace figures {

/// `radii` run clockwise from the top left corner.
Figure RoundedBox(glm::vec2 size, glm::vec4 radii);
Figure Ellipse(glm::vec2 size);
/// `rounding` makes it larger by that much on every side.
Figure Polygon(std::vector<glm::vec2> points, float rounding);
/// With round ends and joints.
Figure Line(std::vector<glm::vec2> points, float width);
/// What is opaque in `picture`, shown at `size`.
Figure Cutout(Raster picture, glm::vec2 size);

/// Only a band of `width` inside the figure's edge.
Figure Hollowed(Figure figure, float width);

}  // namespace figures
