/*
 * Renders ten short clips by mixing layers such as swept oscillators, FM bells, patch voices and
 * noise drums into stereo buffers whose lengths are fixed up front. A sound function allocates its
 * buffer, adds its layers at given start times and, for some sounds, adds reverb last.
 * RenderSoundEffects then runs every clip through Finish, which sets the peak and fades the end.
 * Functions that need random numbers seed their own generator with a constant, so editing one clip
 * leaves the random sequence of the others alone.
 */
#include "tools/content/lib/SfxSynth.h"

#include <algorithm>

#include "tools/content/lib/Voices.h"

namespace content {

namespace {

Stereo Buffer(double seconds) { return Stereo(static_cast<size_t>(seconds * kSampleRate)); }

// A bell: two-operator FM with a bright attack that mellows.
Patch Bell(double ratio, double index, double decay, double gain) {
    // The FM depth decays in 0.6 of the loudness decay, so the overtones go before the tone does:
    // a decay of 0.9 s gives 0.54 s.
    return {.wave = Wave::Sine,
            .attack = 0.001,
            .decay = decay,
            .sustain = 0.0,
            .release = decay,
            .cutoff = 14000,
            .q = 0.7,
            .fmRatio = ratio,
            .fmIndex = index,
            .fmDecay = decay * 0.6,
            .gain = gain};
}

void AddReverb(Stereo& s, float wet) {
    // The reverb works on a copy, so the dry signal keeps its level and wet scales only what the
    // reverb returns.
    Stereo send = s;
    Reverb reverb(0.78, 0.3);
    reverb.Process(send);
    for (size_t n = 0; n < s.size(); ++n) {
        s.l[n] += send.l[n] * wet;
        s.r[n] += send.r[n] * wet;
    }
}

void Finish(Stereo& s) {
    // The tiny starting peak keeps the division below finite for a silent clip.
    float peak = 1e-9f;
    for (size_t n = 0; n < s.size(); ++n) peak = std::max({peak, std::fabs(s.l[n]), std::fabs(s.r[n])});
    // 0.708 is -3 dB: 20 * log10(0.708) is about -3.0.
    float g = 0.708f / peak;
    // 441 samples are 10 ms at 44.1 kHz; a shorter clip fades over its whole length.
    const size_t fade = std::min<size_t>(s.size(), 441);
    for (size_t n = 0; n < s.size(); ++n) {
        // The fade starts at 441/441 = 1 and ends at 1/441, so it joins the full level without a
        // step.
        float f = n + fade >= s.size() ? float(s.size() - n) / fade : 1.0f;
        s.l[n] *= g * f;
        s.r[n] *= g * f;
    }
}

// Pitch-swept sine with an exponential decay, for clicks, thumps and the fall.
void Sweep(Stereo& out, double t, double seconds, double fromHz, double toHz, double sweepTime, double decay,
           float gain, Wave wave, double wobbleCents = 0) {
    const int64_t s0 = SecondsToSample(t);
    const int64_t len = SecondsToSample(seconds);
    Osc osc;
    Svf f;
    f.Set(2400, 0.7);
    for (int64_t n = 0; n < len; ++n) {
        double x = double(n) / kSampleRate;
        // The pitch starts at fromHz and closes in on toHz with time constant sweepTime. The first
        // click layer goes from 1900 towards 850 Hz and is near 1236 Hz after 6 ms.
        double hz = toHz + (fromHz - toHz) * std::exp(-x / sweepTime);
        // A 7 Hz vibrato in cents: 35 cents bends the pitch about 2% either way.
        if (wobbleCents > 0) hz *= std::pow(2.0, wobbleCents * std::sin(kTwoPi * 7.0 * x) / 1200.0);
        double v = osc.Tick(wave, hz);
        f.Tick(v);
        // Three shapes multiply: the exponential decay, a 40-sample ramp that avoids a click at
        // the start, and a straight line that reaches zero at len so that cutting off there is
        // silent.
        double a = std::exp(-x / decay) * std::min(1.0, n / 40.0) * (1.0 - double(n) / len) * gain;
        // Only waves with overtones take the low-passed signal; a sine has none to tame.
        float y = static_cast<float>((wave == Wave::Sine ? v : f.low) * a);
        out.Add(s0 + n, y, y);
    }
}

Stereo ClickSound() {
    Stereo s = Buffer(0.09);
    Sweep(s, 0, 0.08, 1900, 850, 0.006, 0.014, 0.8f, Wave::Sine);
    Sweep(s, 0, 0.08, 620, 520, 0.02, 0.02, 0.3f, Wave::Triangle);
    return s;
}

Stereo SelectSound() {
    Stereo s = Buffer(0.32);
    Rng rng(11);
    RenderVoice(Bell(2.0, 1.2, 0.12, 0.5), 1318.5, 0.0, 0.05, 1.0f, -0.2f, s, rng);
    // The second bell is a fifth higher (1975.5 / 1318.5 is about 1.5), 45 ms later and on the
    // other side.
    RenderVoice(Bell(2.0, 1.2, 0.16, 0.5), 1975.5, 0.045, 0.08, 1.0f, 0.2f, s, rng);
    return s;
}

Stereo DieSound() {
    Stereo s = Buffer(0.95);
    Sweep(s, 0, 0.9, 700, 95, 0.28, 0.45, 0.7f, Wave::Square, 35);
    // A low thump lands at 0.55 s, while the falling tone is still sounding, and ends at 0.9 s,
    // inside the buffer.
    Sweep(s, 0.55, 0.35, 110, 45, 0.05, 0.12, 0.6f, Wave::Sine);
    return s;
}

Stereo StarSound() {
    Stereo s = Buffer(1.6);
    Rng rng(23);
    const double notes[4] = {1046.5, 1318.5, 1568.0, 2093.0};
    for (int i = 0; i < 4; ++i)
        RenderVoice(Bell(3.5, 1.8, 0.9, 0.3), notes[i], i * 0.045, 0.1, 1.0f - i * 0.1f, -0.4f + i * 0.27f, s,
                    rng);
    AddReverb(s, 0.35f);
    return s;
}

Stereo CheckPointSound() {
    Stereo s = Buffer(0.95);
    Rng rng(31);
    const double notes[5] = {783.99, 1046.5, 1318.5, 1568.0, 2093.0};
    Patch pluck{.wave = Wave::Triangle,
                .attack = 0.002,
                .decay = 0.18,
                .sustain = 0.0,
                .release = 0.15,
                .cutoff = 6000,
                .q = 0.7,
                .gain = 0.5};
    Patch edge{.wave = Wave::Square,
               .attack = 0.002,
               .decay = 0.08,
               .sustain = 0.0,
               .release = 0.08,
               .cutoff = 2500,
               .envCutoff = 3000,
               .filterDecay = 0.05,
               .q = 0.8,
               .gain = 0.12};
    for (int i = 0; i < 5; ++i) {
        // The last note starts at 4 * 0.065 = 0.26 s and is held to 0.56 s, which leaves the rest
        // of the buffer for release and reverb.
        double len = i == 4 ? 0.3 : 0.06;
        RenderVoice(pluck, notes[i], i * 0.065, len, 1.0f, -0.3f + i * 0.15f, s, rng);
        RenderVoice(edge, notes[i], i * 0.065, len, 0.8f, 0.0f, s, rng);
    }
    AddReverb(s, 0.25f);
    return s;
}

Stereo CoinsSound() {
    Stereo s = Buffer(0.5);
    Rng rng(41);
    Patch coin{.wave = Wave::Square,
               .attack = 0.001,
               .decay = 0.25,
               .sustain = 0.3,
               .release = 0.2,
               .cutoff = 5000,
               .q = 0.7,
               .gain = 0.35};
    RenderVoice(coin, 987.77, 0.0, 0.07, 0.9f, 0.0f, s, rng);
    RenderVoice(coin, 1318.5, 0.07, 0.2, 1.0f, 0.0f, s, rng);
    // The bell doubles the second coin note an octave up (2 * 1318.5 = 2637) and starts with it.
    RenderVoice(Bell(4.0, 1.0, 0.2, 0.15), 2637.0, 0.07, 0.05, 1.0f, 0.3f, s, rng);
    return s;
}

Stereo DiamondSound() {
    Stereo s = Buffer(0.95);
    Rng rng(53);
    const double notes[6] = {2637.0, 1975.5, 3322.4, 2637.0, 3951.1, 5274.0};
    for (int i = 0; i < 6; ++i)
        RenderVoice(Bell(4.0, 1.4, 0.25, 0.22), notes[i], i * 0.032, 0.04, 1.0f - i * 0.08f,
                    (i % 2 ? 0.5f : -0.5f), s, rng);
    // Shimmer: soft high ticks that glitter under the notes and fade.
    for (int i = 0; i < 8; ++i) ClosedHat(s, 0.02 + i * 0.04, 0.06f * (1.0f - i / 8.0f), rng);
    AddReverb(s, 0.35f);
    return s;
}

Stereo WhooshSound() {
    Stereo s = Buffer(0.65);
    Rng rng(61);
    const int64_t len = SecondsToSample(0.5);
    Svf fl, fr;
    for (int64_t n = 0; n < len; ++n) {
        double x = double(n) / len;
        // The filters are retuned only every 32 samples, which spares a pow call per sample. The
        // centre climbs exponentially from 250 Hz towards 250 * 14 = 3500 Hz.
        if (n % 32 == 0) {
            double hz = 250 * std::pow(14.0, x);
            fl.Set(hz, 1.4);
            fr.Set(hz * 1.1, 1.4);
        }
        // Left and right draw separate noise, so the channels differ and the sound is wide.
        fl.Tick(rng.Noise());
        fr.Tick(rng.Noise());
        double a = std::sin(kPi * x) * std::sin(kPi * x) * 0.9;
        // The left weight falls from 1.2 to 0.2 while the right rises from 0.2 to 1.2, so the
        // noise crosses from left to right.
        s.Add(n, static_cast<float>(fl.band * a * (1.2 - x)), static_cast<float>(fr.band * a * (0.2 + x)));
    }
    Sweep(s, 0.42, 0.22, 120, 55, 0.04, 0.07, 0.35f, Wave::Sine);
    return s;
}

Stereo BuySound() {
    Stereo s = Buffer(1.1);
    Rng rng(71);
    // Drawer: a metallic click and a short rattle.
    ClosedHat(s, 0.0, 0.5f, rng);
    for (int i = 0; i < 4; ++i) Clap(s, 0.012 + i * 0.016, 0.12f, rng);
    // "Ching": two bright bells with inharmonic partials.
    RenderVoice(Bell(2.76, 1.5, 0.55, 0.35), 1900.0, 0.09, 0.1, 1.0f, -0.2f, s, rng);
    RenderVoice(Bell(2.76, 1.5, 0.6, 0.35), 2530.0, 0.14, 0.1, 1.0f, 0.2f, s, rng);
    AddReverb(s, 0.2f);
    return s;
}

Stereo FanfareSound() {
    Stereo s = Buffer(2.0);
    Rng rng(83);
    Patch brass{.wave = Wave::Saw,
                .unison = 2,
                .detuneCents = 10,
                .spread = 0.5,
                .attack = 0.025,
                .decay = 0.4,
                .sustain = 0.75,
                .release = 0.25,
                .cutoff = 900,
                .envCutoff = 2600,
                .filterDecay = 0.18,
                .q = 0.8,
                .vibCents = 10,
                .vibRate = 5.5,
                .vibDelay = 0.3,
                .gain = 0.3};
    const double run[3] = {523.25, 659.25, 783.99};
    for (int i = 0; i < 3; ++i) RenderVoice(brass, run[i], i * 0.12, 0.1, 0.9f, 0.0f, s, rng);
    const double chord[4] = {523.25, 659.25, 783.99, 1046.5};
    // The chord enters at 0.36 s, one 0.12 s step after the third run note, together with the
    // thump and the crash.
    for (double hz : chord) RenderVoice(brass, hz, 0.36, 0.95, 1.0f, 0.0f, s, rng);
    Sweep(s, 0.36, 0.5, 140, 70, 0.05, 0.2, 0.5f, Wave::Sine);
    Crash(s, 0.36, 0.12f, rng);
    AddReverb(s, 0.3f);
    return s;
}

}  // namespace

std::vector<SfxClip> RenderSoundEffects() {
    std::vector<SfxClip> clips = {
        {"click", ClickSound()},     {"select", SelectSound()},       {"gameCompleted", FanfareSound()},
        {"die", DieSound()},         {"star", StarSound()},           {"checkPoint", CheckPointSound()},
        {"coins", CoinsSound()},     {"impactExtend", WhooshSound()}, {"buy", BuySound()},
        {"diamond", DiamondSound()},
    };
    // Levelling comes last, when layers and reverb are already summed, so the measured peak is
    // that of the complete clip.
    for (SfxClip& c : clips) Finish(c.pcm);
    return clips;
}

}  // namespace content
