/*
 * Composes and renders a complete song from a recipe. The length is rounded to whole phrases and
 * split into sections, the style selects patches and patterns, and the seed drives the melody.
 * RenderSong first places every note on one of five tracks, then renders those tracks block by
 * block through echo, filter, ducking and reverb into one mix, and finally fades and levels it.
 * Section times and song length come from the same planning code as the audio, so they agree with
 * it. The effects carry state from block to block, so blocks must be processed in order and
 * without gaps.
 */
#include "tools/content/lib/SongSynth.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <utility>

#include "tools/content/lib/Voices.h"

namespace content {

namespace {

// ---- Key and harmony ---------------------------------------------------------------------------

const int kMajor[7] = {0, 2, 4, 5, 7, 9, 11};
const int kMinor[7] = {0, 2, 3, 5, 7, 8, 10};

// Maps scale degrees to semitones and MIDI notes. Degrees may be negative or exceed 6; they then
// fall in lower or higher octaves. The scale pointer is not owned and must refer to seven entries
// that outlive the key.
struct Key {
    int tonic;
    const int* scale;
    int Semis(int degree) const {
        // Rounds down rather than towards zero, so that the index below stays within 0 to 6.
        // Degree -1 gives octave -1 and index 6, which in major is -12 + 11 = -1 semitone.
        int octave = degree >= 0 ? degree / 7 : -((-degree + 6) / 7);
        return 12 * octave + scale[degree - 7 * octave];
    }
    double Midi(int degree) const { return tonic + Semis(degree); }
};

// Chord tones of a chord on `root` (scale degrees), placed close to `centre` (MIDI) for smooth voicing.
std::vector<double> Voicing(const Key& key, int root, bool seventh, double centre) {
    std::vector<double> notes;
    int count = seventh ? 4 : 3;
    for (int i = 0; i < count; ++i) {
        // Stacks thirds by skipping every other scale degree. The loops below then shift the tone
        // by octaves into the 12 semitones from centre - 6 up to, but not including, centre + 6.
        // With tonic 60 in major, root 4 and centre 74, the tones 67, 71, 74 become 79, 71, 74.
        double m = key.Midi(root + 2 * i);
        while (m < centre - 6) m += 12;
        while (m >= centre + 6) m -= 12;
        notes.push_back(m);
    }
    // Low-to-high order matters to the caller: the arpeggio climbs by index, and stabs alternate
    // sides by index.
    std::sort(notes.begin(), notes.end());
    return notes;
}

// ---- Arrangement -------------------------------------------------------------------------------

enum class Sec { Intro, Build, Drop, Break, Outro };

const char* SecName(Sec s) {
    switch (s) {
        case Sec::Intro:
            return "intro";
        case Sec::Build:
            return "build";
        case Sec::Drop:
            return "drop";
        case Sec::Break:
            return "break";
        case Sec::Outro:
            return "outro";
    }
    return "";
}

// One section of the song. Bars count from the recipe's start time, and each section begins where
// the previous one ends.
struct Plan {
    Sec kind;
    int firstBar;
    int bars;
    int occurrence;  // 0 for the first drop, 1 for the second, ...
};

// Fast songs use phrases twice as long. RenderSong tests the same 135 to hold each chord for two
// bars, so a unit is four chords at any tempo; keep both thresholds equal.
int UnitBars(const SongSpec& s) { return s.bmp >= 135 ? 8 : 4; }

int Units(const SongSpec& s) {
    // At 120 bpm a unit of 4 bars lasts 8 s, so 94 s of music is 11.75 units and rounds to 12.
    double unitSeconds = UnitBars(s) * 4 * 60.0 / s.bmp;
    int units = static_cast<int>(std::lround((s.seconds - s.startTime) / unitSeconds));
    // Seven units is the least that gives each of the seven sections a phrase, so a very short
    // recipe comes out longer than it asked for.
    return std::max(units, 7);
}

std::vector<Plan> PlanSections(const SongSpec& s) {
    const Sec order[7] = {Sec::Intro, Sec::Build, Sec::Drop, Sec::Break, Sec::Build, Sec::Drop, Sec::Outro};
    int counts[7] = {1, 1, 1, 1, 1, 1, 1};
    const int grow[8] = {2, 5, 3, 5, 2, 0, 6, 3};  // where extra phrases go, in turn
    // Hands out the units beyond seven one at a time, cycling through grow. For 12 units the five
    // extras go to sections 2, 5, 3, 5, 2, which makes the counts 1, 1, 3, 2, 1, 3, 1. The two
    // builds (1 and 4) are not in the list and stay one unit long.
    for (int extra = Units(s) - 7, i = 0; extra > 0; --extra, ++i) counts[grow[i % 8]]++;
    std::vector<Plan> plans;
    int bar = 0, drops = 0, builds = 0;
    for (int i = 0; i < 7; ++i) {
        int occ = order[i] == Sec::Drop ? drops++ : order[i] == Sec::Build ? builds++ : 0;
        plans.push_back({order[i], bar, counts[i] * UnitBars(s), occ});
        bar += counts[i] * UnitBars(s);
    }
    return plans;
}

// ---- Style ---------------------------------------------------------------------------------------

struct BassStep {
    // The interval is in plain semitones, not scale degrees, so it stays the same whatever chord
    // is underneath.
    int step, len, semis;  // 16th step in the bar, length in 16ths, interval above the chord root
};

struct StyleConfig {
    Patch bass, chord, pad, lead, arp, breakLead;
    std::vector<std::pair<int, int>> stabs;  // chord hits (step, length) per bar; empty: sustained pad
    std::vector<BassStep> bassLine;
    bool seventh = false;
    bool hats16 = true;
    bool openHats = false;
    bool clap = true;
    bool arpInDrop = true;
    double swing = 0;  // delay of the off 16ths, as a fraction of a 16th
    KickShape kick;
    double duck = 0.45;  // depth of the sidechain dip after each kick
    double kickGain = 0.9;
    double leadGain = 1.0;
};

// Shared patches are filled in first and the style then replaces or adjusts them. That order
// matters, because three styles copy the finished pad into their chord patch. Each style supplies
// its own chord, lead, bass line and kick.
StyleConfig ConfigFor(Style style) {
    StyleConfig c;
    // Warm sustained pad shared by most styles.
    c.pad = {.wave = Wave::Saw,
             .unison = 3,
             .detuneCents = 12,
             .spread = 0.7,
             .attack = 0.4,
             .decay = 1.0,
             .sustain = 0.8,
             .release = 0.6,
             .cutoff = 1400,
             .envCutoff = 500,
             .filterDecay = 1.0,
             .q = 0.7,
             .gain = 0.05};
    c.bass = {.wave = Wave::Saw,
              .sub = 0.8,
              .attack = 0.003,
              .decay = 0.25,
              .sustain = 0.6,
              .release = 0.05,
              .cutoff = 300,
              .envCutoff = 900,
              .filterDecay = 0.12,
              .q = 1.1,
              .gain = 0.20};
    c.arp = {.wave = Wave::Square,
             .attack = 0.002,
             .decay = 0.12,
             .sustain = 0.0,
             .release = 0.08,
             .cutoff = 1200,
             .envCutoff = 3000,
             .filterDecay = 0.1,
             .q = 0.9,
             .gain = 0.05};
    c.breakLead = {.wave = Wave::Sine,
                   .attack = 0.002,
                   .decay = 0.9,
                   .sustain = 0.0,
                   .release = 0.4,
                   .cutoff = 9000,
                   .q = 0.7,
                   .fmRatio = 3.5,
                   .fmIndex = 2.2,
                   .fmDecay = 0.5,
                   .gain = 0.11};
    switch (style) {
        case Style::House:
            c.chord = {.wave = Wave::Sine,
                       .unison = 1,
                       .attack = 0.002,
                       .decay = 0.35,
                       .sustain = 0.0,
                       .release = 0.12,
                       .cutoff = 7000,
                       .q = 0.7,
                       .fmRatio = 1.0,
                       .fmIndex = 1.6,
                       .fmDecay = 0.25,
                       .gain = 0.07};  // electric-piano stabs
            c.stabs = {{3, 2}, {6, 2}, {11, 2}, {14, 2}};
            // The bass falls halfway between the kicks, which sit on steps 0, 4, 8 and 12, and
            // alternates between the root and its octave.
            c.bassLine = {{2, 2, 0}, {6, 2, 12}, {10, 2, 0}, {14, 2, 12}};
            c.lead = {.wave = Wave::Saw,
                      .unison = 2,
                      .detuneCents = 8,
                      .spread = 0.4,
                      .attack = 0.004,
                      .decay = 0.25,
                      .sustain = 0.25,
                      .release = 0.15,
                      .cutoff = 900,
                      .envCutoff = 4500,
                      .filterDecay = 0.18,
                      .q = 1.0,
                      .gain = 0.09};
            c.openHats = true;
            c.kick = {165, 48, 0.22};
            break;
        case Style::Synthpop:
            c.chord = c.pad;
            c.bassLine = {{0, 2, 0}, {2, 2, 0},  {4, 2, 0},  {6, 2, 12},
                          {8, 2, 0}, {10, 2, 0}, {12, 2, 7}, {14, 2, 12}};
            c.lead = {.wave = Wave::Square,
                      .attack = 0.01,
                      .decay = 0.4,
                      .sustain = 0.6,
                      .release = 0.12,
                      .cutoff = 2200,
                      .envCutoff = 2000,
                      .filterDecay = 0.3,
                      .q = 0.8,
                      .vibCents = 18,
                      .vibRate = 5.5,
                      .vibDelay = 0.25,
                      .gain = 0.08};
            c.hats16 = false;
            c.clap = false;
            c.kick = {150, 50, 0.25};
            break;
        case Style::Chill:
            c.chord = {.wave = Wave::Sine,
                       .unison = 2,
                       .detuneCents = 6,
                       .spread = 0.5,
                       .attack = 0.004,
                       .decay = 1.4,
                       .sustain = 0.25,
                       .release = 0.5,
                       .cutoff = 5000,
                       .q = 0.7,
                       .fmRatio = 1.0,
                       .fmIndex = 1.1,
                       .fmDecay = 0.6,
                       .gain = 0.07};  // soft Rhodes-like keys
            c.bass = {.wave = Wave::Triangle,
                      .sub = 0.9,
                      .attack = 0.006,
                      .decay = 0.5,
                      .sustain = 0.7,
                      .release = 0.08,
                      .cutoff = 500,
                      .envCutoff = 300,
                      .filterDecay = 0.2,
                      .q = 0.7,
                      .gain = 0.22};
            // Offsets 7 and 10 are the fifth and the minor seventh above the chord root.
            c.bassLine = {{0, 6, 0}, {6, 2, 7}, {8, 6, 0}, {14, 2, 10}};
            c.lead = {.wave = Wave::Triangle,
                      .attack = 0.03,
                      .decay = 0.6,
                      .sustain = 0.6,
                      .release = 0.25,
                      .cutoff = 3000,
                      .q = 0.7,
                      .vibCents = 14,
                      .vibRate = 4.8,
                      .vibDelay = 0.3,
                      .gain = 0.13};
            c.seventh = true;
            c.hats16 = false;
            c.clap = false;
            c.arpInDrop = false;
            // Odd 16ths come a third of a 16th late: at 90 bpm a 16th is about 167 ms, so they
            // move by about 55 ms.
            c.swing = 0.33;
            c.kick = {130, 52, 0.28};
            c.duck = 0.25;
            break;
        case Style::Disco:
            c.chord = {.wave = Wave::Square,
                       .unison = 1,
                       .attack = 0.002,
                       .decay = 0.09,
                       .sustain = 0.0,
                       .release = 0.05,
                       .cutoff = 2500,
                       .envCutoff = 2500,
                       .filterDecay = 0.05,
                       .q = 1.2,
                       .gain = 0.06};  // muted guitar chops
            c.stabs = {{2, 1}, {6, 1}, {9, 1}, {10, 1}, {14, 1}};
            c.bassLine = {{0, 2, 0}, {2, 2, 12},  {4, 2, 0},  {6, 2, 12},
                          {8, 2, 0}, {10, 2, 12}, {12, 2, 0}, {14, 2, 12}};
            c.lead = {.wave = Wave::Saw,
                      .unison = 2,
                      .detuneCents = 10,
                      .spread = 0.5,
                      .attack = 0.025,
                      .decay = 0.3,
                      .sustain = 0.7,
                      .release = 0.1,
                      .cutoff = 1200,
                      .envCutoff = 2500,
                      .filterDecay = 0.15,
                      .q = 0.8,
                      .gain = 0.08};  // brass-like
            c.openHats = true;
            c.kick = {155, 50, 0.22};
            break;
        case Style::Hyper:
            c.chord = c.pad;
            // Starts from the shared pad, but the attack drops from 0.4 to 0.05 s so that the
            // chord speaks almost at once.
            c.chord.attack = 0.05;
            c.chord.gain = 0.055;
            c.bassLine = {{2, 2, 0}, {6, 2, 0}, {10, 2, 0}, {14, 2, 0}};
            c.lead = {.wave = Wave::Saw,
                      .unison = 3,
                      .detuneCents = 18,
                      .spread = 0.8,
                      .attack = 0.005,
                      .decay = 0.3,
                      .sustain = 0.6,
                      .release = 0.15,
                      .cutoff = 2500,
                      .envCutoff = 3500,
                      .filterDecay = 0.2,
                      .q = 0.8,
                      .gain = 0.07};
            c.openHats = true;
            c.kick = {180, 52, 0.16};
            break;
        case Style::Dreamy:
            c.chord = c.pad;
            c.chord.attack = 0.8;
            c.chord.cutoff = 1100;
            c.bass = {.wave = Wave::Sine,
                      .sub = 0.0,
                      .attack = 0.01,
                      .decay = 0.8,
                      .sustain = 0.8,
                      .release = 0.2,
                      .cutoff = 800,
                      .q = 0.7,
                      .gain = 0.30};
            c.bassLine = {{0, 8, 0}, {8, 6, 7}, {14, 2, 12}};
            c.lead = {.wave = Wave::Sine,
                      .attack = 0.003,
                      .decay = 1.2,
                      .sustain = 0.1,
                      .release = 0.6,
                      .cutoff = 8000,
                      .q = 0.7,
                      .fmRatio = 2.0,
                      .fmIndex = 1.8,
                      .fmDecay = 0.8,
                      .gain = 0.14};
            c.arp.wave = Wave::Triangle;
            c.arp.gain = 0.07;
            c.seventh = true;
            c.hats16 = false;
            c.clap = false;
            c.kick = {140, 48, 0.26};
            c.duck = 0.35;
            break;
    }
    return c;
}

// ---- Melody --------------------------------------------------------------------------------------

struct MelodyNote {
    int point;   // grid point from the phrase start (16 points per chord)
    int len;     // in grid points
    int degree;  // scale degree, 0 = tonic an octave above the key's tonic
    float vel;
};

// Returns the root, third or fifth closest to target. Nine degrees are searched and chord tones
// repeat every seven, so one is always found. The scan goes upwards and needs a strictly smaller
// distance, so a tie goes to the lower tone: target 1 over root 0 gives 0, not 2.
int NearestChordTone(int target, int chordRoot) {
    int best = target, bestDist = 99;
    for (int d = target - 4; d <= target + 4; ++d) {
        // The second modulo keeps the remainder positive for negative differences: -3 becomes 4,
        // the fifth.
        int rel = ((d - chordRoot) % 7 + 7) % 7;
        if (rel == 0 || rel == 2 || rel == 4) {
            int dist = std::abs(d - target);
            if (dist < bestDist) best = d, bestDist = dist;
        }
    }
    return best;
}

// Notes of two chords' worth of melody (32 grid points) over the chords a and b.
std::vector<MelodyNote> MakePair(Rng& rng, int chordA, int chordB, bool sparse, int& degree) {
    // Picks the rhythm first and the pitches second. The degree argument is both input and output:
    // the line goes on from where the previous pair stopped, so the order of calls shapes the
    // melody.
    std::vector<int> onsets;
    // With a breath, no note starts in the last four points and the last one ends by point 28,
    // which leaves a gap before the next pair.
    bool breath = rng.Chance(0.7);
    for (int p = 0; p < 32; ++p) {
        int q = p % 16;
        // The stronger the position, the likelier a note: points 0 and 8 of a chord first, then 4
        // and 12, then the other even points, with odd points rare.
        double prob = q % 8 == 0 ? 0.85 : q % 4 == 0 ? 0.55 : q % 2 == 0 ? 0.4 : (sparse ? 0.05 : 0.14);
        if (breath && p >= 28) prob = 0;
        // The first point always gets a note, so a pair is never empty.
        if (p == 0 || rng.Chance(prob)) onsets.push_back(p);
    }
    std::vector<MelodyNote> notes;
    for (size_t i = 0; i < onsets.size(); ++i) {
        int p = onsets[i];
        int next = i + 1 < onsets.size() ? onsets[i + 1] : (breath ? 28 : 32);
        // A note lasts until the next onset but at most 8 points, so a wider gap ends in a rest.
        int len = std::min(next - p, 8);
        int chord = p < 16 ? chordA : chordB;
        int q = p % 16;
        // Points 0 and 8 of a chord land on a chord tone, points 4 and 12 do so half the time, and
        // the rest move freely along the scale.
        if (q % 8 == 0 || (q % 4 == 0 && rng.Chance(0.5))) {
            degree = NearestChordTone(degree + rng.Int(-2, 3), chord);
        } else {
            // Of these moves, 64% go to a neighbouring degree, 20% skip two, 8% repeat the note
            // and 8% leap by three.
            double r = rng.Uniform();
            int step = r < 0.32   ? -1
                       : r < 0.64 ? 1
                       : r < 0.74 ? -2
                       : r < 0.84 ? 2
                       : r < 0.92 ? 0
                                  : (rng.Chance(0.5) ? 3 : -3);
            degree += step;
        }
        // Reflects the line back into the range -2 to 9 instead of clamping it, so it turns round
        // at the edge rather than sticking there: 11 becomes 7, and -4 becomes 0.
        if (degree > 9) degree -= 2 * (degree - 9);
        if (degree < -2) degree += 2 * (-2 - degree);
        float vel = q % 8 == 0 ? 1.0f : q % 4 == 0 ? 0.85f : 0.7f;
        notes.push_back({p, len, degree, vel});
    }
    return notes;
}

// A phrase over eight chords: A B A B', where B' lands on the tonic.
std::vector<MelodyNote> MakePhrase(Rng& rng, const int prog[4], bool sparse) {
    // The opening aims near the third of the scale, moved to a tone of the first chord.
    int degree = NearestChordTone(2, prog[0]);
    std::vector<MelodyNote> a = MakePair(rng, prog[0], prog[1], sparse, degree);
    std::vector<MelodyNote> b = MakePair(rng, prog[2], prog[3], sparse, degree);
    std::vector<MelodyNote> phrase;
    // Copies a part into the phrase, shifted by whole pairs of 32 points; four pairs make 128
    // points, the phrase length RenderSong steps by.
    auto append = [&](const std::vector<MelodyNote>& part, int offset) {
        for (MelodyNote n : part) {
            n.point += offset;
            phrase.push_back(n);
        }
    };
    append(a, 0);
    append(b, 32);
    append(a, 64);
    std::vector<MelodyNote> ending = b;
    if (!ending.empty()) {
        MelodyNote& last = ending.back();
        // Goes to the closer tonic: degree 4 is three steps from 7 and four from 0, while degree 3
        // is closer to 0.
        int tonic = last.degree >= 4 ? 7 : 0;
        last.degree = tonic;
        // Holds the last note to the end of the pair, even beyond the usual 8 points: from point
        // 20 it lasts 12. The position still counts from the start of the pair, so this has to
        // happen before append shifts it.
        last.len = 32 - last.point;
    }
    append(ending, 96);
    return phrase;
}

// ---- Mixing helpers ----------------------------------------------------------------------------

// Bus levels: drums and the pitched parts about equally loud, the reverb well behind them.
constexpr float kDrumBus = 0.6f;
// The bass is folded into the music bus before this gain applies, so its real level in the mix is
// 0.4 * 2.4 = 0.96.
constexpr float kMusicBus = 2.4f;
constexpr float kWetBus = 2.0f;
// The bass sits well under the kick in the low band, so every kick stands out from what precedes it.
constexpr float kBassBus = 0.4f;

// The echo, the cutoff automation and the ducks keep their position across blocks, so this size
// governs the working memory and not where their changes fall. 4096 frames are about 93 ms.
constexpr size_t kBlockFrames = 4096;  // frames every bus renders at a time

// Stereo ping-pong echo, used on the lead.
class PingPong {
  public:
    // The delay must amount to at least one sample, because Process reads the first element of
    // each line unconditionally.
    PingPong(double delaySeconds, float feedback, float wet)
        : left_(static_cast<size_t>(delaySeconds * kSampleRate), 0.0f),
          right_(left_.size(), 0.0f),
          feedback_(feedback),
          wet_(wet) {}

