#pragma once
// A light: directional (shining along its Transform's forward) or point (from its position, fading
// to nothing at its range). Lit materials take the scene's ambient light plus every enabled light.
#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {

class Light : public Component {
  public:
    enum class Type { Directional, Point };

    /* SETTINGS (plain fields) */
    Type type = Type::Directional;
    Color color = Color::White();
    float intensity = 1;
    float range = 10;  // point lights: distance where the light reaches zero

    static constexpr int kMaxPointLights = 8;  // the nearest to the camera are used

    /* LIFECYCLE */
    void OnEnable() override;
    void OnDisable() override;
    ~Light() override;
};

// Scene-wide lighting and fog, read by the renderer every frame.
struct RenderSettings {
    static Color ambientLight;  // added to every lit surface
    static bool fog;
    static Color fogColor;
    static float fogStartDistance;  // linear fog from the camera's distance start to end
    static float fogEndDistance;
    static void Reset();  // the defaults (tests, scene changes)
};

}  // namespace engine
