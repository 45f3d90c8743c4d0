/*
 * Turns a share of elapsed time into an eased share. Each family supplies just its ease-in curve,
 * and `Apply` derives the out and in-out forms by mirroring it. `Apply` and `Find` both rely on
 * the enum listing the families in table order, three forms apiece, after `Linear`.
 */
#include "engine/tween/ease.h"

#include <cmath>
#include <numbers>
#include <string>

namespace {

constexpr float kHalfTurn = std::numbers::pi_v<float>;

float InBack(float t) {
    constexpr float kOvershoot = 1.70158f;  // a tenth past the end
    return t * t * ((kOvershoot + 1) * t - kOvershoot);
}

float InElastic(float t) {
    constexpr float kPeriod = 0.3f;
    // At t = 1 the cosine is 1, so the curve ends at 1. At 0 it gives about -0.0005, which `Apply`
    // hides by returning 0 there.
    return std::exp2(10 * (t - 1)) * std::cos((t - 1) * 2 * kHalfTurn / kPeriod);
}

float InBounce(float t) {
    struct Arc {
        float end, middle, floor;
    };
    constexpr Arc kArcs[] = {{1, 0, 0}, {2, 1.5f, 0.75f}, {2.5f, 2.25f, 0.9375f}};
    Arc arc = {2.75f, 2.625f, 0.984375f};
    // For t = 0.5, x is 1.375, so the second arc applies and gives 1 - (0.125 * 0.125 + 0.75),
    // about 0.234.
    const float x = (1 - t) * arc.end;
    for (const Arc& earlier : kArcs) {
        if (x < earlier.end) {
            arc = earlier;
            break;
        }
    }
    return 1 - ((x - arc.middle) * (x - arc.middle) + arc.floor);
}

struct Family {
    std::string_view name;
    float (*in)(float);
};

// In the order of `Ease`.
constexpr Family kFamilies[] = {
    {"Sine", [](float t) { return 1 - std::cos(t * kHalfTurn / 2); }},
    {"Quad", [](float t) { return t * t; }},
    {"Cubic", [](float t) { return t * t * t; }},
    {"Quart", [](float t) { return t * t * t * t; }},
    {"Quint", [](float t) { return t * t * t * t * t; }},
    {"Expo", [](float t) { return std::exp2(10 * (t - 1)); }},
    {"Circ", [](float t) { return 1 - std::sqrt(1 - t * t); }},
    {"Back", InBack},
    {"Elastic", InElastic},
    {"Bounce", InBounce},
};

enum Form { kIn, kOut, kInOut, kFormCount };
constexpr std::string_view kFormNames[kFormCount] = {"In", "Out", "InOut"};

}  // namespace

float ease::Apply(Ease ease, float t) {
    if (t <= 0) return 0;
    if (t >= 1) return 1;
    if (ease == Ease::Linear) return t;
    const int index = static_cast<int>(ease) - 1;
    // `OutBack` is 23, so index 22 gives family 7, Back, and form 1, out.
    const auto in = kFamilies[index / kFormCount].in;
    switch (index % kFormCount) {
        case kIn: return in(t);
        case kOut: return 1 - in(1 - t);
        // For `InOutQuad`, 0.25 gives 0.125 and 0.75 gives 0.875.
        default: return t < 0.5f ? in(2 * t) / 2 : 1 - in(2 - 2 * t) / 2;
    }
}

std::optional<Ease> ease::Find(std::string_view name) {
    if (name == "Linear") return Ease::Linear;
    // Counting starts at 1 because `Linear` is 0.
    int value = 1;
    for (const Family& family : kFamilies) {
        for (std::string_view form : kFormNames) {
            if (name == std::string(form).append(family.name)) return static_cast<Ease>(value);
            ++value;
        }
    }
    return std::nullopt;
}
