#include "engine/core/FrameLoop.h"

#include <algorithm>
#include <vector>

#include "engine/core/MainThread.h"
#include "engine/core/Routine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct Hook {
    FramePhase phase;
    std::string name;
    std::function<void()> run;
};

std::vector<Hook>& Hooks() {
    static std::vector<Hook> hooks;
    return hooks;
}

void RunPhase(FramePhase phase) {
    auto hooks = Hooks();  // a hook may add or remove hooks
    for (auto& hook : hooks)
        if (hook.phase == phase) hook.run();
}

}  // namespace

void FrameLoop::AddHook(FramePhase phase, const std::string& name, std::function<void()> hook) {
    RemoveHook(name);
    Hooks().push_back({phase, name, std::move(hook)});
}

void FrameLoop::RemoveHook(const std::string& name) {
    auto& hooks = Hooks();
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [&](const Hook& h) { return h.name == name; }),
                hooks.end());
}

void FrameLoop::ClearHooks() { Hooks().clear(); }

void FrameLoop::Frame(double realDeltaSeconds) {
    Time::BeginFrame(realDeltaSeconds);
    RunPhase(FramePhase::Input);
    MainThread::Drain();
    RunPhase(FramePhase::Physics);
    World::RunStarts();
    World::RunUpdate();
    Routines::Tick();
    World::RunLateUpdate();
    RunPhase(FramePhase::Draw);
    World::FlushDestroys();
    SceneManager::EndOfFrame();
    RunPhase(FramePhase::EndOfFrame);
}

}  // namespace engine
