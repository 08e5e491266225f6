#pragma once

namespace pkg {

/// Easing curves (the standard Penner set). Each maps normalised time t in [0, 1] to progress,
/// 0 at t = 0 and exactly 1 at t = 1; the Back curves overshoot in between.
enum class Ease {
    Linear,
    InQuad, OutQuad, InOutQuad,
    InCubic, OutCubic, InOutCubic,
    InQuart, OutQuart, InOutQuart,
    InSine, OutSine, InOutSine,
    InExpo, OutExpo, InOutExpo,
    InCirc, OutCirc, InOutCirc,
    InBack, OutBack, InOutBack,
};

/// The ease a new tween gets.
inline constexpr Ease kDefaultEase = Ease::OutQuad;

/// Progress of `ease` at normalised time t; t is clamped to [0, 1].
float EvaluateEase(Ease ease, float t);

}  // namespace pkg
