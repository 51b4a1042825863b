#pragma once
// A clean engine for each gameplay test, with physics installed, the null audio device, a ready music
// player holding a silent song, the built-in tunables applied, and a tiny game scene: a ball, a track
// of real tiles (and decoys when asked), a fall trigger below, a collector behind the ball, the
// controller and the tap-to-start overlay. Frames are driven at 60 per second.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/MeshRenderer.h"
#include "engine/services/Analytics.h"
#include "engine/services/Services.h"
#include "engine/storage/Prefs.h"
#include "game/audio/SuperpoweredSDK.h"
#include "game/data/RemoteVariables.h"
#include "game/gameplay/Character.h"
#include "game/gameplay/Colletor.h"
#include "game/gameplay/DeathTrigger.h"
#include "game/gameplay/GAMETAG.h"
#include "game/gameplay/GameController.h"
#include "game/gameplay/GameUI.h"
#include "game/gameplay/HitShadowAnim.h"
#include "game/gameplay/LineBreak.h"
#include "game/gameplay/Physics2.h"
#include "game/gameplay/PlatformJoker.h"
#include "game/gameplay/RunHooks.h"
#include "game/gameplay/Spawner.h"
#include "game/gameplay/UIController.h"
#include "tests/support/EngineReset.h"

// Keeps its object a fixed distance behind the ball (the collector rides with the camera in a theme).
class KeepBehindBall : public engine::Component {
  public:
    float distance = 6;
    void LateUpdate() override {
        if (!Character::b) return;
        engine::Vec3 p = transform().position();
        p.z = Character::b->transform().position().z - distance;
        transform().SetPosition(p);
    }
};

// Analytics events kept in memory, so runs write no files and tests can read what was sent.
class KeptAnalytics : public engine::Analytics {
  public:
    struct Event {
        std::string name;
        engine::AnalyticsParams params;
    };
    std::vector<Event> events;
    void CustomEvent(const std::string& name, const engine::AnalyticsParams& params) override {
        events.push_back({name, params});
    }
};

struct SceneOptions {
    float bpm = 120;
    float startTime = 1.0f;
    double songSeconds = 60;
    std::string songType = "LOCK";
    bool newChallenge = false;
    int theme = 1;
};

class GameplayTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;

    void SetUp() override {
        Reset();
        engine::Log::SetStderr(false);
        engine::Log::ClearRecent();
        ASSERT_TRUE(engine::Audio::Init(engine::AudioDeviceKind::Null));
        engine::FrameLoop::AddHook(engine::FramePhase::Input, "audio-loads",
                                   [] { engine::Audio::PollLoads(); });
        engine::FrameLoop::AddHook(engine::FramePhase::EndOfFrame, "audio-clock",
                                   [] { engine::Audio::EndFrame(engine::Time::unscaledDeltaTime()); });
        engine::FrameLoop::AddHook(engine::FramePhase::Input, "input", [] { engine::Input::BeginFrame(); });
        engine::Physics::Install();
        engine::Screen::SetSize(540, 960);
        engine::Random::InitState(7);
        auto kept = std::make_unique<KeptAnalytics>();
        analytics = kept.get();
        engine::Services::Install(std::move(kept));
        ApplyDefaultTunables();
    }
    void TearDown() override {
        Reset();
        engine::Audio::Shutdown();
        engine::Log::SetStderr(true);
    }

    // The tunables' built-in values, as the run sees them once they resolved.
    static void ApplyDefaultTunables() {
        using R = RemoteVariables;
        R::FingerSensitivity = 3;
        R::FingerSpeed = 30;
        R::JumpHeight = 5;
        R::Block_MaxDistance = 4.5f;
        R::Block_Span = 9;
        R::FixLatency = 0;
        R::UpSpeedMax = 1.2f;
        R::Block_DeltaSize = 0.25f;
        R::Block_PerfectSize = 0.02f;
        R::Block_MaxSize = 6;
        R::Block_MinSize = 1;
        R::Block_Sag = 0.65f;
        R::Block_MovingTime = 0.6f;
        R::Block_Total = 5;
        R::UpSpeedScore = 30;
        R::MaxContinue = 1;
        R::Block_EndlessMovingOnly = 1;
        R::Block_PerfectTrigger = 5;
        R::Block_BadTrigger = 5;
        R::DiamondsRate = 10;
        R::Distance_Interval = 20;
        R::Distance_MinMax1 = {1, 4};
        R::Distance_MinMax2 = {2, 5};
        R::Distance_MinMax3 = {3, 5};
        R::Distance_MinMax4 = {4, 5};
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::FrameLoop::Frame(kFrame);
    }
    // Runs frames until the condition holds; false if it did not within the limit.
    static bool FramesUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) engine::FrameLoop::Frame(kFrame);
        return done();
    }
    static int LogLinesContaining(const std::string& text) {
        int n = 0;
        for (const std::string& line : engine::Log::Recent()) n += line.find(text) != std::string::npos;
        return n;
    }

    // A tile as the themes build it: root with its motion, the "Square" (trigger tagged "Block",
    // whose scale is the tile's size) with its centre mark, sparkle and shadow, and a text label.
    static engine::GameObject* BuildTile(engine::Transform* parent) {
        auto* root = engine::GameObject::Create("Tile", parent);
        root->AddComponent<PlatformJoker>();
        auto* square = engine::GameObject::Create("Square", &root->transform());
        square->tag = GAMETAG::Block;
        square->transform().SetLocalPosition({0, -0.1f, 0});
        square->transform().SetLocalScale({1.5f, 0.2f, 1.5f});
        square->AddComponent<engine::MeshRenderer>();
        square->AddComponent<engine::BoxCollider>()->isTrigger = true;
        engine::GameObject::Create("Perfect", &square->transform());
        auto* ps = engine::GameObject::Create("PS", &square->transform());
        ps->AddComponent<engine::ParticleSystem>()->main.playOnAwake = false;
        ps->SetActive(false);
        engine::GameObject::Create("HitShadow", &square->transform())->AddComponent<HitShadowAnim>();
        auto* text = engine::GameObject::Create("Text", &root->transform());
        text->AddComponent<LineBreak>();
        text->SetActive(false);
        return root;
    }

    // The music player with a silent song of the given length (to the nearest sample), decoded and
    // current.
    static SuperpoweredSDK* MakeMusic(double seconds) {
        auto* object = engine::GameObject::Create("Music");
        object->AddComponent<engine::AudioSource>();
        auto* player = object->AddComponent<SuperpoweredSDK>();
        constexpr int rate = 44100;
        std::vector<int16_t> silence(static_cast<size_t>(std::llround(seconds * rate)) * 2, 0);
        player->_dicAudioClipMusic["song.mp3"] =
            engine::AudioClip::FromPcm("song", std::move(silence), rate, 2);
        player->LoadMusic("song.mp3", false, false);
        return player;
    }

    // Builds the scene and runs one frame, so every Start has run and the run waits for its tap.
    void BuildScene(const SceneOptions& o = {}) {
        music = MakeMusic(o.songSeconds);
        Frames(1);
        {
            engine::BuildScope scope;
            auto* controllerObject = engine::GameObject::Create("GameController");
            controller = controllerObject->AddComponent<GameController>();

            auto* uiObject = engine::GameObject::Create("UI");
            ui = uiObject->AddComponent<UIController>();
            ui->gameui = engine::GameObject::Create("GameUI", &uiObject->transform());
            ui->gameui->AddComponent<GameUI>();
            ui->gameover = engine::GameObject::Create("GameOver", &uiObject->transform());
            ui->gameover->SetActive(false);
            ui->continueui = engine::GameObject::Create("Continue", &uiObject->transform());
            ui->continueui->SetActive(false);

            auto* ballObject = engine::GameObject::Create("Ball");
            ballObject->tag = GAMETAG::Ball;
            ballObject->transform().SetPosition({0, 0.2f, 0});
            ballObject->AddComponent<engine::SphereCollider>()->radius = 0.3f;
            auto* rb = ballObject->AddComponent<engine::Rigidbody>();
            rb->useGravity = false;
            ph = ballObject->AddComponent<Physics2>();
            ph->rb = rb;
            ph->SetEnabled(false);
            ball = ballObject->AddComponent<Character>();
            ball->ph = ph;

            auto* trackObject = engine::GameObject::Create("Spawner");
            track = trackObject->AddComponent<Spawner>();
            track->song = Item("song.mp3", "Song", o.bpm, o.startTime, 0, o.songType, 1);
            track->themeId = o.theme;
            track->isNewChallenge = o.newChallenge;
            track->block = BuildTile(nullptr);
            track->blockBuilder = &GameplayTest::BuildTile;
            track->diamond = engine::GameObject::Create("DiamondHolder");

            auto* fall = engine::GameObject::Create("Fall");
            fall->transform().SetPosition({0, -10, 0});
            auto* fallBox = fall->AddComponent<engine::BoxCollider>();
            fallBox->isTrigger = true;
            fallBox->size = {400, 1, 100000};
            fall->AddComponent<DeathTrigger>();

            auto* collector = engine::GameObject::Create("Collector");
            collector->transform().SetPosition({0, 0, -6});  // behind the ball from the start
            auto* collectorBox = collector->AddComponent<engine::BoxCollider>();
            collectorBox->isTrigger = true;
            collectorBox->size = {200, 40, 2};
            collector->AddComponent<Colletor>();
            collector->AddComponent<KeepBehindBall>();
        }
        Frames(1);
    }

    // One tap at the centre of the screen: pointer down in one frame, up in the next.
    static void Tap() {
        engine::Input::QueuePointerDown({270, 300});
        Frames(1);
        engine::Input::QueuePointerUp({270, 300});
        Frames(1);
    }

    KeptAnalytics* analytics = nullptr;
    SuperpoweredSDK* music = nullptr;
    GameController* controller = nullptr;
    UIController* ui = nullptr;
    Character* ball = nullptr;
    Physics2* ph = nullptr;
    Spawner* track = nullptr;

  private:
    static void Reset() {
        ResetEngine();
        engine::Physics::Reset();
        engine::Prefs::DeleteAll();
        RunHooks::Reset();
        engine::Services::ResetForTests();
    }
};
