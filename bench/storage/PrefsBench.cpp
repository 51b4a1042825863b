// The cost of settings writes: 100,000 Prefs writes followed by the one Save that commits them; and
// the cost of refreshing the store's copy, which a save pays at most once every few seconds.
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

// A save that also refreshes the copy of a store of `range(0)` settings of 100 bytes (a player's
// store holds a few hundred): what the frame pays, the commit and the copy into the temporary file.
// The copy's sync and rename run on a worker thread; the benchmark waits for them untimed.
void BM_PrefsSaveWithCopy(benchmark::State& state) {
    engine::Log::SetStderr(false);
    Store store;
    Prefs::Open(store.folder + "/settings.db");
    for (int i = 0; i < state.range(0); ++i) Prefs::SetString(store.keys[i], std::string(100, 'x'));
    Prefs::Save();
    Prefs::SetBackupInterval(0);
    int frame = 0;
    for (auto _ : state) {
        Prefs::SetInt(store.keys[0], ++frame);
        Prefs::Save();
        state.PauseTiming();
        while (!Prefs::isBackupCurrent()) Prefs::Save();
        state.ResumeTiming();
    }
    Prefs::SetBackupInterval(5);
}
BENCHMARK(BM_PrefsSaveWithCopy)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace

BENCHMARK_MAIN();
