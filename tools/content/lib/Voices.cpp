/*
 * Synthesises pitched notes and drum hits as Sound objects that a Track plays block by block. The
 * free functions turn seconds into samples, build the sounds and add them to the track, while the
 * classes hold the oscillator, filter and envelope state that must survive from one Render to the
 * next. Sounds that use noise copy the shared generator when built and then move it past the draws
 * they will make. The order of calls therefore fixes the noise, and the block size does not. The
 * Stereo overloads run the same path through a temporary track.
 */
#include "tools/content/lib/Voices.h"

#include <algorithm>

namespace content {

namespace {

// A pitched note: unison oscillators or FM, a resonant low pass per side, amplitude, filter and
// FM envelopes.
class Note : public Sound {
  public:
    // Needs release of at least 1, since it is a divisor here and in Render. Random start phases
    // are drawn for two or more copies, so a patch with one copy leaves rng untouched.
    Note(const Patch& p, double hz, int64_t start, int64_t gate, int64_t release, float velocity, float pan,
         Rng& rng)
        : Sound(start, gate + release),
          p_(p),
          hz_(hz),
          gate_(gate),
          release_(release),
          velocity_(velocity),
          unison_(std::clamp(p.unison, 1, 4)),
          norm_(1.0f / std::sqrt(static_cast<float>(unison_))),
          attackSamples_(std::max(1.0, p.attack * kSampleRate)),
          decayMul_(std::exp(-1.0 / (std::max(p.decay, 1e-3) * kSampleRate))),
          releaseMul_(std::exp(-5.0 / double(release))),
          filterMul_(std::exp(-1.0 / (std::max(p.filterDecay, 1e-3) * kSampleRate))),
          fmMul_(std::exp(-1.0 / (std::max(p.fmDecay, 1e-3) * kSampleRate))),
          freq_(hz) {
        // Copies are spaced evenly over x = -1..1. With three copies and detuneCents 20 they sit
        // at -10, 0 and +10 cents, and the same x places them around pan.
        for (int i = 0; i < unison_; ++i) {
            double x = unison_ == 1 ? 0.0 : double(i) / (unison_ - 1) * 2.0 - 1.0;
            detune_[i] = std::pow(2.0, x * p.detuneCents * 0.5 / 1200.0);
            osc_[i].phase = unison_ == 1 ? 0.0 : rng.Uniform();
            PanGains(static_cast<float>(std::clamp(pan + x * p.spread, -1.0, 1.0)), gl_[i], gr_[i]);
        }
    }

    bool Render(Stereo& out, int64_t blockStart) override {
        const Patch& p = p_;
        // n_ counts from the note's own start and persists, so a block that ends before the note
        // leaves the loop unentered and a later one resumes at the next sample.
        for (const int64_t stop = Stop(out, blockStart); n_ < stop; ++n_) {
            const int64_t n = n_;
            // Amplitude envelope.
            if (n < gate_) {
                if (n < attackSamples_) {
                    level_ = n / attackSamples_;
                } else {
                    // decayEnv_ starts falling once the attack is over. With sustain 0.7, the
                    // level one decay time later is about 0.7 + 0.3 * 0.37 = 0.81.
                    decayEnv_ *= decayMul_;
                    level_ = p.sustain + (1.0 - p.sustain) * decayEnv_;
                }
                // Tracked through the whole gate, so a note released in mid-attack fades from the
                // level it had reached instead of jumping to the sustain level.
                releaseFrom_ = level_;
            } else {
                // The exponential alone would end near e^-5, or 0.7% of the release level; the
                // linear factor brings it down to zero so the note ends without a step.
                releaseFrom_ *= releaseMul_;
                level_ = releaseFrom_ * (1.0 - double(n - gate_) / double(release_));
            }
            filterEnv_ *= filterMul_;
            fmEnv_ *= fmMul_;
            // Control rate: pitch and filter every 16 samples.
            if (n % 16 == 0) {
                freq_ = hz_;
                if (p.vibCents > 0) {
                    double t = double(n) / kSampleRate;
                    // Vibrato depth grows linearly from zero and is full after vibDelay seconds.
                    double depth = p.vibCents * std::min(1.0, t / std::max(p.vibDelay, 1e-3));
                    freq_ *= std::pow(2.0, depth * std::sin(kTwoPi * p.vibRate * t) / 1200.0);
                }
                double c = p.cutoff + p.envCutoff * filterEnv_;
                fl_.Set(c, p.q);
                fr_.Set(c, p.q);
            }
            double l = 0, r = 0;
            for (int i = 0; i < unison_; ++i) {
                double v;
                if (p.fmRatio > 0) {
                    // The modulator's sine shifts the carrier's phase. Phases are counted in
                    // cycles, and one subtraction is enough to wrap them while a step stays below
                    // one cycle.
                    double m = std::sin(kTwoPi * mod_[i].phase);
                    mod_[i].phase += freq_ * detune_[i] * p.fmRatio / kSampleRate;
                    if (mod_[i].phase >= 1.0) mod_[i].phase -= 1.0;
                    v = std::sin(kTwoPi * osc_[i].phase + p.fmIndex * fmEnv_ * m);
                    osc_[i].phase += freq_ * detune_[i] / kSampleRate;
                    if (osc_[i].phase >= 1.0) osc_[i].phase -= 1.0;
                } else {
                    v = osc_[i].Tick(p.wave, freq_ * detune_[i]);
                }
                l += v * gl_[i];
                r += v * gr_[i];
            }
            l *= norm_;
            r *= norm_;
            if (p.sub > 0) {
                // Added after the unison scaling, so its level doesn't depend on the number of
                // copies. It follows the vibrato but not the detuning, and passes through the same
                // filters.
                double s = sub_.Tick(Wave::Sine, freq_ * 0.5) * p.sub;
                l += s;
                r += s;
            }
            fl_.Tick(l);
            fr_.Tick(r);
            const double a = level_ * velocity_ * p.gain;
            out.Add(start_ + n - blockStart, static_cast<float>(fl_.low * a), static_cast<float>(fr_.low * a));
        }
        return Sounding();
    }

