#include "game/gameplay/PlatformJoker.h"

void PlatformJoker::Moving(bool moving, bool forwardFirst, bool pingPongMotion) {
    isMoving = moving;
    forward = forwardFirst;
    pingPong = pingPongMotion;
}
