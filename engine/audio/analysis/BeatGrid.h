#pragma once
// One evenly spaced grid of beats for a whole piece: a least-squares line through the tracked beats,
// then a fine search of period and phase that lines the grid up with the onsets of every beat at
// once, so that the grid is still on the beat at the end of the piece.
#include <vector>

namespace engine {

class BeatGrid {
  public:
    /* FITTING */
    // False when fewer than two beats were tracked. Frames are those of the envelope.
    bool Fit(const std::vector<int>& beats, const std::vector<float>& envelope, double period);

    /* RESULT */
    double period() const { return period_; }  // frames between beats
    double phase() const { return phase_; }    // frame of one beat of the grid (0 <= phase < period)
    double FirstBeatFrom(double frame) const;  // the first beat at or after a frame

    static constexpr double kSearchSpan = 0.004;  // the fine search covers this share around the line

  private:
    void Search(const std::vector<float>& envelope, double from, double to, double step);  // best fold
    void LeastSquares(const std::vector<int>& beats, double period);
    double Fold(const std::vector<float>& envelope, double period, double& phase) const;  // peak height

    double period_ = 0;
    double phase_ = 0;
};

}  // namespace engine
