#pragma once
// The home screen until the full one exists: the game's name, the current song with its best
// score and stars, and a Play button that starts that song's run. It stops the music a run left
// playing, gives popups its canvas to open on, and on the back key asks whether to quit.
#include <array>
#include <functional>
#include <string>

#include "engine/core/Component.h"

namespace engine {
class Text;
}  // namespace engine
class GroundMusic;

class PlainHome : public engine::Component {
  public:
    // Starts a run of the song with this id; the app sets it (the command line's way in). Unset,
    // the run is asked of the scene fader.
    static inline std::function<void(const std::string&)> startRun;

    /* SCENE FIELDS */
    engine::Text* songName = nullptr;
    engine::Text* bestText = nullptr;      // "Best: N"
    std::array<engine::Text*, 3> stars{};  // the song's best stars: the earned ones lit
    GroundMusic* groundMusic = nullptr;    // the home music

    /* OPERATIONS */
    void Play();     // the current song's run
    void Refresh();  // the labels from the current song

    /* LIFECYCLE */
    void OnEnable() override;  // popups open here; the back key's home step
    void Start() override;     // labels, the run's music stopped, the home music started, the location reported
    void OnDisable() override;

  private:
    bool TakeBackKey();
    int backStep_ = 0;
};
