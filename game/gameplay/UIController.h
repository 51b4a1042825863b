#pragma once
// The game scene's switchboard of screens (tap-to-start overlay, continue offer, pause overlay,
// results screen) and the run's progress bar with its three star marks. Its object is the root of
// the in-game UI, under which the scene's popups open.
#include <array>

#include "engine/core/Component.h"
#include "game/gameplay/GameSubscriber.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Transform;
}  // namespace engine

class UIController : public engine::Component, public GameSubscriber {
  public:
    static inline UIController* ui = nullptr;  // the live switchboard

    /* SCENE FIELDS */
    engine::GameObject* gameui = nullptr;       // tap-to-start overlay; a run starts only while it is active
    engine::GameObject* gameover = nullptr;     // results screen
    engine::GameObject* continueui = nullptr;   // continue offer
    engine::GameObject* pauseui = nullptr;      // pause overlay
    engine::GameObject* roadPercent = nullptr;  // the progress bar
    engine::Image* roadPercentFill = nullptr;   // the bar's fill, 0 to 1
    engine::RectTransform* roadPercentPin = nullptr;       // travels along the bar; anchored y = progress
    std::array<engine::Transform*, 3> roadPercentStars{};  // the three star marks

    /* PROGRESS BAR */
    void ResetSetRoadPercent();  // bar shown and empty, pin at 0, star marks hidden
    void SetRoadPercent();       // after every landing: fill, pin and star marks from the score

    /* SUBSCRIBER */
    void gameStart() override;     // hides the tap-to-start overlay
    void gameContinue() override;  // shows it again
    void gameOver() override {}
    void onGame() override {}
    void offGame() override {}

    /* LIFECYCLE */
    void Awake() override;  // the live switchboard; the scene's popups open under its object
    void Start() override;  // registers with the controller
    void OnDestroy() override;
};
