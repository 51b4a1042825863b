#pragma once
// A particle effect: particles emitted over time, over distance moved, or in bursts (Emit), each
// living startLifetime seconds, moving at startSpeed from the emission shape, pulled by gravity,
// sized and coloured over their life. Simulated in Update on scaled time (still at time scale 0).
//
// The renderer draws `particles()` as camera-facing quads: position (world space, or local to this
// object's Transform when simulationSpace is Local), size (world units) and colour.
// Each system has its own random generator: seeded with main.randomSeed, or, when that is 0, with a
// seed of its own taken at creation (so systems never disturb engine::Random). A fixed seed replays
// the same particles at every Play.
// Play, Stop and Clear act on child particle systems too, like the usual engine effects.
#include <cstdint>
#include <random>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Gradient.h"
#include "engine/core/Math.h"

namespace engine {

// A constant, or a random value between two constants.
struct MinMaxFloat {
    float min = 0, max = 0;
    MinMaxFloat() = default;
    MinMaxFloat(float constant) : min(constant), max(constant) {}  // NOLINT: a plain number is a constant
    MinMaxFloat(float lo, float hi) : min(lo), max(hi) {}
    float constant() const { return max; }
};

// A colour, a random colour between two, or a random point of a gradient.
struct MinMaxColor {
    enum class Mode { Color, TwoColors, Gradient } mode = Mode::Color;
    Color color = Color::White();
    Color colorMax = Color::White();
    Gradient gradient;
    MinMaxColor() = default;
    MinMaxColor(Color c) : color(c), colorMax(c) {}  // NOLINT: a plain colour is a constant
    // A plain colour set in place, so recolouring every frame builds no gradient; the gradient,
    // unused in this mode, stays as it was.
    MinMaxColor& operator=(Color c) {
        mode = Mode::Color;
        color = colorMax = c;
        return *this;
    }
};

struct Particle {
    Vec3 position{0};
    Vec3 velocity{0};
    float startSize = 1, size = 1;
    Color startColor, color;
    float lifetime = 1;  // seconds it lives in all
    float age = 0;       // seconds lived
    float normalizedAge() const { return lifetime > 0 ? age / lifetime : 1.0f; }
};

class ParticleSystem : public Component {
  public:
    enum class SimulationSpace { Local, World };
    enum class ShapeType { Sphere, Hemisphere, Circle, Cone, Point };

    // Room for the particles most systems hold at once, taken when the system is made: a system
    // first played mid-run (a tile's, a streak burst's) then allocates nothing.
    static constexpr size_t kInitialRoom = 32;
    ParticleSystem() { particles_.reserve(kInitialRoom); }

    /* MODULES (plain fields; change them any time) */
    struct Main {
        float duration = 5;  // seconds of one emission cycle
        bool loop = true;
        MinMaxFloat startDelay = 0;
        MinMaxFloat startLifetime = 5;
        MinMaxFloat startSpeed = 5;
        MinMaxFloat startSize = 1;
        MinMaxColor startColor;
        float gravityModifier = 0;  // times (0, -9.81, 0)
        SimulationSpace simulationSpace = SimulationSpace::Local;
        int maxParticles = 1000;
        bool playOnAwake = true;  // plays whenever it becomes active
        float simulationSpeed = 1;
        uint32_t randomSeed = 0;  // 0: a seed of its own
    } main;
    struct Emission {
        bool enabled = true;
        MinMaxFloat rateOverTime = 10;     // particles per second
        MinMaxFloat rateOverDistance = 0;  // particles per world unit moved
    } emission;
    struct Shape {
        bool enabled = true;
        ShapeType shapeType = ShapeType::Cone;
        float radius = 1;
        float angle = 25;           // cone spread, degrees
        bool emitFromEdge = false;  // circle / sphere: on the rim, not inside
    } shape;
    struct SizeOverLifetime {
        bool enabled = false;
        Curve size = Curve::Linear(0, 1, 1, 1);  // multiplier over the normalized age
        float sizeMultiplier = 1;
    } sizeOverLifetime;
    struct ColorOverLifetime {
        bool enabled = false;
        Gradient color;  // multiplies the start colour over the normalized age
    } colorOverLifetime;

    /* CONTROL */
    void Play(bool withChildren = true);                      // starts a cycle (resumes if paused)
    void Stop(bool withChildren = true, bool clear = false);  // stops emitting; live particles fade out
    void Pause(bool withChildren = true);
    void Clear(bool withChildren = true);  // removes every live particle
    void Emit(int count);                  // that many particles now, even when stopped
    void Simulate(float seconds);          // advances by hand (tests, pre-warm)

    /* STATE */
    bool isPlaying() const { return playing_; }  // emitting, or non-looping with particles left
    bool isEmitting() const { return emitting_; }
    bool isPaused() const { return paused_; }
    bool isStopped() const { return !playing_ && !paused_ && particles_.empty(); }
    int particleCount() const { return static_cast<int>(particles_.size()); }
    float time() const { return time_; }  // seconds into the current cycle
    const std::vector<Particle>& particles() const;  // with their size and colour now
    Vec3 WorldPosition(const Particle& p) const;  // the particle in world space

    /* LIFECYCLE */
    void Awake() override;
    void OnEnable() override;
    void Update() override;

  private:
    const std::vector<ParticleSystem*>& Family(bool withChildren);
    void Step(float dt);
    void Spawn(int count);
    float Range(const MinMaxFloat& v);
    Color Pick(const MinMaxColor& c);
    void Forget() { particles_.clear(), aged_ = 0; }

    // Size and colour follow from a particle's age, so they are worked out only when someone looks:
    // the first aged_ particles were aged since (later ones were born after the last step).
    mutable std::vector<Particle> particles_;
    mutable size_t aged_ = 0;
    std::mt19937 random_;
    bool seeded_ = false;  // seeded at the first particle, so a seed set after creation counts
    uint32_t ownSeed_ = 0x2545f491u;
    bool playing_ = false, emitting_ = false, paused_ = false;
    float time_ = 0;
    float delayLeft_ = 0;
    float timeCarry_ = 0;      // fractional particles owed by rateOverTime
    float distanceCarry_ = 0;  // fractional particles owed by rateOverDistance
    Vec3 lastPosition_{0};
    bool hasLastPosition_ = false;
};

}  // namespace engine
