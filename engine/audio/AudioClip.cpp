/*
 * Checks and stores the PCM behind a clip, and sends file loads to the shared AudioLoader.
 */
#include "engine/audio/AudioClip.h"

#include <stdexcept>

#include "engine/audio/AudioLoader.h"

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate, int channels)
    : name_(std::move(name)), samples_(std::move(samples)), sampleRate_(sampleRate), channels_(channels) {
    // This comes before the divisions by channels_ below and by sampleRate_ in length(), so
    // neither can divide by zero.
    if (sampleRate_ <= 0 || (channels_ != 1 && channels_ != 2))
        throw std::invalid_argument("AudioClip: unsupported format");
    // 88,200 stereo samples make 44,100 frames, which length() reports as 1 s at 44,100 Hz.
    frames_ = static_cast<int64_t>(samples_.size()) / channels_;
}

std::shared_ptr<AudioLoad> AudioClip::Load(const std::string& path) {
    return AudioLoader::Instance().Load(path);
}

std::shared_ptr<AudioClip> AudioClip::FromPcm(const std::string& name, std::vector<int16_t> samples,
                                              int sampleRate, int channels) {
    return std::make_shared<AudioClip>(name, std::move(samples), sampleRate, channels);
}

double AudioClip::length() const { return static_cast<double>(frames_) / sampleRate_; }

}  // namespace engine
