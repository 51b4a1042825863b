/*
 * Moves a run between waiting and LIVE. Awake publishes the controller and empties the subscriber
 * list; Start stores the ball's rest pose and prepares a run if the music is ready. Update then
 * takes OffGame until a tap outside the UI calls GameStart, and OnGame while the state is LIVE.
 * GameStop shows the results or the continue offer, and GameContinue leads back to waiting. A
 * paused run is still LIVE, with the time scale at 0, so state and time scale have to be read
 * together.
 */
#include "game/gameplay/GameController.h"

#include <algorithm>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/EventSystem.h"
#include "game/audio/SuperpoweredSDK.h"
#include "game/content/LocalizationManager.h"
#include "game/data/Configuration.h"
#include "game/data/CONFIG_STRING.h"
#include "game/data/RemoteVariables.h"
#include "game/data/StoredNumber.h"
#include "game/data/Util.h"
#include "game/gameplay/ApproximatelyEqual.h"
#include "game/gameplay/Character.h"
#include "game/gameplay/Physics2.h"
#include "game/gameplay/RunHooks.h"
#include "game/gameplay/Spawner.h"
#include "game/gameplay/UIController.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticHelper.h"

using engine::Input;
using engine::Vec3;

namespace {

bool MusicReady() { return SuperpoweredSDK::instance && SuperpoweredSDK::instance->isReady; }

bool Tutorial() { return Configuration::instance && Configuration::instance->isTutorial; }

}  // namespace

/* ---- subscribers ---- */

void GameController::addSubcriber(GameSubscriber* s) { gameSubcribers.push_back(s); }

void GameController::callEvent(const EventCall& call) {
    // Copy, so a subscriber that registers during the call does not disturb the walk. A subscriber
    // may call again: each depth has its own copy, read by index since a deeper call may add one.
    if (callDepth_ == walks_.size()) walks_.emplace_back();
    // The slot index is taken before callDepth_ rises, so a callEvent made by a subscriber copies
    // into the next slot and leaves this walk alone.
    const size_t depth = callDepth_++;
    walks_[depth].assign(gameSubcribers.begin(), gameSubcribers.end());
    // The destructor lowers the depth on every way out, an exception included; a depth left raised
    // would push later calls into ever deeper slots.
    struct Leave {
        size_t& depth;
        ~Leave() { --depth; }
    } leave{callDepth_};
    for (size_t i = 0; i < walks_[depth].size(); ++i) call(walks_[depth][i]);
}

/* ---- lifecycle ---- */

void GameController::Awake() {
    if (particleFireBall) particleFireBall->gameObject()->SetActive(false);
    // Anything registered earlier is dropped here; DeathTrigger registers in Start rather than
    // Awake.
    gameSubcribers.clear();
    controller = this;
    Configuration::currentRunStars = []() -> std::optional<int> {
        if (!controller) return std::nullopt;
        return controller->GetStars();
    };
}

void GameController::OnDestroy() {
    // A newer controller may already have taken the static pointer, and then its pointer and
    // callback must stay.
    if (controller == this) {
        controller = nullptr;
        Configuration::currentRunStars = nullptr;
    }
}

void GameController::Start() {
    Input::SetMultiTouchEnabled(false);
    controller = this;
    if (Character* ball = Character::b) {
        ballRotation = ball->transform().localRotation();
        ballPosition = ball->transform().position();
    }
    if (MusicReady()) {
        GamePrepare();
    } else {
        Util::ShowMessage(LocalizationManager::Get("CANT_LOAD_SONG"), 1);
    }
    AnalyticHelper::Song(SONG_STATUS::song_start, Spawner::Intance ? Spawner::Intance->song : Item(), 0, 0,
                         SONG_PLAY_COST::None);
    if (Tutorial()) {
        AnalyticHelper::Tutorial("tutorial", 0, 0, 0, 0, 0);
        AnalyticHelper::Tutorial("tutorial_start", 0, 0, 0, 0, 0);
    }
}

void GameController::Update() {
    // A press on a popup, a dialog or a button belongs to it for the whole gesture, not to the run.
    if (Input::GetMouseButtonDown(0)) pressOnUi_ = engine::EventSystem::Raycast(Input::mousePosition()) != nullptr;
    if (game == GameStatus::LIVE)
        OnGame();
    else
        OffGame();
}

/* ---- every frame ---- */

void GameController::OnGame() {
    if (TimeScaleIsOne()) callEvent([](GameSubscriber* s) { s->onGame(); });
    GameInput();
}

void GameController::OffGame() {
    if (!MusicReady()) return;
    pos = Input::mousePosition();
    centerX = 0;
    callEvent([](GameSubscriber* s) { s->offGame(); });
    UIController* ui = UIController::ui;
    // offGame has gone out before the tap is looked at, so subscribers get it on the starting
    // frame too. Steering begins with the next Update.
    if (Input::GetMouseButtonDown(0) && !pressOnUi_ && ui && ui->gameui && ui->gameui->activeSelf()) GameStart();
}

