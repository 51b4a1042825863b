#pragma once
// Puts the engine back to a clean start: no objects, routines, scenes, templates or frame hooks, no
// input, time at zero and the wall clock the real one.
#include "engine/core/DateTime.h"
#include "engine/core/FrameLoop.h"
#include "engine/core/Prefabs.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"

inline void ResetEngine() {
    engine::World::Clear();
    engine::Routines::Clear();
    engine::SceneManager::Reset();
    engine::Prefabs::Clear();
    engine::FrameLoop::ClearHooks();
    engine::Input::Reset();
    engine::Time::Reset();
    engine::DateTime::ResetClock();
}
