/*
 * Drives the ball by a schedule: Update advances z, while Jump adds one hop to the beat clock,
 * checks the landing against it and picks the gravity and launch speed that bring the ball down
 * when the next beat is due. UpdateTimeScale changes speed factor, forward speed and music tempo
 * together, and Jump may then correct the tempo for a single hop. UpSpeed and SetEndlessMode set
 * the marks from which GetTimeScale computes the factor.
 */
#include "game/gameplay/Physics2.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Light.h"
#include "game/audio/SuperpoweredSDK.h"
#include "game/data/CoreData.h"
#include "game/data/RemoteVariables.h"
#include "game/gameplay/ApproximatelyEqual.h"
#include "game/gameplay/Character.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/Spawner.h"

namespace {

std::string Num(double v) {
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%g", v);
    return buffer;
}

double JumpTimeOfTrack() { return Spawner::Intance ? Spawner::Intance->jumpTime : 0.0; }

// A length of 0 stands for no music engine; callers test for it before they divide by it.
double MusicLength() { return SuperpoweredSDK::instance ? SuperpoweredSDK::instance->musicLength : 0.0; }

}  // namespace

double Physics2::Now() { return engine::Time::time(); }

/* ---- lifecycle ---- */

void Physics2::Awake() {
    if (engine::GameObject* torch = engine::GameObject::Find("Torch2")) {
        trailParticleSystem = torch->GetComponent<engine::ParticleSystem>();
        if (engine::Transform* smoke = torch->transform().GetChild(0))
            smokeParticleSystem = smoke->gameObject()->GetComponent<engine::ParticleSystem>();
    }
    if (CoreData::instance && !CoreData::instance->ballGradient.empty()) {
        const int ball = CoreData::GetSelectedBall();
        const auto& gradients = CoreData::instance->ballGradient;
        // A selected ball without a gradient of its own uses the first one.
        trailGradient = gradients[ball >= 0 && ball < static_cast<int>(gradients.size()) ? ball : 0];
    }
    colorKeys = trailGradient.colorKeys();
    alphaKeys = trailGradient.alphaKeys();
}

void Physics2::OnEnable() {
    const GameController* game = GameController::controller;
    // With a replayCount other than 0 the speed, the speed-up mark and the endless count survive,
    // so the run goes on at the pace it had reached.
    if (!game || game->replayCount == 0) {
        UpdateTimeScale(1);
        speedUpTime = 0;
        endlessMode = 0;
        timeScaleRoot = 1;
        if (trailParticleSystem) {
            trailParticleSystem->transform().SetPosition(transform().position());
            UpTrailerEffect(0);
            trailParticleSystem->emission.rateOverDistance = 0;
        }
    }
    trustTime = 0;
    if (Character* ball = GetComponent<Character>()) ball->Reset();
    beginTime = Now();
    if (trailParticleSystem) {
        trailParticleSystem->Clear();
        trailParticleSystem->Play();
    }
}

void Physics2::OnDisable() {
    if (trailParticleSystem) trailParticleSystem->Stop();
    if (roundLight) roundLight->range = 0;
}

void Physics2::Update() {
    const GameController* game = GameController::controller;
    // P_DIE passes this test, so the forward motion is held back here just by DIE or a time scale
    // other than 1.
    if (!game || game->game == GameStatus::DIE || !TimeScaleIsOne()) return;
    engine::Vec3 p = transform().position();
    p.z += forwardSpeed * engine::Time::deltaTime();
    transform().SetPosition(p);
    if (trailParticleSystem) trailParticleSystem->transform().SetPosition(p);
}

/* ---- hops ---- */

bool Physics2::Jump() {
    SuperpoweredSDK* music = SuperpoweredSDK::instance;
    const GameController* game = GameController::controller;
    if (music && !music->IsPlaying() && game && game->score > RemoteVariables::Block_Total) SetEndlessMode();
    // `music` needs no test of its own: a length above 0 already proves that the instance exists.
    if (endlessMode == 0 && trailParticleSystem && MusicLength() > 0)
        UpTrailerEffect(music->GetPosition() / MusicLength());
    // The instant the beat clock had this landing due: the new hop counts from there.
    const double due = beginTime + trustTime;
    const float musicSpeedBefore = musicSpeed_;
    // The second condition keeps the ramp going in the endless part, where speedUpTime is back at
    // 0 but the factor is already above 1.
    if (speedUpTime > 0 || timeScale > 1) UpdateTimeScale(GetTimeScale());

    const double jt = GetJumpTime();
    if (jt <= 0) return false;
    trustTime += jt;
    // With beginTime 0, trustTime 2.0 and a hop of 0.5 s, a landing seen at 2.02 gives 2.5 - 2.02
    // = 0.48 s. That lies between the limits 0.4 and 0.6, so the hop is accepted and flown 0.02 s
    // shorter, which keeps lateness from adding up.
    const double left = trustTime - (Now() - beginTime);
    if (left < 0.8 * jt) {
        engine::Log::Error("Pondrel Physical2.Jump (num2 < jumpTimeNow * 0.8f) num2:" + Num(left) +
                           "/jumpTimeNow * 0.8f:" + Num(0.8 * jt));
        // A refused hop is taken off the clock again, so the schedule stands as it did before the
        // call; a speed factor updated above stays.
        trustTime -= jt;
        return false;
    }
    if (left > 1.2 * jt) {
        engine::Log::Error("Pondrel Physical2.Jump (num2 > jumpTimeNow * 1.2f) num2:" + Num(left) +
                           "/jumpTimeNow * 1.2f:" + Num(1.2 * jt));
        trustTime -= jt;
        return false;
    }
    // A parabola that peaks at JumpHeight halfway and is back at its launch height after `left` s.
    engine::Vec3 g = engine::Physics::gravity();
    // From height = v * v / (2 * |g|) and flight time = 2 * v / |g|. With JumpHeight 2 and `left`
    // 0.5, g is -64 and v is 16: the peak is 256 / 128 = 2 and the flight lasts 32 / 64 = 0.5 s.
    g.y = static_cast<float>(-8.0 * RemoteVariables::JumpHeight / (left * left));
    engine::Physics::SetGravity(g);
    if (rb) rb->velocity.y = static_cast<float>(std::fabs(0.5 * left * g.y));
    // Since `due` the music went on at its old tempo; over the `left` seconds to the next landing it
    // must cover the rest of the beat. Without a speed change that is the game's speed itself.
    if (musicSpeedBefore != musicSpeed_) {
        // Say jumpTime is 0.5, the tempo goes from 1 to 1.25 and the landing is seen 0.02 s late.
        // The hop lasts 0.4 s, so `left` is 0.38 and the tempo becomes (0.5 - 0.02) / 0.38, about
        // 1.263. The music then covers 0.02 + 0.48 = 0.5, one full beat, by the next landing.
        const double lag = Now() - due;
        SetMusicSpeed(static_cast<float>((JumpTimeOfTrack() - musicSpeedBefore * lag) / left));
    }
    if (Spawner::Intance && music) Spawner::Intance->savedMusicTime = music->GetPosition();
    return true;
}