  private:
    const Patch p_;
    const double hz_;
    const int64_t gate_, release_;
    const float velocity_;
    // Must stay declared before norm_, whose initialiser reads it.
    const int unison_;
    const float norm_;
    const double attackSamples_, decayMul_, releaseMul_, filterMul_, fmMul_;
    double detune_[4] = {};
    float gl_[4] = {}, gr_[4] = {};
    Osc osc_[4], sub_, mod_[4];
    Svf fl_, fr_;
    double decayEnv_ = 1.0, filterEnv_ = 1.0, fmEnv_ = 1.0, level_ = 0.0, releaseFrom_ = 0.0;
    double freq_;
};

// A sine whose pitch drops quickly, plus a short noise click. It lasts six decay times, by which
// point the exponential is down to about 0.25%.
class KickHit : public Sound {
  public:
    KickHit(int64_t start, float gain, const KickShape& shape, Rng& rng)
        : Sound(start, static_cast<int64_t>(shape.decay * 6 * kSampleRate)),
          gain_(gain),
          shape_(shape),
          sweepMul_(std::exp(-1.0 / (0.03 * kSampleRate))),
          ampMul_(std::exp(-1.0 / (shape.decay * kSampleRate))),
          rng_(rng) {
        click_.Set(3000, 0.7);
        // rng_ was copied before this line, so the hit replays the draws skipped here. The count
        // must match the Noise calls in Render: one per click sample, or fewer if the hit is
        // shorter than the click.
        rng.Skip(std::clamp<int64_t>(length_, 0, kClickSamples));
    }

    bool Render(Stereo& out, int64_t blockStart) override {
        for (const int64_t stop = Stop(out, blockStart); n_ < stop; ++n_) {
            const int64_t n = n_;
            // The pitch closes in on endHz with a 30 ms time constant. From 160 to 50 Hz, it is
            // near 90 Hz after 30 ms.
            double f = shape_.endHz + (shape_.startHz - shape_.endHz) * sweep_;
            double body = std::sin(kTwoPi * phase_) * amp_;
            // Soft saturation scaled so that full level stays at 1 while quieter parts are lifted:
            // 0.5 becomes about 0.72.
            body = std::tanh(1.6 * body) / std::tanh(1.6);
            phase_ += f / kSampleRate;
            sweep_ *= sweepMul_;
            amp_ *= ampMul_;
            double c = 0;
            if (n < kClickSamples) {  // a 2 ms beater click, high-passed so it only adds snap
                click_.Tick(rng_.Noise());
                // The divisor equals kClickSamples, so the click fades to almost nothing at its
                // last sample; change both together.
                c = click_.high * 0.25 * (1.0 - n / 90.0);
            }
            float v = static_cast<float>((body + c) * gain_ * (1.0 - double(n) / length_));
            out.Add(start_ + n - blockStart, v, v);
        }
        return Sounding();
    }

