#pragma once
// A float curve of keyframes with tangents, evaluated with cubic Hermite segments the way engine
// animation curves are: values before the first key and after the last are held.
#include <cstddef>
#include <vector>

namespace engine {

struct Keyframe {
    float time = 0;
    float value = 0;
    float inTangent = 0;
    float outTangent = 0;
};

class Curve {
  public:
    Curve() = default;
    explicit Curve(std::vector<Keyframe> keys);

    static Curve Constant(float t0, float t1, float value);          // flat line
    static Curve Linear(float t0, float v0, float t1, float v1);     // straight line
    static Curve EaseInOut(float t0, float v0, float t1, float v1);  // flat tangents at both ends

    float Evaluate(float time) const;  // 0 for an empty curve
    void AddKey(const Keyframe& key);  // kept sorted by time
    const std::vector<Keyframe>& keys() const { return keys_; }
    size_t length() const { return keys_.size(); }

  private:
    std::vector<Keyframe> keys_;
};

}  // namespace engine
