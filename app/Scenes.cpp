#include "app/Scenes.h"

#include "app/autoplay/SongLauncher.h"
#include "app/demo/DemoScene.h"
#include "engine/core/SceneManager.h"
#include "game/data/Configuration.h"
#include "game/data/CoreData.h"
#include "game/scenes/GameScenes.h"
#include "game/ui/home/HomeManager.h"

void RegisterScenes() {
    engine::SceneManager::Register("Empty", [] {});
    RegisterDemoScene();
    RegisterGameScenes();
    // Home's Play starts a run the way --song does, in the theme the player has for that song (the
    // theme list's choice); a theme an earlier launch forced is let go first.
    HomeManager::startRun = [](const std::string& songId) {
        if (Configuration::instance) Configuration::instance->forceTheme = -1;
        SongLauncher::Begin(songId, CoreData::GetSelectedTheme(songId));
    };
}
