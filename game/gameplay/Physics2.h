#pragma once
// The ball's motion: a constant forward speed, one hop per beat timed by the run's own beat clock,
// the refusal of a hop whose landing came too early or too late against that clock, the speed-up
// over the song, and the endless part that restarts the song when it has ended.
//
// Beat clock: beginTime marks where the clock starts (scaled engine time) and trustTime adds up the
// duration of every hop launched since, so trustTime - (now - beginTime) is the time left until the
// landing the schedule expects next.
//
// A landing is seen in a frame, up to a frame off its due instant, but the clock counts the new hop
// from that instant, while the music kept its old tempo up to the frame. When the speed changes, the
// hop's music tempo makes up that lag, so the music reaches the next beat when the clock does.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Gradient.h"

namespace engine {
class Rigidbody;
class ParticleSystem;
class Light;
}  // namespace engine

class Physics2 : public engine::Component {
  public:
    /* FIELDS */
    float timeScale = 1;              // the game's speed factor; 1 is the song's own tempo
    float timeScaleRoot = 1;          // speed factor at which the current speed-up started
    double trustTime = 0;             // seconds of every hop launched since beginTime
    double beginTime = 0;             // scaled engine time at which the beat clock last started
    float speedUpTime = 0;            // music time at which the speed-up started; 0 while there is none
    int endlessMode = 0;              // times the song has been restarted in endless mode
    float forwardSpeed = 0;           // world units per second
    engine::Rigidbody* rb = nullptr;  // the ball's body (scene)
    engine::ParticleSystem* trailParticleSystem = nullptr;  // the object "Torch2", found when created
    engine::ParticleSystem* smokeParticleSystem = nullptr;  // the trail's first child
    engine::Gradient trailGradient;                         // the selected ball's trail gradient
    std::vector<engine::GradientColorKey> colorKeys;        // working copies of trailGradient's keys
    std::vector<engine::GradientAlphaKey> alphaKeys;
    engine::Light* roundLight = nullptr;  // light around the ball (scene, optional)
    float maxRange = 2.2f;                // light range at full trail
    float minRange = 1.6f;                // light range at empty trail

    /* HOPS */
    bool Jump();                        // launches the next hop if the landing is on time
    void UpdateTimeScale(float scale);  // speed factor, forward speed, music tempo
    float GetTimeScale() const;         // the speed factor for the current music time
    void UpSpeed();                     // the speed-up starts at the run's music time now
    void SetEndlessMode();              // restarts the song for the endless part
    double GetJumpTime() const;         // one hop at the current speed: jumpTime / timeScale
    void UpTrailerEffect(float t);      // trail intensity, 0 to 1

    /* LIFECYCLE */
    void Awake() override;
    void OnEnable() override;   // a fresh run resets speed and endless count; always restarts the clock
    void OnDisable() override;  // trail stops, light out
    void Update() override;     // forward motion

  private:
    static double Now();              // scaled engine time
    void SetMusicSpeed(float speed);  // the music's tempo, kept in musicSpeed_
    float musicSpeed_ = 1;            // the tempo the music was last given
};
