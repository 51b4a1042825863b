#pragma once
// Small signal-processing building blocks shared by the song and sound-effect synthesisers.
// Everything here is deterministic: no global state, no time, no hardware-dependent paths.

#include <cmath>
#include <cstdint>
#include <vector>

namespace content {

constexpr int kSampleRate = 44100;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2.0 * kPi;

// ---- Stereo buffer ---------------------------------------------------------------------------

struct Stereo {
    std::vector<float> l, r;
    Stereo() = default;
    explicit Stereo(size_t n) : l(n, 0.0f), r(n, 0.0f) {}
    size_t size() const { return l.size(); }
    void Resize(size_t n) { l.assign(n, 0.0f), r.assign(n, 0.0f); }
    void Add(int64_t i, float a, float b) {  // adds one frame, ignoring frames outside the buffer
        if (i < 0 || i >= static_cast<int64_t>(l.size())) return;
        l[i] += a;
        r[i] += b;
    }
};

// ---- Random numbers ---------------------------------------------------------------------------

// SplitMix64: tiny, fast and identical on every platform, unlike the standard distributions.
class Rng {
  public:
    explicit Rng(uint64_t seed) : state_(seed) {}
    uint64_t Next() {
        uint64_t z = (state_ += kGamma);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    double Uniform() { return static_cast<double>(Next() >> 11) * (1.0 / 9007199254740992.0); }  // [0,1)
    double Range(double a, double b) { return a + (b - a) * Uniform(); }                         // [a,b)
    int Int(int lo, int hi) {
        return lo + static_cast<int>(Next() % static_cast<uint64_t>(hi - lo));
    }  // [lo,hi)
    bool Chance(double p) { return Uniform() < p; }
    float Noise() { return static_cast<float>(Uniform() * 2.0 - 1.0); }  // white noise in [-1,1)
    // Moves on as if `draws` numbers had been drawn: a sound that draws its noise later, block by
    // block, takes a copy first, so every other sound still gets the numbers it would get in turn.
    void Skip(uint64_t draws) { state_ += draws * kGamma; }

  private:
    static constexpr uint64_t kGamma = 0x9E3779B97F4A7C15ull;
    uint64_t state_;
};

// ---- Helpers -----------------------------------------------------------------------------------

inline double MidiToHz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }
inline double DbToGain(double db) { return std::pow(10.0, db / 20.0); }
inline int64_t SecondsToSample(double t) { return static_cast<int64_t>(std::llround(t * kSampleRate)); }

// Equal-power pan: -1 left, 0 centre, +1 right.
inline void PanGains(float pan, float& gl, float& gr) {
    double a = (pan + 1.0) * 0.25 * kPi;
    gl = static_cast<float>(std::cos(a) * 1.41421356);
    gr = static_cast<float>(std::sin(a) * 1.41421356);
}

// PolyBLEP residual that removes most of the aliasing of a hard step in a saw or square wave.
inline double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1.0;
    }
    if (t > 1.0 - dt) {
        t = (t - 1.0) / dt;
        return t * t + t + t + 1.0;
    }
    return 0.0;
}

// ---- Oscillator --------------------------------------------------------------------------------

enum class Wave { Saw, Square, Triangle, Sine };

// One band-limited oscillator; phase in [0,1).
struct Osc {
    double phase = 0.0;
    double Tick(Wave w, double freq) {
        double dt = freq / kSampleRate;
        double v = 0.0;
        switch (w) {
            case Wave::Saw:
                v = 2.0 * phase - 1.0 - PolyBlep(phase, dt);
                break;
            case Wave::Square: {
                v = phase < 0.5 ? 1.0 : -1.0;
                v += PolyBlep(phase, dt);
                double t2 = phase + 0.5;
                if (t2 >= 1.0) t2 -= 1.0;
                v -= PolyBlep(t2, dt);
                break;
            }
            case Wave::Triangle:
                v = phase < 0.5 ? 4.0 * phase - 1.0 : 3.0 - 4.0 * phase;
                break;
            case Wave::Sine:
                v = std::sin(kTwoPi * phase);
                break;
        }
        phase += dt;
        if (phase >= 1.0) phase -= 1.0;
        return v;
    }
};

