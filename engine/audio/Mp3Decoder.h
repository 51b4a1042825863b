#pragma once
// Decodes a whole MP3 file into 16-bit PCM at the file's own rate with libmpg123. Thread safe: every
// call uses its own decoder handle. Gapless decoding stays on, so encoder delay and padding are cut.
#include <memory>
#include <string>

namespace engine {

class AudioClip;

struct Mp3DecodeResult {
    std::shared_ptr<AudioClip> clip;  // null on error
    std::string error;                // why there is no clip
    bool truncated = false;           // the file ended before its announced length
};

class Mp3Decoder {
  public:
    /* DECODING */
    static Mp3DecodeResult Decode(const std::string& path);  // blocking; run it on a worker thread

    /* RULES */
    static constexpr double kMinTruncatedSeconds = 1.0;  // a cut file is kept only if this much decoded
};

}  // namespace engine