// Steering is relative: touch-down stores the finger position and the ball's x, and a drag adds to
// that x, so the ball does not jump to the finger. With the finger up, the ball keeps closing on
// the last destination.
void GameController::GameInput() {
    Character* ball = Character::b;
    Spawner* track = Spawner::Intance;
    if (!ball || !ball->ph || !track) return;
    engine::Transform& t = ball->transform();
    UIController* ui = UIController::ui;

    if (pressOnUi_) {
        // the finger is on the screen's controls: no steering, no pause, no resume
    } else if (Input::GetMouseButtonDown(0)) {
        pos = Input::mousePosition();
        centerX = t.position().x;
        if (ui && ui->pauseui && ui->pauseui->activeSelf() && RunHooks::pauseResume) RunHooks::pauseResume();
    } else if (Tutorial() && Input::GetMouseButtonUp(0) && TimeScaleIsOne() && track->block &&
               t.position().y > track->block->transform().position().y) {
        // Reached when the finger lifts in the tutorial with the ball higher than track->block;
        // the time-scale check below then ends this frame's steering.
        Pause();
    }
    if (!TimeScaleIsOne()) return;

    if (Input::GetMouseButton(0) && !pressOnUi_) {
        const float width = static_cast<float>(std::max(1, engine::Screen::width()));
        // With FingerSpeed 10 and a width of 1000, a drag of 100 pixels from centerX 0.5 gives 0.5
        // + 100 * 10 / 1000 = 1.5.
        destination = centerX + (Input::mousePosition().x - pos.x) * RemoteVariables::FingerSpeed / width;
    }
    // A step per frame, not per second: the frame rate is held at 60 during a run.
    const float sensitivity =
        RemoteVariables::FingerSensitivity != 0 ? RemoteVariables::FingerSensitivity : 1;
    Vec3 p = t.position();
    // The step is a fraction of the gap that grows with the tempo: timeScale 1, gap 2, sensitivity
    // 10 and bmp 120 give 1 * 2 / 10 * 1.2 = 0.24.
    const float step = ball->ph->timeScale * (destination - p.x) / sensitivity * (track->bmp / 100.0f);
    p.x += step;
    t.SetPosition(p);
}

/* ---- run ---- */

void GameController::GamePrepare() {
    score = 0;
    diamond = 0;
    if (Character* ball = Character::b) {
        ball->transform().SetLocalRotation(ballRotation);
        ball->gameObject()->SetActive(true);
        if (ball->ph) {
            if (ball->ph->rb) ball->ph->rb->useGravity = false;
            ball->ph->endlessMode = 0;
        }
    }
    if (UIController::ui && UIController::ui->gameui) UIController::ui->gameui->SetActive(true);
    if (RunHooks::topBarGamePrepare) RunHooks::topBarGamePrepare();
    if (Spawner::Intance) Spawner::Intance->gamePrepare();
    if (streakPs) {
        streakPs->Stop(true, true);
        streakPs->Clear();
        if (streakPs->gameObject()->name == "Snow") streakPs->Play();
    }
    if (shadowBall && Character::b) {
        shadowBall->SetActive(true);
        Vec3 p = shadowBall->transform().position();
        p.z = Character::b->transform().position().z;
        shadowBall->transform().SetPosition(p);
    }
    if (UIController::ui) UIController::ui->ResetSetRoadPercent();
}

void GameController::GameStart() {
    playTime = engine::Time::unscaledTime();
    if (shadowBall) shadowBall->SetActive(false);
    // Set before the subscribers are called, so they already see a live run in gameStart.
    game = GameStatus::LIVE;
    callEvent([](GameSubscriber* s) { s->gameStart(); });
    if (Character* ball = Character::b; ball && ball->ph) {
        // The beat clock restarts when Physics2 becomes enabled; make sure that happens now.
        if (ball->ph->enabled()) ball->ph->SetEnabled(false);
        ball->ph->SetEnabled(true);
        if (ball->ph->rb) ball->ph->rb->useGravity = true;
        ball->ph->Jump();
    }
    if (Spawner* track = Spawner::Intance; track && !track->blockList.empty())
        track->Hit(track->blockList[0], 0);
    if (streakPs) streakPs->Play();
    // A run resumed through GameContinue has replayCount above 0 and is not counted as another
    // play.
    if (replayCount == 0) StoredNumber::Add(CONFIG_STRING::PlayCount, 1);
}

