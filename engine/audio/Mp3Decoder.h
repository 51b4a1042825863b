#pragma once
// Decodes a whole MP3 file into 16-bit PCM at the file's own rate with libmpg123. Thread safe: every
// call uses its own decoder handle. Gapless decoding stays on, so encoder delay and padding are cut.
// Never throws: every failure, running out of memory included, ends as an error text.
#include <cstdint>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

struct Mp3DecodeResult {
    std::shared_ptr<AudioClip> clip;  // null on error
    std::string error;                // why there is no clip
    bool truncated = false;           // the file ended before its announced length
    bool overLong = false;            // the file goes on past kMaxSeconds; the clip holds the start
};

class Mp3Decoder {
  public:
    /* DECODING */
    static Mp3DecodeResult Decode(const std::string& path);  // blocking; run it on a worker thread

    /* RULES */
    static constexpr double kMinTruncatedSeconds = 1.0;  // a cut file is kept only if this much decoded
    static constexpr double kMaxSeconds = 20 * 60;       // decoding stops here, so memory stays bounded
    // The most PCM frames one byte of MP3 can hold (MPEG-2 layer III at 8 kbit/s and 24 kHz). A length
    // announced in the file's header is believed only up to this, so a lying header sizes nothing.
    static constexpr std::int64_t kMaxFramesPerByte = 24;
};

}  // namespace engine
