#pragma once
// Magnitude spectrum of a block of samples (FFTW), grouped into equal-width frequency bands
// from 0 to half the sample rate. A full-scale sine gives about 1 in the band holding its frequency.
#include <vector>

namespace engine {

enum class FftWindow { Rectangular, Hanning, Blackman };

class FrequencySpectrum {
  public:
    /* ANALYSIS */
    static void Compute(std::vector<float> block, float* bands, int bandCount,
                        FftWindow window);  // block size a power of two; bandCount <= block / 2
    static int BandOf(double hz, int bandCount, int sampleRate);  // the band a frequency falls in
};

}  // namespace engine
