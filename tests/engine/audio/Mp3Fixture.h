#pragma once
// Test audio made on the spot: sine waves as PCM, MP3 files encoded with libmp3lame, and silent MP3
// frames written byte by byte (for headers that lie), so no binary fixture lives in the repository.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace engine::test {

std::vector<int16_t> Sine(double hz, double seconds, int rate, int channels,
                          double amplitude = 0.5);  // interleaved 16-bit
std::vector<uint8_t> EncodeMp3(const std::vector<int16_t>& pcm, int rate, int channels,
                               int kbps = 128);  // a whole MP3 stream with its LAME tag
// A layer III frame layout whose frames decode to silence when all but the header is zero.
struct SilentFrames {
    uint8_t header[4];
    size_t frameBytes;     // the whole frame, header included
    size_t sideInfoBytes;  // where a Xing tag starts after the header
    int samplesPerFrame, rate, channels;
};
inline constexpr SilentFrames kStereo44k{
    {0xFF, 0xFB, 0x90, 0x00}, 417, 32, 1152, 44100, 2};                                // MPEG-1, 128 kbit/s
inline constexpr SilentFrames kMono8k{{0xFF, 0xE3, 0x18, 0xC0}, 72, 9, 576, 8000, 1};  // MPEG-2.5, 8 kbit/s
// `frames` silent frames; with claimedFrames > 0, first a Xing tag frame that announces that many.
std::vector<uint8_t> SilentMp3(const SilentFrames& layout, size_t frames, uint32_t claimedFrames = 0);

// The process's peak resident memory since the last ResetPeakMemory; false where Linux cannot reset it.
bool ResetPeakMemory();
size_t PeakMemoryBytes();

std::string TempPath(const std::string& name);  // a fresh path in a per-process folder
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace engine::test
