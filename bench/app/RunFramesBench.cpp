// The frames of an autoplay run of the bundled song while it is live (after a warm-up of 300 live
// frames, up to the one that ends the run and writes its summary): allocations per frame, counted by a replaced global operator new (every thread; C
// allocations such as the GL driver's are not counted), the frame's working time (median, 99th
// percentile) and the CPU time of the whole process per frame (every thread, the GL driver's too).
//   bench_run_frames [--window] [--endless N] [--frames N] [--live N] [game options...]
// --live N stops after N measured frames, so runs that start at different moments (a window decodes
// the song while frames pass) are compared over the same stretch of the run.
// --window draws every frame into an (offscreen or real) window, as the game's window does, but
// without waiting for the next frame's deadline, and waits until the frame is drawn (an offscreen
// surface is otherwise drawn only when read); other options go to the game (--render-scale ...).
#include <sys/resource.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "app/AppOptions.h"
#include "app/AppRuntime.h"
#include "app/RenderChoices.h"
#include "app/autoplay/RunSummary.h"
#include "engine/core/FrameLoop.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/render/gl/Window.h"
#include "game/gameplay/GameController.h"

namespace {

std::atomic<long long> allocations{0};

double CpuSeconds() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_utime.tv_sec + usage.ru_stime.tv_sec) +
           static_cast<double>(usage.ru_utime.tv_usec + usage.ru_stime.tv_usec) * 1e-6;
}

double Percentile(std::vector<double> values, double q) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    return values[std::min(values.size() - 1, static_cast<size_t>(q * static_cast<double>(values.size() - 1) + 0.5))];
}

}  // namespace

void* operator new(size_t size) {
    allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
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
    long long maxMeasured = 10000000;
    std::vector<std::string> extra;
    for (int i = 1; i < argc; ++i) {
        std::string a = argv[i];
        if (a == "--window") {
            window = true;
        } else if (a == "--endless" && i + 1 < argc) {
            endless = argv[++i];
        } else if (a == "--frames" && i + 1 < argc) {
            maxFrames = std::strtoll(argv[++i], nullptr, 10);
            if (maxFrames < 1 || maxFrames > 10000000) maxFrames = 10000000;
        } else if (a == "--live" && i + 1 < argc) {
            maxMeasured = std::strtoll(argv[++i], nullptr, 10);
            if (maxMeasured < 1 || maxMeasured > 10000000) maxMeasured = 10000000;
        } else {
            extra.push_back(a);
        }
    }
    const std::string dataDir = (std::filesystem::temp_directory_path() / "velmora-bench-allocations").string();
    std::filesystem::remove_all(dataDir);
    std::vector<std::string> args = {"--autoplay", "--song", "Veraduv Ovuru Zizeredav.mp3", "--seed", "1",
                                     "--endless", endless, "--data-dir", dataDir};
    if (!window) args.insert(args.begin(), "--headless");
    args.insert(args.end(), extra.begin(), extra.end());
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
        if (!backend) {
            std::fprintf(stderr, "window: %s\n", error.c_str());
            return 1;
        }
        Renderer::SetBackend(std::move(backend));
        FrameLoop::AddHook(FramePhase::Draw, "draw", [&] {
            Renderer::Render();
            shown->Swap();
            shown->Finish();
        });
    }
    FrameLoop::AddHook(FramePhase::Input, "input", [&] {
        if (shown) shown->PollEvents();
        Input::BeginFrame();
    });
    AppRuntime::Start(*options);
    if (shown) {
        RenderChoices::Apply(*options);
        shown->UpdateScreenSize();
    }

    using Clock = std::chrono::steady_clock;
    long long live = 0, total = 0, worst = 0, withAny = 0;
    std::vector<double> work;
    double cpu = 0;
    for (long long frame = 0; frame < maxFrames && !RunSummary::finished() &&
                              static_cast<long long>(work.size()) < maxMeasured;
         ++frame) {
        const long long before = allocations.load();
        const double cpuBefore = CpuSeconds();
        const auto start = Clock::now();
        AppRuntime::StepFrame(1.0 / 60.0);
        const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
        const long long made = allocations.load() - before;
        if (RunSummary::finished()) break;  // the frame that ends the run writes its summary
        const GameController* controller = GameController::controller;
        if (!controller || controller->game != GameStatus::LIVE) continue;
        if (++live <= 300) continue;
        cpu += CpuSeconds() - cpuBefore;
        work.push_back(seconds);
        total += made;
        worst = std::max(worst, made);
        withAny += made > 0;
    }
    const double n = static_cast<double>(std::max<size_t>(work.size(), 1));
    std::printf("{\"window\":%s,\"liveFrames\":%zu,\"allocationsPerFrame\":%.3f,\"maxAllocationsInAFrame\":%lld,"
                "\"framesWithAllocations\":%lld,\"workMsMedian\":%.3f,\"workMsP99\":%.3f,\"cpuMsPerFrame\":%.3f}\n",
                window ? "true" : "false", work.size(), static_cast<double>(total) / n, worst, withAny,
                Percentile(work, 0.5) * 1000, Percentile(work, 0.99) * 1000, cpu / n * 1000);
    AppRuntime::Stop();
    Renderer::Shutdown();
    std::filesystem::remove_all(dataDir);
    return 0;
}
