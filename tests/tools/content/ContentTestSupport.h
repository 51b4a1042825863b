#pragma once
// Shared helpers of the content tests: the build's content folder, decoding MP3 with the
// engine's clip loader and a kick-onset detector.

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioLoad.h"

#include <algorithm>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace content_test {

inline std::filesystem::path ContentDir() { return VELMORA_CONTENT_DIR; }

inline std::string ReadFile(const std::filesystem::path& p) {
    std::ifstream f(p, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

struct Decoded {
    std::vector<float> l, r;
    long rate = 0;
    int channels = 0;
    std::string error;
    double Seconds() const { return rate ? double(l.size()) / rate : 0; }
};

// Decodes a whole file with the engine's clip loader (gapless decoding, so sample 0 is the
// encoder's first input sample), as the game hears it.
inline Decoded DecodeMp3(const std::filesystem::path& path) {
    Decoded d;
    auto load = engine::AudioClip::Load(path.string());
    load->Wait();
    auto clip = load->clip();
    if (!clip) {
        d.error = load->error().empty() ? "no clip" : load->error();
        return d;
    }
    d.rate = clip->frequency();
    d.channels = clip->channels();
    const auto& pcm = clip->samples();
    size_t frames = static_cast<size_t>(clip->frames());
    d.l.resize(frames);
    d.r.resize(frames);
    for (size_t i = 0; i < frames; ++i) {
        d.l[i] = pcm[i * d.channels] / 32768.0f;
        d.r[i] = pcm[i * d.channels + (d.channels > 1 ? 1 : 0)] / 32768.0f;
    }
    return d;
}

inline double RmsDb(const Decoded& d) {
    double sum = 0;
    for (size_t i = 0; i < d.l.size(); ++i) sum += double(d.l[i]) * d.l[i] + double(d.r[i]) * d.r[i];
    return 10 * std::log10(std::max(sum / std::max<size_t>(1, 2 * d.l.size()), 1e-12));
}

// Finds the kick expected at `expected` seconds. The low-passed signal's envelope (its largest
// magnitude over the last 12 ms) is compared with its loudest value from 30 ms to 8 ms ahead of the
// beat, the music going on before the kick; the onset is the first moment after that the envelope
// climbs a quarter of the way from there to the kick's peak (the largest value up to 30 ms after the
// beat). Returns NAN when the window shows no clear rise (peak not 1.5 times the level before), as
// when the kick comes far too early or is missing.
inline double FindKickOnset(const Decoded& d, double expected) {
    const long rate = d.rate;
    const long w = static_cast<long>(0.030 * rate), pad = static_cast<long>(0.015 * rate);
    long centre = std::lround(expected * rate);
    long a = centre - w - pad, b = centre + w;
    if (a < 0 || b >= static_cast<long>(d.l.size())) return NAN;
    // Zero-phase low pass (one pole forward, then backward) so the filter does not shift the onset.
    std::vector<double> y(b - a);
    const double k = 1.0 - std::exp(-2.0 * M_PI * 300.0 / rate);
    double s = 0;
    for (long n = a; n < b; ++n) s = y[n - a] = s + k * (0.5 * (d.l[n] + d.r[n]) - s);
    s = y.back();
    for (long n = b - a - 1; n >= 0; --n) s = y[n] = s + k * (y[n] - s);
    // Envelope: the largest magnitude of the last 12 ms, longer than half a period of the lowest bass,
    // so it stays flat over steady tones and climbs the moment a louder hit begins.
    const long hold = 12 * rate / 1000;
    std::vector<double> env(y.size());
    std::deque<long> window;  // indices of decreasing magnitudes: a running maximum
    for (long n = 0; n < static_cast<long>(y.size()); ++n) {
        while (!window.empty() && std::fabs(y[window.back()]) <= std::fabs(y[n])) window.pop_back();
        window.push_back(n);
        if (window.front() < n - hold) window.pop_front();
        env[n] = std::fabs(y[window.front()]);
    }
    const long before = pad + w - static_cast<long>(0.008 * rate);  // 8 ms ahead of the beat
    double base = 0, peak = 0;
    for (long n = pad; n < before; ++n) base = std::max(base, env[n]);
    for (long n = before; n < static_cast<long>(env.size()); ++n) peak = std::max(peak, env[n]);
    if (peak < 1.5 * base || peak <= 0) return NAN;
    double threshold = base + 0.25 * (peak - base);
    for (long n = before; n < static_cast<long>(env.size()); ++n)
        if (env[n] > threshold) return double(a + n) / rate;
    return NAN;
}

}  // namespace content_test
