/*
 * Empties the shared static slots, so callbacks set during one test do not reach the next.
 */
#include "game/gameplay/RunHooks.h"

void RunHooks::Reset() {
    topBarGamePrepare = nullptr;
    topBarUpdateScore = nullptr;
    topBarSetScoreText = nullptr;
    topBarClearStreakLabels = nullptr;
    topBarMarkGood = nullptr;
    pauseResume = nullptr;
    pauseCountDown = nullptr;
    pauseHold = nullptr;
    resultsAskInterstitial = nullptr;
}
