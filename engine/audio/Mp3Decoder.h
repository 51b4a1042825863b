#pragma once
// Decodes a whole MP3 file into 16-bit PCM at the file's own rate with libmpg123. Thread safe: every
// call uses its own decoder handle. Gapless decoding stays on, so encoder delay and padding are cut.
// Never throws: every failure, running out of memory included, ends as an error text.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace engine {

class AudioClip;

struct Mp3DecodeResult {
    std::shared_ptr<AudioClip> clip;  // null on error
    std::string error;                // why there is no clip
    bool truncated = false;           // the file ended before its announced length
    bool overLong = false;            // the file goes on past kMaxSeconds; the clip holds the start
    bool stopped = false;             // the progress callback stopped it (error says so too)
};

class Mp3Decoder {
  public:
    // Called between blocks of decoding with the share of the file decoded so far (0..1, rising, when
    // the file announces its length; 0 otherwise); answering false stops the decoding with an error.
    // A long file decoded in stretches side by side is asked once before them and told 1 at the end.
    using Progress = std::function<bool(double share)>;

    /* DECODING */
    // Blocking; run it on a worker thread.
    static Mp3DecodeResult Decode(const std::string& path, const Progress& progress = {});

    /* RULES */
    static constexpr double kMinTruncatedSeconds = 1.0;  // a cut file is kept only if this much decoded
    static constexpr double kMaxSeconds = 20 * 60;       // decoding stops here, so memory stays bounded
    // The most PCM frames one byte of MP3 can hold (MPEG-2 layer III at 8 kbit/s and 24 kHz). A length
    // announced in the file's header is believed only up to this, so a lying header sizes nothing.
    static constexpr std::int64_t kMaxFramesPerByte = 24;
    static constexpr size_t kBlockBytes = 1 << 20;  // decoded between two progress calls (6 s of CD audio)
};

}  // namespace engine
