#include "app/autoplay/AutoplayBot.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "game/audio/SuperpoweredSDK.h"
#include "game/data/RemoteVariables.h"
#include "game/gameplay/Character.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Spawner.h"
#include "game/gameplay/UIController.h"

using engine::Input;
using engine::Screen;
using engine::Vec2;

namespace {

constexpr const char* kHook = "autoplay";
constexpr int kSettleFrames = 10;   // the game scene shows a few frames before the tap, as for a person
constexpr float kTapHeight = 0.3f;  // of the screen, clear of the score bar at the top
constexpr int kTapFrames = 6;       // a touch lasts this long at least, as a person's tap does

Vec2 TapPoint() {
    return {static_cast<float>(Screen::width()) * 0.5f, static_cast<float>(Screen::height()) * kTapHeight};
}

}  // namespace

void AutoplayBot::Install(int missAfter) {
    missAfter_ = missAfter;
    controller_ = nullptr;
    sceneFrames_ = 0;
    tapped_ = held_ = false;
    engine::FrameLoop::AddHook(engine::FramePhase::EndOfFrame, kHook, [] { Step(); });
}

void AutoplayBot::Uninstall() {
    engine::FrameLoop::RemoveHook(kHook);
    if (held_) Release();
}

void AutoplayBot::Press(Vec2 at) {
    pointer_ = at;
    Input::QueuePointerDown(at);
    held_ = true;
    heldFrames_ = 0;
}

void AutoplayBot::Release() {
    Input::QueuePointerUp(pointer_);
    held_ = false;
}

bool AutoplayBot::NextTileX(float& x) {
    const Spawner* track = Spawner::Intance;
    if (!track) return false;
    // Tiles stand one span apart; the next landing is one span beyond the tile landed on last.
    const float span = RemoteVariables::Block_Span;
    const float z = track->burnPosition + span;
    const Block* best = nullptr;
    float bestDistance = std::max(0.5f * std::abs(span), 1e-3f);
    for (const Block& bl : track->blockList) {
        if (!bl.obj || !bl.sq || !bl.obj->activeInHierarchy()) continue;
        const float d = std::abs(bl.sq->transform().position().z - z);
        if (d < bestDistance) {
            bestDistance = d;
            best = &bl;
        }
    }
    if (!best) return false;
    x = best->sq->transform().position().x;
    return true;
}

float AutoplayBot::PointerXFor(float worldX, const GameController& controller) {
    // The steering sets its target at centerX + (pointer x - pos.x) * FingerSpeed / screen width.
    const float speed = RemoteVariables::FingerSpeed != 0 ? RemoteVariables::FingerSpeed : 1;
    return controller.pos.x + (worldX - controller.centerX) * static_cast<float>(Screen::width()) / speed;
}

void AutoplayBot::Step() {
    const GameController* controller = GameController::controller;
    if (controller != controller_) {  // a new game scene (or none): start over
        controller_ = controller;
        sceneFrames_ = 0;
        tapped_ = false;
        if (held_) Release();
    }
    if (!controller || !Character::b || !Spawner::Intance) return;
    ++sceneFrames_;
    // The app went to the background, which lifted the finger: it goes down again below.
    if (held_ && !Input::GetMouseButton(0) && Input::idle()) held_ = false;
    const UIController* ui = UIController::ui;
    const bool waitingForTap =
        controller->game == GameStatus::DIE && ui && ui->gameui && ui->gameui->activeSelf();

    if (!tapped_ || (waitingForTap && !held_)) {
        const bool ready = SuperpoweredSDK::instance && SuperpoweredSDK::instance->isReady;
        if (waitingForTap && ready && sceneFrames_ >= kSettleFrames && !Input::GetMouseButton(0)) {
            Press(TapPoint());
            tapped_ = true;
        }
        return;
    }
    if (controller->game != GameStatus::LIVE) {  // fallen: the finger comes off
        if (held_) Release();
        return;
    }
    if (held_) ++heldFrames_;
    if (missAfter_ >= 0 && controller->score >= missAfter_) {
        // Past the limit the finger comes off, but not before the touch that started the run has
        // lasted a tap: the steering takes its new target from the finger held in the live run.
        if (held_ && heldFrames_ >= kTapFrames) Release();
        return;
    }
    if (!held_) {
        // Once the run moves again after its pause: a press in the live run gives the steering a
        // new reference, as the first one did.
        if (engine::Time::timeScale() == 1) Press(TapPoint());
        return;
    }
    float target = 0;
    if (!NextTileX(target)) return;
    Vec2 next{PointerXFor(target, *controller), pointer_.y};
    if (next.x != pointer_.x) {
        pointer_ = next;
        Input::QueuePointerMove(next);
    }
}
