#pragma once
// Runs the start-up screen and decides where the app goes first: on the very first start straight
// into a tutorial run of the current song, on every later start to the home scene, loaded in the
// background meanwhile and shown without a fade-in. It leaves only once the tunables are applied,
// the catalogue holds a song and the minimum display time has passed; an empty song list is asked
// for again every 5 seconds. The start-up steps run once per app start.
#include <memory>

#include "engine/core/Component.h"

namespace engine {
class AsyncOperation;
}

class LoadingScript : public engine::Component {
  public:
    static inline LoadingScript* routing = nullptr;  // the start-up deciding where to go, while it does

    /* SCENE FIELDS AND STATE */
    float loadingTime = 2;                          // minimum seconds the start-up screen stays
    double startWaitTime = 0;                       // engine time at which the current wait began
    std::shared_ptr<engine::AsyncOperation> async;  // the home scene, activation held (later starts)
    bool moved = false;                             // the first-start tutorial run has been launched

    static constexpr double kRetryTime = 5;  // seconds before the song list is asked for again

    /* LIFECYCLE */
    void Start() override;   // location, first-start flags or the home scene's background load
    void Update() override;  // waits, then shows home or launches the tutorial run
    void OnDestroy() override;

  private:
    void ShowHome();    // no fade-in for this arrival; the held home scene activates
    void FirstStart();  // the tutorial run of the current song
    bool firstStart_ = false;
};
