#pragma once
// One pointer (the mouse, or the first finger) and the back key, as the game reads them each frame.
// Sources (SDL events in a window, a script headless) queue events; BeginFrame applies them, at most
// one press or release per frame so that a press and its release are never lost in the same frame.
#include "engine/core/Math.h"

namespace engine {

class Input {
  public:
    /* READ BY GAME CODE (pointer button 0; positions in pixels from the bottom-left) */
    static bool GetMouseButtonDown(int button);  // pressed this frame
    static bool GetMouseButton(int button);      // held
    static bool GetMouseButtonUp(int button);    // released this frame
    static Vec2 mousePosition();
    static bool backKeyDown();  // Escape, Backspace or the phone's back key this frame
    static int touchCount();    // 1 while the pointer is held, else 0
    static bool multiTouchEnabled();
    static void SetMultiTouchEnabled(bool enabled);

    /* FED BY SOURCES (any time between frames) */
    static void QueuePointerDown(Vec2 pixels);
    static void QueuePointerMove(Vec2 pixels);
    static void QueuePointerUp(Vec2 pixels);
    static void QueueBackKey();
    static void CancelPointer();  // the touch ends without a release (the app left the foreground);
                                  // queued pointer events are dropped, the back key kept

    /* DRIVEN BY THE FRAME LOOP */
    static void BeginFrame();  // applies queued events for this frame
    static bool idle();        // nothing queued
    static void Reset();
};

}  // namespace engine
