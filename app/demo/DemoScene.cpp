#include "app/demo/DemoScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"

void RegisterDemoScene() {
    engine::SceneManager::Register("Demo", [] { engine::GameObject::Create("Demo"); });
}
