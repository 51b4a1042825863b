#include "app/Scenes.h"

#include "app/demo/DemoScene.h"
#include "engine/core/SceneManager.h"

void RegisterScenes() {
    engine::SceneManager::Register("Empty", [] {});
    RegisterDemoScene();
}
