// The cost of settings writes: 100,000 Prefs writes followed by the one Save that commits them.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"

using engine::Prefs;

namespace {

constexpr int kWrites = 100000;

struct Store {
    Store() {
        char pattern[] = "/tmp/velmora-bench-storage-XXXXXX";
        folder = mkdtemp(pattern);
        for (int i = 0; i < kWrites; ++i) keys.push_back("key" + std::to_string(i));
    }
    ~Store() {
        Prefs::Close();
        std::filesystem::remove_all(folder);
    }
    std::string folder;
    std::vector<std::string> keys;
};

// Fresh keys: every write becomes a new row.
void BM_PrefsWrites100kThenSave(benchmark::State& state) {
    engine::Log::SetStderr(false);
    Store store;
    for (auto _ : state) {
        state.PauseTiming();
        Prefs::Open(store.folder + "/settings.db");
        Prefs::DeleteAll();
        Prefs::Save();
        state.ResumeTiming();
        for (int i = 0; i < kWrites; ++i) Prefs::SetInt(store.keys[i], i);
        Prefs::Save();
    }
    state.SetItemsProcessed(state.iterations() * kWrites);
}
BENCHMARK(BM_PrefsWrites100kThenSave)->Unit(benchmark::kMillisecond)->UseRealTime();

// The writes alone, without their Save: what a frame pays before the end-of-frame commit.
void BM_PrefsWrites100kInCache(benchmark::State& state) {
    engine::Log::SetStderr(false);
    Store store;
    Prefs::Open(store.folder + "/settings.db");
    for (auto _ : state) {
        for (int i = 0; i < kWrites; ++i) Prefs::SetInt(store.keys[i], i);
        state.PauseTiming();
        Prefs::Save();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kWrites);
}
BENCHMARK(BM_PrefsWrites100kInCache)->Unit(benchmark::kMillisecond)->UseRealTime();

// A typical frame: a handful of writes to existing keys and their commit.
void BM_PrefsFrameOfTenWrites(benchmark::State& state) {
    engine::Log::SetStderr(false);
    Store store;
    Prefs::Open(store.folder + "/settings.db");
    int frame = 0;
    for (auto _ : state) {
        for (int i = 0; i < 10; ++i) Prefs::SetInt(store.keys[i], frame);
        Prefs::Save();
        ++frame;
    }
}
BENCHMARK(BM_PrefsFrameOfTenWrites)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
