#pragma once
// A curve of keyframes with tangents, evaluated by cubic Hermite segments: the eases that content
// draws by hand. Before the first key and after the last the curve holds the end values.
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class AnimationCurve {
public:
    AnimationCurve() = default;
    // Keys in any order; they are kept sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);
    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

    // Returns the index the key was put at.
    int AddKey(Keyframe key);
    const std::vector<Keyframe>& Keys() const { return keys; }
    int Length() const { return static_cast<int>(keys.size()); }
    // 0 for a curve without keys. An infinite tangent holds a segment at its start value (a step).
    float Evaluate(float time) const;

private:
    std::vector<Keyframe> keys;
};

} // namespace engine
