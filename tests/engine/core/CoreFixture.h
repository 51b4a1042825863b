#pragma once
// A clean engine for each test: no objects, no routines, no scenes, time at zero.
#include <gtest/gtest.h>

#include "engine/core/DateTime.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

class CoreTest : public ::testing::Test {
  protected:
    void SetUp() override { Reset(); }
    void TearDown() override { Reset(); }
    static void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) engine::FrameLoop::Frame(1.0 / 60.0);
    }

  private:
    static void Reset() {
        engine::World::Clear();
        engine::Routines::Clear();
        engine::SceneManager::Reset();
        engine::Prefabs::Clear();
        engine::FrameLoop::ClearHooks();
        engine::Input::Reset();
        engine::Time::Reset();
        engine::DateTime::ResetClock();
    }
};