    void Process(Stereo& io) {
        for (size_t n = 0; n < io.size(); ++n) {
            // Both delayed samples are read before their slots are overwritten. Input enters the
            // left line only, and each line feeds the other, so an echo is heard on the left after
            // one delay, on the right after two at 0.32 of that level, and on the left again after
            // three at 0.32 squared.
            float dl = left_[pos_], dr = right_[pos_];
            float inMono = (io.l[n] + io.r[n]) * 0.5f;
            left_[pos_] = inMono + dr * feedback_;
            right_[pos_] = dl * feedback_;
            if (++pos_ == left_.size()) pos_ = 0;
            io.l[n] += dl * wet_;
            io.r[n] += dr * wet_;
        }
    }

  private:
    std::vector<float> left_, right_;
    const float feedback_, wet_;
    size_t pos_ = 0;
};

// A low pass whose cutoff follows (time, Hz) points, gliding exponentially from one to the next.
class CutoffAutomation {
  public:
    // The points must be in time order and the times must not fall back between calls, since the
    // segment index only moves forward.
    explicit CutoffAutomation(std::vector<std::pair<double, double>> points) : points_(std::move(points)) {}

    void Process(Stereo& io, size_t blockStart) {
        for (size_t i = 0; i < io.size(); ++i) {
            const size_t n = blockStart + i;
            // Retuning follows the absolute sample number, so block borders do not shift it.
            // Sample 0 qualifies, which means that a song processed from its start sets both
            // filters before their first tick.
            if (n % 32 == 0) {
                double t = double(n) / kSampleRate;
                while (seg_ + 1 < points_.size() && points_[seg_ + 1].first <= t) ++seg_;
                // Before the first point and after the last one the cutoff holds that point's
                // value; with no points it stays at 19000 Hz.
                double hz = points_.empty() ? 19000 : points_[seg_].second;
                if (seg_ + 1 < points_.size() && t >= points_[seg_].first) {
                    double span = points_[seg_ + 1].first - points_[seg_].first;
                    double x = span > 0 ? (t - points_[seg_].first) / span : 0;
                    // Interpolates by ratio, so equal times cover equal musical intervals: halfway
                    // from 350 to 9000 Hz is about 1775 Hz, not 4675. Both frequencies must be
                    // above zero.
                    hz = points_[seg_].second * std::pow(points_[seg_ + 1].second / points_[seg_].second, x);
                }
                fl_.Set(hz, 0.8);
                fr_.Set(hz, 0.8);
            }
            fl_.Tick(io.l[i]);
            fr_.Tick(io.r[i]);
            io.l[i] = static_cast<float>(fl_.low);
            io.r[i] = static_cast<float>(fr_.low);
        }
    }

