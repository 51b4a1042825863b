#include "app/HeadlessRunner.h"

#include <iostream>

#include "app/AppRuntime.h"
#include "app/Driver.h"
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
        for (long long frame = 0;
             !Application::quitRequested() && (options.frames < 0 || frame < options.frames); ++frame)
            AppRuntime::StepFrame(Driver::kFrameSeconds);
    }
    AppRuntime::Stop();
    return status;
}
