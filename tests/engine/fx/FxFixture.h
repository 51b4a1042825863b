/*
 * Gives each effects test empty engine state and a way to advance it by whole frames, so nothing
 * left over from one test reaches the next.
 */
#pragma once
// A fresh headless world driven in frames of 1/60 s.
#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/fx/Tween.h"

namespace engine::testing {

class FxFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        World::Clear();
        Routines::Clear();
        Tween::Clear();
        Time::Reset();
        FrameLoop::ClearHooks();
    }
    void TearDown() override {
        Time::SetTimeScale(1);
        // Leftover tweens may hold references to the finished test's locals, so they go before
        // another frame can run.
        Tween::Clear();
        World::Clear();
    }
    static void Frames(int n) {
        for (int i = 0; i < n; ++i) FrameLoop::Frame(1.0 / 60);
    }
};

}  // namespace engine::testing