  private:
    const std::vector<std::pair<double, double>> points_;
    size_t seg_ = 0;
    Svf fl_, fr_;
};

// Sidechain: a dip after every kick, down by `depth` over the look-ahead, then back with the release.
class Duck {
  public:
    // beatStarts: the sample of every beat, then the end of the last one; the dip starts `lookahead`
    // seconds before each.
    Duck(const std::vector<int64_t>& beatStarts, double depth, double lookahead, double release)
        : depth_(depth), lookahead_(lookahead), release_(release) {
        const int64_t ahead = SecondsToSample(lookahead);
        // Dips are stored by where they begin, ahead of the kick. The sample numbers are signed
        // because a beat close to time zero can push its dip before the song starts.
        for (int64_t s : beatStarts) starts_.push_back(s - ahead);
    }

    void Process(Stereo& io, int64_t blockStart) {
        for (size_t i = 0; i < io.size(); ++i) {
            const int64_t n = blockStart + static_cast<int64_t>(i);
            while (beat_ + 1 < starts_.size() && n >= starts_[beat_ + 1]) ++beat_;
            // The final entry only closes the last beat and starts no dip; before the first dip
            // and after that entry the signal passes unchanged.
            if (beat_ + 1 >= starts_.size() || n < starts_[beat_]) continue;
            double d = double(n - starts_[beat_]) / kSampleRate;
            // Falls in a straight line to 1 - depth exactly at the kick, then recovers
            // exponentially. With depth 0.45 the gain is 0.55 at the kick and about 0.83 one
            // release time later. A zero look-ahead never takes the first branch, so it does not
            // divide by zero.
            double g = d < lookahead_ ? 1.0 - depth_ * d / lookahead_
                                      : 1.0 - depth_ * std::exp(-(d - lookahead_) / release_);
            io.l[i] *= static_cast<float>(g);
            io.r[i] *= static_cast<float>(g);
        }
    }

