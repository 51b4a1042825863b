#pragma once
// The SDL window with its OpenGL context. Events become engine input (the pointer in pixels from the
// bottom-left, the back key), pause and resume (focus lost or minimised), and quit (window closed).
#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

class Window {
  public:
    /* OPENING */
    static std::unique_ptr<Window> Open(const std::string& title, int width, int height, std::string& error);
    ~Window();

    /* FRAME */
    void PollEvents();  // queues input, raises pause / quit
    void Swap();
    // Waits until everything drawn so far is on its surface. A benchmark calls it after Swap to time
    // the real drawing: an offscreen surface of a software renderer is otherwise drawn only when read.
    void Finish();
    void UpdateScreenSize();  // Screen::SetSize from the drawable size

    SDL_Window* handle() const { return window_; }
    bool paused() const { return paused_; }

  private:
    Window() = default;
    void SetPaused(bool paused);
    struct Vec2f {
        float x, y;
    };
    Vec2f ToPixels(float windowX, float windowY) const;

    SDL_Window* window_ = nullptr;
    void* context_ = nullptr;
    bool paused_ = false;
    long long finger_ = -1;  // the finger that drives the pointer, -1: none
};

}  // namespace engine
