#pragma once
// Scenes registered by name with a builder that creates their objects. Loading a scene destroys
// every object not kept across scene changes and runs the builder inside a build scope, at the end
// of the frame. A background load reports progress and can hold back its activation; loads activate
// in request order, so a held load that is no longer wanted must be cancelled.
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class AsyncOperation {
  public:
    float progress() const { return progress_; }  // 0..0.9 while loading, 1 when done
    bool isDone() const { return done_; }
    bool allowSceneActivation = true;  // false: stops at 0.9 until set
    const std::string& sceneName() const { return scene_; }

  private:
    friend class SceneManager;
    std::string scene_;
    float progress_ = 0;
    bool done_ = false;
};

class SceneManager {
  public:
    using Builder = std::function<void()>;

    /* REGISTRY */
    static void Register(const std::string& name, Builder builder);  // replaces an earlier one
    static bool IsRegistered(const std::string& name);
    static std::vector<std::string> Names();

    /* LOADING */
    static bool LoadScene(const std::string& name);  // at the end of this frame; false if unknown
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);  // null if unknown
    static void LoadSceneNow(const std::string& name);                  // immediately (start-up, tests)
    static void CancelLoad(const std::shared_ptr<AsyncOperation>& op);  // dropped unless already done
    static const std::string& activeSceneName();

    /* EVENTS */
    static void OnSceneLoaded(std::function<void(const std::string&)> listener);

    /* DRIVEN BY THE FRAME LOOP */
    static void EndOfFrame();  // advances background loads, swaps scenes
    static void Reset();       // forgets scenes, listeners, pending loads
};

}  // namespace engine
