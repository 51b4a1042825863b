#include "engine/audio/Mp3Decoder.h"

#include <mpg123.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <mutex>
#include <new>
#include <system_error>
#include <thread>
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

// Opens `path` for 16-bit output locked to the stream's first format. Returns an error text, or "".
std::string Open(Handle& h, const std::string& path, long& rate, int& channels) {
    int err = MPG123_OK;
    h.mh = mpg123_new(nullptr, &err);
    if (!h.mh) return std::string("mpg123_new failed: ") + mpg123_plain_strerror(err);
    // Add flags rather than replace them: replacing would clear the default gapless flag.
    mpg123_param(h.mh, MPG123_ADD_FLAGS, MPG123_GAPLESS | MPG123_QUIET, 0.0);
    // 16-bit output at whatever rate the file has: allow every rate, but only signed 16-bit samples.
    mpg123_format_none(h.mh);
    const long* rates = nullptr;
    size_t rateCount = 0;
    mpg123_rates(&rates, &rateCount);
    for (size_t i = 0; i < rateCount; ++i)
        mpg123_format(h.mh, rates[i], MPG123_MONO | MPG123_STEREO, MPG123_ENC_SIGNED_16);

    if (mpg123_open(h.mh, path.c_str()) != MPG123_OK)
        return std::string("cannot open: ") + mpg123_strerror(h.mh);
    int encoding = 0;
    if (mpg123_getformat(h.mh, &rate, &channels, &encoding) != MPG123_OK || rate <= 0 ||
        encoding != MPG123_ENC_SIGNED_16)
        return "not an MP3 file: " + path;
    // Lock the format so a stream that switches rate midway cannot change the sample layout.
    mpg123_format_none(h.mh);
    mpg123_format(h.mh, rate, channels, MPG123_ENC_SIGNED_16);
    return "";
}

// The decoded samples: `samples` holds `used` of them, then spare room.
struct Pcm {
    std::vector<int16_t> samples;
    size_t used = 0;
    bool clean = false;     // the stream ended where it should
    bool overLong = false;  // more audio came than the buffer may hold
    bool stopped = false;   // the progress callback asked to stop
};

// Grows the buffer by a quarter (at least enough for `bytes` more) but never past `maxSamples`, and
// copies the bytes in. False when they did not all fit.
bool Append(Pcm& pcm, const unsigned char* bytes, size_t size, size_t maxSamples) {
    const size_t count = size / sizeof(int16_t);
    const size_t wanted =
        std::max(pcm.samples.size() + pcm.samples.size() / 4, pcm.used + std::max(count, size_t{65536}));
    pcm.samples.resize(std::min(wanted, maxSamples));
    const size_t fits = std::min(count, pcm.samples.size() - pcm.used);
    std::memcpy(pcm.samples.data() + pcm.used, bytes, fits * sizeof(int16_t));
    pcm.used += fits;
    return fits == count;
}

// Decodes straight into a buffer of `hint` samples. Once it is full, reads go through a small probe:
// data there means the hint was short, so the buffer grows from what was really decoded;
// MPG123_DONE means it was exactly right. Reads go in blocks, with the progress called between them.
Pcm ReadAll(mpg123_handle* mh, size_t hint, size_t maxSamples, const Mp3Decoder::Progress& progress) {
    Pcm pcm;
    pcm.samples.resize(std::min(hint, maxSamples));
    unsigned char probe[16384];
    int err = MPG123_OK;
    for (;;) {
        if (progress) {
            const double share =
                hint > 0 ? std::min(1.0, static_cast<double>(pcm.used) / static_cast<double>(hint)) : 0.0;
            if (!progress(share)) {
                pcm.stopped = true;
                break;
            }
        }
        const bool inBuffer = pcm.used < pcm.samples.size();
        unsigned char* dst =
            inBuffer ? reinterpret_cast<unsigned char*>(pcm.samples.data() + pcm.used) : probe;
        const size_t room = inBuffer ? std::min((pcm.samples.size() - pcm.used) * sizeof(int16_t),
                                                Mp3Decoder::kBlockBytes)
                                     : sizeof probe;
        size_t got = 0;
        err = mpg123_read(mh, dst, room, &got);
        if (inBuffer) {
            pcm.used += got / sizeof(int16_t);
        } else if (got > 0 && !Append(pcm, probe, got, maxSamples)) {
            pcm.overLong = true;
            break;
        }
        if (err != MPG123_OK && err != MPG123_NEW_FORMAT) break;  // MPG123_DONE, or where it broke
    }
    pcm.clean = err == MPG123_DONE;
    pcm.samples.resize(pcm.used);
    if (pcm.samples.capacity() > pcm.used + pcm.used / 100) pcm.samples.shrink_to_fit();
    return pcm;
}

