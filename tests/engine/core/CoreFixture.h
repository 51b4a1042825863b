#pragma once
// A clean engine for each test: no objects, no routines, no scenes, time at zero.
#include <gtest/gtest.h>

#include "engine/core/FrameLoop.h"
#include "tests/support/EngineReset.h"

class CoreTest : public ::testing::Test {
  protected:
    void SetUp() override { ResetEngine(); }
    void TearDown() override { ResetEngine(); }
    static void Frame(int count = 1) {
        for (int i = 0; i < count; ++i) engine::FrameLoop::Frame(1.0 / 60.0);
    }
};
