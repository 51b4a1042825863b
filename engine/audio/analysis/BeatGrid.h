#pragma once
// One evenly spaced grid of beats for a whole piece. The onset envelope is folded by phase within a
// trial period, and the period whose fold has the highest, sharpest peak wins: that grid lines up
// with the onsets of every beat of the piece at once, so it is still on the beat at the end. Of the
// phases the fold supports almost equally (on-beats and off-beats of a busy or swung rhythm), the
// grid takes the one the music starts on.
#include <cstddef>
#include <vector>

namespace engine {

class BeatGrid {
  public:
    /* FITTING */
    // Searches periods within kSearchSpan of `period` (frames of the envelope); startFrame is where
    // the music starts. False when less than two periods of music follow the start.
    bool Fit(const std::vector<float>& envelope, double period, double startFrame);

    /* RESULT */
    double period() const { return period_; }  // frames between beats
    double phase() const { return phase_; }    // frame of one beat of the grid (0 <= phase < period)
    double FirstBeatFrom(double frame) const;  // the first beat at or after a frame

    // The estimate's own precision: its autocorrelation lag is good to about a frame.
    static constexpr double kSearchSpan = 0.015;       // share of the period searched around the estimate
    static constexpr double kRivalShare = 0.5;         // a phase this strong rivals the strongest
    static constexpr double kFirstStretchBeats = 128;  // the first, coarsest pass looks at this many beats
    static constexpr double kRefinedShare = 0.9;       // first-stretch periods this close to the best are refined
    static constexpr size_t kRefinedPeriods = 4;       // at most this many of them

  private:
    struct Trial {
        double period = 0;
        double height = 0;  // of the fold's highest peak
    };
    // The fold of `length` frames from `from` for each period from low to high.
    std::vector<Trial> Trials(const std::vector<float>& envelope, size_t from, size_t length, double low,
                              double high, double step) const;
    static Trial Best(const std::vector<Trial>& trials, double fallback);  // the highest; fallback if none
    static std::vector<double> Peaks(const std::vector<Trial>& trials);    // the periods to refine
    // One period refined over ever longer stretches up to the whole music.
    Trial Refine(const std::vector<float>& envelope, size_t from, size_t total, size_t length, double step,
                 double period) const;
    std::vector<double> Fold(const std::vector<float>& envelope, size_t from, size_t length,
                             double period) const;  // the frames added up by their phase
    void ChoosePhase(const std::vector<float>& envelope, double startFrame);  // of the fitted period

    double period_ = 0;
    double phase_ = 0;
};

}  // namespace engine
