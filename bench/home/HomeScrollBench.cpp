// The home screen with a catalogue of 1,000 songs in a window: the list scrolled steadily down and
// back up, one step a frame, and the work of each frame (update, rows handed in and out, drawing)
// printed as median, p99 and max, and the same without the drawing and presenting. Run it under /usr/bin/time
// -v for the peak memory.
//
//   SDL_VIDEODRIVER=offscreen bench_home_scroll [--songs 1000] [--frames 600] [--step 40] [--size 540x960]
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "bench/home/BenchCatalogue.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Renderer.h"
#include "engine/render/gl/GlBackend.h"
#include "engine/render/gl/Window.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/content/SongCatalog.h"
#include "game/data/Configuration.h"
#include "game/data/CoreData.h"
#include "game/ui/home/HomeLayout.h"
#include "game/ui/home/HomeManager.h"
#include "game/ui/home/SongList.h"
#include "game/ui/ingame/TopBarLayout.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

// The home scene's screen without its music, its list shown at once instead of after the category
// document.
SongList* HomeScreen() {
    GameObject::Create("Configuration")->AddComponent<Configuration>();
    GameObject::Create("CoreData")->AddComponent<CoreData>();
    GameObject* root = GameObject::Create("HomeCanvas");
    root->AddComponent<RectTransform>();
    root->AddComponent<Canvas>();
    auto* home = root->AddComponent<HomeManager>();
    HomeLayout::Build(&root->transform(), home);
    BuildTopBar(&root->transform(), TopBarMode::Home);
    FrameLoop::Frame(1.0 / 60);  // Start
    SongList* list = SongList::instance;
    list->ShowListSong("0");
    list->panelErrorKategory->SetActive(false);
    list->panelLoadingSong->SetActive(false);
    return list;
}

}  // namespace

int main(int argc, char** argv) {
    int songs = 1000, frames = 600, width = 540, height = 960;
    float step = 40;
    for (int i = 1; i + 1 < argc; i += 2) {
        if (!std::strcmp(argv[i], "--songs")) songs = std::clamp(std::atoi(argv[i + 1]), 1, 100000);
        if (!std::strcmp(argv[i], "--frames")) frames = std::clamp(std::atoi(argv[i + 1]), 20, 100000);
        if (!std::strcmp(argv[i], "--step"))
            step = static_cast<float>(std::clamp(std::atoi(argv[i + 1]), 1, 2000));
        if (!std::strcmp(argv[i], "--size") && std::sscanf(argv[i + 1], "%dx%d", &width, &height) != 2)
            width = 540, height = 960;
    }
    width = std::clamp(width, 90, 4000);
    height = std::clamp(height, 160, 4000);
    Log::SetStderr(false);
    std::string error;
    auto window = Window::Open("Velmora home scroll", width, height, error);
    auto backend = window ? CreateGlBackend(error) : nullptr;
    if (!backend) {
        std::fprintf(stderr, "bench_home_scroll: %s\n", error.c_str());
        return 1;
    }
    Renderer::SetBackend(std::move(backend));
    FrameLoop::AddHook(FramePhase::Input, "input", [&] {
        window->PollEvents();
        Input::BeginFrame();
    });
    double drawn = 0;  // the last frame's drawing and presenting, ms
    FrameLoop::AddHook(FramePhase::Draw, "draw", [&] {
        const auto start = Clock::now();
        Renderer::Render();
        window->Swap();
        window->Finish();
        drawn = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
    });
    BenchCatalogue catalogue(songs, "Song number ");
    SongCatalog::SetCurrent(&catalogue);
    SongList* list = HomeScreen();

    std::vector<double> work, logic;
    float y = 0;
    for (int f = 0; f < frames; ++f) {
        y += step;
        if (y > list->maxScroll() || y < 0) {
            step = -step;
            y += 2 * step;
        }
        list->container->SetAnchoredPosition({0, y});
        const auto start = Clock::now();
        FrameLoop::Frame(1.0 / 60);
        work.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
        logic.push_back(work.back() - drawn);
    }
    // The first frames compile shaders and rasterise glyphs; the steady state is counted apart.
    struct Figures {
        double median, p99, max;
    };
    auto figures = [](std::vector<double> times) {
        std::vector<double> steady(times.begin() + 10, times.end());
        std::sort(steady.begin(), steady.end());
        auto at = [&](double q) {
            return steady[static_cast<size_t>(q * static_cast<double>(steady.size() - 1) + 0.5)];
        };
        return Figures{at(0.5), at(0.99), steady.back()};
    };
    const Figures whole = figures(work), game = figures(logic);
    std::printf(
        "%d songs, %zu rows, %zu row objects at the end; %zu frames at %dx%d scrolling %.0f units a frame:\n"
        "frame: median %.3f ms, p99 %.3f ms, max %.3f ms (first frame %.1f ms, not counted with the next 9)\n"
        "without drawing and presenting: median %.3f ms, p99 %.3f ms, max %.3f ms\n",
        songs, list->rows().size(), list->items.size(), work.size(), width, height, std::abs(step),
        whole.median, whole.p99, whole.max, work[0], game.median, game.p99, game.max);
    World::Clear();
    SongCatalog::SetCurrent(nullptr);
    Renderer::Shutdown();
    return 0;
}
