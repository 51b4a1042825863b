#include "game/scenes/GameScenes.h"

void RegisterGameScenes() {}
