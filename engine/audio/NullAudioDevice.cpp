#include "engine/audio/NullAudioDevice.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/Mixer.h"

namespace engine {

bool NullAudioDevice::Open(Mixer& mixer) {
    mixer_ = &mixer;
    mixer.SetInterpolated(false);
    carry_ = 0;
    played_ = handed_ = mixer.framesMixed();
    Fill();
    mixer.ReportPlayed(played_);
    return true;
}

double NullAudioDevice::latencySeconds() const {
    return mixer_ ? static_cast<double>(queue_) / mixer_->outputRate() : 0.0;
}

void NullAudioDevice::Advance(double seconds) {
    if (!mixer_ || !(seconds > 0)) return;
    carry_ += seconds * mixer_->outputRate();
    // 1/60 s is 735 frames, but 1/60 in binary is not exact: absorb the rounding so it stays 735.
    const int64_t frames = static_cast<int64_t>(std::floor(carry_ + 1e-6));
    carry_ = std::max(0.0, carry_ - static_cast<double>(frames));
    AdvanceFrames(frames);
}

void NullAudioDevice::AdvanceFrames(int64_t frames) {
    if (!mixer_ || frames <= 0) return;
    consumed_ += frames;
    played_ += frames;
    Fill();
    mixer_->ReportPlayed(played_);
}

void NullAudioDevice::Fill() {
    // Nobody hears this output, so the mixer only moves its positions on (and renders the recent
    // output if a spectrum asks for it). Whole blocks where possible, the last one carrying the
    // remainder, so every position lands where mixing block by block would put it.
    int64_t frames = played_ + queue_ - handed_;
    while (frames > 0) {
        const int n = static_cast<int>(std::min<int64_t>(frames, kBlock));
        mixer_->Skip(n);
        frames -= n;
        handed_ += n;
    }
}

}  // namespace engine
