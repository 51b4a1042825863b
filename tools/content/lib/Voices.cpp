#include "tools/content/lib/Voices.h"

#include <algorithm>

namespace content {

void RenderVoice(const Patch& p, double hz, double start, double duration, float velocity, float pan,
                 Stereo& out, Rng& rng) {
    const int64_t s0 = SecondsToSample(start);
    const int64_t gate = std::max<int64_t>(1, SecondsToSample(duration));
    const int64_t rel = std::max<int64_t>(1, SecondsToSample(p.release));
    const int64_t total = gate + rel;
    const int unison = std::clamp(p.unison, 1, 4);

    Osc osc[4], sub, mod[4];
    double detune[4];
    float gl[4], gr[4];
    for (int i = 0; i < unison; ++i) {
        double x = unison == 1 ? 0.0 : double(i) / (unison - 1) * 2.0 - 1.0;
        detune[i] = std::pow(2.0, x * p.detuneCents * 0.5 / 1200.0);
        osc[i].phase = unison == 1 ? 0.0 : rng.Uniform();
        PanGains(static_cast<float>(std::clamp(pan + x * p.spread, -1.0, 1.0)), gl[i], gr[i]);
    }
    const float norm = 1.0f / std::sqrt(static_cast<float>(unison));

    Svf fl, fr;
    const double attackSamples = std::max(1.0, p.attack * kSampleRate);
    const double decayMul = std::exp(-1.0 / (std::max(p.decay, 1e-3) * kSampleRate));
    const double releaseMul = std::exp(-5.0 / double(rel));
    const double filterMul = std::exp(-1.0 / (std::max(p.filterDecay, 1e-3) * kSampleRate));
    const double fmMul = std::exp(-1.0 / (std::max(p.fmDecay, 1e-3) * kSampleRate));
    double decayEnv = 1.0, filterEnv = 1.0, fmEnv = 1.0, level = 0.0, releaseFrom = 0.0;
    double freq = hz;

    for (int64_t n = 0; n < total; ++n) {
        const int64_t idx = s0 + n;
        if (idx >= static_cast<int64_t>(out.size())) break;
        // Amplitude envelope.
        if (n < gate) {
            if (n < attackSamples) {
                level = n / attackSamples;
            } else {
                decayEnv *= decayMul;
                level = p.sustain + (1.0 - p.sustain) * decayEnv;
            }
            releaseFrom = level;
        } else {
            releaseFrom *= releaseMul;
            level = releaseFrom * (1.0 - double(n - gate) / double(rel));
        }
        filterEnv *= filterMul;
        fmEnv *= fmMul;
        // Control rate: pitch and filter every 16 samples.
        if (n % 16 == 0) {
            freq = hz;
            if (p.vibCents > 0) {
                double t = double(n) / kSampleRate;
                double depth = p.vibCents * std::min(1.0, t / std::max(p.vibDelay, 1e-3));
                freq *= std::pow(2.0, depth * std::sin(kTwoPi * p.vibRate * t) / 1200.0);
            }
            double c = p.cutoff + p.envCutoff * filterEnv;
            fl.Set(c, p.q);
            fr.Set(c, p.q);
        }
        double l = 0, r = 0;
        for (int i = 0; i < unison; ++i) {
            double v;
            if (p.fmRatio > 0) {
                double m = std::sin(kTwoPi * mod[i].phase);
                mod[i].phase += freq * detune[i] * p.fmRatio / kSampleRate;
                if (mod[i].phase >= 1.0) mod[i].phase -= 1.0;
                v = std::sin(kTwoPi * osc[i].phase + p.fmIndex * fmEnv * m);
                osc[i].phase += freq * detune[i] / kSampleRate;
                if (osc[i].phase >= 1.0) osc[i].phase -= 1.0;
            } else {
                v = osc[i].Tick(p.wave, freq * detune[i]);
            }
            l += v * gl[i];
            r += v * gr[i];
        }
        l *= norm;
        r *= norm;
        if (p.sub > 0) {
            double s = sub.Tick(Wave::Sine, freq * 0.5) * p.sub;
            l += s;
            r += s;
        }
        fl.Tick(l);
        fr.Tick(r);
        const double a = level * velocity * p.gain;
        out.l[idx] += static_cast<float>(fl.low * a);
        out.r[idx] += static_cast<float>(fr.low * a);
    }
}

void Kick(Stereo& out, double t, float gain, const KickShape& shape, Rng& rng) {
    const int64_t s0 = SecondsToSample(t);
    const int64_t len = static_cast<int64_t>(shape.decay * 6 * kSampleRate);
    double phase = 0;
    const double sweepMul = std::exp(-1.0 / (0.03 * kSampleRate));
    const double ampMul = std::exp(-1.0 / (shape.decay * kSampleRate));
    double sweep = 1.0, amp = 1.0;
    Svf click;
    click.Set(3000, 0.7);
    for (int64_t n = 0; n < len; ++n) {
        double f = shape.endHz + (shape.startHz - shape.endHz) * sweep;
        double body = std::sin(kTwoPi * phase) * amp;
        body = std::tanh(1.6 * body) / std::tanh(1.6);
        phase += f / kSampleRate;
        sweep *= sweepMul;
        amp *= ampMul;
        double c = 0;
        if (n < 90) {  // a 2 ms beater click, high-passed so it only adds snap
            click.Tick(rng.Noise());
            c = click.high * 0.25 * (1.0 - n / 90.0);
        }
        float v = static_cast<float>((body + c) * gain * (1.0 - double(n) / len));
        out.Add(s0 + n, v, v);
    }
}

namespace {

// Noise through a filter with an exponential decay: the basis of hats, claps and cymbals.
void NoiseHit(Stereo& out, double t, float gain, double decay, double hz, double q, int mode, float pan,
              Rng& rng) {
    const int64_t s0 = SecondsToSample(t);
    const int64_t len = static_cast<int64_t>(decay * 6 * kSampleRate);
    Svf f;
    f.Set(hz, q);
    const double mul = std::exp(-1.0 / (decay * kSampleRate));
    double env = 1.0;
    float gl, gr;
    PanGains(pan, gl, gr);
    for (int64_t n = 0; n < len; ++n) {
        f.Tick(rng.Noise());
        double v = mode == 0 ? f.high : f.band;
        v *= env * gain * std::min(1.0, n / 22.0);
        env *= mul;
        out.Add(s0 + n, static_cast<float>(v * gl), static_cast<float>(v * gr));
    }
}

}  // namespace

void Snare(Stereo& out, double t, float gain, Rng& rng) {
    const int64_t s0 = SecondsToSample(t);
    const int64_t len = static_cast<int64_t>(0.25 * kSampleRate);
    double phase = 0, env = 1.0;
    const double mul = std::exp(-1.0 / (0.06 * kSampleRate));
    for (int64_t n = 0; n < len; ++n) {
        double f = 185 + 60 * env;
        float v = static_cast<float>(std::sin(kTwoPi * phase) * env * gain * 0.6);
        phase += f / kSampleRate;
        env *= mul;
        out.Add(s0 + n, v, v);
    }
    NoiseHit(out, t, gain * 0.9f, 0.09, 1800, 0.6, 1, 0.0f, rng);
    NoiseHit(out, t, gain * 0.5f, 0.05, 6000, 0.7, 0, 0.0f, rng);
}

void Clap(Stereo& out, double t, float gain, Rng& rng) {
    for (int i = 0; i < 3; ++i) NoiseHit(out, t + i * 0.009, gain * 0.8f, 0.012, 1300, 1.2, 1, 0.0f, rng);
    NoiseHit(out, t + 0.027, gain, 0.13, 1250, 1.0, 1, 0.0f, rng);
}

void ClosedHat(Stereo& out, double t, float gain, Rng& rng) {
    NoiseHit(out, t, gain, 0.03, 8000, 0.7, 0, 0.25f, rng);
}

void OpenHat(Stereo& out, double t, float gain, Rng& rng) {
    NoiseHit(out, t, gain, 0.18, 7000, 0.7, 0, -0.25f, rng);
}

void Crash(Stereo& out, double t, float gain, Rng& rng) {
    NoiseHit(out, t, gain, 0.9, 5000, 0.6, 0, -0.35f, rng);
    NoiseHit(out, t, gain, 0.8, 6500, 0.6, 0, 0.35f, rng);
}

void Riser(Stereo& out, double t0, double t1, float gain, double fromHz, double toHz, Rng& rng) {
    const int64_t s0 = SecondsToSample(t0);
    const int64_t len = SecondsToSample(t1) - s0;
    if (len <= 0) return;
    Svf fl, fr;
    for (int64_t n = 0; n < len; ++n) {
        double x = double(n) / len;
        if (n % 32 == 0) {
            double hz = fromHz * std::pow(toHz / fromHz, x);
            fl.Set(hz, 2.0);
            fr.Set(hz * 1.07, 2.0);
        }
        fl.Tick(rng.Noise());
        fr.Tick(rng.Noise());
        double a = gain * x * x * std::min(1.0, (len - n) / 441.0);
        out.Add(s0 + n, static_cast<float>(fl.band * a), static_cast<float>(fr.band * a));
    }
}

}  // namespace content
