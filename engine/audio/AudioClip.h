#pragma once
// A decoded sound: interleaved 16-bit PCM kept in memory for as long as anyone holds the clip.
// Songs come from MP3 files through an asynchronous load; short effects can be built from samples
// made in code. Loads are shared: one path is decoded once and every later load gets the same clip.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AudioLoad;

class AudioClip {
  public:
    AudioClip(std::string name, std::vector<int16_t> samples, int sampleRate, int channels);

    /* CREATION */
    static std::shared_ptr<AudioLoad> Load(const std::string& path);  // asynchronous; shared per path
    static std::shared_ptr<AudioClip> FromPcm(const std::string& name, std::vector<int16_t> samples,
                                              int sampleRate, int channels);  // a clip made in code

    /* PROPERTIES */
    const std::string& name() const { return name_; }                 // file path, or the name given
    double length() const;                                            // seconds
    int frequency() const { return sampleRate_; }                     // sample rate in Hz
    int channels() const { return channels_; }                        // 1 (mono) or 2 (stereo)
    int64_t frames() const { return frames_; }                        // samples per channel
    const std::vector<int16_t>& samples() const { return samples_; }  // interleaved PCM
    size_t memoryBytes() const { return samples_.capacity() * sizeof(int16_t); }  // PCM storage

  private:
    std::string name_;
    std::vector<int16_t> samples_;
    int sampleRate_;
    int channels_;
    int64_t frames_;
};

}  // namespace engine
