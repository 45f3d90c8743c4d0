#pragma once

#include <optional>
#include <string_view>

/// How a change is paced. After `Linear` each family comes as in, out and in-out.
// clang-format off
enum class Ease {
    Linear,
    InSine, OutSine, InOutSine,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InQuint, OutQuint, InOutQuint,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
    InElastic, OutElastic, InOutElastic,
    InBounce, OutBounce, InOutBounce,
};
// clang-format on

namespace ease {

/// The share of the change made after the share `t` of its time: exactly 0 up to 0, and exactly 1
/// from 1 on. In between, the back and elastic eases leave that range.
float Apply(Ease ease, float t);

/// By the enumerator's name, such as "OutBack".
std::optional<Ease> Find(std::string_view name);

}  // namespace ease