  private:
    static constexpr int64_t kClickSamples = 90;
    const float gain_;
    const KickShape shape_;
    const double sweepMul_, ampMul_;
    Rng rng_;
    Svf click_;
    double phase_ = 0, sweep_ = 1.0, amp_ = 1.0;
};

// The snare's body: a sine that falls in pitch as it decays.
class SnareTone : public Sound {
  public:
    // Draws no noise and so takes no generator. Its 0.25 s cover about four time constants,
    // leaving the envelope near 1.5% at the end.
    SnareTone(int64_t start, float gain)
        : Sound(start, static_cast<int64_t>(0.25 * kSampleRate)),
          gain_(gain),
          mul_(std::exp(-1.0 / (0.06 * kSampleRate))) {}

    bool Render(Stereo& out, int64_t blockStart) override {
        for (const int64_t stop = Stop(out, blockStart); n_ < stop; ++n_) {
            // One envelope drives both pitch and level: 245 Hz at the start, settling towards 185
            // Hz.
            double f = 185 + 60 * env_;
            float v = static_cast<float>(std::sin(kTwoPi * phase_) * env_ * gain_ * 0.6);
            phase_ += f / kSampleRate;
            env_ *= mul_;
            out.Add(start_ + n_ - blockStart, v, v);
        }
        return Sounding();
    }

  private:
    const float gain_;
    const double mul_;
    double phase_ = 0, env_ = 1.0;
};

// Noise through a filter with an exponential decay: the basis of hats, claps and cymbals.
class NoiseHit : public Sound {
  public:
    enum class Pass { High, Band };
    NoiseHit(int64_t start, float gain, double decay, double hz, double q, Pass pass, float pan, Rng& rng)
        : Sound(start, static_cast<int64_t>(decay * 6 * kSampleRate)),
          gain_(gain),
          pass_(pass),
          mul_(std::exp(-1.0 / (decay * kSampleRate))),
          rng_(rng) {
        filter_.Set(hz, q);
        PanGains(pan, gl_, gr_);
        // Reserves one draw per sample, matching the single Noise call in Render. The clamp keeps
        // a negative length from turning into a huge unsigned count.
        rng.Skip(static_cast<uint64_t>(std::max<int64_t>(0, length_)));
    }

    bool Render(Stereo& out, int64_t blockStart) override {
        for (const int64_t stop = Stop(out, blockStart); n_ < stop; ++n_) {
            filter_.Tick(rng_.Noise());
            double v = pass_ == Pass::High ? filter_.high : filter_.band;
            // The level ramps up over the first 22 samples, from 0 through half at sample 11, to
            // avoid a click at the onset.
            v *= env_ * gain_ * std::min(1.0, n_ / 22.0);
            env_ *= mul_;
            out.Add(start_ + n_ - blockStart, static_cast<float>(v * gl_), static_cast<float>(v * gr_));
        }
        return Sounding();
    }

  private:
    const float gain_;
    const Pass pass_;
    const double mul_;
    Rng rng_;
    Svf filter_;
    float gl_ = 0, gr_ = 0;
    double env_ = 1.0;
};

// Band-passed noise that climbs in pitch and swells, with separate noise and a slightly different
// band on each side for width.
class RiserSweep : public Sound {
  public:
    RiserSweep(int64_t start, int64_t length, float gain, double fromHz, double toHz, Rng& rng)
        : Sound(start, length), gain_(gain), fromHz_(fromHz), toHz_(toHz), rng_(rng) {
        // Two draws per sample, left then right. The length must be positive here, which Riser
        // checks before building the sound.
        rng.Skip(2 * static_cast<uint64_t>(length));
    }

    bool Render(Stereo& out, int64_t blockStart) override {
        for (const int64_t stop = Stop(out, blockStart); n_ < stop; ++n_) {
            const int64_t n = n_;
            double x = double(n) / length_;
            if (n % 32 == 0) {
                // Geometric sweep, equal musical steps in equal time: from 200 to 3200 Hz the
                // midpoint is 800 Hz. Both frequencies must be above zero.
                double hz = fromHz_ * std::pow(toHz_ / fromHz_, x);
                fl_.Set(hz, 2.0);
                fr_.Set(hz * 1.07, 2.0);
            }
            fl_.Tick(rng_.Noise());
            fr_.Tick(rng_.Noise());
            // Squaring x holds the swell back, to a quarter of the gain at halfway. The last
            // factor fades out the final 441 samples so the peak doesn't stop abruptly.
            double a = gain_ * x * x * std::min(1.0, (length_ - n) / 441.0);
            out.Add(start_ + n - blockStart, static_cast<float>(fl_.band * a), static_cast<float>(fr_.band * a));
        }
        return Sounding();
    }

