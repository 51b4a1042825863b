#pragma once
// The tempo and first beat of a song corrected from the player's taps along with it. The taps are
// music positions; a gap of about two or more beats counts the beats missed in it, and a tap much
// closer than a beat to the one before is a bounce and is dropped. The beat is fitted over all taps;
// when it lies close to one of the detected tempo's kin (half, the same, double, two thirds, one and
// a half), that exact tempo is taken and only the phase comes from the taps. The first beat stays the
// grid point nearest to the detected one, so the song keeps starting where it did, on the tapped grid.
#include <array>
#include <optional>
#include <vector>

class TapTempo {
  public:
    static constexpr int kMinTaps = 8;
    static constexpr double kSnapTolerance = 0.04;  // relative distance to a kin of the detected tempo
    static constexpr std::array<double, 5> kRatios{0.5, 1.0, 2.0, 2.0 / 3.0, 1.5};

    struct Pair {
        float bmp = 0;        // beats per minute
        float startTime = 0;  // seconds, never negative
        bool snapped = false;  // the tempo is a kin of the detected one
    };

    /* TAPPING */
    void Tap(double musicSeconds);
    void Clear() { taps_.clear(); }
    int taps() const { return static_cast<int>(taps_.size()); }

    /* RESULT */
    // None with fewer than kMinTaps taps or when the taps give no playable tempo.
    std::optional<Pair> Result(float detectedBmp, float detectedStart) const;

  private:
    std::vector<double> taps_;
};
