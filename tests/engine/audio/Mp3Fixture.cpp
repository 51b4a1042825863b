/*
 * Builds audio data in memory for the tests, measures the process's peak memory and hands out
 * temporary files. Sine supplies interleaved PCM that EncodeMp3 can turn into a real stream, while
 * SilentMp3 assembles frames by hand so that the announced length can differ from the actual one.
 * Either byte vector can go to WriteFile under a name from TempPath for code that reads from disk.
 * For a memory measurement, ResetPeakMemory comes first, then the work, then PeakMemoryBytes.
 */
#include "tests/engine/audio/Mp3Fixture.h"

#include <lame/lame.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <stdexcept>

namespace engine::test {

std::vector<int16_t> Sine(double hz, double seconds, int rate, int channels, double amplitude) {
    // Rounded, not truncated, so a product that lands just below a whole number does not lose a
    // frame.
    const auto frames = static_cast<size_t>(std::llround(seconds * rate));
    std::vector<int16_t> pcm(frames * channels);
    for (size_t i = 0; i < frames; ++i) {
        // The phase comes from the index rather than a running sum, so long tones do not drift. An
        // amplitude of up to 1 keeps the scaled value within 16 bits.
        const double v = amplitude * std::sin(2.0 * std::numbers::pi * hz * static_cast<double>(i) / rate);
        for (int c = 0; c < channels; ++c)
            pcm[i * channels + c] = static_cast<int16_t>(std::lrint(v * 32767.0));
    }
    return pcm;
}

std::vector<uint8_t> EncodeMp3(const std::vector<int16_t>& pcm, int rate, int channels, int kbps) {
    lame_t lame = lame_init();
    lame_set_in_samplerate(lame, rate);
    // Set explicitly, since LAME may otherwise pick a lower output rate to suit the bitrate. The
    // settings have to precede lame_init_params, which applies them.
    lame_set_out_samplerate(lame, rate);
    lame_set_num_channels(lame, channels);
    lame_set_mode(lame, channels == 1 ? MONO : JOINT_STEREO);
    lame_set_brate(lame, kbps);
    lame_set_quality(lame, 7);
    lame_set_bWriteVbrTag(lame, 1);  // the LAME tag carries the delay and padding for gapless decoding
    if (lame_init_params(lame) < 0) throw std::runtime_error("lame_init_params failed");

    const int frames = static_cast<int>(pcm.size() / channels);
    // Room for the worst case, as the encoder cannot grow the buffer: 44100 frames get 62325
    // bytes.
    std::vector<uint8_t> out(static_cast<size_t>(1.25 * frames + 7200));
    // Both calls take frames per channel, not the total of samples. Mono passes the same data as
    // left and right; the interleaved call wants a non-const pointer, hence the cast.
    int n = channels == 1 ? lame_encode_buffer(lame, pcm.data(), pcm.data(), frames, out.data(),
                                               static_cast<int>(out.size()))
                          : lame_encode_buffer_interleaved(lame, const_cast<short*>(pcm.data()), frames,
                                                           out.data(), static_cast<int>(out.size()));
    if (n < 0) throw std::runtime_error("lame_encode_buffer failed");
    // Copied out before the flush, which writes its last frames into the same buffer.
    std::vector<uint8_t> mp3(out.begin(), out.begin() + n);
    n = lame_encode_flush(lame, out.data(), static_cast<int>(out.size()));
    mp3.insert(mp3.end(), out.begin(), out.begin() + n);
    // The first frame was a placeholder; now that the totals are known, write the real tag there.
    std::vector<uint8_t> tag(8192);
    const size_t tagSize = lame_get_lametag_frame(lame, tag.data(), tag.size());
    // Overwrites in place, so the frames behind it keep their offsets. A size of 0 means there is
    // no tag to write.
    if (tagSize > 0 && tagSize <= mp3.size()) std::copy(tag.begin(), tag.begin() + tagSize, mp3.begin());
    lame_close(lame);
    return mp3;
}

std::vector<uint8_t> SilentMp3(const SilentFrames& layout, size_t frames, uint32_t claimedFrames) {
    std::vector<uint8_t> frame(layout.frameBytes, 0);
    std::copy(std::begin(layout.header), std::end(layout.header), frame.begin());
    std::vector<uint8_t> out;
    if (claimedFrames > 0) {
        // Starting from a normal frame keeps the header and length valid, so the next frame
        // follows where a decoder expects it.
        std::vector<uint8_t> tag = frame;
        // The count is stored high byte first: 1000 becomes 0, 0, 3, 232.
        const uint8_t fields[] = {'X',
                                  'i',
                                  'n',
                                  'g',
                                  0,
                                  0,
                                  0,
                                  1,  // flags: the frame count only
                                  static_cast<uint8_t>(claimedFrames >> 24),
                                  static_cast<uint8_t>(claimedFrames >> 16),
                                  static_cast<uint8_t>(claimedFrames >> 8),
                                  static_cast<uint8_t>(claimedFrames)};
        // Behind the 4 header bytes and the side info: offset 36 for kStereo44k, 13 for kMono8k.
        std::copy(std::begin(fields), std::end(fields),
                  tag.begin() + 4 + static_cast<long>(layout.sideInfoBytes));
        out = tag;
    }
    // Appends the real number of frames whatever the tag claims; the tag frame itself is not
    // counted in it.
    for (size_t i = 0; i < frames; ++i) out.insert(out.end(), frame.begin(), frame.end());
    return out;
}

bool ResetPeakMemory() {
    // Writing 5 makes Linux reset the peak to the current usage. The flush forces the write before
    // the stream is tested, so a refusal shows up in the result.
    return static_cast<bool>(std::ofstream("/proc/self/clear_refs") << "5" << std::flush);
}

size_t PeakMemoryBytes() {
    std::ifstream status("/proc/self/status");
    // The label takes six characters; stoul skips the blanks after it and stops at the unit, so
    // 5120 kB gives 5242880. Without such a line the result is 0.
    for (std::string line; std::getline(status, line);)
        if (line.rfind("VmHWM:", 0) == 0) return std::stoul(line.substr(6)) * 1024;  // given in kB
    return 0;
}

std::string TempPath(const std::string& name) {
    // One folder per process, removed when the test binary exits.
    struct Folder {
        // The process id keeps test binaries running at the same time out of each other's folder.
        std::filesystem::path path =
            std::filesystem::temp_directory_path() / ("velmora-audio-test-" + std::to_string(getpid()));
        Folder() { std::filesystem::create_directories(path); }
        ~Folder() {
            // With an error code a failed removal does not throw, which in a destructor would end
            // the process.
            std::error_code ec;
            std::filesystem::remove_all(path, ec);
        }
    };
    static const Folder folder;
    static int counter = 0;
    // The rising number keeps paths apart when a name is asked for twice. The file itself is not
    // created, so a path can also stand for a missing one.
    return (folder.path / (std::to_string(++counter) + "-" + name)).string();
}

void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
    // Replaces an existing file. Binary mode keeps the bytes as they are, and an empty vector
    // leaves an empty file.
    std::ofstream f(path, std::ios::binary);
    f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace engine::test
