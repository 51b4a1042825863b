#pragma once
// Follows the beats through an onset envelope by dynamic programming: each beat is placed on strong
// onsets while the gap to the previous beat stays close to the given period, and the best chain of
// beats over the whole piece is kept.
#include <vector>

namespace engine {

class BeatTracker {
  public:
    /* TRACKING */
    static std::vector<int> Track(const std::vector<float>& envelope, double period);  // beat frames

    static constexpr double kTightness = 100;  // how much a gap off the period costs
};

}  // namespace engine
