#pragma once
// The game scenes "Theme0" .. "Theme7", built from the theme data of assets/themes.json: the sky
// backgrounds with their tile and scenery colours, the sun and fog, the track with its theme's tile,
// the scenery and ground laid ahead of the ball, the diamond holder, the landing and ambient effects,
// the camera that builds and follows the selected ball (with the collector riding behind the ball
// and the side decorations beside the track), the fall trigger below the track, and the screen: the
// tap-to-start overlay with its hand hint, the progress bar with its three star marks, the score
// bar, the continue offer, the tutorial pause and the results screen.
#include <string>

class ThemeScenes {
  public:
    static constexpr int kThemes = 8;
    static std::string SceneName(int theme) { return "Theme" + std::to_string(theme); }
    static void Register();        // registers the eight scenes with the scene manager
    static void Build(int theme);  // creates the scene's objects (the scenes' builder)
};
