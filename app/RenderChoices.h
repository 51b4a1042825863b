#pragma once
// The player's rendering choices in a window: the 3D scene's render scale and its anti-aliasing.
// A choice on the command line is stored, so it holds for later starts; without one the stored
// choice (or the default: scale 1, anti-aliasing on, but off on a software rasteriser) is used.
#include "app/AppOptions.h"

class RenderChoices {
  public:
    static constexpr const char* kRenderScaleKey = "RenderScale";    // float, 0.5..1
    static constexpr const char* kAntiAliasingKey = "AntiAliasing";  // int, 0 or 1

    static void Apply(const AppOptions& options);  // stores the command line's choices, sets the renderer
};
