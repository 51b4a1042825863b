#pragma once
// MP3 encoding with LAME: 128 kbps constant bit rate, 44.1 kHz, with a LAME/Info tag in the first
// frame so that gapless decoders remove the encoder delay and padding exactly.

#include <cstdint>
#include <vector>

#include "tools/content/lib/Dsp.h"

struct lame_global_struct;

namespace content {

// Encodes audio that arrives piece by piece, so the caller need not hold what it feeds.
class Mp3Encoder {
  public:
    static constexpr size_t kChunkFrames = 8192;  // frames handed to LAME at a time

    Mp3Encoder(size_t expectedFrames, int kbps = 128);  // throws std::runtime_error
    ~Mp3Encoder();
    Mp3Encoder(const Mp3Encoder&) = delete;
    Mp3Encoder& operator=(const Mp3Encoder&) = delete;

    void Encode(const float* l, const float* r, size_t frames);  // throws std::runtime_error
    std::vector<uint8_t> Finish();                               // the whole file, tag frame first

  private:
    lame_global_struct* lame_;
    std::vector<unsigned char> buffer_;  // LAME's output for one chunk
    std::vector<uint8_t> out_;
};

std::vector<uint8_t> EncodeMp3(const Stereo& pcm, int kbps = 128);  // whole file, tag frame first

}  // namespace content
