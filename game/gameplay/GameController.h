#pragma once
// The spine of the game scene: the run's state (waiting, running, falling), its score and diamonds,
// and the per-frame entry into the run. Before the first tap it waits; the tap starts the run; while
// the run is live every frame steers the ball after the finger and tells the subscribers that the run
// goes on. It announces the moments of a run to its subscribers in registration order. While the app
// is in the background the game's time stands still: a live run freezes under the pause overlay and
// resumes after its countdown on return, and the fall, the continue offer and the results wait.
#include <optional>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/gameplay/GameStatus.h"
#include "game/gameplay/GameSubscriber.h"
#include "game/services/SONG_PLAY_COST.h"

namespace engine {
class GameObject;
class ParticleSystem;
}  // namespace engine

class GameController : public engine::Component {
  public:
    static inline GameController* controller = nullptr;  // the live controller

    /* FIELDS */
    engine::Vec3 ballPosition{0};           // the ball's world position at scene start (y: rest height)
    engine::Quat ballRotation{1, 0, 0, 0};  // the ball's local rotation at scene start
    GameStatus game = GameStatus::DIE;
    int score = 0;                                       // landings in this run
    int diamond = 0;                                     // diamonds collected in this run
    int perfectCountMax = 0;                             // longest perfect streak of this run
    int replayCount = 0;                                 // continues used in this run
    engine::ParticleSystem* streakPs = nullptr;          // ambient effect of the run (optional)
    std::vector<GameSubscriber*> gameSubcribers;         // in registration order
    float destination = 0;                               // world x the ball is steered towards
    float pauseTime = 0;                                 // music position at the last pause
    engine::GameObject* shadowBall = nullptr;            // marker shown while the run waits for its first tap
    engine::ParticleSystem* particleFireBall = nullptr;  // hidden at creation (optional)
    double playTime = 0;                                 // engine real time the unbooked play time began
    engine::Vec2 pos{0};                                 // pointer position at the last touch-down
    float centerX = 0;                                   // ball x at the last touch-down

    /* SUBSCRIBERS */
    void addSubcriber(GameSubscriber* s);   // appends s
    void callEvent(const EventCall& call);  // applies call to every subscriber in order

    /* RUN */
    void GamePrepare();                      // a fresh run that waits for the first tap
    void GameStart();                        // the first tap: starts the run
    void GameContinue(SONG_PLAY_COST cost);  // brings the fallen ball back, waiting for a tap
    void GameStop();                         // 2 s after a fall: results or continue offer
    int GetStars() const;                    // stars earned so far, 0 to 3

    /* EVERY FRAME */
    void OnGame();     // running: onGame to subscribers at time scale 1, then steering
    void OffGame();    // not running: offGame to subscribers, and the tap that starts a run
    void GameInput();  // the finger steering

    /* LIFECYCLE */
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    void OnApplicationPause(bool paused) override;

  private:
    void Pause();  // the live run frozen under the pause overlay, the music position kept
    void ToBackground();
    void BackToFront();

    bool pressOnUi_ = false;                     // the finger came down on a UI control (the whole gesture)
    bool resumeOnReturn_ = false;                // the background froze a running run (or its countdown)
    bool timeHeld_ = false;                      // the background stopped the time outside a live run
    std::optional<double> awaySince_;  // engine real time the live run went to the background
    // The copies callEvent walks, one per nesting depth, kept so a call every frame allocates nothing.
    std::vector<std::vector<GameSubscriber*>> walks_;
    size_t callDepth_ = 0;
};
