/*
 * Turns uneven reports of frames played into a smooth position: each report enters a ring buffer
 * and refits the line at once, so a reading only evaluates it.
 */
#include "engine/audio/OutputClock.h"

#include <algorithm>
#include <cmath>

namespace engine {

void OutputClock::Reset() {
    count_ = head_ = 0;
    last_ = 0;
}

double OutputClock::Estimate(double now) const { return meanFrames_ + (now - origin_ - meanTime_) * slope_; }

void OutputClock::Report(double now, int64_t played) {
    const double frames = static_cast<double>(played);
    // At 48000 Hz the limit is 4800 frames. last_ is kept, so readings hold still until the new
    // line catches up.
    if (count_ > 0 && std::abs(frames - Estimate(now)) > kResyncSeconds * rate_) count_ = head_ = 0;
    if (count_ == 0) origin_ = now;
    points_[head_] = {now - origin_, frames};
    head_ = (head_ + 1) % kFitReports;
    count_ = std::min(count_ + 1, kFitReports);
    Fit();
}

void OutputClock::Fit() {
    meanTime_ = meanFrames_ = 0;
    for (int i = 0; i < count_; ++i) {
        meanTime_ += points_[i].time;
        meanFrames_ += points_[i].frames;
    }
    meanTime_ /= count_;
    meanFrames_ /= count_;
    // Two reports d seconds apart give tt = d * d / 2, so their slope counts only from about 14 ms
    // apart.
    double tt = 0, tf = 0;
    for (int i = 0; i < count_; ++i) {
        const double dt = points_[i].time - meanTime_;
        tt += dt * dt;
        tf += dt * (points_[i].frames - meanFrames_);
    }
    // Too few reports spread over too short a time say nothing of the rate: take the nominal one.
    const double slope = tt > 1e-4 ? tf / tt : rate_;
    slope_ = std::clamp(slope, rate_ * (1 - kRateTolerance), rate_ * (1 + kRateTolerance));
}

double OutputClock::Heard(double now, int64_t mixed) {
    if (count_ == 0) return last_;
    // The max is outermost: if mixed drops below the last reading, that reading stands.
    last_ = std::max(last_, std::min(Estimate(now), static_cast<double>(mixed)));
    return last_;
}

}  // namespace engine
