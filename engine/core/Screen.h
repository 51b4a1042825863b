#pragma once
// The size of the drawing surface in pixels (the window, or a virtual 540 x 960 screen headless).

namespace engine {

class Screen {
  public:
    static int width();
    static int height();
    static void SetSize(int width, int height);  // set by the window or the headless runner
    static float dpiScale();                     // drawable pixels per window point (1 headless)
    static void SetDpiScale(float scale);
};

}  // namespace engine
