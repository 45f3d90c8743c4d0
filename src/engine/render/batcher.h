#pragma once

#include <array>
#include <vector>

#include "engine/render/draw_list.h"

/// Shares out pieces among as few draw calls as leave the picture unchanged: a piece joins an
/// earlier call with the same state unless something that it overlaps has been drawn since.
class Batcher {
public:
    explicit Batcher(std::vector<Batch>& batches) : batches(batches) {}

    /// Both give the batch that the piece joins. All unordered pieces must come first. A skinned
    /// piece brings `bones` of its own, and joins a call only while they all fit in it.
    size_t AddUnordered(const DrawState& state, uint32_t bones = 0);
    /// `bounds` must lie within the screen.
    size_t AddOrdered(const DrawState& state, const ScreenBounds& bounds, uint32_t bones = 0);
    /// An ordered piece that draws nothing: it joins no call, but what follows it is still drawn
    /// as if it had been there.
    void PassOver(const DrawState& state);

private:
    static constexpr int kColumns = 48;
    static constexpr int kRows = 80;

    size_t FindOrOpen(const DrawState& state, size_t earliest, uint32_t bones);

    std::vector<Batch>& batches;
    std::array<uint32_t, kColumns * kRows> lastBatchIn{};  // for each cell of the screen
    size_t floor = 0;           // no piece may move to a batch before this one
    bool depthWritten = false;  // since the last clear
    bool depthCovered = false;  // interface has been drawn over what wrote it
};