  private:
    const float gain_;
    const double fromHz_, toHz_;
    Rng rng_;
    Svf fl_, fr_;
};

void AddNoise(Track& out, double t, float gain, double decay, double hz, double q, NoiseHit::Pass pass,
              float pan, Rng& rng) {
    out.Add(std::make_unique<NoiseHit>(SecondsToSample(t), gain, decay, hz, q, pass, pan, rng));
}

}  // namespace

void RenderVoice(const Patch& p, double hz, double start, double duration, float velocity, float pan,
                 Track& out, Rng& rng) {
    // Both lengths are at least one sample, because Note divides by the release and takes its
    // release level from the gated part.
    const int64_t gate = std::max<int64_t>(1, SecondsToSample(duration));
    const int64_t release = std::max<int64_t>(1, SecondsToSample(p.release));
    out.Add(std::make_unique<Note>(p, hz, SecondsToSample(start), gate, release, velocity, pan, rng));
}

void RenderVoice(const Patch& p, double hz, double start, double duration, float velocity, float pan,
                 Stereo& out, Rng& rng) {
    // Buffer index 0 is time zero here, and whatever runs past the end of the buffer is not
    // rendered.
    Track track;
    RenderVoice(p, hz, start, duration, velocity, pan, track, rng);
    track.RenderAll(out);
}

void Kick(Track& out, double t, float gain, const KickShape& shape, Rng& rng) {
    out.Add(std::make_unique<KickHit>(SecondsToSample(t), gain, shape, rng));
}

void Snare(Track& out, double t, float gain, Rng& rng) {
    // The tone uses no random numbers; the two noise layers take theirs in this order, so swapping
    // them changes the sound.
    out.Add(std::make_unique<SnareTone>(SecondsToSample(t), gain));
    AddNoise(out, t, gain * 0.9f, 0.09, 1800, 0.6, NoiseHit::Pass::Band, 0.0f, rng);
    AddNoise(out, t, gain * 0.5f, 0.05, 6000, 0.7, NoiseHit::Pass::High, 0.0f, rng);
}

void Clap(Track& out, double t, float gain, Rng& rng) {
    // Bursts start at 0, 9 and 18 ms, and the longer tail follows at 27 ms. Each takes its own
    // stretch of noise, so they are not copies of each other.
    for (int i = 0; i < 3; ++i)
        AddNoise(out, t + i * 0.009, gain * 0.8f, 0.012, 1300, 1.2, NoiseHit::Pass::Band, 0.0f, rng);
    AddNoise(out, t + 0.027, gain, 0.13, 1250, 1.0, NoiseHit::Pass::Band, 0.0f, rng);
}

void ClosedHat(Track& out, double t, float gain, Rng& rng) {
    AddNoise(out, t, gain, 0.03, 8000, 0.7, NoiseHit::Pass::High, 0.25f, rng);
}

void OpenHat(Track& out, double t, float gain, Rng& rng) {
    AddNoise(out, t, gain, 0.18, 7000, 0.7, NoiseHit::Pass::High, -0.25f, rng);
}

void Crash(Track& out, double t, float gain, Rng& rng) {
    // Two layers with different noise, cutoff and decay are panned to opposite sides, lasting 5.4
    // s and 4.8 s.
    AddNoise(out, t, gain, 0.9, 5000, 0.6, NoiseHit::Pass::High, -0.35f, rng);
    AddNoise(out, t, gain, 0.8, 6500, 0.6, NoiseHit::Pass::High, 0.35f, rng);
}

void Riser(Track& out, double t0, double t1, float gain, double fromHz, double toHz, Rng& rng) {
    const int64_t s0 = SecondsToSample(t0);
    // Taken as the difference of two sample positions, so the sweep ends exactly on the sample of
    // t1. An empty or reversed span adds nothing and draws nothing from rng.
    const int64_t length = SecondsToSample(t1) - s0;
    if (length <= 0) return;
    out.Add(std::make_unique<RiserSweep>(s0, length, gain, fromHz, toHz, rng));
}

void Clap(Stereo& out, double t, float gain, Rng& rng) {
    Track track;
    Clap(track, t, gain, rng);
    track.RenderAll(out);
}

void ClosedHat(Stereo& out, double t, float gain, Rng& rng) {
    Track track;
    ClosedHat(track, t, gain, rng);
    track.RenderAll(out);
}

void Crash(Stereo& out, double t, float gain, Rng& rng) {
    Track track;
    Crash(track, t, gain, rng);
    track.RenderAll(out);
}

}  // namespace content
