#include "app/Scenes.h"

#include "app/autoplay/SongLauncher.h"
#include "app/demo/DemoScene.h"
#include "engine/core/SceneManager.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/home/HomeManager.h"

void RegisterScenes() {
    engine::SceneManager::Register("Empty", [] {});
    RegisterDemoScene();
    RegisterGameScenes();
    // Home's Play starts a run the way --song does, while there is no scene fader to ask.
    HomeManager::startRun = [](const std::string& songId) { SongLauncher::Begin(songId, -1); };
}
