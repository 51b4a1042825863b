#pragma once
// Test audio made on the spot: sine waves as PCM, and as MP3 files encoded with libmp3lame, so no
// binary fixture lives in the repository.
#include <cstdint>
#include <string>
#include <vector>

namespace engine::test {

std::vector<int16_t> Sine(double hz, double seconds, int rate, int channels,
                          double amplitude = 0.5);  // interleaved 16-bit
std::vector<uint8_t> EncodeMp3(const std::vector<int16_t>& pcm, int rate, int channels,
                               int kbps = 128);  // a whole MP3 stream with its LAME tag
std::string TempPath(const std::string& name);   // a fresh path in a per-process folder
void WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace engine::test
