#pragma once

#include <chrono>
#include <optional>
#include <vector>

#include "engine/render/texture.h"

/// Without a graphics card, smooth edges more than double the time a frame takes to draw. This
/// gives them up while they would make frames late, and brings them back when there is room.
class EdgeBudget {
public:
    using Milliseconds = std::chrono::duration<float, std::milli>;

    explicit EdgeBudget(Edges first = Edges::Smooth) : choice(first) {}

    Edges Choice() const { return choice; }
    /// The time that a frame drawn with the present choice took.
    void Record(Milliseconds drawTime);

private:
    Edges choice;
    std::vector<Milliseconds> recent;
    Milliseconds lastSmooth{};        // zero until smooth edges have been judged
    std::optional<float> smoothCost;  // as a factor, measured across the switch to hard edges
};
