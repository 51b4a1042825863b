#include "engine/audio/Mp3Decoder.h"

#include <mpg123.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace engine {

namespace {

// Since libmpg123 1.27 (API 46) initialisation is implicit; older versions need it once per process.
void InitOnce() {
#if MPG123_API_VERSION < 46
    static std::once_flag once;
    std::call_once(once, [] { mpg123_init(); });
#endif
}

struct Handle {
    mpg123_handle* mh = nullptr;
    ~Handle() {
        if (mh) {
            mpg123_close(mh);
            mpg123_delete(mh);
        }
    }
};

}  // namespace

Mp3DecodeResult Mp3Decoder::Decode(const std::string& path) {
    Mp3DecodeResult result;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        result.error = "file not found: " + path;
        return result;
    }
    InitOnce();
    int err = MPG123_OK;
    Handle h;
    h.mh = mpg123_new(nullptr, &err);
    if (!h.mh) {
        result.error = std::string("mpg123_new failed: ") + mpg123_plain_strerror(err);
        return result;
    }
    // Add flags rather than replace them: replacing would clear the default gapless flag.
    mpg123_param(h.mh, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
    // 16-bit output at whatever rate the file has: allow every rate, but only signed 16-bit samples.
    mpg123_format_none(h.mh);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(h.mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);

    if (mpg123_open(h.mh, path.c_str()) != MPG123_OK) {
        result.error = std::string("cannot open: ") + mpg123_strerror(h.mh);
        return result;
    }
    long rate = 0;
    int channels = 0, encoding = 0;
    if (mpg123_getformat(h.mh, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 ||
        encoding != MPG123_ENC_SIGNED_16) {
        result.error = "not an MP3 file: " + path;
        return result;
    }
    // Lock the format so a stream that switches rate midway cannot change the sample layout.
    mpg123_format_none(h.mh);
    mpg123_format(h.mh, rate, channels, MPG123_ENC_SIGNED_16);

    // The announced length (exact with a Xing/LAME header) sizes the buffer once, so the PCM takes
    // no more memory than it needs, and tells a truncated file apart from a whole one.
    const off_t announced = mpg123_length(h.mh);
    std::vector<int16_t> pcm;
    size_t used = 0;
    if (announced > 0) pcm.resize(static_cast<size_t>(announced) * channels);
    // Decode straight into the clip's buffer. Once it is full, read through a small probe: data there
    // means the length was an estimate, so grow; MPG123_DONE means the buffer was exactly right.
    unsigned char probe[16384];
    for (;;) {
        const bool inBuffer = used < pcm.size();
        unsigned char* dst = inBuffer ? reinterpret_cast<unsigned char*>(pcm.data() + used) : probe;
        const size_t room = inBuffer ? (pcm.size() - used) * sizeof(int16_t) : sizeof probe;
        size_t got = 0;
        err = mpg123_read(h.mh, dst, room, &got);
        if (!inBuffer && got > 0) {
            pcm.resize(std::max(pcm.size() * 5 / 4, used + 65536));
            std::memcpy(pcm.data() + used, probe, got);
        }
        used += got / sizeof(int16_t);
        if (err == MPG123_OK || err == MPG123_NEW_FORMAT) continue;
        break;  // MPG123_DONE at the end; any error ends the stream where it broke
    }
    const bool clean = err == MPG123_DONE;
    pcm.resize(used);
    if (pcm.capacity() > used + used / 100) pcm.shrink_to_fit();

    const int64_t frames = static_cast<int64_t>(used) / channels;
    result.truncated = !clean || (announced > 0 && frames < announced);
    if (frames == 0) {
        result.error = "not an MP3 file (no audio decoded): " + path;
        return result;
    }
    if (result.truncated && frames < static_cast<int64_t>(kMinTruncatedSeconds * rate)) {
        result.error =
            "truncated MP3 file (" + std::to_string(frames * 1000 / rate) + " ms decoded): " + path;
        return result;
    }
    result.clip = std::make_shared<AudioClip>(path, std::move(pcm), static_cast<int>(rate), channels);
    return result;
}

}  // namespace engine
