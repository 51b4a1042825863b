#include "game/ui/settings/TapCalibration.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

constexpr double kBeat = 0.5;

// Taps at click k + offsets[k] (ms), clicks every half second from 0.
std::optional<TapCalibration::Result> Calibrate(const std::vector<double>& offsetsMs) {
    TapCalibration c(kBeat, 0.0);
    for (size_t k = 0; k < offsetsMs.size(); ++k) c.Tap(static_cast<double>(k + 1) * kBeat + offsetsMs[k] / 1000);
    return c.Compute();
}

TEST(TapCalibration, TheOffsetIsTheMedianOfTheTapsAfterTheOutliersAreDropped) {
    const std::vector<double> jitter = {30, -30, 20, -20, 10, -10, 25, -25, 15, -15, 5, -5, 30, -30};
    struct Case {
        const char* what;
        std::vector<double> offsetsMs;
        double offsetMs, toleranceMs;
        int dropped;
    };
    std::vector<double> jittered, early;
    for (double j : jitter) jittered.push_back(40 + j);
    jittered.push_back(210);   // a tap on the wrong beat's side
    jittered.push_back(-180);  // and one far too early
    for (int k = 0; k < 16; ++k) early.push_back(-35);
    const Case cases[] = {
        {"16 taps 40 ms after each click", std::vector<double>(16, 40), 40, 2, 0},
        {"+-30 ms jitter and two wild taps", jittered, 40, 5, 2},
        {"taps before the clicks", early, -35, 2, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto r = Calibrate(c.offsetsMs);
        ASSERT_TRUE(r);
        EXPECT_NEAR(r->offset * 1000, c.offsetMs, c.toleranceMs);
        EXPECT_EQ(r->dropped, c.dropped);
    }
    EXPECT_NEAR(Calibrate(jittered)->spread * 1000, 20, 3);
}

TEST(TapCalibration, GivesNothingBeforeSixteenTapsOrWhenMostTapsAreScattered) {
    EXPECT_FALSE(Calibrate(std::vector<double>(15, 40)));
    std::vector<double> scattered;
    for (int k = 0; k < 16; ++k) scattered.push_back(k % 2 ? -200 + 25 * k : 200 - 25 * k);
    EXPECT_FALSE(Calibrate(scattered));
}

TEST(TapCalibration, EachTapCountsAgainstItsNearestClickEvenAcrossTheLoop) {
    TapCalibration c(kBeat, 0.0);
    EXPECT_DOUBLE_EQ(c.NearestClick(3.98), 4.0);
    c.Tap(3.98);   // just before the click that ends the loop
    c.Tap(0.02);   // just after the loop's first
    c.Tap(-0.01);  // before the track's start: against the click at 0
    ASSERT_EQ(c.deltas().size(), 3u);
    EXPECT_NEAR(c.deltas()[0], -0.02, 1e-12);
    EXPECT_NEAR(c.deltas()[1], 0.02, 1e-12);
    EXPECT_NEAR(c.deltas()[2], -0.01, 1e-12);
}

}  // namespace
