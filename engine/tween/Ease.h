#pragma once
// The named easing curves of the tweening library: each maps a fraction of a tween's time in [0, 1] to the
// fraction of the way its value has gone (which Back and Elastic take beyond 1 or below 0).
namespace engine {

enum class Ease {
    // The library's default ease (Tweens::DefaultEase) at the moment the ease is set.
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
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

class Easing {
public:
    using Function = float (*)(float);
    // The eased fraction at `t`; Unset evaluates as the library's current default ease.
    static float Evaluate(Ease ease, float t);
    static Function Get(Ease ease);
};

} // namespace engine