// The buffer to start with, in samples: the announced length (exact with a Xing/LAME header), so an
// honest file is decoded without copying, but no more than the file's bytes could hold.
size_t SizeHint(off_t announced, const std::string& path, int channels, size_t maxSamples) {
    std::error_code ec;
    const auto bytes = static_cast<int64_t>(std::filesystem::file_size(path, ec));
    if (ec || announced <= 0) return 0;
    const int64_t frames = std::min<int64_t>(announced, bytes * Mp3Decoder::kMaxFramesPerByte);
    return std::min(static_cast<size_t>(frames) * channels, maxSamples);
}

/* DECODING IN STRETCHES: a long, honest file (its length announced in its header and reached) is
   cut into stretches decoded side by side, each on its own handle seeked through a shared frame
   index. The decoder's state at a stretch's start comes from the frames before it, which the seek
   decodes again, so the samples are those of one pass; anything unexpected falls back to one pass. */

struct FrameIndex {
    std::vector<off_t> offsets;
    off_t step = 0;
};

// Frames [first, first + count) into out; `last`: the stream must end right there.
bool DecodeStretch(const std::string& path, long rate, int channels, FrameIndex index, int64_t first,
                   int64_t count, bool last, int16_t* out) noexcept {
    try {
        Handle h;
        long r = 0;
        int ch = 0;
        if (!Open(h, path, r, ch).empty() || r != rate || ch != channels) return false;
        if (mpg123_set_index(h.mh, index.offsets.data(), index.step, index.offsets.size()) != MPG123_OK)
            return false;
        if (mpg123_seek(h.mh, static_cast<off_t>(first), SEEK_SET) != static_cast<off_t>(first)) return false;
        auto* dst = reinterpret_cast<unsigned char*>(out);
        const size_t want = static_cast<size_t>(count) * static_cast<size_t>(channels) * sizeof(int16_t);
        size_t done = 0;
        int err = MPG123_OK;
        while (done < want && (err == MPG123_OK || err == MPG123_NEW_FORMAT)) {
            size_t got = 0;
            err = mpg123_read(h.mh, dst + done, want - done, &got);
            done += got;
        }
        if (done != want) return false;
        if (!last) return true;
        unsigned char probe[4096];
        size_t got = 0;
        do err = mpg123_read(h.mh, probe, sizeof probe, &got);
        while (err == MPG123_NEW_FORMAT && got == 0);
        return err == MPG123_DONE && got == 0;
    } catch (...) {
        return false;
    }
}

constexpr double kStretchSeconds = 20;  // shorter files are decoded in one pass
constexpr unsigned kMaxStretches = 8;

// How many stretches a file of `announced` frames is decoded in; below 2, one pass.
unsigned Stretches(const std::string& path, long rate, int channels, off_t announced, size_t maxSamples) {
    const unsigned stretches = std::min({kMaxStretches, std::thread::hardware_concurrency(),
                                         static_cast<unsigned>(announced / (kStretchSeconds * rate))});
    std::error_code ec;
    const auto bytes = static_cast<int64_t>(std::filesystem::file_size(path, ec));
    if (ec || announced > bytes * Mp3Decoder::kMaxFramesPerByte ||
        static_cast<size_t>(announced) * static_cast<size_t>(channels) > maxSamples)
        return 0;
    return stretches;
}

