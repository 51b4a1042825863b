// The music clock as a windowed game sees it: a window with its GL context swapping at a steady
// 60 fps, the SDL audio device playing a song through an audio source, and the source's position read
// once per frame. Prints one JSON line: how often the position went backwards, the spread of its step
// per frame (over every frame, over the frames that came on time, within 1 ms of 1/60 s, and of the
// step minus the frame's own duration, which takes the frame pacing out: a loaded machine makes some
// frames late, and the step of a late frame is rightly longer), and
// how far the position was from the output the device reports played (its count at the last callback
// moved on to the reading's instant), in frames and device buffers.
//
//   SDL_VIDEODRIVER=offscreen bench_music_clock [--seconds 60]
#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/Mixer.h"
#include "engine/audio/SdlAudioDevice.h"
#include "engine/render/gl/Window.h"

using namespace engine;
using Clock = std::chrono::steady_clock;

namespace {

constexpr int kRate = 44100;

std::shared_ptr<AudioClip> Song(double seconds) {
    std::vector<int16_t> pcm(static_cast<size_t>(seconds * kRate) * 2);
    for (size_t i = 0; i < pcm.size() / 2; ++i) {
        const double t = static_cast<double>(i) / kRate;
        const auto v = static_cast<int16_t>(6000 * std::sin(2 * M_PI * 220 * t) * std::exp(-std::fmod(t, 0.5) * 6));
        pcm[2 * i] = pcm[2 * i + 1] = v;
    }
    return AudioClip::FromPcm("song", std::move(pcm), kRate, 2);
}

struct Spread {
    double mean = 0, deviation = 0, min = 0, max = 0;
};
Spread SpreadOf(const std::vector<double>& v) {
    Spread s;
    if (v.empty()) return s;
    s.min = *std::min_element(v.begin(), v.end());
    s.max = *std::max_element(v.begin(), v.end());
    for (double x : v) s.mean += x;
    s.mean /= static_cast<double>(v.size());
    for (double x : v) s.deviation += (x - s.mean) * (x - s.mean);
    s.deviation = std::sqrt(s.deviation / static_cast<double>(v.size()));
    return s;
}

// Sleeps to just before the deadline and spins the rest, so frames start on a steady 60 fps.
void WaitUntil(Clock::time_point deadline) {
    std::this_thread::sleep_until(deadline - std::chrono::microseconds(1500));
    while (Clock::now() < deadline) {
    }
}

}  // namespace

int main(int argc, char** argv) {
    double seconds = 60;
    for (int i = 1; i < argc; ++i)
        if (!std::strcmp(argv[i], "--seconds") && i + 1 < argc) seconds = std::atof(argv[++i]);
    std::string error;
    auto window = Window::Open("Velmora music clock", 540, 960, error);
    if (!window) {
        std::fprintf(stderr, "bench_music_clock: %s\n", error.c_str());
        return 1;
    }
    if (!Audio::Init(AudioDeviceKind::Sdl)) {
        std::fprintf(stderr, "bench_music_clock: no SDL audio device\n");
        return 1;
    }
    auto* device = static_cast<SdlAudioDevice*>(Audio::device());
    AudioSource source;
    source.SetClip(Song(seconds + 5));
    source.Play();
    const double startFrame = static_cast<double>(Audio::mixer().framesMixed());

    std::vector<double> steps, steadySteps, paced, gaps;
    int backwards = 0;
    double last = source.time();
    auto frameStart = Clock::now(), deadline = frameStart;
    const auto period = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));
    const auto end = frameStart + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(seconds));
    while (Clock::now() < end) {
        window->PollEvents();
        const auto now = Clock::now();
        const double frameSeconds = std::chrono::duration<double>(now - frameStart).count();
        frameStart = now;
        const double t = source.time();
        // The device's last count, moved on at the nominal rate to this instant.
        const double steady = std::chrono::duration<double>(now.time_since_epoch()).count();
        const double played =
            static_cast<double>(device->framesPlayed()) - startFrame + (steady - device->playedAt()) * kRate;
        if (t < last) ++backwards;
        if (t > 1.0) {  // the first second settles the clock and the device
            steps.push_back((t - last) * 1000);
            if (std::abs(frameSeconds - 1.0 / 60) < 0.001) steadySteps.push_back((t - last) * 1000);
            paced.push_back((t - last - frameSeconds) * 1000);
            gaps.push_back(t * kRate - played);
        }
        last = t;
        window->Swap();
        deadline += period;
        WaitUntil(deadline);
    }
    const Spread step = SpreadOf(steps), steadyStep = SpreadOf(steadySteps), pacedStep = SpreadOf(paced),
                 gap = SpreadOf(gaps);
    const double worstGap = std::max(std::abs(gap.min), std::abs(gap.max));
    std::printf(
        "{\"driver\":\"%s\",\"buffer_frames\":%d,\"frames\":%zu,\"backwards\":%d,"
        "\"step_ms_mean\":%.4f,\"step_ms_spread\":%.4f,\"step_ms_min\":%.4f,\"step_ms_max\":%.4f,"
        "\"steady_frames\":%zu,\"steady_step_ms_mean\":%.4f,\"steady_step_ms_spread\":%.4f,"
        "\"step_minus_frame_ms_spread\":%.4f,"
        "\"clock_minus_played_frames_min\":%.1f,\"clock_minus_played_frames_max\":%.1f,"
        "\"worst_gap_buffers\":%.3f}\n",
        device->name().c_str(), device->bufferFrames(), steps.size(), backwards, step.mean, step.deviation,
        step.min, step.max, steadySteps.size(), steadyStep.mean, steadyStep.deviation, pacedStep.deviation, gap.min, gap.max, worstGap / device->bufferFrames());
    source.Stop();
    Audio::Shutdown();
    window.reset();
    return backwards == 0 ? 0 : 2;
}
