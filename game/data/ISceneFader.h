#pragma once
// What the game needs of the scene fader before the fader itself exists: start a fade to a scene
// (with the song to prepare, for a run) and tell whether a transition is animating. The fader
// installs itself with SetCurrent; with none installed, fades are only logged.
#include <functional>
#include <string>

class ISceneFader {
  public:
    virtual ~ISceneFader() = default;
    virtual void FadeTo(const std::string& sceneName,
                        const std::string& songID) = 0;  // fade out, load, fade in
    virtual bool IsAnimating() const = 0;                // a transition is showing

    // Called when a run asked for could not start and the screen it was asked from stays; the home
    // screen sets it, to bring back what the request stopped (its song and music).
    static inline std::function<void()> runNotStarted;

    static ISceneFader* current() { return current_; }
    static void SetCurrent(ISceneFader* fader) { current_ = fader; }

  private:
    static inline ISceneFader* current_ = nullptr;
};
