// Allocations per frame of an autoplay run of the bundled song, counted by a replaced global
// operator new (every thread; C allocations such as the GL driver's are not counted). Frames are
// counted while the run is live, after a warm-up of 300 live frames.
//   bench_run_allocations [--window] [--endless N] [--frames N]
// --window draws every frame into an (offscreen or real) window, as the game's window does.
#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/AppRuntime.h"
#include "app/autoplay/RunSummary.h"
#include "engine/core/FrameLoop.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/render/gl/Window.h"
#include "game/gameplay/GameController.h"

namespace {
// Atomic because any thread may allocate, and set to 0 at compile time so allocations made during
// start-up find it ready.
std::atomic<long long> allocations{0};
}  // namespace

void* operator new(size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    // malloc(0) may return null, which would look like a failure here, so an empty request takes
    // one byte.
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
// Goes through the operator above, so an array is counted once.
void* operator new[](size_t size) { return operator new(size); }
void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, size_t) noexcept { std::free(p); }
void operator delete[](void* p, size_t) noexcept { std::free(p); }

using namespace engine;

int main(int argc, char** argv) {
    bool window = false;
    std::string endless = "2";
    long long maxFrames = 10000000;  // until the run ends
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--window") {
            window = true;
        } else if (a == "--endless" && i + 1 < argc) {
            endless = argv[++i];
        } else if (a == "--frames" && i + 1 < argc) {
            maxFrames = std::strtoll(argv[++i], nullptr, 10);
            // Text that is no number gives 0, which falls back to the same limit as no option at
            // all.
            if (maxFrames < 1 || maxFrames > 10000000) maxFrames = 10000000;
        }
    }
    const std::string dataDir = (std::filesystem::temp_directory_path() / "velmora-bench-allocations").string();
    // Cleared so nothing saved by an earlier run can change this one; the seed below is fixed for
    // the same reason.
    std::filesystem::remove_all(dataDir);
    std::vector<std::string> args = {"--autoplay", "--song", "Veraduv Ovuru Zizeredav.mp3", "--seed", "1",
                                     "--endless", endless, "--data-dir", dataDir};
    if (!window) args.insert(args.begin(), "--headless");
    std::string error;
    auto options = AppOptions::Parse(args, error);
    if (!options) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 2;
    }

    std::unique_ptr<Window> shown;
    if (window) {
        shown = Window::Open("Velmora", options->width, options->height, error);
        auto backend = shown ? CreateGlBackend(error) : nullptr;
        // Null when either the window or its backend could not be made; both cases end here with
        // exit code 1.
        if (!backend) {
            std::fprintf(stderr, "window: %s\n", error.c_str());
            return 1;
        }
        Renderer::SetBackend(std::move(backend));
        FrameLoop::AddHook(FramePhase::Draw, "draw", [&] {
            Renderer::Render();
            shown->Swap();
        });
    }
    // Added without a window too, since Input::BeginFrame has to run each frame either way; with a
    // window, its events are polled first.
    FrameLoop::AddHook(FramePhase::Input, "input", [&] {
        if (shown) shown->PollEvents();
        Input::BeginFrame();
    });
    AppRuntime::Start(*options);
    if (shown) shown->UpdateScreenSize();

    long long live = 0, counted = 0, total = 0, worst = 0, withAny = 0;
    for (long long frame = 0; frame < maxFrames && !RunSummary::finished(); ++frame) {
        const long long before = allocations.load();
        // The step is a fixed 1/60 second of game time however long the frame takes. The
        // difference of the counter also takes in what other threads allocated meanwhile.
        AppRuntime::StepFrame(1.0 / 60.0);
        const long long made = allocations.load() - before;
        const GameController* controller = GameController::controller;
        if (!controller || controller->game != GameStatus::LIVE) continue;
        // At 60 steps a second the warm-up is 5 seconds of play; live frame 301 is the first one
        // counted.
        if (++live <= 300) continue;
        ++counted;
        total += made;
        worst = std::max(worst, made);
        withAny += made > 0;
    }
    // With no counted frame the average is printed as 0, which avoids a division by zero.
    std::printf("{\"window\":%s,\"liveFramesCounted\":%lld,\"allocationsPerFrame\":%.3f,\"maxInAFrame\":%lld,"
                "\"framesWithAllocations\":%lld}\n",
                window ? "true" : "false", counted, counted ? double(total) / counted : 0.0, worst, withAny);
    AppRuntime::Stop();
    Renderer::Shutdown();
    std::filesystem::remove_all(dataDir);
    return 0;
}
