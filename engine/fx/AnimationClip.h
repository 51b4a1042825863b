#pragma once
// A procedural animation: a function of normalized time (0 at the start, 1 at the end of one play)
// acting on the animated object, with ready-made clips for the usual UI and effect motions.
#include <functional>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Math.h"

namespace engine {

class GameObject;

struct AnimationClip {
    using Sample = std::function<void(GameObject& object, float t)>;

    std::string name;
    Sample sample;     // applied every frame with t in [0, 1]
    float length = 1;  // seconds of one play at speed 1
    bool loop = false;

    /* READY-MADE SAMPLES (absolute values, so a restart looks the same every time) */
    static Sample ScalePulse(Vec3 rest, float amount);  // rest x (1 + amount x sin(pi t)): up and back
    static Sample ScaleTo(Vec3 from, Vec3 to);          // straight from -> to
    static Sample Fade(float from, float to);      // CanvasGroup alpha, else every Graphic's rendered alpha
    static Sample FadeInOut();                     // alpha sin(pi t): 0 -> 1 -> 0
    static Sample Bob(Vec3 rest, Vec3 amplitude);  // local position rest + amplitude x sin(2 pi t)
    static Sample Rotate(Vec3 fromEuler, Vec3 toEuler);  // local Euler angles, degrees
    static Sample Spin(Vec3 axisDegreesPerPlay);         // local Euler angles = axis x t (a full turn: 360)
    static Sample Callback(std::function<void(float)> onTime);  // just the time
    static void SetAlpha(GameObject& object, float alpha);      // how Fade applies its value
};

}  // namespace engine
