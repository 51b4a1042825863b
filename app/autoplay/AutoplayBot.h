#pragma once
// A player made of code. It taps to start the run and then keeps its finger down, dragging it so
// that the ball is steered onto the centre of the next tile, through the same pointer events a
// real finger makes (down, move, up); the whole run then goes through the game's own code. With a
// miss limit it lifts its finger after that many landings and steers no more; a touch that starts
// a run past the limit (after a continue) still lasts as long as a tap.
#include "engine/core/Math.h"

class GameController;

class AutoplayBot {
  public:
    /* INSTALLING (one bot per process) */
    static void Install(int missAfter);  // missAfter -1: steer to the end
    static void Uninstall();

    /* ONE FRAME (run at the end of each frame; queues the pointer of the next) */
    static void Step();

    /* AIMING */
    static bool NextTileX(float& x);  // world x of the tile the ball lands on next
    static float PointerXFor(float worldX, const GameController& controller);  // drag that steers there

  private:
    static void Press(engine::Vec2 at);
    static void Release();

    static inline int missAfter_ = -1;
    static inline const GameController* controller_ = nullptr;  // the run's controller seen last
    static inline int sceneFrames_ = 0;                         // frames since that controller appeared
    static inline bool tapped_ = false;                         // the run was started by this bot
    static inline bool held_ = false;                           // the finger is down
    static inline int heldFrames_ = 0;                          // frames the finger has been down
    static inline engine::Vec2 pointer_{0};
};
