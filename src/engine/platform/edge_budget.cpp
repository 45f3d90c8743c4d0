#include "engine/platform/edge_budget.h"

#include <algorithm>

namespace {

constexpr size_t kFramesJudged = 20;
// Of a frame's 33 ms; the game needs the rest.
constexpr EdgeBudget::Milliseconds kTooSlow{26};
constexpr EdgeBudget::Milliseconds kFastEnough{19};
// Until smooth edges have been seen, they are taken to double a frame, the least they cost a
// software renderer: a budget that begins with hard edges would otherwise try smooth ones wherever
// hard ones leave room for free ones, and a crowded battle would have 20 frames late.
constexpr float kUnseenSmoothCost = 2;

}  // namespace

void EdgeBudget::Record(Milliseconds drawTime) {
    recent.push_back(drawTime);
    if (recent.size() < kFramesJudged) return;
    std::ranges::sort(recent);
    const Milliseconds median = recent[recent.size() / 2];
    recent.clear();

    if (choice == Edges::Smooth) {
        lastSmooth = median;
        smoothCost.reset();
        if (median > kTooSlow) choice = Edges::Hard;
        return;
    }
    // The scene may have changed across the switch, so the factor is kept to what is plausible.
    if (!smoothCost) {
        smoothCost = lastSmooth > Milliseconds::zero() ? std::clamp(lastSmooth / median, 1.0f, 4.0f)
                                                       : kUnseenSmoothCost;
    }
    if (median * *smoothCost < kFastEnough) choice = Edges::Smooth;
}
