#pragma once
// The home screen's music: the current song as background music through the shared music player,
// resumed where it was left (the song and position outlive the home scene), and previews of list
// songs fetched from the content server's "Preview/" folder and played on this component's own
// source with a fade at each end, looping, while the background music waits.
#include <memory>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioSource;
class GameObject;
}  // namespace engine

class GroundMusic : public engine::Component {
  public:
    static inline GroundMusic* instance = nullptr;  // the home screen's, while it is loaded
    static inline std::string songID;               // the song used as background music
    static inline float time = 0;      // its position in seconds, kept across previews and scenes

    /* SCENE FIELDS */
    engine::AudioSource* audioSource = nullptr;  // plays the previews

    /* STATE */
    bool isLoading = false;                    // the background music is being prepared
    engine::RoutineHandle previewRoutine = 0;  // the running preview, if any
    bool waitingStop = false;                  // a preview fade-out runs

    /* OPERATIONS */
    void PlayMusic();                                   // the current song from `time` (music setting on)
    void ResumeMusic();                                 // the background music back from `time`
    void StopMusic(bool replayGround);                  // previews and background music paused
    void PlayMusicOnline(const std::string& songName);  // the song's preview

    /* LIFECYCLE */
    void Awake() override;  // the advert manager's pause and resume of the home music
    void OnDestroy() override;

  private:
    engine::Routine PrepareAndPlay();
    engine::Routine Preview(std::string song);
    engine::Routine FadeIn();
    engine::Routine FadeOut();
    static void HideLoadingMark();
    static void PreviewFailed(const std::string& song);  // its row back to idle
    engine::RoutineHandle prepareRoutine_ = 0;
};