  private:
    const double depth_, lookahead_, release_;
    std::vector<int64_t> starts_;
    size_t beat_ = 0;
};

// Running loudness of a signal that comes block by block.
struct Loudness {
    double sum = 0;
    size_t frames = 0;
    void Add(const Stereo& s) {
        for (size_t n = 0; n < s.size(); ++n) sum += double(s.l[n]) * s.l[n] + double(s.r[n]) * s.r[n];
        frames += s.size();
    }
    double Db() const {
        // Both channels are summed, hence twice the frames; the minimum of 1 covers a signal with
        // no frames.
        double rms = std::sqrt(sum / std::max<size_t>(1, 2 * frames));
        // The floor turns silence into -240 dB instead of minus infinity.
        return 20.0 * std::log10(std::max(rms, 1e-12));
    }
};

double RmsDb(const Stereo& s) {
    Loudness loudness;
    loudness.Add(s);
    return loudness.Db();
}

}  // namespace

// ---- Public ----------------------------------------------------------------------------------------

int SongBeats(const SongSpec& recipe) { return Units(recipe) * UnitBars(recipe) * 4; }

// The length follows the rounded phrases, not the requested seconds: 96 s at 120 bpm with a start
// time of 2 s gives 192 beats and a total of 98 s.
double SongSeconds(const SongSpec& recipe) { return recipe.startTime + SongBeats(recipe) * 60.0 / recipe.bmp; }

std::vector<SectionSpan> SongSections(const SongSpec& recipe) {
    std::vector<SectionSpan> spans;
    const double bar = 4 * 60.0 / recipe.bmp;
    for (const Plan& p : PlanSections(recipe))
        spans.push_back({SecName(p.kind), recipe.startTime + p.firstBar * bar,
                         recipe.startTime + (p.firstBar + p.bars) * bar});
    return spans;
}

RenderedSong RenderSong(const SongSpec& recipe) {
    const double beat = 60.0 / recipe.bmp;
    const double sixteenth = beat / 4;
    const int beats = SongBeats(recipe);
    const double length = SongSeconds(recipe);
    const size_t frames = static_cast<size_t>(SecondsToSample(length));
    const Key key{recipe.tonic, recipe.minor ? kMinor : kMajor};
    const StyleConfig cfg = ConfigFor(recipe.style);
    const int barsPerChord = recipe.bmp >= 135 ? 2 : 1;
    // On fast songs a melody point is an eighth instead of a 16th, so 16 points span one chord at
    // any tempo.
    const int grid = barsPerChord;  // 16ths per melody grid point
    // One generator serves the melodies, the drums and the voices in turn. Adding, removing or
    // reordering a call that draws from it changes what follows for the same seed.
    Rng rng(recipe.seed);

    auto stepTime = [&](double step) { return recipe.startTime + step * sixteenth; };
    // Only odd 16ths are delayed, so beats and eighths stay on the grid in a swung style.
    auto swung = [&](int step) { return stepTime(step + (step % 2 == 1 ? cfg.swing : 0.0)); };

    Track drumTrack, musicTrack, bassTrack, leadTrack, sendTrack;
    RenderedSong out;
    out.beats = beats;
    out.sections = SongSections(recipe);

    std::vector<MelodyNote> phrase = MakePhrase(rng, recipe.progression, recipe.style == Style::Dreamy);
    std::vector<MelodyNote> breakPhrase = MakePhrase(rng, recipe.progression, true);
    const int phrasePoints = 8 * 16;

    std::vector<Plan> plans = PlanSections(recipe);
    std::vector<std::pair<double, double>> cutoffs;  // (time, Hz) automation of the music bus

    // Count-in: a soft high swell into the first beat.
    Riser(drumTrack, 0.0, recipe.startTime, 0.05f, 2500, 7000, rng);

    for (const Plan& plan : plans) {
        const double secStart = stepTime(plan.firstBar * 16.0);
        const double secEnd = stepTime((plan.firstBar + plan.bars) * 16.0);
        const bool drop = plan.kind == Sec::Drop;
        // Each section adds a point at its start and one at its end. Neighbours share the boundary
        // time, so where their values differ the cutoff jumps: it drops from 19000 to 1100 Hz as a
        // drop gives way to the break, but runs on smoothly at 9000 Hz from intro to build.
        switch (plan.kind) {
            case Sec::Intro:
                cutoffs.push_back({secStart, 350}), cutoffs.push_back({secEnd, 9000});
                break;
            case Sec::Build:
                cutoffs.push_back({secStart, 9000}), cutoffs.push_back({secEnd, 16000});
                break;
            case Sec::Drop:
                cutoffs.push_back({secStart, 19000}), cutoffs.push_back({secEnd, 19000});
                break;
            case Sec::Break:
                cutoffs.push_back({secStart, 1100}), cutoffs.push_back({secEnd, 7000});
                break;
            case Sec::Outro:
                cutoffs.push_back({secStart, 16000}), cutoffs.push_back({secEnd, 700});
                break;
        }
        if (drop || plan.kind == Sec::Outro) Crash(drumTrack, secStart, drop ? 0.16f : 0.1f, rng);
        if (plan.kind == Sec::Build) Riser(drumTrack, secStart, secEnd, 0.09f, 300, 6000, rng);

        for (int lb = 0; lb < plan.bars; ++lb) {
            const int bar = plan.firstBar + lb;
            const int barStep = bar * 16;
            const bool secondHalf = lb >= plan.bars / 2;
            const bool lastBar = lb == plan.bars - 1;
            // Chords count from the start of the song. Sections are whole units of four chords, so
            // each one still opens on the first chord of the progression.
            const int slot = bar / barsPerChord;
            const int chordRoot = recipe.progression[slot % 4];
            const int chordDegreeForBass = chordRoot;
            // Places the bass an octave below the chord root, and one more octave down if that is
            // still above MIDI 47: root 60 gives 48 and then 36, while root 57 stays at 45.
            const double bassRoot =
                key.Midi(chordDegreeForBass) - 12 + (key.Midi(chordDegreeForBass) - 12 > 47 ? -12 : 0);

            // Drums: the kick on every beat, everywhere.
            float kickGain = static_cast<float>(cfg.kickGain * (drop ? 1.5 : 1.4));
            // The ducks below dip on every beat without looking at the drum track, so a kick left
            // out here would leave a dip with nothing in it.
            for (int b = 0; b < 4; ++b) Kick(drumTrack, stepTime(barStep + 4 * b), kickGain, cfg.kick, rng);

            bool backbeat = plan.kind == Sec::Build || drop || (plan.kind == Sec::Outro && !secondHalf) ||
                            (plan.kind == Sec::Intro && secondHalf && plan.bars >= 8);
            if (backbeat) {
                for (int s : {4, 12}) {
                    if (cfg.clap)
                        Clap(drumTrack, stepTime(barStep + s), 0.30f, rng);
                    else
                        Snare(drumTrack, stepTime(barStep + s), 0.30f, rng);
                }
                if (recipe.style == Style::Chill || recipe.style == Style::Hyper) {
                    // Quiet ghost notes: eight odd steps at a 12% chance give about one per bar.
                    for (int s = 1; s < 16; s += 2)
                        if (rng.Chance(0.12)) Snare(drumTrack, swung(barStep + s), 0.07f, rng);
                }
            }
            // Snare roll into each drop.
            if (plan.kind == Sec::Build && lb >= plan.bars - 2) {
                // The roll runs in eighths in the second-to-last bar and in 16ths in the last.
                int every = lastBar ? 1 : 2;
                for (int s = 0; s < 16; s += every) {
                    // The level climbs steadily across both bars, from 0.08 at the first hit to
                    // about 0.27 at the last.
                    float v = static_cast<float>(0.08 + 0.2 * (lb - plan.bars + 2 + s / 16.0) / 2.0);
                    Snare(drumTrack, stepTime(barStep + s), v, rng);
                }
            }
            // Hats.
            if (plan.kind != Sec::Break || secondHalf) {
                // Odd 16ths sound only in the drops of styles with hats16. The tests below thin
                // the pattern out: the first half of the intro and the second half of the break
                // keep just steps 2, 6, 10 and 14, and other sections play eighths.
                bool full = drop && cfg.hats16;
                for (int s = 0; s < 16; ++s) {
                    bool offbeat = s % 4 == 2;
                    bool eighth = s % 2 == 0;
                    if (plan.kind == Sec::Intro && !secondHalf && !offbeat) continue;
                    if (plan.kind == Sec::Break && !offbeat) continue;
                    if (!full && !eighth) continue;
                    if (offbeat && cfg.openHats && (drop || plan.kind == Sec::Build)) {
                        OpenHat(drumTrack, swung(barStep + s), 0.18f, rng);
                    } else {
                        float v = offbeat ? 0.22f : (s % 4 == 0 ? 0.14f : 0.10f);
                        ClosedHat(drumTrack, swung(barStep + s), v, rng);
                    }
                }
            }

            // Bass.
            bool bass = plan.kind == Sec::Build || drop || (plan.kind == Sec::Outro && !secondHalf) ||
                        (plan.kind == Sec::Intro && secondHalf);
            if (bass) {
                for (const BassStep& bs : cfg.bassLine) {
                    double t = stepTime(barStep + bs.step);
                    // Notes stop at 85% of their length to separate repeated ones, and those on a
                    // beat are a little louder.
                    RenderVoice(cfg.bass, MidiToHz(bassRoot + bs.semis), t, bs.len * sixteenth * 0.85,
                                bs.step % 4 == 0 ? 1.0f : 0.85f, 0.0f, bassTrack, rng);
                }
            }

            // Chords: stabs in the busy sections, a sustained pad elsewhere.
            std::vector<double> voicing = Voicing(key, chordRoot, cfg.seventh, recipe.tonic + 14.0);
            bool stabsNow = !cfg.stabs.empty() && (drop || plan.kind == Sec::Build);
            if (stabsNow) {
                for (auto [s, len] : cfg.stabs)
                    for (size_t v = 0; v < voicing.size(); ++v)
                        RenderVoice(cfg.chord, MidiToHz(voicing[v]), swung(barStep + s), len * sixteenth,
                                    0.9f, (v % 2 ? 0.25f : -0.25f), musicTrack, rng);
            }
            // In a drop the pad plays under the stabs; in a build, a style with stabs plays them
            // alone, and this block, including its reverb layer, is skipped.
            if (!stabsNow || drop) {
                // Held chords start only in the first bar of their chord, because dur already
                // covers all of its bars.
                if (bar % barsPerChord == 0) {
                    // A style with stabs has a chord patch made for short hits, so it sustains
                    // with the pad instead; the others sustain with their own chord patch.
                    const Patch& p = stabsNow || !cfg.stabs.empty() ? cfg.pad : cfg.chord;
                    double dur = barsPerChord * 16 * sixteenth;
                    if (recipe.style == Style::Chill && !stabsNow) {
                        // Keys: the chord on the one, again on the "and" of three.
                        for (size_t v = 0; v < voicing.size(); ++v) {
                            float pan = v % 2 ? 0.3f : -0.3f;
                            RenderVoice(p, MidiToHz(voicing[v]), stepTime(barStep), 10 * sixteenth, 0.9f, pan,
                                        musicTrack, rng);
                            // The second hit starts on step 11 and lasts five 16ths, which carries
                            // it to the end of the bar.
                            RenderVoice(p, MidiToHz(voicing[v]), swung(barStep + 11), 5 * sixteenth, 0.7f,
                                        pan, musicTrack, rng);
                        }
                    } else {
                        for (size_t v = 0; v < voicing.size(); ++v)
                            RenderVoice(p, MidiToHz(voicing[v]), stepTime(barStep), dur, 0.8f, 0.0f, musicTrack,
                                        rng);
                    }
                    for (size_t v = 0; v < voicing.size(); ++v)  // pads also feed the reverb
                        RenderVoice(cfg.pad, MidiToHz(voicing[v] + 12), stepTime(barStep), dur, 0.5f, 0.0f,
                                    sendTrack, rng);
                }
            }

            // Arpeggio: up and down through the chord, an octave above the pad.
            bool arp = (drop && cfg.arpInDrop) || (plan.kind == Sec::Build && secondHalf) ||
                       (recipe.style == Style::Dreamy && plan.kind == Sec::Break);
            if (arp) {
                static const int kPattern[8] = {0, 1, 2, 3, 2, 1, 0, 2};
                int every = recipe.bmp >= 135 ? 2 : 1;
                for (int s = 0; s < 16; s += every) {
                    // Index 3 depends on the chord size. With three tones it lies past the end and
                    // becomes the lowest tone one octave above its arpeggio pitch; with four tones
                    // it is simply the highest one.
                    int idx = kPattern[(s / every) % 8] % static_cast<int>(voicing.size() + 1);
                    double m = idx < static_cast<int>(voicing.size()) ? voicing[idx] + 12 : voicing[0] + 24;
                    float pan = (s / every) % 2 ? 0.45f : -0.45f;
                    // The same note is rendered twice, here for the reverb send and below for the
                    // dry music bus.
                    RenderVoice(cfg.arp, MidiToHz(m), swung(barStep + s), every * sixteenth * 0.9, 0.8f, pan,
                                sendTrack, rng);
                    RenderVoice(cfg.arp, MidiToHz(m), swung(barStep + s), every * sixteenth * 0.9, 0.8f, pan,
                                musicTrack, rng);
                }
            }
        }

        // Lead: the song's phrase in the drops, the bell version in the break.
        if (drop || plan.kind == Sec::Break) {
            const std::vector<MelodyNote>& ph = drop ? phrase : breakPhrase;
            const Patch& patch = drop ? cfg.lead : cfg.breakLead;
            int firstPoint = plan.firstBar * 16 / grid;
            int endPoint = (plan.firstBar + plan.bars) * 16 / grid;
            // Phrases are aligned to the song, not to the section, which keeps melody and chords
            // in step. At one bar per chord, a drop at bar 12 starts at point 192, so base is 128
            // and the melody enters halfway through the phrase.
            for (int base = firstPoint - firstPoint % phrasePoints; base < endPoint; base += phrasePoints) {
                for (const MelodyNote& n : ph) {
                    int point = base + n.point;
                    // Notes are kept or dropped by where they start; one that starts just before
                    // the border may ring past it.
                    if (point < firstPoint || point >= endPoint) continue;
                    int step = point * grid;
                    double dur = n.len * grid * sixteenth * 0.92;
                    double midi = key.Midi(n.degree) + 12;
                    RenderVoice(patch, MidiToHz(midi), swung(step), dur,
                                n.vel * static_cast<float>(cfg.leadGain), 0.0f, leadTrack, rng);
                }
            }
        }
    }
    // Final hit on the last beat.
    Crash(drumTrack, stepTime((beats - 1) * 4.0), 0.12f, rng);

    // Every bus goes through its effects a block at a time, straight into the mix: no bus is ever
    // held for the whole song.
    PingPong echo(beat * 0.75, 0.32f, 0.28f);
    CutoffAutomation musicFilter(cutoffs);  // intro opens up, break closes, outro fades into the dark
    // The music dips at each kick, which makes the groove pump. The bass dips deeper and a few
    // milliseconds ahead (a look-ahead duck), so kick and bass never smear into each other.
    std::vector<int64_t> beatStarts;
    // One entry more than there are beats: the last marks the end of the final beat, as Duck
    // expects.
    for (int b = 0; b <= beats; ++b) beatStarts.push_back(SecondsToSample(stepTime(b * 4.0)));
    Duck musicDuck(beatStarts, cfg.duck, 0.003, beat * 0.32);
    Duck bassDuck(beatStarts, 0.9, 0.008, beat * 0.3);
    Reverb reverb;
    // Only the presence of the variable counts, not its value. It adds measurements and a line on
    // stderr and leaves the audio unchanged.
    const bool debug = std::getenv("VELMORA_CONTENT_DEBUG") != nullptr;
    Loudness drumsLoudness, musicLoudness, wetLoudness;

    // The mix grows a block at a time into memory reserved up front, so it occupies only what has
    // been rendered so far.
    Stereo& mix = out.pcm;
    mix.l.reserve(frames);
    mix.r.reserve(frames);
    Stereo drums, music, bass, lead, send;
    for (size_t b0 = 0; b0 < frames; b0 += kBlockFrames) {
        // The last block is usually shorter, so the buses are resized to n and the loops below
        // stop there.
        const size_t n = std::min(kBlockFrames, frames - b0);
        const auto at = static_cast<int64_t>(b0);
        for (Stereo* bus : {&drums, &music, &bass, &lead, &send}) bus->Resize(n);
        drumTrack.Render(drums, at);
        musicTrack.Render(music, at);
        bassTrack.Render(bass, at);
        leadTrack.Render(lead, at);
        sendTrack.Render(send, at);

        // Lead echo, then into the music bus and the reverb.
        echo.Process(lead);
        // The echoed lead joins the music before the filter and the duck, so it darkens and pumps
        // with the chords. Half of it also goes to the reverb.
        for (size_t i = 0; i < n; ++i) {
            music.l[i] += lead.l[i];
            music.r[i] += lead.r[i];
            send.l[i] += lead.l[i] * 0.5f;
            send.r[i] += lead.r[i] * 0.5f;
        }
        musicFilter.Process(music, b0);
        musicDuck.Process(music, at);
        bassDuck.Process(bass, at);
        // The bass is added after the music filter and duck. The closed filter of the intro
        // therefore does not thin it out, and it gets only its own, deeper dip.
        for (size_t i = 0; i < n; ++i) {
            music.l[i] += kBassBus * bass.l[i];
            music.r[i] += kBassBus * bass.r[i];
        }
        // The reverb send is not ducked, so its tail carries on through the dips.
        reverb.Process(send);

        if (debug) {
            drumsLoudness.Add(drums);
            musicLoudness.Add(music);
            wetLoudness.Add(send);
        }
        mix.l.resize(b0 + n);
        mix.r.resize(b0 + n);
        for (size_t i = 0; i < n; ++i) {
            mix.l[b0 + i] = kDrumBus * drums.l[i] + kMusicBus * music.l[i] + kWetBus * send.l[i];
            mix.r[b0 + i] = kDrumBus * drums.r[i] + kMusicBus * music.r[i] + kWetBus * send.r[i];
        }
    }
    if (debug)
        std::fprintf(stderr, "%s drums %.1f music %.1f wet %.1f\n", recipe.path.c_str(),
                     drumsLoudness.Db() + 20 * std::log10(kDrumBus), musicLoudness.Db() + 20 * std::log10(kMusicBus),
                     wetLoudness.Db() + 20 * std::log10(kWetBus));
    // Fade over the last beat so the song ends on the final hit without a click.
    {
        // Starts a fifth of a beat after the final hit, so the hit itself sounds at full level: at
        // 120 bpm that is 0.1 s untouched and 0.4 s of fade.
        int64_t f0 = SecondsToSample(length - beat * 0.8);
        for (int64_t n = std::max<int64_t>(0, f0); n < static_cast<int64_t>(frames); ++n) {
            double x = double(n - f0) / double(frames - f0);
            // A raised cosine falls from 1 through 0.5 at the midpoint to almost 0, and is flat at
            // both ends, so the fade has no audible corner.
            float g = static_cast<float>(0.5 * (1 + std::cos(kPi * x)));
            mix.l[n] *= g;
            mix.r[n] *= g;
        }
    }

    // Loudness: scale to the target RMS, round off peaks, and correct once for what the limiter took.
    for (int pass = 0; pass < 2; ++pass) {
        // The second pass measures what the first one's clipping left: if that took 0.5 dB, the
        // gain is now about 1.06. It clips again, so the level lands near the target rather than
        // exactly on it.
        float gain = static_cast<float>(DbToGain(kSongRmsDb - RmsDb(mix)));
        for (size_t n = 0; n < frames; ++n) {
            mix.l[n] = SoftClip(mix.l[n] * gain, 0.85f);
            mix.r[n] = SoftClip(mix.r[n] * gain, 0.85f);
        }
    }
    return out;
}

}  // namespace content
