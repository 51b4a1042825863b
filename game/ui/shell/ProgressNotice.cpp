#include "game/ui/shell/ProgressNotice.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "game/content/LocalizationManager.h"
#include "game/data/Configuration.h"
#include "game/data/IMessagePopup.h"
#include "game/data/ISceneFader.h"
#include "game/data/Util.h"
#include "game/data/utils/KeepFirstInstance.h"
#include "game/ui/shell/MessagePopup.h"

using Notice = engine::Prefs::Notice;

const char* ProgressNotice::TextKey(Notice notice) {
    switch (notice) {
        case Notice::ProgressLost:
            return "PROGRESS_LOST";
        case Notice::NotSaving:
            return "PROGRESS_NOT_SAVED";
        case Notice::None:
            break;
    }
    return "";
}

void ProgressNotice::Awake() {
    if (!Velmora::Utils::KeepFirstInstance(instance, this)) return;
    startScene_ = engine::SceneManager::activeSceneName();
}

void ProgressNotice::OnDestroy() {
    if (instance == this) instance = nullptr;
}

bool ProgressNotice::CanShow() const {
    if (MessagePopup::instance || engine::Time::unscaledTime() < nextTry_) return false;
    // A popup goes with the scene it opens in: none while a transition is under way.
    if (ISceneFader* fader = ISceneFader::current(); fader && fader->IsAnimating()) return false;
    bool loaded = Configuration::instance && Configuration::instance->gameloaded;
    return loaded || engine::SceneManager::activeSceneName() != startScene_;
}

void ProgressNotice::Update() {
    if (instance != this) return;
    if (pending_ == Notice::None) pending_ = engine::Prefs::TakeNotice();
    if (pending_ == Notice::None || !CanShow()) return;
    engine::GameObject* popup = Util::ShowPopUp("MessagePopup");
    auto* message = popup ? popup->GetComponent<IMessagePopup>() : nullptr;
    if (!message) {
        nextTry_ = engine::Time::unscaledTime() + kRetrySeconds;
        return;
    }
    message->Set(LocalizationManager::Get(TextKey(pending_)), 0);
    engine::Log::Info(std::string("ProgressNotice: told the player ") + TextKey(pending_));
    pending_ = Notice::None;
}
