#pragma once
// The run's calls into screens and services that live outside gameplay: the score bar, the pause
// overlay, adverts, analytics and messages. Each slot is filled by its subsystem when that one is
// created (and cleared when it goes); an empty slot is skipped, so a run works without them (tests,
// tools, and until those screens exist).
#include <functional>
#include <string>

#include "game/content/Item.h"
#include "game/services/SONG_PLAY_COST.h"

struct RunHooks {
    /* SCORE BAR */
    static inline std::function<void()> topBarGamePrepare;        // readies the bar for a run
    static inline std::function<void(int)> topBarUpdateScore;     // shows the new score
    static inline std::function<void(bool)> topBarSetScoreText;   // streak label; true: a miss
    static inline std::function<void()> topBarClearStreakLabels;  // both streak labels empty
    static inline std::function<void()> topBarMarkGood;           // streak kind GOOD for 7 steps

    /* PAUSE, ADVERTS, MESSAGES */
    static inline std::function<void()> pauseResume;               // resume from the tutorial pause
    static inline std::function<void()> requestInterstitialVideo;  // the ads facade, after a game over
    static inline std::function<void(const std::string& key, int kind)> showMessage;  // localized key

    /* ANALYTICS */
    static inline std::function<void(const std::string& event, const Item& song, float musicTime,
                                     int replayCount, SONG_PLAY_COST cost)>
        analyticSong;                                                              // song_start, song_revival
    static inline std::function<void(const std::string& event)> analyticTutorial;  // tutorial steps

    /* CATALOGUE */
    static inline std::function<bool(const std::string& path)>
        isLocalSong;  // an imported song; empty: none are

    static void Reset();  // every slot empty (tests)
};
