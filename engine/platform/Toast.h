#pragma once
// A short message shown over everything for a few seconds. A new toast replaces the current one.
// The UI draws text() while isShowing(); Update() runs its clock on unscaled time.
#include <string>

namespace engine {

class Toast {
  public:
    static constexpr float kShort = 2.0f;  // seconds
    static constexpr float kLong = 3.5f;

    /* SHOWING */
    static void Show(const std::string& text, float seconds = kShort);
    static void Update(float unscaledDeltaTime);  // once per frame
    static void Clear();

    /* WHAT TO DRAW */
    static bool isShowing();
    static const std::string& text();  // "" when none
    static float remainingSeconds();
};

}  // namespace engine
