#pragma once
// Ear-free checks of rendered audio: loudness, spectral balance and how much of the tonal energy
// lies in the song's key.

#include "tools/content/lib/Dsp.h"

namespace content {

struct AudioStats {
    double rmsDb = -120;    // RMS over both channels, dBFS
    double lowShare = 0;    // share of spectral power below 150 Hz
    double midShare = 0;    // 150 Hz to 2 kHz
    double highShare = 0;   // above 2 kHz
    double centroidHz = 0;  // spectral centroid
    double inKey = 0;       // share of 200 Hz–2 kHz power on the key's seven pitch classes
};

double RmsDb(const Stereo& pcm, double t0, double t1);  // RMS in dBFS of a time span
AudioStats Analyse(const Stereo& pcm, double t0, double t1, int tonic, bool minor);  // span in seconds

}  // namespace content
