#pragma once
// The run's calls into screens and services that live outside gameplay and do not exist yet: the
// score bar, the pause overlay and the advert manager. Each slot is filled by its subsystem when that one is
// created (and cleared when it goes); an empty slot is skipped, so a run works without them (tests,
// tools, and until those screens exist).
#include <functional>
#include <string>

struct RunHooks {
    /* SCORE BAR */
    static inline std::function<void()> topBarGamePrepare;        // readies the bar for a run
    static inline std::function<void(int)> topBarUpdateScore;     // shows the new score
    static inline std::function<void(bool)> topBarSetScoreText;   // streak label; true: a miss
    static inline std::function<void()> topBarClearStreakLabels;  // both streak labels empty
    static inline std::function<void()> topBarMarkGood;           // streak kind GOOD for 7 steps

    /* PAUSE, ADVERTS */
    static inline std::function<void()> pauseResume;               // resume from the tutorial pause
    static inline std::function<void()> requestInterstitialVideo;  // the ads facade, after a game over

    static void Reset();  // every slot empty (tests)
};
