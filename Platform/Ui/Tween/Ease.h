#pragma once

// The easing curves.

#include <optional>
#include <string_view>

namespace ZEVO::Platform {

/// The easing curves. `Unset`, like any value that is not listed, behaves as `OutQuad`.
enum class Ease {
    Unset,
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

/// The curve of that name, in any letter case.
std::optional<Ease> ParseEase(std::string_view name);

/// The eased progress after `time` of `duration` seconds: 0 at the start and 1 at the end. The back and elastic curves
/// leave that range in between. `intensity` scales their overshoot, the height of bounces and the number of flashes.
/// `duration` must be positive and `time` within it.
float Evaluate(Ease ease, float time, float duration, float intensity = 1);

/// The same with the overshoot given outright. `period` is the elastic curves' wavelength in seconds; 0 picks one.
float Evaluate(Ease ease, float time, float duration, float intensity, float overshoot, float period);

} // namespace ZEVO::Platform
