#pragma once
// An offscreen colour and depth target for the 3D scene: multisampled when asked, at any size, and
// shown on the screen by resolving the samples and scaling it up to the screen's pixels.
#include <epoxy/gl.h>

namespace engine {

class SceneTarget {
  public:
    SceneTarget() = default;
    ~SceneTarget() { Release(); }
    SceneTarget(const SceneTarget&) = delete;
    SceneTarget& operator=(const SceneTarget&) = delete;

    bool Prepare(int width, int height, int samples);  // (re)creates it on a change; false if unsupported
    GLuint frame() const { return frame_; }            // the framebuffer to draw the scene into
    void Present(int screenWidth, int screenHeight);   // onto the screen's framebuffer, left bound

  private:
    void Release();
    GLuint frame_ = 0, colour_ = 0, depth_ = 0;  // what the scene is drawn into
    GLuint resolved_ = 0, resolvedColour_ = 0;   // one sample per pixel, for scaling (multisampled only)
    int width_ = 0, height_ = 0, samples_ = -1;
    bool failed_ = false;  // a target of these settings cannot be made: the scene goes to the screen
};

}  // namespace engine
