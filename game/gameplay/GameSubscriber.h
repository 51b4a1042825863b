#pragma once
// Everything that follows the run implements this and registers once with
// GameController::addSubcriber when it starts; the controller announces the run's moments to each,
// in registration order.
#include <functional>

class GameSubscriber {
  public:
    virtual ~GameSubscriber() = default;

    /* MOMENTS OF A RUN */
    virtual void gameStart() = 0;     // the first tap started the run
    virtual void gameContinue() = 0;  // a paid continue brings the fallen ball back
    virtual void gameOver() = 0;      // the run ended (results or continue offer shown)
    virtual void onGame() = 0;        // every running frame at time scale 1
    virtual void offGame() = 0;       // every frame outside a run while the song is ready
};

// One moment, applied to one subscriber.
using EventCall = std::function<void(GameSubscriber*)>;
