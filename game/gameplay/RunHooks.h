#pragma once
// The run's calls into the score bar, the pause overlay and the results, screens built on top of gameplay; the
// slots keep gameplay free of them. Each slot is filled by its screen when that one is created
// (and cleared when it goes); an empty slot is skipped, so a run works without them (tests, tools).
#include <functional>
#include <string>

struct RunHooks {
    /* SCORE BAR */
    static inline std::function<void()> topBarGamePrepare;        // readies the bar for a run
    static inline std::function<void(int)> topBarUpdateScore;     // shows the new score
    static inline std::function<void(bool)> topBarSetScoreText;   // streak label; true: a miss
    static inline std::function<void()> topBarClearStreakLabels;  // both streak labels empty
    static inline std::function<void()> topBarMarkGood;           // streak kind GOOD for 7 steps

    /* PAUSE */
    static inline std::function<void()> pauseResume;     // resume from the pause at once
    static inline std::function<void()> pauseCountDown;  // resume after the overlay's countdown
    static inline std::function<bool()> pauseHold;  // stop a countdown or clearing dimmer: true if one ran

    /* RESULTS */
    // True when the results screen, now shown, asks for the interstitial advert itself once it has
    // been seen for a moment; the run's stop and the declined continue then leave the asking to it.
    static inline std::function<bool()> resultsAskInterstitial;

    static void Reset();  // every slot empty (tests)
};
