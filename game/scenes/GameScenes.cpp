#include "game/scenes/GameScenes.h"

#include "game/scenes/StartupScene.h"
#include "game/scenes/ThemeScenes.h"

void RegisterGameScenes() {
    StartupScene::Register();
    ThemeScenes::Register();
}
