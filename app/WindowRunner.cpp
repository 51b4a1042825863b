/*
 * Opens the window and OpenGL, starts the engine, and steps frames until the player quits or the
 * frame limit is reached. Events are polled and the picture is drawn by two hooks that the frame
 * loop calls inside AppRuntime::StepFrame, so the loop itself just times frames and paces them.
 * The hooks share the local frame counter and exit code with the loop. Under a driver the paced
 * loop is skipped and Driver::Run decides the exit code.
 */
#include "app/WindowRunner.h"

#include <algorithm>
#include <chrono>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#include "app/AppRuntime.h"
#include "app/Driver.h"
#include "app/RenderChoices.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/render/gl/Window.h"

using namespace engine;

namespace {

using Clock = std::chrono::steady_clock;

double Seconds(Clock::duration d) { return std::chrono::duration<double>(d).count(); }

// Median and 99th percentile of the frames' working time (without the wait for the deadline).
void ReportFrameTimes(std::vector<double> work, const std::vector<int>& drawCalls) {
    // A driven run collects no times and ends here; below this line work.back() and size() - 1 are
    // valid.
    if (work.empty()) return;
    std::sort(work.begin(), work.end());
    // Nearest rank on the sorted times: with 5 frames, q 0.99 gives 0.99 * 4 + 0.5 = 4.46, so
    // index 4, and q 0.5 gives index 2.
    auto at = [&](double q) {
        return work[std::min(work.size() - 1, static_cast<size_t>(q * (work.size() - 1) + 0.5))];
    };
    int maxCalls = drawCalls.empty() ? 0 : *std::max_element(drawCalls.begin(), drawCalls.end());
    double meanCalls = 0;
    for (int c : drawCalls) meanCalls += c;
    if (!drawCalls.empty()) meanCalls /= static_cast<double>(drawCalls.size());
    char line[256];
    std::snprintf(line, sizeof line,
                  "Frames: %zu, work time median %.2f ms, p99 %.2f ms, max %.2f ms; draw calls per frame "
                  "mean %.1f, max %d",
                  work.size(), at(0.5) * 1000, at(0.99) * 1000, work.back() * 1000, meanCalls, maxCalls);
    Log::Info(line);
}

}  // namespace

int RunWindowed(const AppOptions& options) {
    /* Initialization: window and OpenGL, renderer, then the engine and its first scene */
    std::string error;
    auto window = Window::Open("Velmora", options.width, options.height, error);
    if (!window) {
        Log::Error("Window: " + error);
        return 1;
    }
    auto backend = CreateGlBackend(error);
    if (!backend) {
        Log::Error("Renderer: " + error);
        return 1;
    }
    Renderer::SetBackend(std::move(backend));
    Renderer::RegisterDriverCommands();
    AppRuntime::Start(options);  // also starts the SDL audio output
    RenderChoices::Apply(options);
    window->UpdateScreenSize();  // the drawable's pixels, which high-DPI screens make larger

    // With a screenshot path and frames at -1, both numbers become 1 and the loop stops after the
    // captured frame. Without a path both stay -1 and the loop runs until quit.
    const int screenshotFrame = options.screenshot.empty() ? -1 : std::max(options.frames, 1);
    const int lastFrame = options.frames >= 0 ? options.frames : (screenshotFrame > 0 ? screenshotFrame : -1);
    int frame = 0;
    int exitCode = 0;
    // Both hooks capture locals by reference, so they must be removed before this function
    // returns.
    FrameLoop::AddHook(FramePhase::Input, "input", [&] {
        window->PollEvents();
        Input::BeginFrame();
    });
    FrameLoop::AddHook(FramePhase::Draw, "draw", [&] {
        Renderer::Render();
        // The counter is raised after the step, so frame + 1 is the number of the frame being
        // drawn. The capture comes before Swap, after which OpenGL leaves the back buffer
        // undefined.
        if (frame + 1 == screenshotFrame) {
            std::string shotError;
            if (!Renderer::SaveScreenshot(options.screenshot, shotError)) {
                Log::Error("Screenshot: " + shotError);
                exitCode = 1;
            }
        }
        window->Swap();
    });

    /* The loop: one frame, then wait for the frame's deadline (vertical sync is off). Driven, the
       driver's commands step the frames instead, and each frame is still drawn and shown. */
    std::vector<double> work;
    std::vector<int> drawCalls;
    auto last = Clock::now();
    auto deadline = last;
    if (options.drive) {
        Driver::RegisterCoreCommands();
        exitCode = Driver::Run(std::cin, std::cout);
    }
    while (!options.drive && !Application::quitRequested() && (lastFrame < 0 || frame < lastFrame)) {
        auto start = Clock::now();
        double delta = Seconds(start - last);
        last = start;
        // The first frame has no predecessor to measure from, so it gets a nominal 1/60 s.
        AppRuntime::StepFrame(frame == 0 ? 1.0 / 60 : delta);
        work.push_back(Seconds(Clock::now() - start));
        drawCalls.push_back(Renderer::drawCallsLastFrame());
        ++frame;

        int fps = Time::targetFrameRate();
        if (fps > 0) {
            auto period =
                std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / fps));
            // Advancing from the old deadline keeps oversleeping from adding up. With a 10 ms
            // period and a deadline of 100, finishing at 105 keeps it and the sleep returns at
            // once; finishing at 115 moves it to 115.
            deadline += period;
            auto now = Clock::now();
            if (deadline < now - period) deadline = now;  // far behind: do not try to catch up
            std::this_thread::sleep_until(deadline);
        }
    }
    if (options.frames >= 0) ReportFrameTimes(work, drawCalls);

    /* De-initialization */
    FrameLoop::RemoveHook("input");
    FrameLoop::RemoveHook("draw");
    AppRuntime::Stop();
    Renderer::Shutdown();
    // The window goes last because its OpenGL context must outlive the renderer's shutdown.
    window.reset();
    return exitCode;
}
