#pragma once
// Every change of scene after start-up: fades a full-screen black image in, makes sure the song to
// be played is on the device (downloading it behind a progress bar when needed), has the music
// player decode it, and only then lets the new scene appear and fades the image out again. One
// fader lives for the whole app; it also offers the plain blocking overlay that screens show while
// they wait for an advert or the friends list.
#include <memory>
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/Routine.h"
#include "game/data/ISceneFader.h"
#include "game/services/IBlockingOverlay.h"

namespace engine {
class AsyncOperation;
class GameObject;
class Image;
class Text;
}  // namespace engine

class SceneFader : public engine::Component, public ISceneFader, public IBlockingOverlay {
  public:
    static inline SceneFader* instance = nullptr;  // the one fader

    /* SCENE FIELDS */
    engine::Image* img = nullptr;              // full-screen fade image; its colour alpha carries the fade
    engine::GameObject* text = nullptr;        // "loading" caption while a scene loads
    engine::Curve curve;                       // fade parameter 0..1 -> the image's alpha
    engine::GameObject* canvas = nullptr;      // the fader's own UI layer
    engine::GameObject* loadingBar = nullptr;  // the download progress bar group
    engine::GameObject* overlay = nullptr;     // the plain blocking overlay
    engine::Image* loadingProgress = nullptr;  // the bar; its fill shows download progress
    engine::Text* percent = nullptr;           // progress as a whole percentage and "%"

    /* STATE */
    std::shared_ptr<engine::AsyncOperation> async;  // the scene being loaded, activation held
    bool isAnimated = false;                        // a transition is under way; requests are ignored
    bool allowFadeIn = true;                        // false: the next arrival skips the fade-in once

    /* TRANSITIONS */
    void FadeTo(const std::string& scene, const std::string& song) override;  // song "" when going home
    bool IsAnimating() const override { return isAnimated; }
    void DownloadFailed(const std::string& scene);  // ends a failed transition; its message shows now,
                                                    // or at home if no screen here shows popups
    void UpdateProgress();                          // the bar from the running download, never back
    void SetError(const std::string& error);        // shown once the next fade-in has ended

    /* BLOCKING OVERLAY */
    void ShowOverlay() override;  // canvas and overlay on
    void HideOverlay() override;  // canvas and overlay off

    /* HELPERS */
    static std::string PercentText(float fill);  // whole percent, halves to even, then "%"

    /* LIFECYCLE */
    void Awake() override;      // becomes instance, or removes this duplicate
    void Start() override;      // subscribes to scene arrivals; fixes tSpeed
    void OnDestroy() override;  // uninstalls itself

  private:
    engine::Routine FadeOut(std::string scene, std::string song);
    engine::Routine FadeIn();
    engine::Routine WaitForDownload(std::string scene, std::string song);
    void OnSceneArrived(const std::string& scene);
    void ShowDownloadScreen();  // tips at home, a dark veil over a run
    void SetImageAlpha(float alpha);
    bool TimedOut() const;
    void LoadHeld(const std::string& scene);

    float tSpeed = 0;                  // advance of the fade parameter per frame
    engine::Color tColor{0, 0, 0, 0};  // black; the alpha follows the curve
    engine::RoutineHandle fadeIn_ = 0;  // the running fade-in, stopped by the next transition
    std::string messageError;          // shown after the next fade-in
    std::string songBefore_;           // the current song before the running transition changed it
    float loadSongTime = 5;            // seconds to wait on the song file and on the music player
    double startLoadTime = 0;          // engine time at which the current wait began
    double realStartLoadTime = 0;      // the same on the real clock
    bool failed_ = false;              // the running transition has ended in DownloadFailed
    bool unreadable_ = false;          // it ends because the player cannot decode the song's file
    bool tooShort_ = false;            // it ends because an own song has too few beats for a run
};
