#include "app/Scenes.h"

#include "app/demo/DemoScene.h"
#include "engine/core/SceneManager.h"
#include "game/scenes/GameScenes.h"

void RegisterScenes() {
    engine::SceneManager::Register("Empty", [] {});
    RegisterDemoScene();
    RegisterGameScenes();
}
