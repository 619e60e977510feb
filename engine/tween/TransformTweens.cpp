/*
 * Builds tweens that move, turn, scale, shake and punch a transform. The public functions reject a
 * null transform, wrap it in getter and setter lambdas, and hand these to a tween that reads its
 * start in Startup and writes a value in Apply. Plain moves and scales use the library's generic
 * tween, while rotations, jumps and offset paths have their own classes here. Shakes and punches
 * share one path tween and differ in the offsets computed up front. Finished tweens are registered
 * with the library, except a jump, which is driven by the sequence around it.
 */
#include "engine/tween/TransformTweens.h"

#include "engine/core/Exceptions.h"
#include "engine/math/Mathf.h"
#include "engine/platform/Random.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine {
namespace {

using Vector3Getter = std::function<Vector3()>;
using Vector3Setter = std::function<void(Vector3)>;

// The getters and setters keep the raw pointer and use it unchecked, so a null has to be stopped
// here, before a tween exists.
Transform* Require(Transform* t) {
    if (!t) throw NullReferenceException("A transform tween needs a transform.");
    return t;
}

// Callers name T themselves, because it cannot be deduced from a lambda passed as a std::function.
template <typename T>
Tweener<T> Make(Transform* t, std::function<T()> get, std::function<void(T)> set, T to, float duration) {
    auto tween = Tweens::To<T>(std::move(get), std::move(set), to, duration);
    tween.SetTarget(t);
    return tween;
}

// A turn given in Euler angles, written to a rotation through the rotate mode.
class EulerTweener final : public detail::TweenCore {
public:
    EulerTweener(std::function<Quaternion()> g, std::function<void(Quaternion)> s, Vector3 to_, float seconds,
                 RotateMode m)
        : getter(std::move(g)), setter(std::move(s)), to(to_), mode(m) {
        duration = seconds;
    }

protected:
    // Works out the turn from the rotation found at this moment, not at creation. relative matters
    // only to the two absolute modes, where it adds the given angles to the starting ones; the
    // axis modes add a turn by nature and use it as given.
    void Startup() override {
        startRotation = getter();
        startAngles = startRotation.eulerAngles();
        bool absolute = mode == RotateMode::Fast || mode == RotateMode::FastBeyond360;
        Vector3 target = absolute && relative ? startAngles + to : to;
        if (mode == RotateMode::Fast)
            change = {Mathf::DeltaAngle(startAngles.x, target.x), Mathf::DeltaAngle(startAngles.y, target.y),
                      Mathf::DeltaAngle(startAngles.z, target.z)};
        else if (mode == RotateMode::FastBeyond360)
            change = target - startAngles;
        else
            change = to;
        // Has to follow the choice of change, since the length of the turn, in degrees, goes into
        // the new duration.
        if (speedBased) duration = detail::SpeedDuration(change.magnitude(), duration);
    }
    void Apply(float eased, int loop) override {
        // Incremental loops carry on where the last one stopped: a change of 90 degrees in loop 2
        // at an eased 0.5 gives 2.5 * 90 = 225 degrees from the start.
        float amount = eased + (loopType == LoopType::Incremental ? static_cast<float>(loop) : 0.0f);
        Vector3 turn = change * amount;
        switch (mode) {
        case RotateMode::Fast:
        case RotateMode::FastBeyond360:
            // Both modes interpolate angles, not quaternions, so a turn beyond 180 degrees is
            // really travelled. They differ only in the change chosen in Startup.
            setter(Quaternion::Euler(startAngles + turn));
            break;
        case RotateMode::LocalAxisAdd:
            // The factor order decides the axes: with the turn on the right it happens about the
            // object's own starting axes, and on the left, as in the next case, about the axes of
            // the space the rotation is given in. For a local rotation that space is the parent's.
            setter(startRotation * Quaternion::Euler(turn));
            break;
        case RotateMode::WorldAxisAdd:
            setter(Quaternion::Euler(turn) * startRotation);
            break;
        }
    }

private:
    std::function<Quaternion()> getter;
    std::function<void(Quaternion)> setter;
    Vector3 to, change, startAngles;
    Quaternion startRotation;
    RotateMode mode;
};

// Straight towards the end, with `count` parabolic hops of height `power` on the way.
class JumpTweener final : public detail::TweenCore {
public:
    // A negative count becomes 0, which leaves a straight move without hops. The ease is linear
    // because MakeJump puts the easing on the enclosing sequence; easing here as well would bend
    // the motion twice.
    JumpTweener(Vector3Getter g, Vector3Setter s, Vector3 to, float power_, int count_, float seconds)
        : getter(std::move(g)), setter(std::move(s)), end(to), power(power_), count(std::max(0, count_)) {
        duration = seconds;
        SetEase(Ease::Linear);
    }

protected:
    void Startup() override {
        start = getter();
        // Turns the offset into an end point in place, so this must run only once per tween: a
        // second run would add the start again.
        if (relative) end = start + end;
    }
    void Apply(float eased, int) override {
        Vector3 p = Vector3::LerpUnclamped(start, end, eased);
        if (count > 0) {
            // The whole part of hops counts finished hops and the rest is the place within the
            // current one. With count 2, an eased 0.25 gives within = 0.5 and a rise of 4 * power
            // * 0.25 = power, the top of the first hop. At 1, within is 0, so the jump lands on
            // the end. The clamp keeps an overshooting ease from starting another hop.
            float hops = std::clamp(eased, 0.0f, 1.0f) * static_cast<float>(count);
            float within = hops - std::floor(hops);
            p.y += 4.0f * power * within * (1.0f - within);
        }
        setter(p);
    }

private:
    Vector3Getter getter;
    Vector3Setter setter;
    Vector3 start, end;
    float power;
    int count;
};

// Through a list of offsets from the value at the first step, one equal slice of time each; the last
// offset is zero, so it ends where it began.
class OffsetPathTweener final : public detail::TweenCore {
public:
    // offsets must not be empty, since Apply indexes up to size() - 1. Both builders below return
    // at least two entries.
    OffsetPathTweener(Vector3Getter g, Vector3Setter s, std::vector<Vector3> offsets_, float seconds,
                      bool snap)
        : getter(std::move(g)), setter(std::move(s)), offsets(std::move(offsets_)), snapping(snap) {
        duration = seconds;
        SetEase(Ease::Linear);
    }

protected:
    void Startup() override { base = getter(); }
    void Apply(float eased, int) override {
        float slices = static_cast<float>(offsets.size());
        float at = std::clamp(eased, 0.0f, 1.0f) * slices;
        // With 4 offsets, an eased 0.6 gives at = 2.4, so the value lies 0.4 of the way from
        // offsets[1] to offsets[2]. At 1, at is 4 and the cap keeps k at 3 with a fraction of 1,
        // which is exactly the last offset.
        size_t k = std::min(static_cast<size_t>(at), offsets.size() - 1);
        Vector3 from = k == 0 ? Vector3::zero() : offsets[k - 1];
        Vector3 v = base + Vector3::LerpUnclamped(from, offsets[k], at - static_cast<float>(k));
        // Rounds the final value, base included, and not just the offset.
        if (snapping) v = {std::round(v.x), std::round(v.y), std::round(v.z)};
        setter(v);
    }

private:
    Vector3Getter getter;
    Vector3Setter setter;
    std::vector<Vector3> offsets;
    Vector3 base;
    bool snapping;
};

// Lists the points a shake passes through: directions built from two angles, stretched per axis by
// strength, with a zero at the end to bring the value home. The random numbers are drawn here,
// when the tween is made, so loops of one tween repeat the same shake.
std::vector<Vector3> ShakeOffsets(float duration, Vector3 strength, int vibrato, float randomness,
                                  bool fadeOut, ShakeMode mode, bool planar) {
    // A vibrato of 10 over 0.5 seconds gives 5 entries. The minimum of 2 leaves one real shake
    // before the closing zero and keeps the divisor shakes - 1 in the fade above zero.
    int shakes = std::max(2, static_cast<int>(static_cast<float>(vibrato) * duration));
    std::vector<Vector3> offsets;
    offsets.reserve(static_cast<size_t>(shakes));
    float angle = Random::Range(0.0f, 360.0f);
    float elevation = planar ? 0.0f : Random::Range(-90.0f, 90.0f);
    for (int i = 0; i < shakes - 1; ++i) {
        if (i > 0) {
            // Each shake swings back roughly the way it came, as a shaken thing does.
            angle += 180.0f;
            // Together with the half turn this gives the exact opposite direction. Full then
            // strays from it by up to randomness degrees and, when not planar, draws a new
            // elevation altogether.
            elevation = -elevation;
            if (mode == ShakeMode::Full) {
                angle += Random::Range(-randomness, randomness);
                if (!planar) elevation = Random::Range(-90.0f, 90.0f);
            }
        }
        float a = angle * Mathf::Deg2Rad, e = elevation * Mathf::Deg2Rad;
        // With an elevation of 0, as in a planar shake, z is 0 and the direction keeps its full
        // length in the xy plane.
        Vector3 direction{std::cos(a) * std::cos(e), std::sin(a) * std::cos(e), std::sin(e)};
        // Fades in even steps: for 5 entries the weights are 1, 0.75, 0.5 and 0.25, followed by
        // the closing zero.
        float weight = fadeOut ? static_cast<float>(shakes - 1 - i) / static_cast<float>(shakes - 1) : 1.0f;
        offsets.push_back(Vector3::Scale(direction, strength) * weight);
    }
    offsets.push_back(Vector3::zero());
    return offsets;
}

// Swings alternate between the punch and its opposite while shrinking evenly. Four swings with
// elasticity 0.5 give 1, -0.375, 0.5 and -0.125 times the punch, then zero. Elasticity scales only
// the backward swings; at 0 the value returns to its start between punches without passing it. A
// vibrato below 1 still makes one swing.
std::vector<Vector3> PunchOffsets(Vector3 punch, int vibrato, float elasticity) {
    int swings = std::max(1, vibrato);
    float back = Mathf::Clamp01(elasticity);
    std::vector<Vector3> offsets;
    offsets.reserve(static_cast<size_t>(swings) + 1);
    for (int i = 0; i < swings; ++i) {
        float weight = static_cast<float>(swings - i) / static_cast<float>(swings);
        offsets.push_back(punch * (weight * (i % 2 == 0 ? 1.0f : -back)));
    }
    offsets.push_back(Vector3::zero());
    return offsets;
}

// Callers check the transform first. The core is moved into the returned handle last, because the
// target and the registration need it before that.
Tween MakePath(Transform* t, Vector3Getter g, Vector3Setter s, std::vector<Vector3> offsets, float duration,
               bool snapping) {
    auto core = std::make_shared<OffsetPathTweener>(std::move(g), std::move(s), std::move(offsets), duration,
                                                    snapping);
    core->SetTarget(t);
    Tweens::Add(core);
    return Tween(std::move(core));
}

Vector3Getter LocalPositionOf(Transform* t) {
    return [t] { return t->LocalPosition(); };
}
Vector3Setter SetLocalPositionOf(Transform* t) {
    return [t](Vector3 v) { t->SetLocalPosition(v); };
}
Vector3Getter LocalAnglesOf(Transform* t) {
    return [t] { return t->LocalEulerAngles(); };
}
Vector3Setter SetLocalAnglesOf(Transform* t) {
    return [t](Vector3 v) { t->SetLocalEulerAngles(v); };
}
Vector3Getter LocalScaleOf(Transform* t) {
    return [t] { return t->LocalScale(); };
}
Vector3Setter SetLocalScaleOf(Transform* t) {
    return [t](Vector3 v) { t->SetLocalScale(v); };
}

// Tweens one component of the position, with axis 0, 1 and 2 for x, y and z.
Tweener<float> Axis(Transform* t, int axis, bool local, float to, float duration) {
    Require(t);
    auto get = [t, axis, local] {
        Vector3 p = local ? t->LocalPosition() : t->Position();
        return axis == 0 ? p.x : (axis == 1 ? p.y : p.z);
    };
    auto set = [t, axis, local](float v) {
        // The position is read afresh at each write and only one component replaced, so tweens on
        // x and y can run on the same transform without undoing each other.
        Vector3 p = local ? t->LocalPosition() : t->Position();
        (axis == 0 ? p.x : (axis == 1 ? p.y : p.z)) = v;
        if (local)
            t->SetLocalPosition(p);
        else
            t->SetPosition(p);
    };
    return Make<float>(t, get, set, to, duration);
}

Tweener<float> ScaleAxis(Transform* t, int axis, float to, float duration) {
    Require(t);
    auto get = [t, axis] {
        Vector3 s = t->LocalScale();
        return axis == 0 ? s.x : (axis == 1 ? s.y : s.z);
    };
    auto set = [t, axis](float v) {
        // Re-read for the same reason as in Axis: the other two components may have changed since
        // the last step.
        Vector3 s = t->LocalScale();
        (axis == 0 ? s.x : (axis == 1 ? s.y : s.z)) = v;
        t->SetLocalScale(s);
    };
    return Make<float>(t, get, set, to, duration);
}

// Reads and writes quaternions and leaves the angles to EulerTweener; local picks the space for
// both the getter and the setter, which have to agree.
Tween MakeRotation(Transform* t, bool local, Vector3 to, float duration, RotateMode mode) {
    Require(t);
    std::function<Quaternion()> get = [t, local] { return local ? t->LocalRotation() : t->Rotation(); };
    std::function<void(Quaternion)> set = [t, local](Quaternion q) {
        if (local)
            t->SetLocalRotation(q);
        else
            t->SetRotation(q);
    };
    auto core = std::make_shared<EulerTweener>(std::move(get), std::move(set), to, duration, mode);
    core->SetTarget(t);
    Tweens::Add(core);
    return Tween(std::move(core));
}

// Wraps the jump in a sequence, so callers can add more tweens or callbacks to it before it
// starts.
Sequence MakeJump(Transform* t, bool local, Vector3 to, float power, int count, float duration) {
    Require(t);
    Vector3Getter get = [t, local] { return local ? t->LocalPosition() : t->Position(); };
    Vector3Setter set = [t, local](Vector3 v) {
        if (local)
            t->SetLocalPosition(v);
        else
            t->SetPosition(v);
    };
    auto jump = std::make_shared<JumpTweener>(std::move(get), std::move(set), to, power, count, duration);
    jump->SetTarget(t);
    Sequence s = Tweens::MakeSequence();
    // The jump is not registered with Tweens::Add, because the sequence drives it. The default
    // ease goes on the sequence, so it bends travel and hops together.
    s.Append(Tween(std::move(jump))).SetTarget(t).SetEase(Tweens::DefaultEase());
    return s;
}

} // namespace

