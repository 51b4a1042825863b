// The window's events under SDL's offscreen driver: minimising it or losing focus sends the app to the
// background, restoring it or regaining focus brings it back, each change raised once.
#include <gtest/gtest.h>

#include <SDL.h>

#include <vector>

#include "engine/platform/Application.h"
#include "engine/render/gl/Window.h"

using namespace engine;

namespace {

void Send(const Window& window, SDL_WindowEventID event) {
    SDL_Event e{};
    e.type = SDL_WINDOWEVENT;
    e.window.windowID = SDL_GetWindowID(window.handle());
    e.window.event = static_cast<Uint8>(event);
    ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
}

}  // namespace

TEST(WindowEvents, MinimisingOrLosingFocusSendsTheAppToTheBackgroundAndRestoringBringsItBack) {
    std::string error;
    std::unique_ptr<Window> window = Window::Open("test", 64, 64, error);
    if (!window) GTEST_SKIP() << "no window: " << error;
    Application::ResetForTests();
    std::vector<bool> raised;
    Application::OnPause([&](bool paused) { raised.push_back(paused); });
    window->PollEvents();  // whatever the driver sent on opening
    raised.clear();

    struct Case {
        SDL_WindowEventID away, back;
    };
    const Case cases[] = {{SDL_WINDOWEVENT_MINIMIZED, SDL_WINDOWEVENT_RESTORED},
                          {SDL_WINDOWEVENT_FOCUS_LOST, SDL_WINDOWEVENT_FOCUS_GAINED},
                          {SDL_WINDOWEVENT_HIDDEN, SDL_WINDOWEVENT_SHOWN}};
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.away));
        raised.clear();
        Send(*window, c.away);
        Send(*window, SDL_WINDOWEVENT_FOCUS_LOST);  // minimising also takes the focus: no second pause
        window->PollEvents();
        EXPECT_TRUE(Application::isPaused());
        Send(*window, c.back);
        Send(*window, SDL_WINDOWEVENT_FOCUS_GAINED);
        window->PollEvents();
        EXPECT_FALSE(Application::isPaused());
        EXPECT_EQ(raised, (std::vector<bool>{true, false}));
    }
    Application::ResetForTests();
}
