#pragma once
// The results screen, shown at the end of every run of the game scene. It books the whole run as
// it opens (the collected diamonds, a new best score with its stars, star bonuses paid once per
// song, the no-ads doubling, the "revive", "retry" and "perfect_count" counters, analytics), then
// shows it: the score and the diamonds count up over a second, up to three stars land one by one
// (each with its sound, a shake of the panel and its bonus added to the diamond label), and it
// offers doubled diamonds for a video, the next song to unlock or play, replay, home, the song's
// leaderboard and a share.
//
// The achievement popups that come due while it opens (or while its stars land) wait until the stars
// have landed, so they never cover them; leaving the screen earlier opens them at once, or forgets
// them when the scene goes (the reached entries stay claimable in the achievements tab).
//
// While shown it is the advert manager's receiver of the x2-diamonds and song-unlock rewards; once
// it closes a video still awaited for it is dropped.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Routine.h"
#include "game/content/Item.h"
#include "game/data/SONGTYPE.h"

namespace engine {
class GameObject;
class Text;
class Transform;
}  // namespace engine

class GameCompletedUI : public engine::Component {
  public:
    static constexpr float kStarStartScale = 13;  // a star lands from 13 times its size
    static constexpr float kStarSpeed = 3;        // of the curve per second: a landing takes 1/3 s

    /* SCENE FIELDS */
    engine::Text* scoreText = nullptr;
    engine::Text* bestScoreText = nullptr;
    engine::Text* diamondText = nullptr;  // "+N": the run's diamonds counting up
    engine::Text* rankText = nullptr;
    engine::Text* songName = nullptr;
    engine::GameObject* x2Diamond = nullptr;       // the double-diamonds button group
    engine::GameObject* unlockSong = nullptr;      // the next-song panel
    engine::GameObject* unlockSongPlay = nullptr;  // its play button
    engine::GameObject* unlockVideo = nullptr;     // its unlock-by-video button
    engine::GameObject* unlockPurchase = nullptr;  // its purchase group
    engine::Text* unlockSongName = nullptr;
    engine::Text* unlockSongPrice = nullptr;  // its parent is the whole price group
    engine::Text* unlockSongDesc = nullptr;
    engine::GameObject* star1 = nullptr;
    engine::GameObject* star2 = nullptr;
    engine::GameObject* star3 = nullptr;
    engine::Transform* panel = nullptr;  // shaken as each star lands
    engine::GameObject* newBest = nullptr;  // optional badge, shown when the run sets a new best
    engine::Curve starCurve;                // a landing star's scale over 13 x; empty: the shared curve
    float interstitialDelay = 0;            // seconds the results show before the interstitial is asked
    float announcementDelay = 0;            // seconds after the last star lands before held popups open

    /* BUTTONS */
    void X2Diamond_Click();  // a video for twice the run's diamonds
    void X2DiamondFinish();  // the video was watched: the diamonds doubled, the offer gone
    void Rank_Click();       // the song's leaderboard
    void UnlockNextSong();   // by video, or for diamonds (the shop at the shortfall)
    void UnlockedVideo();    // the unlock video was watched
    void PlayNextSong();
    void Replay();  // a fresh run in this scene
    void Back();    // to "Home"
    void Share();

    /* RULES */
    // The song to suggest: the first one in the catalogue that can be unlocked now (by video, or
    // for diamonds within the balance); else the one other than the current with the fewest best
    // stars (earlier on a tie); none when the catalogue holds only the current song.
    static std::optional<Item> ChooseNextSong(const std::vector<Item>& catalogue, const std::string& current,
                                              int balance);
    static SONGTYPE StateOf(const Item& song);  // the stored state, the catalogue's type by default

    /* READING (tests, the driver) */
    const std::optional<Item>& nextSong() const { return nextSong_; }
    int stars() const { return stars_; }
    int retries() const { return retry; }
    bool starsRunning() const { return starRoutine_ != 0; }

    /* LIFECYCLE */
    void Awake() override;      // fills the run's slot resultsAskInterstitial
    void OnDestroy() override;  // ... and empties it
    void OnEnable() override;   // the run booked and the show started
    void Update() override;     // the score and diamond labels count up
    void OnDisable() override;  // stars hidden, reward receivers released, awaited videos dropped

  private:
    void BookStarBonuses();
    engine::Routine StarSequence();
    engine::Routine AskInterstitial();
    void SetUpNextSongPanel();
    void ShowDiamonds();
    engine::GameObject* Star(int i) const;
    Item CurrentSong() const;

    static inline GameCompletedUI* asking_ = nullptr;  // whose slot resultsAskInterstitial is filled
    std::optional<Item> nextSong_;
    Item song_;
    int score = 0;
    int highestScore = 0;
    float scoreUpdate = 0;
    float diamondUpdate = 0;
    int retry = 0;
    int stars_ = 0;
    int oldStars = 0;
    int unshownDiamonds_ = 0;  // booked, but the diamond label reaches them only as the stars land
    engine::RoutineHandle starRoutine_ = 0;
};
