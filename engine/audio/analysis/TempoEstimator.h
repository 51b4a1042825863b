#pragma once
// The beat period of an onset envelope. The envelope's autocorrelation shows a peak at every period
// the music repeats with; a comb over each period's multiples rewards periods that the bars confirm,
// and a prior on the logarithm of the tempo settles between octaves the way listeners tap along: near
// 120 beats per minute. Between a duple and a triple reading (3/2 apart) the music's evidence decides.
#include <vector>

namespace engine {

class TempoEstimator {
  public:
    /* ANALYSIS */
    // Searches tempi from minBpm to maxBpm in an envelope of frameRate values per second.
    void Compute(const std::vector<float>& envelope, double frameRate, double minBpm, double maxBpm);

    /* RESULT */
    double bpm() const { return bpm_; }   // the chosen tempo; 0 when the envelope has no pulse
    double Evidence(double bpm) const;    // comb score of a tempo without the prior, 0..1

    static constexpr double kPriorCentreBpm = 120;  // the most likely tempo a listener taps
    static constexpr double kPriorOctaves = 1.0;    // spread of the prior in octaves (one sigma)
    // Multiples of a period the comb adds up (fewer in short music): reaching two bars of 4/4, a
    // period whose multiples miss the bars (a dotted or a half beat) scores less than the beat's own.
    static constexpr int kCombTeeth = 8;
    static constexpr double kTripleMargin = 1.03;   // how much better a 3/2 relative must fit to win

  private:
    void PreferBetterTriple(double minBpm, double maxBpm);  // the 3/2 or 2/3 tempo, if it fits clearly better
    double Comb(double period) const;  // autocorrelation over the period's first multiples
    double PeakNear(double lag) const;  // the largest autocorrelation within a frame of lag

    std::vector<double> autocorrelation_;  // normalised: 1 at lag 0
    double frameRate_ = 1;
    double bpm_ = 0;
    double bestComb_ = 0;
    int teeth_ = 0;  // the comb's teeth for this envelope
};

}  // namespace engine
