#include "game/import/TapTempo.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

// Taps on the beats of a grid, with a small steady wobble, skipping the beats listed and adding a
// bounce after one of them.
std::vector<double> Taps(double bpm, double phase, int count, std::vector<int> skipped = {}, int bounceAfter = -1) {
    std::vector<double> taps;
    for (int k = 0; k < count; ++k) {
        if (std::find(skipped.begin(), skipped.end(), k) != skipped.end()) continue;
        const double wobble = 0.012 * std::sin(k * 2.3);
        taps.push_back(phase + k * 60 / bpm + wobble);
        if (k == bounceAfter) taps.push_back(taps.back() + 0.04);
    }
    return taps;
}

TEST(TapTempo, TheTappedTempoSnapsToAKinOfTheDetectedOneAndTheFirstBeatMovesOnTheTappedGrid) {
    struct Case {
        std::string what;
        double detected, tapped, tappedPhase;
        std::vector<int> skipped;
        int bounceAfter;
        float bmp, start;
        bool snapped;
    };
    const Case cases[] = {
        // Taps a little fast: the tempo is the detected one, the grid the one through the middle taps.
        {"the same tempo, later phase", 120, 120.9, 10.53, {}, -1, 120, 0.5095f, true},
        {"double", 60, 120, 4.21, {}, -1, 120, 0.21f, true},
        {"half", 128, 64, 3.0, {}, -1, 64, 0.1875f, true},
        {"two thirds", 150, 100, 1.7, {}, -1, 100, 0.5f, true},
        {"one and a half", 100, 150, 2.02, {}, -1, 150, 0.42f, true},
        {"no kin near: the taps' own tempo", 90, 120, 0.75, {}, -1, 120, 0.25f, false},
        {"missed beats and a bounce", 100, 100, 6.32, {3, 7}, 5, 100, 0.32f, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TapTempo tap;
        for (double t : Taps(c.tapped, c.tappedPhase, 12, c.skipped, c.bounceAfter)) tap.Tap(t);
        const auto pair = tap.Result(static_cast<float>(c.detected), 0.3f);
        ASSERT_TRUE(pair.has_value());
        EXPECT_EQ(pair->snapped, c.snapped);
        EXPECT_NEAR(pair->bmp, c.bmp, c.snapped ? 1e-3 : 0.5);
        EXPECT_NEAR(pair->startTime, c.start, 0.012);
    }
}

TEST(TapTempo, FewerThanEightTapsOrNoPlayableTempoGiveNothing) {
    TapTempo tap;
    for (double t : Taps(120, 0, 7)) tap.Tap(t);
    EXPECT_FALSE(tap.Result(120, 0).has_value());
    tap.Tap(3.5);
    EXPECT_TRUE(tap.Result(120, 0).has_value());

    TapTempo slow;  // 30 beats per minute: no playable tempo, and no kin of 200 near it
    for (double t : Taps(30, 0, 9)) slow.Tap(t);
    EXPECT_FALSE(slow.Result(200, 0).has_value());

    TapTempo again;  // two taps in one frame are one; the music started over: the taps count afresh
    for (double t : Taps(120, 5, 8)) again.Tap(t);
    again.Tap(Taps(120, 5, 8).back());
    EXPECT_EQ(again.taps(), 9);
    EXPECT_TRUE(again.Result(120, 0).has_value());
    again.Tap(0.1);
    EXPECT_EQ(again.taps(), 1);
}

}  // namespace
