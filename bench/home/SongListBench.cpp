// The song list with catalogues of 20, 200 and 1,000 songs: the cost of one list build (rows laid
// out, the rows near the view built or taken from the pools), and of one frame of scrolling
// (the content moved by a finger's worth, rows handed in and out of the pools).
#include <benchmark/benchmark.h>

#include "bench/home/BenchCatalogue.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "game/content/SongCatalog.h"
#include "game/data/CoreData.h"
#include "game/ui/home/SongList.h"
#include "game/ui/home/SongListLayout.h"

namespace {

// A canvas with the list built on it, its categories never fetched (the builds are asked for).
SongList* Screen() {
    engine::World::Clear();
    engine::GameObject::Create("CoreData")->AddComponent<CoreData>();
    auto* root = engine::GameObject::Create("HomeCanvas");
    root->AddComponent<engine::RectTransform>();
    root->AddComponent<engine::Canvas>();
    SongList* list = SongListLayout::Build(&root->transform());
    list->gameObject()->SetActive(true);
    return list;
}

void BM_SongListBuild(benchmark::State& state) {
    engine::Log::SetStderr(false);
    BenchCatalogue catalogue(static_cast<int>(state.range(0)), "Song ");
    SongCatalog::SetCurrent(&catalogue);
    SongList* list = Screen();
    list->BuidListNew();  // the first build fills the pools
    for (auto _ : state) list->BuidListNew();
    state.counters["rows"] = static_cast<double>(list->rows().size());
    state.counters["built"] = static_cast<double>(list->items.size());
    engine::World::Clear();
    SongCatalog::SetCurrent(nullptr);
}
BENCHMARK(BM_SongListBuild)->Arg(20)->Arg(200)->Arg(1000)->Unit(benchmark::kMillisecond);

// One frame of a steady scroll down the list and back: the content moved by 40 units, then the
// rows near the view brought up to date.
void BM_SongListScrollFrame(benchmark::State& state) {
    engine::Log::SetStderr(false);
    BenchCatalogue catalogue(static_cast<int>(state.range(0)), "Song ");
    SongCatalog::SetCurrent(&catalogue);
    SongList* list = Screen();
    list->BuidListNew();
    float y = 0, step = 40;
    for (auto _ : state) {
        y += step;
        if (y > list->maxScroll() || y < 0) {
            step = -step;
            y += 2 * step;
        }
        list->container->SetAnchoredPosition({0, y});
        list->ScrollChange();
    }
    state.counters["built"] = static_cast<double>(list->items.size());
    engine::World::Clear();
    SongCatalog::SetCurrent(nullptr);
}
BENCHMARK(BM_SongListScrollFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