// The whole file in that many stretches into pcm; false when anything went wrong.
bool DecodeInStretches(Handle& h, const std::string& path, long rate, int channels, off_t announced,
                       unsigned stretches, Pcm& pcm) {
    if (mpg123_scan(h.mh) != MPG123_OK || mpg123_length(h.mh) != announced) return false;
    off_t* offsets = nullptr;
    off_t step = 0;
    size_t fill = 0;
    if (mpg123_index(h.mh, &offsets, &step, &fill) != MPG123_OK || fill == 0) return false;
    const FrameIndex index{std::vector<off_t>(offsets, offsets + fill), step};

    pcm.samples.assign(static_cast<size_t>(announced) * static_cast<size_t>(channels), 0);
    std::vector<char> ok(stretches, 0);
    auto run = [&](unsigned k) {
        const int64_t first = announced * k / stretches, end = announced * (k + 1) / stretches;
        ok[k] = DecodeStretch(path, rate, channels, index, first, end - first, k + 1 == stretches,
                              pcm.samples.data() + first * channels);
    };
    std::vector<std::thread> workers;
    try {
        for (unsigned k = 1; k < stretches; ++k) workers.emplace_back(run, k);
    } catch (const std::system_error&) {  // no thread to be had: the ones started finish, then one pass
        ok[0] = 0;
        for (std::thread& t : workers) t.join();
        return false;
    }
    run(0);
    for (std::thread& t : workers) t.join();
    if (std::find(ok.begin(), ok.end(), 0) != ok.end()) return false;
    pcm.used = pcm.samples.size();
    pcm.clean = true;
    return true;
}

Mp3DecodeResult DecodeFile(const std::string& path, const Mp3Decoder::Progress& progress) {
    Mp3DecodeResult result;
    std::error_code ec;
    if (!std::filesystem::is_regular_file(path, ec)) {
        result.error = "file not found: " + path;
        return result;
    }
    InitOnce();
    Handle h;
    long rate = 0;
    int channels = 0;
    result.error = Open(h, path, rate, channels);
    if (!result.error.empty()) return result;

    const off_t announced = mpg123_length(h.mh);
    const auto maxSamples =
        static_cast<size_t>(Mp3Decoder::kMaxSeconds * static_cast<double>(rate)) * channels;
    Pcm pcm;
    const size_t hint = SizeHint(announced, path, channels, maxSamples);
    if (const unsigned stretches = announced > 0 ? Stretches(path, rate, channels, announced, maxSamples) : 0;
        stretches < 2) {
        pcm = ReadAll(h.mh, hint, maxSamples, progress);
    } else if (progress && !progress(0)) {  // stretches run side by side, unbroken: asked once before
        pcm.stopped = true;
    } else if (!DecodeInStretches(h, path, rate, channels, announced, stretches, pcm)) {
        Handle fresh;  // the scan moved the first handle on
        result.error = Open(fresh, path, rate, channels);
        if (!result.error.empty()) return result;
        pcm = ReadAll(fresh.mh, hint, maxSamples, progress);
    }
    if (pcm.stopped) {
        result.stopped = true;
        result.error = "decoding stopped: " + path;
        return result;
    }

    const int64_t frames = static_cast<int64_t>(pcm.used) / channels;
    result.overLong = pcm.overLong;
    result.truncated = !pcm.overLong && (!pcm.clean || (announced > 0 && frames < announced));
    if (frames == 0) {
        result.error = "not an MP3 file (no audio decoded): " + path;
        return result;
    }
    if (result.truncated && frames < static_cast<int64_t>(Mp3Decoder::kMinTruncatedSeconds * rate)) {
        result.error =
            "truncated MP3 file (" + std::to_string(frames * 1000 / rate) + " ms decoded): " + path;
        return result;
    }
    result.clip = std::make_shared<AudioClip>(path, std::move(pcm.samples), static_cast<int>(rate), channels);
    if (progress) progress(1.0);
    return result;
}

}  // namespace

Mp3DecodeResult Mp3Decoder::Decode(const std::string& path, const Progress& progress) {
    Mp3DecodeResult result;
    try {
        return DecodeFile(path, progress);
    } catch (const std::bad_alloc&) {
        result.error = "not enough memory to decode " + path;
    } catch (const std::exception& e) {
        result.error = "cannot decode " + path + ": " + e.what();
    }
    return result;
}

}  // namespace engine