// ---- Filters -----------------------------------------------------------------------------------

// Topology-preserving state-variable filter (Simper); gives low, band and high pass at once.
struct Svf {
    double ic1 = 0, ic2 = 0, g = 0, k = 1, a1 = 0, a2 = 0, a3 = 0;
    double low = 0, band = 0, high = 0;
    void Set(double cutoff, double q) {
        cutoff = std::fmin(std::fmax(cutoff, 20.0), kSampleRate * 0.45);
        g = std::tan(kPi * cutoff / kSampleRate);
        k = 1.0 / q;
        a1 = 1.0 / (1.0 + g * (g + k));
        a2 = g * a1;
        a3 = g * a2;
    }
    void Tick(double x) {
        double v3 = x - ic2;
        double v1 = a1 * ic1 + a2 * v3;
        double v2 = ic2 + a2 * ic1 + a3 * v3;
        ic1 = 2 * v1 - ic1;
        ic2 = 2 * v2 - ic2;
        low = v2;
        band = v1;
        high = x - k * v1 - v2;
    }
};

// First-order low pass, for smoothing and gentle tone shaping.
struct OnePole {
    double a = 0, y = 0;
    void SetCutoff(double hz) { a = 1.0 - std::exp(-kTwoPi * hz / kSampleRate); }
    double Tick(double x) { return y += a * (x - y); }
};

// ---- Reverb ------------------------------------------------------------------------------------

// A compact Schroeder/Moorer reverb (the classic eight damped combs and four all-passes per side).
class Reverb {
  public:
    explicit Reverb(double roomSize = 0.84, double damping = 0.25) {
        static const int kComb[8] = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
        static const int kAllpass[4] = {556, 441, 341, 225};
        for (int side = 0; side < 2; ++side) {
            int spread = side * 23;
            for (int i = 0; i < 8; ++i) comb_[side][i].buf.assign(kComb[i] + spread, 0.0f);
            for (int i = 0; i < 4; ++i) allpass_[side][i].buf.assign(kAllpass[i] + spread, 0.0f);
        }
        feedback_ = static_cast<float>(roomSize);
        damp_ = static_cast<float>(damping);
    }
    // Processes the send buffer in place into the wet signal.
    void Process(Stereo& io) {
        for (size_t n = 0; n < io.size(); ++n) {
            float in = (io.l[n] + io.r[n]) * 0.015f;
            float outs[2];
            for (int side = 0; side < 2; ++side) {
                float acc = 0;
                for (auto& c : comb_[side]) {
                    float y = c.buf[c.pos];
                    c.store = y * (1 - damp_) + c.store * damp_;
                    c.buf[c.pos] = in + c.store * feedback_;
                    if (++c.pos == c.buf.size()) c.pos = 0;
                    acc += y;
                }
                for (auto& a : allpass_[side]) {
                    float b = a.buf[a.pos];
                    float y = -acc + b;
                    a.buf[a.pos] = acc + b * 0.5f;
                    if (++a.pos == a.buf.size()) a.pos = 0;
                    acc = y;
                }
                outs[side] = acc;
            }
            io.l[n] = outs[0];
            io.r[n] = outs[1];
        }
    }

  private:
    struct Line {
        std::vector<float> buf;
        size_t pos = 0;
        float store = 0;
    };
    Line comb_[2][8];
    Line allpass_[2][4];
    float feedback_, damp_;
};

// Soft knee limiter curve: linear up to the knee, then a tanh shoulder that never exceeds 1.
inline float SoftClip(float x, float knee = 0.8f) {
    float a = std::fabs(x);
    if (a <= knee) return x;
    float over = (a - knee) / (1.0f - knee);
    float y = knee + (1.0f - knee) * std::tanh(over);
    return x < 0 ? -y : y;
}

}  // namespace content