namespace tween {

// Works in world space; LocalMove below is the same tween on the position relative to the parent.
Tweener<Vector3> Move(Transform* t, Vector3 to, float duration) {
    Require(t);
    return Make<Vector3>(
        t, [t] { return t->Position(); }, [t](Vector3 v) { t->SetPosition(v); }, to, duration);
}

Tweener<Vector3> LocalMove(Transform* t, Vector3 to, float duration) {
    Require(t);
    return Make<Vector3>(t, LocalPositionOf(t), SetLocalPositionOf(t), to, duration);
}

Tweener<float> MoveX(Transform* t, float to, float duration) {
    return Axis(t, 0, false, to, duration);
}
Tweener<float> MoveY(Transform* t, float to, float duration) {
    return Axis(t, 1, false, to, duration);
}
Tweener<float> MoveZ(Transform* t, float to, float duration) {
    return Axis(t, 2, false, to, duration);
}
Tweener<float> LocalMoveX(Transform* t, float to, float duration) {
    return Axis(t, 0, true, to, duration);
}
Tweener<float> LocalMoveY(Transform* t, float to, float duration) {
    return Axis(t, 1, true, to, duration);
}
Tweener<float> LocalMoveZ(Transform* t, float to, float duration) {
    return Axis(t, 2, true, to, duration);
}

Tween Rotate(Transform* t, Vector3 to, float duration, RotateMode mode) {
    return MakeRotation(t, false, to, duration, mode);
}

Tween LocalRotate(Transform* t, Vector3 to, float duration, RotateMode mode) {
    return MakeRotation(t, true, to, duration, mode);
}

Tweener<Vector3> Scale(Transform* t, Vector3 to, float duration) {
    Require(t);
    return Make<Vector3>(t, LocalScaleOf(t), SetLocalScaleOf(t), to, duration);
}

// One number for the three axes, so the transform ends with a uniform scale even if it starts
// without one.
Tweener<Vector3> Scale(Transform* t, float to, float duration) {
    return Scale(t, Vector3{to, to, to}, duration);
}
Tweener<float> ScaleX(Transform* t, float to, float duration) {
    return ScaleAxis(t, 0, to, duration);
}
Tweener<float> ScaleY(Transform* t, float to, float duration) {
    return ScaleAxis(t, 1, to, duration);
}
Tweener<float> ScaleZ(Transform* t, float to, float duration) {
    return ScaleAxis(t, 2, to, duration);
}

Sequence Jump(Transform* t, Vector3 to, float power, int count, float duration) {
    return MakeJump(t, false, to, power, count, duration);
}

Sequence LocalJump(Transform* t, Vector3 to, float power, int count, float duration) {
    return MakeJump(t, true, to, power, count, duration);
}

// Shakes in the xy plane only: planar keeps the directions flat, so no shake loses reach by
// pointing along z. The offsets apply to the local position.
Tween ShakePosition(Transform* t, float duration, float strength, int vibrato, float randomness,
                    bool snapping, bool fadeOut, ShakeMode mode) {
    Require(t);
    auto offsets = ShakeOffsets(duration, {strength, strength, 0}, vibrato, randomness, fadeOut, mode, true);
    return MakePath(t, LocalPositionOf(t), SetLocalPositionOf(t), std::move(offsets), duration, snapping);
}

// Strength is given per axis and directions may point anywhere, so {1, 0, 0} shakes along x alone,
// with swings of varying reach.
Tween ShakePosition(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                    bool snapping, bool fadeOut, ShakeMode mode) {
    Require(t);
    auto offsets = ShakeOffsets(duration, strength, vibrato, randomness, fadeOut, mode, false);
    return MakePath(t, LocalPositionOf(t), SetLocalPositionOf(t), std::move(offsets), duration, snapping);
}

// Strength is in degrees, added to the local Euler angles one axis at a time rather than composed
// as a rotation.
Tween ShakeRotation(Transform* t, float duration, Vector3 strength, int vibrato, float randomness,
                    bool fadeOut, ShakeMode mode) {
    Require(t);
    auto offsets = ShakeOffsets(duration, strength, vibrato, randomness, fadeOut, mode, false);
    return MakePath(t, LocalAnglesOf(t), SetLocalAnglesOf(t), std::move(offsets), duration, false);
}

// The offsets are added to the scale, not multiplied with it: a strength of 0.5 on a scale of 1
// stays between 0.5 and 1.5.
Tween ShakeScale(Transform* t, float duration, Vector3 strength, int vibrato, float randomness, bool fadeOut,
                 ShakeMode mode) {
    Require(t);
    auto offsets = ShakeOffsets(duration, strength, vibrato, randomness, fadeOut, mode, false);
    return MakePath(t, LocalScaleOf(t), SetLocalScaleOf(t), std::move(offsets), duration, false);
}

// The punch is an offset in the parent's space and is reached in full at the end of the first
// slice, which lasts duration / (swings + 1).
Tween PunchPosition(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity,
                    bool snapping) {
    Require(t);
    return MakePath(t, LocalPositionOf(t), SetLocalPositionOf(t), PunchOffsets(punch, vibrato, elasticity),
                    duration, snapping);
}

Tween PunchRotation(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    Require(t);
    return MakePath(t, LocalAnglesOf(t), SetLocalAnglesOf(t), PunchOffsets(punch, vibrato, elasticity),
                    duration, false);
}

// A punch of 0.2 with vibrato 2 and elasticity 1 takes a scale of 1 to 1.2, then 0.9, then back to
// 1.
Tween PunchScale(Transform* t, Vector3 punch, float duration, int vibrato, float elasticity) {
    Require(t);
    return MakePath(t, LocalScaleOf(t), SetLocalScaleOf(t), PunchOffsets(punch, vibrato, elasticity),
                    duration, false);
}

} // namespace tween
} // namespace engine
