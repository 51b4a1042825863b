#include "game/scenes/GameScenes.h"

#include "game/scenes/StartupScene.h"

void RegisterGameScenes() { StartupScene::Register(); }