// A result of 0 means no hop can be timed: Jump then refuses and UpdateTimeScale sets the forward
// speed to 0.
double Physics2::GetJumpTime() const { return timeScale > 0 ? JumpTimeOfTrack() / timeScale : 0.0; }

void Physics2::UpdateTimeScale(float scale) {
    timeScale = scale;
    const double jt = GetJumpTime();
    // One Block_Span is covered per hop whatever the factor. With a span of 6 and jumpTime 0.5,
    // factor 1 gives 12 units per second and factor 1.25 gives 6 / 0.4 = 15.
    forwardSpeed = jt > 0 ? static_cast<float>(RemoteVariables::Block_Span / jt) : 0.0f;
    SetMusicSpeed(timeScale);
}

void Physics2::SetMusicSpeed(float speed) {
    musicSpeed_ = speed;
    if (SuperpoweredSDK::instance) SuperpoweredSDK::instance->SetSpeed(speed);
}

// The factor grows linearly with the share of the song played since the mark. With root 1,
// UpSpeedMax 1.5 and 100 s into a 200 s song it is 1 + 0.5 * 0.5 = 1.25. Music time before the
// mark, or an unknown length, yields the full value of 1.5.
float Physics2::GetTimeScale() const {
    const double length = MusicLength();
    const float d = Spawner::GetMusicTime() - speedUpTime;
    if (d >= 0 && length > 0) return timeScaleRoot + d / length * (RemoteVariables::UpSpeedMax - 1);
    const float full = timeScaleRoot + (RemoteVariables::UpSpeedMax - 1);
    if (d < 0) engine::Log::Info("time= " + Num(full));
    return full;
}

// Sets just the mark; the speed itself changes at the next Jump.
void Physics2::UpSpeed() { speedUpTime = Spawner::GetMusicTime(); }

void Physics2::SetEndlessMode() {
    char line[64];  // in a buffer: a run logs this on every repetition without allocating
    std::snprintf(line, sizeof line, "Pondrel Physics2.SetEndlessMode endlessMode:%d", endlessMode);
    engine::Log::Error(line);
    if (Spawner::Intance) Spawner::Intance->PlayMusic(false);
    trustTime = 0;
    speedUpTime = 0;
    beginTime = Now();
    // The new pass climbs from the speed already reached: if the first one ended at 1.5 with
    // UpSpeedMax 1.5, the second heads for 2.0.
    timeScaleRoot = timeScale;
    endlessMode += 1;
    UpTrailerEffect(1);
}

void Physics2::UpTrailerEffect(float t) {
    t = engine::Clamp01(t);
    if (trailParticleSystem) {
        trailParticleSystem->emission.rateOverTime = 30 + 20 * t;
        const auto& sourceColors = trailGradient.colorKeys();
        const auto& sourceAlphas = trailGradient.alphaKeys();
        // Starts from the untouched source keys on each call, so repeated blending does not
        // accumulate.
        colorKeys = sourceColors;
        alphaKeys = sourceAlphas;
        for (size_t i = 0; i < colorKeys.size(); ++i) {
            const engine::Color& c = sourceColors[i].color;
            // Blends from white at 0 to the source colour at 1: a channel of 0.4 becomes 0.7 at t
            // = 0.5.
            colorKeys[i].color = {1 + t * (c.r - 1), 1 + t * (c.g - 1), 1 + t * (c.b - 1), c.a};
        }
        for (size_t i = 0; i < alphaKeys.size(); ++i) {
            const float a = sourceAlphas[i].alpha;
            // Alpha runs from a fifteenth of the source value up to all of it: 0.6 gives 0.04 at t
            // = 0 and 0.32 at t = 0.5.
            alphaKeys[i].alpha = a / 15 + t * (a - a / 15);
        }
        trailParticleSystem->colorOverLifetime.color.SetKeys(colorKeys, alphaKeys);
        trailParticleSystem->shape.radius = 0.01f + 0.29f * t;
    }
    if (smokeParticleSystem) smokeParticleSystem->main.startLifetime = 0.15f + 0.15f * t;
    if (roundLight) {
        roundLight->range = minRange + t * (maxRange - minRange);
        if (!colorKeys.empty()) roundLight->color = colorKeys.front().color;
    }
}
