#pragma once
// Which output frame is being heard: the device tells, at each callback, how many frames it has
// played by then; between callbacks the count moves on with the steady clock. Callbacks come with
// jitter (some drivers call twice in a row), and a device's own clock runs a little fast or slow
// against the steady one, so the reading is the straight line fitted through the recent reports
// (least squares): each new report moves it only a little, and the steps between two readings stay
// even. A report far off the line (a stalled device, the first report) starts the fit afresh.
// Readings never go backwards and never pass what has been mixed.
#include <array>
#include <cstdint>

namespace engine {

class OutputClock {
  public:
    explicit OutputClock(int rate) : rate_(rate) {}

    /* FED BY THE DEVICE THREAD */
    void Reset();                             // forgets every report (a device opened or closed)
    void Report(double now, int64_t played);  // `played` frames were heard by steady time `now`

    /* READ (seconds of the steady clock in, output frames out) */
    double Heard(double now, int64_t mixed);  // the estimate, kept within [last reading, mixed]
    double Estimate(double now) const;        // the fitted line alone

    static constexpr int kFitReports = 64;         // reports the line is fitted through
    static constexpr double kResyncSeconds = 0.1;  // a report this far off starts afresh
    static constexpr double kRateTolerance = 0.1;  // fitted rates beyond +-10 % are not believed

  private:
    void Fit();

    struct Point {
        double time, frames;
    };
    int rate_;
    std::array<Point, kFitReports> points_{};
    int count_ = 0, head_ = 0;
    double origin_ = 0;  // steady seconds of the first report since the fit began
    double meanTime_ = 0, meanFrames_ = 0, slope_ = 0;
    double last_ = 0;  // the last reading
};

}  // namespace engine
