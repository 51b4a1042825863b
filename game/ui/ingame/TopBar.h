#pragma once
// The bar at the top of the screen. During a run it shows the score and the streak label
// ("PERFECT" / "GOOD" with the landing count and "x") with its bursts; on the home screen it shows
// the diamond balance and carries the leaderboard, shop and free-video buttons.
//
// It is also the one way to change the diamond balance: UpdateDiamond reports the income, plays
// the coins or buy sound, stores the new balance at once, flashes the signed amount and then lets
// the counter run up (or down) to it over about a quarter of a second.
//
// The most recently created bar is `instance`; it also answers the run's score-bar hooks
// (RunHooks), so the landing and fall code reach it without knowing this class.
#include <functional>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Routine.h"
#include "game/services/Income_Type.h"
#include "game/ui/ingame/SCOREKET.h"

namespace engine {
class Animation;
class GameObject;
class ParticleSystem;
class Text;
}  // namespace engine

class TopBar : public engine::Component {
  public:
    using SCOREKET = ::SCOREKET;
    static inline TopBar* instance = nullptr;  // the bar callers use: the latest created

    /* SCENE FIELDS */
    engine::Text* diamiondText = nullptr;               // the shown balance; also read back as the counter
    engine::GameObject* diamondContainer = nullptr;     // the balance group
    engine::Text* scoreTextWhite = nullptr;             // the run score
    engine::Text* scoreTextBlack = nullptr;             // its shadow copy; its parent is the score group
    engine::Text* scoreKetText = nullptr;               // streak kind; carries its own landing animation
    engine::Text* scoreKetTextNumber = nullptr;         // streak count: the number and "x"
    engine::ParticleSystem* particlePerfect = nullptr;  // PERFECT burst; the anchor of every burst
    engine::ParticleSystem* particleGood = nullptr;     // GOOD burst
    engine::Prefabs::Builder particlePerfectCopy;       // builds a copy of particlePerfect (for the pool)
    engine::Prefabs::Builder particleGoodCopy;          // builds a copy of particleGood (for the pool)
    engine::Text* diamondPlusText = nullptr;            // the signed amount flashed by the balance
    engine::Animation* diamondPlusAnim = nullptr;       // plays with the flash
    engine::Animation* scoreKetAnim = nullptr;          // plays when the streak label changes
    engine::GameObject* LineOn = nullptr;               // highlight switched on by PERFECT landings
    engine::Color perfectColor = engine::Color::Hex("#FFD166");  // streak label colours
    engine::Color goodColor = engine::Color::Hex("#7FDBFF");
    engine::Color missColor = engine::Color::Hex("#FF6B6B");
    engine::Color flashGainColor = engine::Color::Hex("#00E031");   // "+N"
    engine::Color flashSpendColor = engine::Color::Hex("#FF6B6B");  // "-N"

    // The track's side decorations, told the streak count at every landing (Spawner.ChangeEfectSide
    // once the track offers it); empty: nothing to tell.
    static inline std::function<void(int)> changeEfectSide;

    /* STREAK STATE (the run writes the first and third directly when a diamond is missed) */
    SCOREKET typeScoreket = SCOREKET::PERFECT;
    int indexKet = 0;    // landings in the current streak
    int limitGood = 10;  // a GOOD streak longer than this turns back into PERFECT

    /* DIAMONDS */
    void UpdateDiamond(int change, Income_Type type);  // the only way to change the balance

    /* RUN */
    void GamePrepare();               // score group shown with the run's score, streak reset
    void UpdateScore(int score);      // after each landing: both score labels, then the streak
    void SetScoreText(bool isMiss);   // advances the streak label; true: the ball fell
    void ClearStreakLabels();         // both streak labels empty (2 s after a fall)
    void MarkGood();                  // a diamond went by untaken: GOOD for the next 7 landings
    void ToggleScore(bool enable);    // shows or hides the score group; always hides the diamonds
    void ToggleDiamond(bool enable);  // shows or hides the diamond group

    /* BUTTONS */
    void ShowLeaderBoard();  // stores the "Total" best score and opens the leaderboard on it
    void ShowShop();         // opens the shop unless one is open
    void ShowFreeVideo();    // opens the free-video offers
    void HapusFreeVideo();   // closes the open free-video popup, if any

    /* READING (tests, the driver) */
    int pendingAmount() const { return updateAmount; }  // diamonds still to be counted on the label
    int countSign() const { return updateSign; }

    /* LIFECYCLE */
    void Awake() override;      // becomes instance and answers the run's hooks
    void Start() override;      // shows the stored balance; limitGood 10
    void Update() override;     // the counter; bursts whose show ended go back to their pool
    void OnDisable() override;  // counts flashes still waiting onto the shown balance
    void OnDestroy() override;

  private:
    engine::Routine Flash(int change);
    void CountTowards(int change);  // sets up the counter towards the stored balance
    using BurstPool = std::vector<engine::Ref<engine::GameObject>>;
    void Burst(const engine::Prefabs::Builder& copy, BurstPool& pool);
    static void RetireBursts(BurstPool& pool);
    void PrepareBursts(const engine::Prefabs::Builder& copy, BurstPool& pool);  // kBurstsReady, hidden
    // Bursts overlap more as the hops speed up: this many are built, hidden, before a run, as many
    // as a long endless run shows at once, so that the run itself builds none.
    static constexpr size_t kBurstsReady = 4;
    static int LabelNumber(const engine::Text* label);

    int updateAmount = 0;              // magnitude still to count
    int updateAmountFrame = 0;         // counted per frame
    int updateSign = 1;                // direction of the count
    std::vector<int> flashesWaiting_;  // changes flashed but not yet counted, oldest first
    // Copies of each burst, shown again once their show ended (hidden), so landings build nothing
    // once there are as many as ever overlap.
    BurstPool perfectBursts_, goodBursts_;
};
