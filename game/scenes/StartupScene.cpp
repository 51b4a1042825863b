/*
 * Builds the start-up scene: one object for each manager or service component, then the scene
 * fader, the splash picture and the loading script. Register only stores the builder, so nothing
 * is created until the scene is built. Remote settings are requested before the first object
 * exists, and builders added through AddBuilder run after the last.
 */
#include "game/scenes/StartupScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/services/HttpRemoteSettings.h"
#include "engine/services/Services.h"
#include "game/audio/SoundManager.h"
#include "game/audio/SuperpoweredSDK.h"
#include "game/content/LoadingScript.h"
#include "game/content/LocalizationManager.h"
#include "game/content/RemoteFilesData.h"
#include "game/data/Configuration.h"
#include "game/data/CoreData.h"
#include "game/data/RemoteVariables.h"
#include "game/scenes/SplashScreen.h"
#include "game/services/AdsManager.h"
#include "game/services/AppsFlyerInit.h"
#include "game/services/InAppPurchaser.h"
#include "game/services/SoomlaAdsTrackingManager.h"
#include "game/services/TapstreamInit.h"
#include "game/ui/shell/SceneFaderLayout.h"
#include "game/ui/shell/ProgressNotice.h"

using engine::GameObject;

void StartupScene::Register() {
    engine::SceneManager::Register(kName, [] { Build(); });
}

// Builders are kept and run in the order added, at the end of each Build, so one added after a
// build waits for the next.
void StartupScene::AddBuilder(std::function<void()> builder) { extraBuilders_.push_back(std::move(builder)); }

void StartupScene::ConnectRemoteSettings() {
    // The flag is set before any work, so building the scene again does not fetch a second time.
    if (connected_) return;
    connected_ = true;
    auto& remote = engine::Services::remoteSettings();
    std::string address = RemoteVariables::ContentAddress("remote-config.json");
    // An address is set only on the HTTP implementation, and only when there is one; any other
    // implementation is fetched as it stands. It has to be set before Fetch to count for that
    // request.
    if (auto* http = dynamic_cast<engine::HttpRemoteSettings*>(&remote); http && !address.empty())
        http->SetAddress(address);
    remote.Fetch();
}

void StartupScene::Build() {
    ConnectRemoteSettings();

    GameObject::Create("RemoteVariables")->AddComponent<RemoteVariables>();

    // Fields are filled in after AddComponent returns, so code that runs while the component is
    // being attached still sees their defaults. The same holds for CoreData and LoadingScript
    // below.
    auto* config = GameObject::Create("Configuration")->AddComponent<Configuration>();
    config->activeABTest = false;
    config->abTestName = "abtest";
    config->testCase = Configuration::ABTestCase::Auto;
    config->cleanDataOnFirst = false;
    config->isTutorial = false;  // the routing makes the very first start's run the tutorial
    config->isDebug = false;
    config->defaultCurve = engine::Curve::EaseInOut(0, 0, 1, 1);

    GameObject::Create("RemoteFilesData")->AddComponent<RemoteFilesData>();

    auto* core = GameObject::Create("CoreData")->AddComponent<CoreData>();
    core->ballGradient = CoreData::DefaultBallGradients();
    core->achievementList = AchievementObj::DefaultList();

    GameObject::Create("LocalizationManager")->AddComponent<LocalizationManager>();
    GameObject::Create("AppsFlyerInit")->AddComponent<AppsFlyerInit>();
    GameObject::Create("TapstreamInit")->AddComponent<TapstreamInit>();
    GameObject::Create("SoomlaAdsTrackingManager")->AddComponent<SoomlaAdsTrackingManager>();
    GameObject::Create("SuperpoweredSDK")->AddComponent<SuperpoweredSDK>();
    GameObject::Create("SoundManager")->AddComponent<SoundManager>();
    GameObject::Create("AdsManager")->AddComponent<AdsManager>();
    GameObject::Create("InAppPurchaser")->AddComponent<InAppPurchaser>();
    GameObject::Create("ProgressNotice")->AddComponent<ProgressNotice>();

    SceneFaderLayout::Build();

    SplashScreen::Build();
    GameObject::Create("LoadingScript")->AddComponent<LoadingScript>()->loadingTime = 2;

    // Runs last, so an added builder can rely on the objects above having been created.
    for (auto& builder : extraBuilders_) builder();
}
