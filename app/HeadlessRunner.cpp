/*
 * Starts the app, then either hands control to the command driver on standard input and output or
 * steps frames itself until a quit, the frame limit or, under autoplay, the end of the bot's run.
 * Both ways pass through AppRuntime::Stop before the status is returned.
 */
#include "app/HeadlessRunner.h"

#include <chrono>
#include <iostream>

#include "app/AppRuntime.h"
#include "app/Driver.h"
#include "app/autoplay/RunSummary.h"
#include "engine/core/FrameLoop.h"
#include "engine/input/Input.h"
#include "engine/platform/Application.h"

using namespace engine;

int RunHeadless(const AppOptions& options) {
    FrameLoop::AddHook(FramePhase::Input, "input", [] { Input::BeginFrame(); });
    AppRuntime::Start(options);
    int status = 0;
    if (options.drive) {
        Driver::RegisterCoreCommands();
        status = Driver::Run(std::cin, std::cout);
    } else {
        using Clock = std::chrono::steady_clock;
        // A negative options.frames means no limit, while 0 runs no frame at all.
        for (long long frame = 0;
             !Application::quitRequested() && (options.frames < 0 || frame < options.frames); ++frame) {
            auto start = Clock::now();
            AppRuntime::StepFrame(Driver::kFrameSeconds);
            if (!options.autoplay) continue;
            // Added before the finished check, so the run's last frame counts too.
            RunSummary::AddFrameTime(std::chrono::duration<double>(Clock::now() - start).count());
            if (RunSummary::finished()) break;  // a run of the bot ends with its summary
        }
    }
    if (options.autoplay && !options.drive) {
        std::cout << RunSummary::ToJson().dump() << '\n' << std::flush;
        if (RunSummary::failed()) status = 1;
    }
    AppRuntime::Stop();
    return status;
}
