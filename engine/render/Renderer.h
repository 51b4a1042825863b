#pragma once
// The renderer's front door. In a window a backend (the OpenGL one in engine/render/gl) is installed
// and Render() draws the frame: background images, the 3D scene seen by the main camera, particles,
// the UI canvases and the toast. Headless no backend is installed: every component keeps its state,
// Render() does nothing and no GPU call is ever made.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class RenderBackend {
  public:
    virtual ~RenderBackend() = default;
    virtual void DrawFrame(int width, int height) = 0;  // into the current framebuffer
    virtual bool ReadPixels(int width, int height, std::vector<uint8_t>& rgba) = 0;  // rows from the top
    virtual int drawCalls() const = 0;                                               // of the last DrawFrame
    virtual bool softwareRasteriser() const { return false; }  // pixels shaded on the CPU (llvmpipe)
};

class Renderer {
  public:
    /* SET-UP */
    static void SetBackend(std::unique_ptr<RenderBackend> backend);  // null: headless
    static bool initialised();                                       // a backend is installed
    static void Shutdown();                                          // removes the backend

    /* QUALITY (read by the backend every frame) */
    static constexpr float kMinRenderScale = 0.5f;
    static void SetRenderScale(float scale);  // the 3D scene's resolution, 0.5..1 of the screen's (clamped)
    static float renderScale();               // 1 by default; the UI is always drawn at full resolution
    static void SetAntiAliasing(bool on);     // multisampled 3D scene (on by default)
    static bool antiAliasing();
    static bool softwareRasteriser();  // the installed backend shades on the CPU, where samples cost most

    /* FRAME */
    static void Render();             // draws the frame at the Screen size
    static int drawCallsLastFrame();  // 0 headless
    static int framesRendered();

    /* SCREENSHOTS */
    static bool SaveScreenshot(const std::string& path, std::string& error);  // draws now, writes a PNG
    static bool WritePng(const std::string& path, int width, int height, const std::vector<uint8_t>& rgba,
                         std::string& error);  // rows from the top
    static void RegisterDriverCommands();      // "screenshot FILE"
};

}  // namespace engine
