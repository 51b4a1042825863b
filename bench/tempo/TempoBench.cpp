// Tempo detection speed on one core: a whole detection of a 3-minute MP3 (decode and analysis), the
// analysis of already decoded PCM alone, and the peak memory a detection adds to the process. The song
// is the file named by VELMORA_TEMPO_FILE, or else a 3-minute song synthesised and encoded with
// libmp3lame at start-up.
#include <benchmark/benchmark.h>
#include <lame/lame.h>
#include <malloc.h>
#include <unistd.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/Mp3Decoder.h"
#include "engine/audio/analysis/TempoDetector.h"

namespace {

constexpr int kRate = 44100;
constexpr double kSongSeconds = 180.0;

// Chords, a bass drum on each beat at 123 beats per minute, a hi-hat between and a little noise.
std::vector<int16_t> SynthesiseSong() {
    const auto frames = static_cast<size_t>(kSongSeconds * kRate);
    std::vector<int16_t> pcm(frames * 2);
    std::mt19937 rng(1);
    std::uniform_real_distribution<double> noise(-1.0, 1.0);
    const double chords[4][3] = {
        {220, 277.2, 329.6}, {196, 246.9, 293.7}, {174.6, 220, 261.6}, {196, 246.9, 311.1}};
    const double beat = 60.0 / 123;
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const auto& chord = chords[static_cast<int>(t / (4 * beat)) % 4];
        double v = 0;
        for (double hz : chord) v += 0.1 * std::sin(2 * std::numbers::pi * hz * t);
        const double inBeat = std::fmod(t, beat), inHalf = std::fmod(t, beat / 2);
        v += 0.35 * std::exp(-inBeat * 25) * std::sin(2 * std::numbers::pi * 55 * inBeat);
        const double n = noise(rng);
        v += 0.15 * std::exp(-inHalf * 120) * n + 0.02 * n;
        pcm[2 * i] = pcm[2 * i + 1] = static_cast<int16_t>(std::lrint(v * 32767 * 0.8));
    }
    return pcm;
}

std::string Encode(const std::vector<int16_t>& pcm) {
    const std::string path = (std::filesystem::temp_directory_path() /
                              ("velmora-tempo-bench-" + std::to_string(getpid()) + ".mp3"))
                                 .string();
    lame_t lame = lame_init();
    lame_set_in_samplerate(lame, kRate);
    lame_set_num_channels(lame, 2);
    lame_set_brate(lame, 160);
    lame_init_params(lame);
    const int frames = static_cast<int>(pcm.size() / 2);
    std::vector<uint8_t> out(static_cast<size_t>(1.25 * frames + 7200));
    int n = lame_encode_buffer_interleaved(lame, const_cast<short*>(pcm.data()), frames, out.data(),
                                           static_cast<int>(out.size()));
    n += lame_encode_flush(lame, out.data() + n, static_cast<int>(out.size()) - n);
    std::vector<uint8_t> tag(8192);
    const size_t tagSize = lame_get_lametag_frame(lame, tag.data(), tag.size());
    std::copy(tag.begin(), tag.begin() + static_cast<std::ptrdiff_t>(tagSize), out.begin());
    lame_close(lame);
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(out.data()), n);
    return path;
}

struct Song {
    std::string path;
    bool temporary = false;
    std::shared_ptr<engine::AudioClip> clip;
    ~Song() {
        std::error_code ec;
        if (temporary) std::filesystem::remove(path, ec);
    }
};

const Song& TheSong() {
    static const Song song = [] {
        Song s;
        const char* chosen = std::getenv("VELMORA_TEMPO_FILE");
        s.temporary = !chosen || !*chosen;
        s.path = s.temporary ? Encode(SynthesiseSong()) : chosen;
        s.clip = engine::Mp3Decoder::Decode(s.path).clip;
        return s;
    }();
    return song;
}

void Throughput(benchmark::State& state, const engine::AudioClip& clip) {
    state.counters["audio_s"] = clip.length();
    state.counters["x_realtime"] = benchmark::Counter(clip.length(), benchmark::Counter::kIsIterationInvariantRate);
}

// Decode and analysis, as GetBPM and `velmora --tempo` run them.
void BM_DetectFile(benchmark::State& state) {
    const Song& song = TheSong();
    if (!song.clip) return state.SkipWithError("the song does not decode");
    for (auto _ : state) benchmark::DoNotOptimize(engine::TempoDetector::DetectFile(song.path));
    Throughput(state, *song.clip);
    const auto found = engine::TempoDetector::DetectFile(song.path);
    state.counters["bpm"] = found.bpm;
    state.counters["first_beat_s"] = found.firstBeatSec;
}
BENCHMARK(BM_DetectFile)->Unit(benchmark::kMillisecond)->UseRealTime();

// The analysis of decoded PCM alone.
void BM_AnalysePcm(benchmark::State& state) {
    const Song& song = TheSong();
    if (!song.clip) return state.SkipWithError("the song does not decode");
    const engine::AudioClip& clip = *song.clip;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::TempoDetector::DetectPcm(clip.samples(), clip.frequency(), clip.channels()));
    Throughput(state, clip);
}
BENCHMARK(BM_AnalysePcm)->Unit(benchmark::kMillisecond)->UseRealTime();

long StatusKiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line))
        if (line.rfind(field + ":", 0) == 0) return std::atol(line.c_str() + field.size() + 1);
    return -1;
}

// Peak resident memory a file detection adds on top of what the process held before it (Linux:
// writing 5 to clear_refs resets the peak to the current size). The heap first hands back what the
// earlier runs freed, or a detection would reuse those pages unseen and add nothing.
void BM_PeakMemory(benchmark::State& state) {
    const Song& song = TheSong();
    long added = -1;
    for (auto _ : state) {
        malloc_trim(0);
        std::ofstream("/proc/self/clear_refs") << "5";
        const long before = StatusKiB("VmRSS");
        benchmark::DoNotOptimize(engine::TempoDetector::DetectFile(song.path));
        added = StatusKiB("VmHWM") - before;
    }
    state.counters["peak_added_MB"] = added / 1024.0;
    if (song.clip) state.counters["audio_s"] = song.clip->length();
}
BENCHMARK(BM_PeakMemory)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
