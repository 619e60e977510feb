#pragma once
// The tween of one value through a getter and a setter: numbers, vectors, colours and rotations.
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/tween/TweenCore.h"

#include <cmath>
#include <functional>

namespace engine::detail {

// How a kind of value is blended, offset by whole plays (incremental loops), added (relative) and measured
// (speed-based).
template <typename T> struct TweenMath {
    static T Lerp(const T& a, const T& b, float t) { return a + (b - a) * t; }
    static T Offset(const T& a, const T& b, int plays) { return (b - a) * static_cast<float>(plays); }
    static T Add(const T& a, const T& b) { return a + b; }
    static float Distance(const T& a, const T& b) { return (b - a).magnitude(); }
};

template <> struct TweenMath<float> {
    static float Lerp(float a, float b, float t) { return a + (b - a) * t; }
    static float Offset(float a, float b, int plays) { return (b - a) * static_cast<float>(plays); }
    static float Add(float a, float b) { return a + b; }
    static float Distance(float a, float b) { return std::fabs(b - a); }
};

template <> struct TweenMath<int> {
    static int Lerp(int a, int b, float t) {
        return static_cast<int>(std::lround(a + static_cast<double>(b - a) * static_cast<double>(t)));
    }
    static int Offset(int a, int b, int plays) { return (b - a) * plays; }
    static int Add(int a, int b) { return a + b; }
    static float Distance(int a, int b) { return static_cast<float>(std::abs(b - a)); }
};

template <> struct TweenMath<Color> {
    static Color Lerp(Color a, Color b, float t) { return Color::LerpUnclamped(a, b, t); }
    static Color Offset(Color a, Color b, int plays) { return (b - a) * static_cast<float>(plays); }
    static Color Add(Color a, Color b) { return a + b; }
    static float Distance(Color a, Color b) {
        Color d = b - a;
        return std::sqrt(d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a);
    }
};

// Rotations have no offset to add: incremental plays of a quaternion start over like restarting ones.
template <> struct TweenMath<Quaternion> {
    static Quaternion Lerp(Quaternion a, Quaternion b, float t) {
        return Quaternion::SlerpUnclamped(a, b, t);
    }
    static Quaternion Offset(Quaternion, Quaternion, int) { return Quaternion::identity(); }
    static Quaternion Add(Quaternion a, Quaternion b) { return a * b; }
    static float Distance(Quaternion a, Quaternion b) { return Quaternion::Angle(a, b); }
};

template <typename T> class ValueTweener final : public TweenCore {
public:
    using Getter = std::function<T()>;
    using Setter = std::function<void(T)>;

    ValueTweener(Getter g, Setter s, T endValue, float seconds)
        : getter(std::move(g)), setter(std::move(s)), end(endValue) {
        duration = seconds;
    }

    // A start value of the caller's instead of the one read at the first step; written at once.
    void FixStart(T value) {
        start = value;
        startFixed = true;
        if (!IsStarted() && LinksAlive()) setter(value);
    }
    // Goes from the end value to the value the target has now.
    void Reverse() {
        if (IsStarted() || !LinksAlive()) return;
        T now = getter();
        FixStart(end);
        end = now;
    }
    const T& StartValue() const { return start; }
    const T& EndValue() const { return end; }

protected:
    void Startup() override {
        if (!startFixed) start = getter();
        if (relative) end = TweenMath<T>::Add(start, end);
        if (speedBased) duration = SpeedDuration(TweenMath<T>::Distance(start, end), duration);
    }
    void Apply(float eased, int loop) override {
        T value = TweenMath<T>::Lerp(start, end, eased);
        if (loop > 0 && loopType == LoopType::Incremental)
            value = TweenMath<T>::Add(value, TweenMath<T>::Offset(start, end, loop));
        setter(value);
    }

private:
    Getter getter;
    Setter setter;
    T start{};
    T end;
    bool startFixed = false;
};

} // namespace engine::detail
