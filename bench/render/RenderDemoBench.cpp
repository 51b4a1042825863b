// Runs the engine demo scene in a window for a number of frames and prints the frame times (the work
// of each frame, without waiting for its deadline) and the draw calls per frame.
//
//   SDL_VIDEODRIVER=offscreen bench_render_demo [--frames 600] [--size 540x960] [--paced] [--screenshot FILE]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "app/demo/DemoScene.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/platform/Toast.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/render/gl/Window.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

int main(int argc, char** argv) {
    int frames = 600, width = 540, height = 960;
    bool paced = false;
    std::string screenshot;
    for (int i = 1; i < argc; ++i) {
        // A flag that needs a value is ignored when it is the last argument, so argv[++i] stays in
        // range; unknown arguments are skipped.
        if (!std::strcmp(argv[i], "--frames") && i + 1 < argc)
            frames = std::atoi(argv[++i]);
        else if (!std::strcmp(argv[i], "--size") && i + 1 < argc)
            std::sscanf(argv[++i], "%dx%d", &width, &height);
        else if (!std::strcmp(argv[i], "--screenshot") && i + 1 < argc)
            screenshot = argv[++i];
        else if (!std::strcmp(argv[i], "--paced"))
            paced = true;
    }
    std::string error;
    auto window = Window::Open("Velmora render demo", width, height, error);
    // The backend is tried only once a window exists; a failure of either leaves backend null, so
    // one check covers both.
    auto backend = window ? CreateGlBackend(error) : nullptr;
    if (!backend) {
        std::fprintf(stderr, "bench_render_demo: %s\n", error.c_str());
        return 1;
    }
    Renderer::SetBackend(std::move(backend));
    // The hooks hold window by reference, so it has to outlive the FrameLoop::Frame calls below;
    // as a local of main it does.
    FrameLoop::AddHook(FramePhase::Input, "input", [&] {
        window->PollEvents();
        Input::BeginFrame();
    });
    // Swap and Finish run inside the hook, so their cost is part of the time measured around
    // FrameLoop::Frame.
    FrameLoop::AddHook(FramePhase::Draw, "draw", [&] {
        Renderer::Render();
        window->Swap();
        window->Finish();
    });
    FrameLoop::AddHook(FramePhase::EndOfFrame, "toast", [] { Toast::Update(Time::unscaledDeltaTime()); });
    RegisterDemoScene();
    SceneManager::LoadSceneNow("Demo");

    std::vector<double> work;
    std::vector<int> calls;
    auto deadline = Clock::now();
    for (int f = 0; f < frames && !Application::quitRequested(); ++f) {
        auto start = Clock::now();
        FrameLoop::Frame(1.0 / 60);  // the clock steps like a steady 60 frames per second
        work.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        calls.push_back(Renderer::drawCallsLastFrame());
        // The deadline moves on by 16,667 microseconds from the previous deadline and not from
        // now, so sleep errors do not add up; after a late frame the sleep returns at once until
        // the schedule is caught up.
        if (paced) std::this_thread::sleep_until(deadline += std::chrono::microseconds(16667));
    }
    if (!screenshot.empty()) {
        if (!Renderer::SaveScreenshot(screenshot, error))
            std::fprintf(stderr, "screenshot: %s\n", error.c_str());
    }
    // The first frames compile shaders and rasterise glyphs; report them apart from the steady state.
    std::vector<double> steady(work.begin() + std::min<size_t>(work.size(), 10), work.end());
    // The percentiles and steady.back() below rely on ascending order; work itself keeps the frame
    // order, so work[0] is still the first frame.
    std::sort(steady.begin(), steady.end());
    // Picks the nearest rank by rounding: 600 frames leave 590 times, so q = 0.5 gives 0.5 * 589 +
    // 0.5 = 295, index 295, and q = 0.99 gives 583.61, index 583.
    auto at = [&](double q) {
        return steady.empty() ? 0.0 : steady[static_cast<size_t>(q * (steady.size() - 1) + 0.5)];
    };
    double first = work.empty() ? 0 : work[0];
    std::printf(
        "frames %zu at %dx%d: median %.2f ms, p99 %.2f ms, max %.2f ms (first frame %.1f ms, not counted "
        "with the next 9)\n",
        work.size(), width, height, at(0.5), at(0.99), steady.empty() ? 0 : steady.back(), first);
    std::printf("draw calls per frame: min %d, max %d\n", *std::min_element(calls.begin(), calls.end()),
                *std::max_element(calls.begin(), calls.end()));
    // The world is emptied before the renderer shuts down, and window is destroyed last, at the
    // return.
    World::Clear();
    Renderer::Shutdown();
    return 0;
}
