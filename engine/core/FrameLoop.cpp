#include "engine/core/FrameLoop.h"

#include <algorithm>
#include <memory>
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

// Shared, so that a phase can walk a copy of the list (a hook may add or remove hooks, itself too)
// without copying the hooks themselves; the copy's room is kept from frame to frame.
std::vector<std::shared_ptr<Hook>>& Hooks() {
    static std::vector<std::shared_ptr<Hook>> hooks;
    return hooks;
}

void RunPhase(FramePhase phase) {
    static std::vector<std::shared_ptr<Hook>> walk;
    walk.assign(Hooks().begin(), Hooks().end());
    for (auto& hook : walk)
        if (hook->phase == phase) hook->run();
    walk.clear();
}

}  // namespace

void FrameLoop::AddHook(FramePhase phase, const std::string& name, std::function<void()> hook) {
    RemoveHook(name);
    Hooks().push_back(std::make_shared<Hook>(Hook{phase, name, std::move(hook)}));
}

void FrameLoop::RemoveHook(const std::string& name) {
    auto& hooks = Hooks();
    hooks.erase(std::remove_if(hooks.begin(), hooks.end(), [&](const auto& h) { return h->name == name; }),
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
