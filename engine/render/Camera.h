#pragma once
// A perspective camera looking along its Transform's forward (+z), with +y up and +x to the right.
// The main camera is the enabled camera tagged "MainCamera", else the first enabled camera; a camera
// with a target texture is never the main one: it draws into its texture before the screen is drawn
// (a picture the UI can show). Each camera draws only the objects whose layer is in its mask.
// The first camera that wakes up registers the renderer's driver command ("screenshot"), so headless
// runs answer it too (with the reason they cannot).
#include <cstdint>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class Texture;

class Camera : public Component {
  public:
    /* SETTINGS (plain fields) */
    float fieldOfView = 60;  // vertical, degrees
    float nearClipPlane = 0.3f;
    float farClipPlane = 1000;
    Color backgroundColor{0.19f, 0.30f, 0.47f, 1};
    bool clearColor = true;  // false: keep what is behind (background images)
    int depth = 0;           // cameras draw in ascending depth
    std::shared_ptr<Texture> targetTexture;  // set: draws into it (its own aspect), not the screen
    uint32_t cullingMask = 0xFFFFFFFFu;      // bit n set: draws objects of layer n
    bool Sees(const GameObject& object) const;

    static Camera* main();

    /* MATRICES (the screen's aspect unless given) */
    float aspect() const;     // Screen width / height
    Mat4 viewMatrix() const;  // world -> view (OpenGL convention: looking along -z)
    Mat4 projectionMatrix(float aspect) const;
    Mat4 projectionMatrix() const { return projectionMatrix(aspect()); }

    /* CONVERSIONS (pixels from the bottom-left of the Screen) */
    Vec3 WorldToScreenPoint(const Vec3& world) const;    // z: distance in front of the camera
    Vec3 ScreenToWorldPoint(const Vec3& screen) const;   // z: distance in front of the camera
    Vec3 WorldToViewportPoint(const Vec3& world) const;  // x, y in [0, 1] on screen

    /* LIFECYCLE */
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    ~Camera() override;
};

}  // namespace engine
