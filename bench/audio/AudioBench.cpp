// Audio benchmarks: MP3 decode throughput of the engine's loader against libmpg123 alone on the same
// file, the memory a decoded minute takes, the mixer's cost per device buffer, and the SDL output
// buffer latency. The test song (3 minutes, 128 kbps stereo 44.1 kHz) is synthesised and encoded with
// libmp3lame at start-up.
#include <benchmark/benchmark.h>
#include <lame/lame.h>
#include <mpg123.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <random>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLoad.h"
#include "engine/audio/AudioLoader.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/Mp3Decoder.h"
#include "engine/audio/SdlAudioDevice.h"

namespace {

constexpr int kRate = 44100;
constexpr double kSongSeconds = 180.0;

// A song-like signal (chords, a beat, a little noise) so the encoder has real work to do.
std::vector<int16_t> SynthesiseSong() {
    const auto frames = static_cast<size_t>(kSongSeconds * kRate);
    std::vector<int16_t> pcm(frames * 2);
    std::mt19937 rng(1);
    std::uniform_real_distribution<double> noise(-1.0, 1.0);
    const double chords[4][3] = {
        {220, 277.2, 329.6}, {196, 246.9, 293.7}, {174.6, 220, 261.6}, {196, 246.9, 311.1}};
    for (size_t i = 0; i < frames; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const auto& chord = chords[static_cast<int>(t / 2.0) % 4];
        double v = 0;
        for (double hz : chord) v += 0.15 * std::sin(2 * std::numbers::pi * hz * t);
        const double beat = std::fmod(t, 0.5);
        v += 0.3 * std::exp(-beat * 30) * std::sin(2 * std::numbers::pi * 60 * beat);
        const double n = 0.03 * noise(rng);
        pcm[2 * i] = static_cast<int16_t>(std::lrint((v + n) * 32767 * 0.8));
        pcm[2 * i + 1] = static_cast<int16_t>(std::lrint((v - n) * 32767 * 0.8));
    }
    return pcm;
}

const std::string& SongPath() {
    static const std::string path = [] {
        const std::string p = (std::filesystem::temp_directory_path() /
                               ("velmora-bench-song-" + std::to_string(getpid()) + ".mp3"))
                                  .string();
        const auto pcm = SynthesiseSong();
        lame_t lame = lame_init();
        lame_set_in_samplerate(lame, kRate);
        lame_set_num_channels(lame, 2);
        lame_set_brate(lame, 128);
        lame_set_quality(lame, 5);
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
        std::ofstream(p, std::ios::binary).write(reinterpret_cast<const char*>(out.data()), n);
        return p;
    }();
    return path;
}

struct RemoveSong {
    ~RemoveSong() {
        std::error_code ec;
        std::filesystem::remove(SongPath(), ec);
    }
};

void ReportThroughput(benchmark::State& state) {
    state.counters["x_realtime"] =
        benchmark::Counter(kSongSeconds, benchmark::Counter::kIsIterationInvariantRate);
}

// libmpg123 alone: the least a decode of this file can cost (decoded samples are thrown away).
void BM_Decode_Mpg123Alone(benchmark::State& state) {
    const std::string& path = SongPath();
    std::vector<unsigned char> buffer(1 << 16);
    size_t total = 0;
    for (auto _ : state) {
        mpg123_handle* mh = mpg123_new(nullptr, nullptr);
        mpg123_param(mh, MPG123_ADD_FLAGS, MPG123_QUIET, 0.0);
        mpg123_open(mh, path.c_str());
        size_t got = 0;
        total = 0;
        int err = MPG123_OK;
        do {
            err = mpg123_read(mh, buffer.data(), buffer.size(), &got);
            total += got;
        } while (err == MPG123_OK || err == MPG123_NEW_FORMAT);
        mpg123_close(mh);
        mpg123_delete(mh);
        benchmark::DoNotOptimize(total);
    }
    ReportThroughput(state);
    state.counters["decoded_s"] = static_cast<double>(total) / 4.0 / kRate;
}
BENCHMARK(BM_Decode_Mpg123Alone)->Unit(benchmark::kMillisecond)->UseRealTime();

// The engine's decode: the same file into a clip held in memory.
void BM_Decode_Mp3Decoder(benchmark::State& state) {
    const std::string& path = SongPath();
    double seconds = 0, bytesPerMinute = 0;
    for (auto _ : state) {
        auto result = engine::Mp3Decoder::Decode(path);
        if (!result.clip) {
            state.SkipWithError(result.error.c_str());
            return;
        }
        seconds = result.clip->length();
        bytesPerMinute = static_cast<double>(result.clip->memoryBytes()) / (seconds / 60.0);
        benchmark::DoNotOptimize(result.clip->samples().data());
    }
    ReportThroughput(state);
    state.counters["decoded_s"] = seconds;
    state.counters["MB_per_min"] = bytesPerMinute / 1e6;
}
BENCHMARK(BM_Decode_Mp3Decoder)->Unit(benchmark::kMillisecond)->UseRealTime();

// The whole asynchronous load a game makes: worker thread decode, main-thread completion.
void BM_Decode_AsyncLoad(benchmark::State& state) {
    const std::string& path = SongPath();
    for (auto _ : state) {
        engine::AudioLoader::Instance().Forget(path);
        auto load = engine::AudioClip::Load(path);
        load->Wait();
        if (!load->clip()) {
            state.SkipWithError(load->error().c_str());
            return;
        }
        benchmark::DoNotOptimize(load->clip()->samples().data());
    }
    engine::AudioLoader::Instance().Forget(path);
    ReportThroughput(state);
}
BENCHMARK(BM_Decode_AsyncLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

long ResidentBytes() {
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    statm >> size >> resident;
    return resident * sysconf(_SC_PAGESIZE);
}

// Run as `bench_audio --rss-child FILE`: in a fresh process, decode FILE once to load the decoder,
// drop it, then print how many resident bytes per minute of audio a second decode adds.
int RssChild(const char* path) {
    engine::Mp3Decoder::Decode(path);
    const long before = ResidentBytes();
    auto result = engine::Mp3Decoder::Decode(path);
    const long after = ResidentBytes();
    if (!result.clip) return 1;
    std::printf("%f\n", static_cast<double>(after - before) / (result.clip->length() / 60.0));
    return 0;
}

// Resident memory a decoded song adds to the process, per minute of audio. Measured in a freshly
// started copy of this program, where no memory kept from earlier benchmarks can hide the cost.
void BM_Memory_DecodedSongPerMinute(benchmark::State& state) {
    double perMinute = -1;
    for (auto _ : state) {
        int fds[2];
        if (pipe(fds) != 0) {
            state.SkipWithError("pipe failed");
            return;
        }
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_adddup2(&actions, fds[1], STDOUT_FILENO);
        posix_spawn_file_actions_addclose(&actions, fds[0]);
        std::string self = std::filesystem::read_symlink("/proc/self/exe").string();
        std::string flag = "--rss-child", file = SongPath();
        char* args[] = {self.data(), flag.data(), file.data(), nullptr};
        pid_t child = 0;
        const int spawned = posix_spawn(&child, self.c_str(), &actions, nullptr, args, environ);
        posix_spawn_file_actions_destroy(&actions);
        close(fds[1]);
        char text[64] = {};
        const ssize_t n = spawned == 0 ? read(fds[0], text, sizeof text - 1) : -1;
        close(fds[0]);
        if (spawned == 0) waitpid(child, nullptr, 0);
        perMinute = n > 0 ? std::atof(text) : -1;
    }
    if (perMinute < 0) state.SkipWithError("measuring child failed");
    state.counters["RSS_MB_per_min"] = perMinute / 1e6;
    state.counters["budget_MB_per_min"] = 10.6;
}
BENCHMARK(BM_Memory_DecodedSongPerMinute)->Unit(benchmark::kMillisecond)->Iterations(1);

// What the device callback costs: one 512-frame buffer with a song playing (tempo 1 or 1.2) and
// four one-shots overlapping.
void BM_Mix_512Frames(benchmark::State& state) {
    static const auto song = engine::Mp3Decoder::Decode(SongPath()).clip;
    engine::Mixer mixer;
    const auto music = mixer.CreateChannel();
    mixer.SetLoop(music, true);
    mixer.SetTempo(music, static_cast<double>(state.range(0)) / 100.0);
    mixer.Play(music, song, 10.0);
    const auto effects = mixer.CreateChannel();
    std::vector<int16_t> click(kRate * 10, 1000);
    auto clickClip = engine::AudioClip::FromPcm("click", std::move(click), kRate, 1);
    for (int i = 0; i < 4; ++i) mixer.PlayOneShot(effects, clickClip, 0.5f);
    std::vector<float> out(2 * 512);
    for (auto _ : state) {
        mixer.Mix(out.data(), 512);
        benchmark::DoNotOptimize(out.data());
    }
    state.counters["x_realtime"] =
        benchmark::Counter(512.0 / kRate, benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_Mix_512Frames)->Arg(100)->Arg(120)->Unit(benchmark::kMicrosecond);

// The SDL device: the buffer it grants and how often it calls back, over one second of playback.
void BM_SdlOutput_Latency(benchmark::State& state) {
    for (auto _ : state) {
        engine::Mixer mixer;
        engine::SdlAudioDevice device;
        if (!device.Open(mixer)) {
            state.SkipWithError("no SDL audio device");
            return;
        }
        const auto start = std::chrono::steady_clock::now();
        const int64_t first = device.callbacks();
        std::this_thread::sleep_for(std::chrono::seconds(1));
        const double elapsed =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const int64_t calls = device.callbacks() - first;
        state.counters["buffer_frames"] = device.bufferFrames();
        state.counters["buffer_ms"] = device.latencySeconds() * 1000.0;
        state.counters["callback_interval_ms"] =
            calls > 0 ? elapsed * 1000.0 / static_cast<double>(calls) : 0.0;
        state.SetLabel("driver " + device.name());
        device.Close();
    }
}
BENCHMARK(BM_SdlOutput_Latency)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv) {
    if (argc == 3 && std::strcmp(argv[1], "--rss-child") == 0) return RssChild(argv[2]);
    RemoveSong cleanup;
    SongPath();  // encode before any timing starts
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
