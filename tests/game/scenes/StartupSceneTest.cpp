/*
 * Loads the startup scene twice and checks that the long-lived components exist once. The first
 * load must create them all and fetch the remote settings a single time; the second must keep the
 * same Configuration object and start no new session.
 */
#include "game/scenes/StartupScene.h"

#include <gtest/gtest.h>

#include "engine/core/SceneManager.h"
#include "game/content/LocalizationManager.h"
#include "game/data/Configuration.h"
#include "game/data/CoreData.h"
#include "game/services/AppsFlyerInit.h"
#include "game/services/SoomlaAdsTrackingManager.h"
#include "game/services/TapstreamInit.h"
#include "tests/game/GameFixture.h"

namespace {

class StartupSceneTest : public GameTest {};

TEST_F(StartupSceneTest, TheLongLivedComponentsSurviveAReloadWithoutDuplicates) {
    StartupScene::Register();
    engine::SceneManager::LoadSceneNow("Startup");
    Frame();
    ASSERT_NE(RemoteVariables::instance, nullptr);
    ASSERT_NE(Configuration::instance, nullptr);
    ASSERT_NE(CoreData::instance, nullptr);
    ASSERT_NE(LocalizationManager::instance, nullptr);
    ASSERT_NE(AppsFlyerInit::instance, nullptr);
    ASSERT_NE(TapstreamInit::instance, nullptr);
    ASSERT_NE(SoomlaAdsTrackingManager::instance, nullptr);
    EXPECT_EQ(CoreData::instance->ballGradient.size(), 12u);
    EXPECT_EQ(remote->fetches, 1) << "the remote settings were asked for once";
    Configuration* config = Configuration::instance;

    // The remote settings must have arrived by now, so the reload happens in a fully started game.
    Run(3.1);
    EXPECT_TRUE(RemoteVariables::loaded);
    engine::SceneManager::LoadScene("Startup");
    Frame(2);
    EXPECT_EQ(Configuration::instance, config);
    int configurations = 0;
    // The equal pointer shows that the first object stayed; counting over the root objects shows
    // that the reload left no second one beside it.
    for (engine::GameObject* root : engine::World::roots())
        configurations += root->GetComponent<Configuration>() != nullptr;
    EXPECT_EQ(configurations, 1);
    EXPECT_EQ(config->sessionID, 1) << "no second session from the duplicate";
    EXPECT_EQ(engine::GameObject::Find("LoadingText") != nullptr, true);
}

}  // namespace
