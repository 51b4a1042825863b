/*
 * Runs the pause overlay through three states: message shown, counting down, and dimmer clearing
 * after the run has resumed. The countdown handle and the fadingOut_ flag tell them apart, and
 * both are clear while the message waits. The run reaches this component through the global hooks
 * set in Awake, the back key through a registered step. Resuming at once and resuming by countdown
 * both restore the time scale and the music.
 */
#include "game/ui/ingame/PauseUI.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/fx/Tween.h"
#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/audio/SuperpoweredSDK.h"
#include "game/data/Configuration.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/RunHooks.h"

void PauseUI::Awake() {
    PauseUI* self = this;
    RunHooks::pauseResume = [self] {
        if (self->fadingOut_) {  // already resumed by the countdown: only the dimmer is left
            self->fadingOut_ = false;
            self->gameObject()->SetActive(false);
        } else if (!self->TouchOnCountDownButton()) {
            self->Resume();
        }
    };
    RunHooks::pauseCountDown = [self] { self->CountDown(); };
    RunHooks::pauseHold = [self] { return self->Hold(); };
    if (countDownButton) countDownButton->onClick.AddListener([self] { self->CountDown(); });
}

// The hooks hold a plain pointer to this object, so they must be emptied before it goes.
void PauseUI::OnDestroy() {
    RunHooks::pauseResume = nullptr;
    RunHooks::pauseCountDown = nullptr;
    RunHooks::pauseHold = nullptr;
    OnDisable();
}

void PauseUI::OnEnable() {
    Show();
    if (backStep_) return;
    engine::Ref<PauseUI> self(this);
    backStep_ = Configuration::AddBackStep(BackStep::Pause, [self] {
        // Once the countdown resumed the run only the dimmer is left, and the key goes on.
        if (!self || !self->isActiveAndEnabled() || self->fadingOut_) return false;
        self->Resume();
        return true;
    });
}

void PauseUI::OnDisable() {
    if (backStep_) Configuration::RemoveBackStep(backStep_);
    backStep_ = 0;
}

void PauseUI::Show() {
    fadingOut_ = false;
    if (countDownText) countDownText->gameObject()->SetActive(false);
    if (pauseText) pauseText->SetActive(true);
    // Starts from clear, so a pause that interrupts a fade-out still fades in from nothing.
    if (overlay) overlay->SetAlpha(0);
    FadeDimmer(1);
}

void PauseUI::Update() {
    // The run paused again before the dimmer was gone: this is a fresh pause.
    if (fadingOut_ && engine::Time::timeScale() == 0) Show();
}

void PauseUI::FadeDimmer(float to) {
    if (!overlay) return;
    // An older fade would go on writing the same alpha, so it is stopped first. The new one uses
    // unscaled time because the time scale is 0 during a pause.
    engine::Tween::KillAll(overlay);
    engine::Tween::FadeRendered(*overlay, to, kFadeSeconds).SetUnscaled().SetTarget(overlay);
}

void PauseUI::Resume() {
    // A countdown left running would resume the run a second time and seek the music back to the
    // pause position.
    if (countdown_) {
        StopRoutine(countdown_);
        countdown_ = 0;
    }
    fadingOut_ = false;
    if (pauseText) pauseText->SetActive(true);  // ready for the next pause
    gameObject()->SetActive(false);
    engine::Time::SetTimeScale(1);
    MusicFromPause(0.5f);
}

void PauseUI::CountDown() {
    // The hidden message also blocks a second start, so repeated presses or a press together with
    // the app's return give one countdown.
    if (!pauseText || !pauseText->activeSelf() || countdown_) return;
    if (countDownText) countDownText->gameObject()->SetActive(true);
    pauseText->SetActive(false);
    countdown_ = StartRoutine(CountDownRoutine());
}

// Leaves the time scale alone. When the dimmer was clearing it is already 1, so freezing the run
// again is up to the caller.
bool PauseUI::Hold() {
    if (!countdown_ && !fadingOut_) return false;
    if (countdown_) StopRoutine(countdown_);
    countdown_ = 0;
    Show();
    return true;
}

engine::Routine PauseUI::CountDownRoutine() {
    // Shows "2" for a second, "1" for a second and "0" for one frame, so the run resumes after
    // about two real seconds.
    int number = 2;
    while (number > 0) {
        if (countDownText) countDownText->text = std::to_string(number);
        number -= 1;
        co_await engine::RealSeconds(1.0f);
    }
    if (countDownText) countDownText->text = "0";
    co_await engine::NextFrame();
    // Cleared before the run resumes, so Resume or Hold will not try to stop a routine that is
    // about to end.
    countdown_ = 0;
    if (pauseText) pauseText->SetActive(true);
    if (countDownText) countDownText->gameObject()->SetActive(false);
    engine::Time::SetTimeScale(1);
    MusicFromPause(1.0f);
    // The run goes on under the dimmer as it clears; the overlay leaves once it is gone.
    fadingOut_ = true;
    if (!overlay) {
        fadingOut_ = false;
        gameObject()->SetActive(false);
        co_return;
    }
    engine::Tween::KillAll(overlay);
    PauseUI* self = this;
    engine::Tween::FadeRendered(*overlay, 0, kFadeSeconds)
        .SetUnscaled()
        .SetTarget(overlay)
        .OnComplete([self] {
            // Resume, Hold or a fresh pause may have cleared the flag in the meantime; the overlay
            // then no longer belongs to this fade and must not be hidden by it.
            if (!self->fadingOut_) return;
            self->fadingOut_ = false;
            self->gameObject()->SetActive(false);
        });
}

void PauseUI::MusicFromPause(float fadeSeconds) {
    SuperpoweredSDK* music = SuperpoweredSDK::instance;
    if (!music) return;
    // The position is set before playback starts, so the music takes up at the moment of the
    // pause. Without a controller it plays from wherever it stands.
    if (GameController::controller) music->SetPosition(GameController::controller->pauseTime, false);
    music->SetVolume(1);
    music->SmoothPlay(fadeSeconds);
}

bool PauseUI::TouchOnCountDownButton() const {
    if (!countDownButton || !countDownButton->gameObject()->activeInHierarchy()) return false;
    auto* rect = countDownButton->gameObject()->GetComponent<engine::RectTransform>();
    return rect && rect->ContainsScreenPoint(engine::Input::mousePosition());
}
