/*
 * Owns the SDL window and its OpenGL context and turns SDL events into engine calls. Open sets
 * everything up and records the drawable size in Screen; PollEvents then drains the event queue
 * into Input and Application. Pointer positions depend on the size and DPI scale last stored in
 * Screen, which is why size events update them. The pause flag and the id of the driving finger
 * are the state carried from one poll to the next.
 */
#include "engine/render/gl/Window.h"

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"

namespace engine {

std::unique_ptr<Window> Window::Open(const std::string& title, int width, int height, std::string& error) {
    // Fails before a Window exists, so the destructor doesn't shut down a subsystem that never
    // started.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = std::string("SDL video: ") + SDL_GetError();
        return nullptr;
    }
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");  // fingers arrive once, as finger events
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    // These attributes apply to windows and contexts created later, so they must come before
    // SDL_CreateWindow.
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    // From here the Window owns the cleanup: an early return runs its destructor, which copes with
    // a missing window or context and quits the video subsystem.
    std::unique_ptr<Window> window(new Window());
    window->window_ =
        SDL_CreateWindow(title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                         SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!window->window_) {
        error = std::string("SDL window: ") + SDL_GetError();
        return nullptr;
    }
    window->context_ = SDL_GL_CreateContext(window->window_);
    if (!window->context_) {
        error = std::string("OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(window->window_, window->context_);
    SDL_GL_SetSwapInterval(0);  // the frame loop holds the frame rate itself
    // Fills Screen before the log line reads it and before the first pointer event needs it.
    window->UpdateScreenSize();
    Log::Info("Window: " + std::to_string(Screen::width()) + " x " + std::to_string(Screen::height()) +
              " pixels, video driver " + SDL_GetCurrentVideoDriver());
    return window;
}

Window::~Window() {
    // In reverse order of creation: the context, its window, then the subsystem.
    if (context_) SDL_GL_DeleteContext(context_);
    if (window_) SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

void Window::UpdateScreenSize() {
    int pw = 0, ph = 0, ww = 0, wh = 0;
    SDL_GL_GetDrawableSize(window_, &pw, &ph);
    SDL_GetWindowSize(window_, &ww, &wh);
    if (pw <= 0 || ph <= 0) return;  // minimised
    Screen::SetSize(pw, ph);
    // A 2000 pixel wide drawable in a 1000 wide window gives 2.
    Screen::SetDpiScale(ww > 0 ? static_cast<float>(pw) / ww : 1.0f);
}

// Window coordinates grow downwards and the engine's upwards: at scale 2 and 1200 pixels high,
// (100, 50) becomes (200, 1100).
Window::Vec2f Window::ToPixels(float windowX, float windowY) const {
    float scale = Screen::dpiScale();
    return {windowX * scale, Screen::height() - windowY * scale};
}

void Window::SetPaused(bool paused) {
    // Minimising can send both a focus loss and a minimise event; only the change is passed on.
    if (paused == paused_) return;
    paused_ = paused;
    Application::RaisePause(paused);
}

void Window::PollEvents() {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
        switch (e.type) {
            case SDL_QUIT:
                Application::Quit();
                break;
            case SDL_WINDOWEVENT:
                switch (e.window.event) {
                    case SDL_WINDOWEVENT_FOCUS_LOST:
                    case SDL_WINDOWEVENT_MINIMIZED:
                    case SDL_WINDOWEVENT_HIDDEN:
                        SetPaused(true);
                        break;
                    case SDL_WINDOWEVENT_FOCUS_GAINED:
                    case SDL_WINDOWEVENT_RESTORED:
                    case SDL_WINDOWEVENT_SHOWN:
                        SetPaused(false);
                        break;
                    case SDL_WINDOWEVENT_SIZE_CHANGED:
                    case SDL_WINDOWEVENT_RESIZED:
                        UpdateScreenSize();
                        break;
                    default:
                        break;
                }
                break;
            case SDL_MOUSEBUTTONDOWN:
                // Mouse events that SDL makes from touches are dropped, since the finger cases
                // below handle those touches; otherwise one tap would count twice.
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                    auto p = ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                    Input::QueuePointerDown({p.x, p.y});
                }
                break;
            case SDL_MOUSEMOTION:
                if (e.motion.which != SDL_TOUCH_MOUSEID) {
                    auto p = ToPixels(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y));
                    Input::QueuePointerMove({p.x, p.y});
                }
                break;
            case SDL_MOUSEBUTTONUP:
                if (e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
                    auto p = ToPixels(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
                    Input::QueuePointerUp({p.x, p.y});
                }
                break;
            case SDL_FINGERDOWN:
            case SDL_FINGERMOTION:
            case SDL_FINGERUP: {
                // Only the first finger down drives the pointer, until it lifts.
                if (e.type == SDL_FINGERDOWN && finger_ < 0) finger_ = e.tfinger.fingerId;
                // Leaves the switch only; the loop goes on with the next event.
                if (e.tfinger.fingerId != finger_) break;
                // Finger positions run from 0 to 1 from the top-left, so they need no DPI scale:
                // (0.5, 0.25) on 1000 x 800 pixels is (500, 600).
                Vec2 p(e.tfinger.x * Screen::width(), (1.0f - e.tfinger.y) * Screen::height());
                if (e.type == SDL_FINGERDOWN) Input::QueuePointerDown(p);
                if (e.type == SDL_FINGERMOTION) Input::QueuePointerMove(p);
                if (e.type == SDL_FINGERUP) {
                    Input::QueuePointerUp(p);
                    // Another finger still down doesn't take over; the next new touch does.
                    finger_ = -1;
                }
                break;
            }
            case SDL_KEYDOWN:
                // A held key sends repeats, but counts as one back press.
                if (!e.key.repeat && (e.key.keysym.sym == SDLK_ESCAPE || e.key.keysym.sym == SDLK_BACKSPACE ||
                                      e.key.keysym.sym == SDLK_AC_BACK))
                    Input::QueueBackKey();
                break;
            case SDL_APP_WILLENTERBACKGROUND:
                SetPaused(true);
                break;
            case SDL_APP_DIDENTERFOREGROUND:
                SetPaused(false);
                break;
            default:
                break;
        }
    }
}

void Window::Swap() { SDL_GL_SwapWindow(window_); }

void Window::Finish() { glFinish(); }

}  // namespace engine
