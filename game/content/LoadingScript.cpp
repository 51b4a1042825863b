/*
 * Start claims the start-up by setting routing, starts the clock and, on later starts, begins
 * loading the home scene. Update then polls each frame until time and data allow leaving, and
 * hands over to FirstStart or ShowHome. Configuration's gameloaded flag closes both methods once
 * the choice is made, and routing lets just one component act in Update.
 */
#include "game/content/LoadingScript.h"

#include <string>

#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/content/RemoteFilesData.h"
#include "game/data/Configuration.h"
#include "game/data/CoreData.h"
#include "game/data/Util.h"
#include "game/services/AnalyticHelper.h"
#include "game/services/AppsFlyerInit.h"
#include "game/ui/shell/SceneFader.h"

using engine::Time;

void LoadingScript::Start() {
    Configuration* config = Configuration::instance;
    if (!config || config->gameloaded) return;  // once per app start
    routing = this;
    config->SetCurrentLocation(LOCATION_NAME::LOADING_GAME, false);
    startWaitTime = Time::unscaledTime();
    firstStart_ = Configuration::IntroIsOn();
    if (firstStart_) {
        config->showFacebookLogin = false;
        config->isTutorial = true;
    } else {
        async = engine::SceneManager::LoadSceneAsync("Home");
        // Held back so that a quick load cannot replace this screen before Update decides;
        // ShowHome releases it.
        if (async) async->allowSceneActivation = false;
    }
    AnalyticHelper::FireString("loading");
}

void LoadingScript::Update() {
    Configuration* config = Configuration::instance;
    if (routing != this || !config || config->gameloaded) return;
    RemoteFilesData* files = RemoteFilesData::instance;
    double elapsed = Time::unscaledTime() - startWaitTime;
    bool ready = files && files->IsReady();  // asked every frame: the first answer starts the downloads
    // With the defaults, a list that is ready at 3 s leaves at once. With none after 5 s, the
    // catalogue is read again and the clock restarts, so leaving takes a further 2 s even if that
    // read succeeds.
    if (!(elapsed > loadingTime && ready && !moved)) {
        if (elapsed > kRetryTime) {
            if (files) files->LoadConfigData();
            startWaitTime = Time::unscaledTime();
        }
        return;
    }
    // Set before the hand-over, so later frames stop at the guard above.
    config->gameloaded = true;
    routing = nullptr;
    AnalyticHelper::ABTest();
    if (firstStart_)
        FirstStart();
    else
        ShowHome();
}

void LoadingScript::OnDestroy() {
    if (routing == this) routing = nullptr;
}

void LoadingScript::ShowHome() {
    if (SceneFader::instance) SceneFader::instance->allowFadeIn = false;
    if (async) async->allowSceneActivation = true;
}

void LoadingScript::FirstStart() {
    AnalyticHelper::FireEvent(FIRE_EVENT::First_Open_Game);
    AppsFlyerInit::TrackEvent(AppsFlyerInit::KEY::firstopen);
    moved = true;
    if (CoreData* core = CoreData::instance) {
        Item song = core->GetCurrentSong();
        core->SetSelectedThemeBySong(song.path, false);
        Util::GoToGamePlay(song.path);
        AnalyticHelper::FireString("StartTheme_" + std::to_string(CoreData::GetSelectedTheme(song.path)));
    }
    Configuration::SetIntroOff();
    Configuration::ScheduleNotification();
}
