#pragma once
// A clean engine with the null audio device for each test, driven frame by frame the way the game
// runs headless: clip loads completed at the start of a frame, one frame of samples consumed at its end.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "tests/engine/audio/Mp3Fixture.h"
#include "tests/support/EngineReset.h"

class GameAudioTest : public ::testing::Test {
  protected:
    static constexpr double kFrame = 1.0 / 60.0;
    static constexpr int kRate = 44100;

    void SetUp() override {
        ResetEngine();
        ASSERT_TRUE(engine::Audio::Init(engine::AudioDeviceKind::Null));
        engine::FrameLoop::AddHook(engine::FramePhase::Input, "audio-loads",
                                   [] { engine::Audio::PollLoads(); });
        engine::FrameLoop::AddHook(engine::FramePhase::EndOfFrame, "audio-clock",
                                   [] { engine::Audio::EndFrame(engine::Time::unscaledDeltaTime()); });
        engine::Random::InitState(11);
        engine::Log::SetStderr(false);
        engine::Log::ClearRecent();
    }
    void TearDown() override {
        ResetEngine();
        engine::Audio::Shutdown();
        engine::Log::SetStderr(true);
    }

    static void Frames(int n) {
        for (int i = 0; i < n; ++i) engine::FrameLoop::Frame(kFrame);
    }
    // Runs frames until the condition holds; false if it did not within the limit.
    static bool FramesUntil(const std::function<bool()>& done, int limit = 600) {
        for (int i = 0; i < limit && !done(); ++i) {
            engine::FrameLoop::Frame(kFrame);
            if (i > 10) std::this_thread::sleep_for(std::chrono::milliseconds(2));  // let decoders run
        }
        return done();
    }

    static std::shared_ptr<engine::AudioClip> Tone(double seconds, double hz = 440, int channels = 2) {
        return engine::AudioClip::FromPcm("tone", engine::test::Sine(hz, seconds, kRate, channels), kRate,
                                          channels);
    }
    // A fresh MP3 file of a sine on disk.
    static std::string Mp3File(const std::string& name, double seconds, double hz = 440, int channels = 1) {
        const std::string path = engine::test::TempPath(name);
        engine::test::WriteFile(
            path, engine::test::EncodeMp3(engine::test::Sine(hz, seconds, kRate, channels), kRate, channels));
        return path;
    }
    static int LogLinesContaining(const std::string& text) {
        int n = 0;
        for (const std::string& line : engine::Log::Recent()) n += line.find(text) != std::string::npos;
        return n;
    }
};
