/*
 * Passes both offsets through one pair of range-checking helpers and adds them to FixLatency.
 */
#include "game/data/AudioSync.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/storage/Prefs.h"
#include "game/data/RemoteVariables.h"

float AudioSync::AudioOffset() { return Read(kAudioKey); }
void AudioSync::SetAudioOffset(float seconds) { Write(kAudioKey, seconds); }
float AudioSync::VisualOffset() { return Read(kVisualKey); }
void AudioSync::SetVisualOffset(float seconds) { Write(kVisualKey, seconds); }

// The offsets are signed: a FixLatency of 0.1 with offsets 0.2 and -0.05 gives 0.25 s.
float AudioSync::Latency() { return RemoteVariables::FixLatency + AudioOffset() + VisualOffset(); }

float AudioSync::Read(const std::string& key) {
    const float value = engine::Prefs::GetFloat(key, 0.0f);
    // A stored 0.8 is rejected and read as 0, whereas Write would clamp it to 0.5.
    if (std::isfinite(value) && std::abs(value) <= kMaxOffset) return value;
    engine::Log::Warning("AudioSync: stored " + key + " out of range, 0 used");
    return 0.0f;
}

void AudioSync::Write(const std::string& key, float seconds) {
    engine::Prefs::SetFloat(key, std::isfinite(seconds) ? std::clamp(seconds, -kMaxOffset, kMaxOffset) : 0.0f);
}
