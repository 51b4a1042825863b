#pragma once
// The arithmetic of the audio-sync test: a click every `beat` seconds from `firstClick` on; each tap
// is taken against its nearest click (tap minus click, within half a beat either way). Taps far from
// the others are dropped as outliers (beyond three scaled median deviations of the median, and at
// least 20 ms); the offset is the median of the rest and the spread their standard deviation. Taps
// that keep no common beat (most dropped, or a spread over 60 ms) give no offset.
#include <optional>
#include <vector>

class TapCalibration {
  public:
    struct Result {
        double offset = 0;  // seconds the taps fall after the clicks (negative: before)
        double spread = 0;  // seconds, standard deviation of the taps kept
        int kept = 0, dropped = 0;
    };

    TapCalibration(double beat, double firstClick) : beat_(beat), firstClick_(firstClick) {}

    void Tap(double time);  // a tap at this time of the clicks' clock
    void Clear() { deltas_.clear(); }
    int taps() const { return static_cast<int>(deltas_.size()); }
    const std::vector<double>& deltas() const { return deltas_; }
    double NearestClick(double time) const;
    std::optional<Result> Compute() const;  // none before kMinTaps taps, or when too scattered

    static constexpr int kMinTaps = 16;
    static constexpr double kMinOutlierSeconds = 0.020;
    static constexpr double kMaxSpreadSeconds = 0.060;

  private:
    double beat_, firstClick_;
    std::vector<double> deltas_;
};
