/*
 * Keeps scene builders by name, a queue of requested loads and the listeners in one shared state.
 * A request only appends an operation to the queue. EndOfFrame advances the queued operations and
 * activates at most the oldest one per call through LoadSceneNow, which clears the old objects,
 * runs the builder and then tells the listeners. A name must be registered before it is requested.
 */
#include "engine/core/SceneManager.h"

#include <map>

#include "engine/core/Log.h"
#include "engine/core/World.h"

namespace engine {
namespace {

struct SceneState {
    std::map<std::string, SceneManager::Builder> builders;
    std::vector<std::function<void(const std::string&)>> listeners;
    std::vector<std::shared_ptr<AsyncOperation>> loads;  // in request order
    std::string active;
};

SceneState& S() {
    static SceneState state;
    return state;
}

// A background load takes a few frames to "read" its scene before it can be activated.
constexpr float kProgressPerFrame = 0.3f;
// From 0, an operation reaches 0.3, 0.6 and then 0.9, so it is ready at its third EndOfFrame.
constexpr float kReadyProgress = 0.9f;

}  // namespace

void SceneManager::Register(const std::string& name, Builder builder) {
    S().builders[name] = std::move(builder);
}

bool SceneManager::IsRegistered(const std::string& name) { return S().builders.count(name) > 0; }

std::vector<std::string> SceneManager::Names() {
    std::vector<std::string> names;
    for (auto& [name, _] : S().builders) names.push_back(name);
    return names;
}

bool SceneManager::LoadScene(const std::string& name) {
    auto op = LoadSceneAsync(name);
    if (!op) return false;
    // Skips the simulated reading, though the load still waits behind older ones in the queue.
    op->progress_ = kReadyProgress;
    return true;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("SceneManager: no scene named '" + name + "'");
        return nullptr;
    }
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = name;
    S().loads.push_back(op);
    return op;
}

void SceneManager::LoadSceneNow(const std::string& name) {
    SceneState& s = S();
    auto it = s.builders.find(name);
    if (it == s.builders.end()) {
        Log::Error("SceneManager: no scene named '" + name + "'");
        return;
    }
    World::DestroySceneObjects();
    // Set before building, so the builder and the listeners already see the new name.
    s.active = name;
    {
        BuildScope scope;
        Builder builder = it->second;  // the builder may register scenes
        builder();
    }
    // A copy, so a listener may add another without upsetting this loop; the added one is first
    // called at the next load.
    auto listeners = s.listeners;
    for (auto& listener : listeners) listener(name);
}

void SceneManager::CancelLoad(const std::shared_ptr<AsyncOperation>& op) { std::erase(S().loads, op); }

const std::string& SceneManager::activeSceneName() { return S().active; }

void SceneManager::OnSceneLoaded(std::function<void(const std::string&)> listener) {
    S().listeners.push_back(std::move(listener));
}

void SceneManager::EndOfFrame() {
    SceneState& s = S();
    if (s.loads.empty()) return;
    // Loads finish in request order: only the oldest may activate.
    for (auto& op : s.loads) op->progress_ = std::min(kReadyProgress, op->progress_ + kProgressPerFrame);
    auto op = s.loads.front();
    if (op->progress_ < kReadyProgress || !op->allowSceneActivation) return;
    // Taken off the queue first, since the builder or a listener may request or cancel loads; op
    // keeps the operation and its scene name alive meanwhile.
    s.loads.erase(s.loads.begin());
    LoadSceneNow(op->scene_);
    op->progress_ = 1;
    op->done_ = true;
}

void SceneManager::Reset() { S() = SceneState{}; }

}  // namespace engine