void GameController::GameContinue(SONG_PLAY_COST cost) {
    // Raised first, so the report below carries the number of this continue, and GameStop later
    // compares the raised count with MaxContinue.
    replayCount += 1;
    if (Spawner* track = Spawner::Intance)
        AnalyticHelper::Song(SONG_STATUS::song_revival, track->song, track->savedMusicTime, replayCount,
                             cost);
    if (Character* ball = Character::b) {
        ball->transform().SetLocalRotation(ballRotation);
        if (ball->ph && ball->ph->rb) ball->ph->rb->useGravity = false;
    }
    if (UIController::ui && UIController::ui->gameui) UIController::ui->gameui->SetActive(true);
    // This method does not set LIVE itself: while the state stays DIE, Update keeps to OffGame and
    // the next tap calls GameStart.
    if (game == GameStatus::DIE) callEvent([](GameSubscriber* s) { s->gameContinue(); });
    if (shadowBall && Character::b) {
        shadowBall->SetActive(true);
        Vec3 p = shadowBall->transform().position();
        p.z = Character::b->transform().position().z;
        shadowBall->transform().SetPosition(p);
    }
}

void GameController::GameStop() {
    game = GameStatus::DIE;
    const bool isDebug = Configuration::instance && Configuration::instance->isDebug;
    UIController* ui = UIController::ui;
    // With MaxContinue 1 and no continue used, a score of 10 leads to the results and 11 to the
    // continue offer; debug mode goes straight to the results.
    if (replayCount >= RemoteVariables::MaxContinue || score <= 10 || isDebug) {
        if (ui && ui->gameover) ui->gameover->SetActive(true);
        if (Configuration::isAdAvailable()) {
            Configuration::SetTutorialAdOn();
            const bool resultsAsk = RunHooks::resultsAskInterstitial && RunHooks::resultsAskInterstitial();
            if (!resultsAsk && AdsManager::instance) AdsManager::instance->RequestInterstitialVideo();
        }
    } else if (ui && ui->continueui) {
        ui->continueui->SetActive(true);
    }
    callEvent([](GameSubscriber* s) { s->gameOver(); });
    // Measured on the engine's steady clock: moving the wall clock books no play time.
    const double now = engine::Time::unscaledTime();
    if (Configuration::instance) Configuration::instance->playDuration += static_cast<float>(now - playTime);
    // Starting the next span here keeps booked time from being added again.
    playTime = now;
}

void GameController::Pause() {
    if (SuperpoweredSDK* music = SuperpoweredSDK::instance) {
        music->SmoothStop(0.5f);
        pauseTime = music->GetPosition();
    }
    // Freezes the run without leaving LIVE: OnGame stops sending onGame, and GameInput returns
    // before steering.
    engine::Time::SetTimeScale(0);
    if (UIController* ui = UIController::ui; ui && ui->pauseui) ui->pauseui->SetActive(true);
}

/* ---- the app in the background ---- */

void GameController::OnApplicationPause(bool paused) {
    if (paused)
        ToBackground();
    else
        BackToFront();
}

void GameController::ToBackground() {
    resumeOnReturn_ = timeHeld_ = false;
    awaySince_.reset();
    if (game != GameStatus::LIVE) {
        // The fall, the continue offer's countdown and the results wait in game time.
        timeHeld_ = TimeScaleIsOne();
        if (timeHeld_) engine::Time::SetTimeScale(0);
        return;
    }
    awaySince_ = engine::Time::unscaledTime();
    if (TimeScaleIsOne()) {
        Pause();
        resumeOnReturn_ = true;
    }
    // A countdown under way would resume the run unseen: it starts again on return.
    if (RunHooks::pauseHold && RunHooks::pauseHold()) resumeOnReturn_ = true;
}

void GameController::BackToFront() {
    // The time away is no play time.
    if (awaySince_ && game == GameStatus::LIVE) playTime += engine::Time::unscaledTime() - *awaySince_;
    const UIController* ui = UIController::ui;
    const bool pauseShown = ui && ui->pauseui && ui->pauseui->activeInHierarchy() && !TimeScaleIsOne();
    if (resumeOnReturn_ && pauseShown && RunHooks::pauseCountDown) RunHooks::pauseCountDown();
    // timeHeld_ is set only when the scale was 1 beforehand, so writing 1 gives back what was
    // there.
    if (timeHeld_ && !TimeScaleIsOne()) engine::Time::SetTimeScale(1);
    resumeOnReturn_ = timeHeld_ = false;
    awaySince_.reset();
}

int GameController::GetStars() const {
    const double beats = Spawner::Intance ? Spawner::Intance->Beats() : 0.0;
    // Without this, zero beats would put each threshold at 0 less the tolerance, and a score of 0
    // could earn 3 stars.
    if (beats <= 0) return 0;
    auto reaches = [&](double share) { return score >= share * beats - Spawner::kBeatTolerance; };
    // Tested from the top, as a score that reaches a higher share reaches the lower ones too. For
    // 200 beats the marks are 200, 120 and 60, each less kBeatTolerance.
    if (reaches(1)) return 3;
    if (reaches(0.6)) return 2;
    if (reaches(0.3)) return 1;
    return 0;
}
