/*
 * Puts each piece into the earliest batch that it can join without changing what overlaps it.
 * Ordered pieces leave their batch's index in the grid cells they touch, and a later piece looks
 * for a batch no earlier than the highest index under it. The floor bars everything before it, and
 * two flags track when depth must be cleared.
 */
#include "engine/render/batcher.h"

#include <algorithm>

size_t Batcher::FindOrOpen(const DrawState& state, size_t earliest, uint32_t bones) {
    size_t found = batches.size();
    for (size_t i = earliest; i < batches.size(); ++i) {
        if (batches[i].state == state && batches[i].boneCount + bones <= Mesh::kMaxBones) {
            found = i;
            break;
        }
    }
    // Also reached when a batch of the same state has no room left for the bones.
    if (found == batches.size()) batches.push_back({.state = state});
    batches[found].boneCount += bones;
    return found;
}

size_t Batcher::AddUnordered(const DrawState& state, uint32_t bones) {
    const size_t batch = FindOrOpen(state, 0, bones);
    // Ordered pieces start in a batch of their own, even where the state is the same.
    floor = batches.size();
    depthWritten = true;
    return batch;
}

size_t Batcher::AddOrdered(const DrawState& state, const ScreenBounds& bounds, uint32_t bones) {
    const auto cell = [](float position, int count) {
        // With 48 columns, 0 falls in column 24, and 1 would give 48, so it is held to 47.
        return std::min(static_cast<int>((position + 1) / 2 * static_cast<float>(count)),
                        count - 1);
    };
    const int left = cell(bounds.minX, kColumns);
    const int right = cell(bounds.maxX, kColumns);
    const auto forEachCell = [&](auto visit) {
        for (int row = cell(bounds.minY, kRows), top = cell(bounds.maxY, kRows); row <= top;
             ++row) {
            uint32_t* const cells = &lastBatchIn[static_cast<size_t>(row) * kColumns];
            for (int column = left; column <= right; ++column) visit(cells[column]);
        }
    };

    // A model under a panel must not cut holes in the particles above that panel.
    const bool clearDepth = state.depthTest && depthCovered;
    // Raising the floor to the end forces a new batch, so the clear comes before this piece and
    // after all earlier ones.
    if (clearDepth) {
        floor = batches.size();
        depthWritten = depthCovered = false;
    }
    // Tested before this piece's own depth write is noted, so that a piece cannot count as
    // covering itself.
    depthCovered |= depthWritten && !state.depthTest;
    depthWritten |= state.depthWrite;

    size_t earliest = floor;
    forEachCell([&](uint32_t last) { earliest = std::max<size_t>(earliest, last); });
    const size_t batch = FindOrOpen(state, earliest, bones);
    batches[batch].clearDepthFirst |= clearDepth;
    forEachCell([&](uint32_t& last) { last = static_cast<uint32_t>(batch); });
    return batch;
}

void Batcher::PassOver(const DrawState& state) {
    // Interface over models still keeps a model after it from being cut by their depth.
    if (!state.depthTest) depthCovered |= depthWritten;
}
