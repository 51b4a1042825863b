#pragma once
// The instruments: one subtractive/FM voice for every pitched part and the drum kit. Each call
// schedules one note or hit on a track at an exact time in seconds; any noise it needs is taken from
// `rng` in the call's turn, so the sound is the same however the track is cut into blocks.

#include "tools/content/lib/Dsp.h"
#include "tools/content/lib/Track.h"

namespace content {

// A pitched instrument: oscillators (or two-operator FM), a resonant low pass and envelopes.
struct Patch {
    Wave wave = Wave::Saw;
    int unison = 1;          // detuned copies of the oscillator (at most 4)
    double detuneCents = 0;  // spread of the copies, outermost to outermost
    double spread = 0;       // stereo width of the copies, 0..1
    double sub = 0;          // level of a sine one octave below
    double attack = 0.005, decay = 0.2, sustain = 0.7, release = 0.1;  // amplitude envelope (seconds, level)
    double cutoff = 2000;                                              // filter cutoff at rest (Hz)
    double envCutoff = 0;  // extra cutoff at the note's start, decaying with filterDecay
    double filterDecay = 0.2;
    double q = 0.7;
    double vibCents = 0, vibRate = 5, vibDelay = 0.2;  // vibrato depth, rate and fade-in time
    double fmRatio = 0;  // above 0: a sine carrier phase-modulated at this frequency ratio
    double fmIndex = 0, fmDecay = 0.5;
    double gain = 0.2;
};

struct KickShape {
    double startHz = 160;  // pitch at the attack
    double endHz = 50;     // pitch the body settles on
    double decay = 0.22;   // amplitude time constant (seconds)
};

// ---- Pitched ---------------------------------------------------------------------------------------

// One note; duration is the gate time, the release follows it.
void RenderVoice(const Patch& p, double hz, double start, double duration, float velocity, float pan,
                 Track& out, Rng& rng);
void RenderVoice(const Patch& p, double hz, double start, double duration, float velocity, float pan,
                 Stereo& out, Rng& rng);  // straight into a whole buffer

// ---- Drums -----------------------------------------------------------------------------------------

void Kick(Track& out, double t, float gain, const KickShape& shape, Rng& rng);  // body starts exactly at t
void Snare(Track& out, double t, float gain, Rng& rng);                         // tone plus noise
void Clap(Track& out, double t, float gain, Rng& rng);                          // three bursts and a tail
void ClosedHat(Track& out, double t, float gain, Rng& rng);                     // short bright noise
void OpenHat(Track& out, double t, float gain, Rng& rng);                       // longer bright noise
void Crash(Track& out, double t, float gain, Rng& rng);                         // long shimmering noise
void Riser(Track& out, double t0, double t1, float gain, double fromHz, double toHz,
           Rng& rng);  // noise swell whose band climbs from fromHz to toHz

// The same hits straight into a whole buffer, for short clips.
void Clap(Stereo& out, double t, float gain, Rng& rng);
void ClosedHat(Stereo& out, double t, float gain, Rng& rng);
void Crash(Stereo& out, double t, float gain, Rng& rng);

}  // namespace content
