#pragma once
// Where the advert manager hands the reward of a watched video. Each screen that can receive one
// sets its entry while it is open and clears it when it closes; an empty entry means that screen is
// not open, and that part of the reward is passed over.
#include <functional>

namespace engine {
class GameObject;
}

struct AdRewardReceivers {
    /* FREE-VIDEO POPUP (while open it takes the ball, theme and song unlocks itself) */
    static inline std::function<void()> freeVideoCompleted;      // FreeVideo.CompletedVideoAds
    static inline std::function<void()> freeVideoIncreaseBonus;  // FreeVideo.IncreaseDiamondsVideoBonus

    /* COLLECTIONS AND SHOP */
    static inline std::function<void()> ballListUnlock;     // CharacterlList.UnlockBall
    static inline std::function<void()> themeListUnlock;    // ThemeList.UnlockTheme
    static inline std::function<void()> shopIncreaseBonus;  // Shop.IncreaseDiamondsVideoBonus

    /* SONG LIST */
    static inline std::function<void(engine::GameObject*)> songListOpenSong;  // SongList.OpenSong(row)
    static inline std::function<void(float)> songListShowFileSelector;  // SongList.PrepareShowFileSelector

    /* GAME SCENE */
    static inline std::function<void()> continueRewarded;      // the open continue offer continues the run
    static inline std::function<void()> continueCancel;        // the continue offer declined (video skipped)
    static inline std::function<void()> resultsUnlockedVideo;  // GameCompletedUI.UnlockedVideo
    static inline std::function<void()> resultsX2DiamondFinish;  // GameCompletedUI.X2DiamondFinish

    /* HOME MUSIC (GroundMusic.StopMusic(false) / ResumeMusic) */
    static inline std::function<void()> homeMusicStop;
    static inline std::function<void()> homeMusicResume;

    static void Clear() {
        freeVideoCompleted = nullptr;
        freeVideoIncreaseBonus = nullptr;
        ballListUnlock = nullptr;
        themeListUnlock = nullptr;
        shopIncreaseBonus = nullptr;
        songListOpenSong = nullptr;
        songListShowFileSelector = nullptr;
        continueRewarded = nullptr;
        continueCancel = nullptr;
        resultsUnlockedVideo = nullptr;
        resultsX2DiamondFinish = nullptr;
        homeMusicStop = nullptr;
        homeMusicResume = nullptr;
    }
};
