#pragma once
// MP3 encoding with LAME: 128 kbps constant bit rate, 44.1 kHz, with a LAME/Info tag in the first
// frame so that gapless decoders remove the encoder delay and padding exactly.

#include <cstdint>
#include <vector>

#include "tools/content/lib/Dsp.h"

namespace content {

std::vector<uint8_t> EncodeMp3(const Stereo& pcm, int kbps = 128);  // whole file, tag frame first

}  // namespace content
