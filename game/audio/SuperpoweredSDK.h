#pragma once
// The game's one music player, shared by runs and menus. Keeps every decoded song in memory keyed by
// its file path, decodes new ones asynchronously, fades the music in and out on unscaled time, and
// reports the playback position that the run's beat clock follows. Lives for the whole app: the
// first one becomes `instance` and survives scene changes, later ones destroy their own object.
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
class AudioSource;
}  // namespace engine

class SuperpoweredSDK : public engine::Component {
  public:
    static SuperpoweredSDK* instance;  // the live player, null until the first one wakes

    /* FIELDS */
    engine::Ref<engine::AudioSource> _musicSource;  // set in the scene, else the first source found
    bool _isLoop = false;                           // the current clip loops
    bool _isPlayAfterLoad = false;                  // play as soon as the current load completes
    std::string _path;                              // file path of the current clip
    std::map<std::string, std::shared_ptr<engine::AudioClip>> _dicAudioClipMusic;  // decoded, by path
    double musicLength = 0;  // seconds; a placeholder while a load runs
    bool isReady = false;    // the current clip is decoded
    std::string loadError;   // why the current clip could not be decoded; "" while it loads or once it has

    /* LIFECYCLE */
    void Awake() override;      // becomes instance, or removes this duplicate
    void OnDestroy() override;  // clears instance

    /* LOADING */
    void LoadMusic(const std::string& path, bool isPlayAfterLoad, bool isLoop);  // makes path current
    void FileReplaced(const std::string& path);  // a new file at path: its next load decodes it again

    /* PLAYBACK */
    void PlayMusic();                                // restarts the source on the current clip, if decoded
    void PauseMusic();                               // holds the position
    void SetPosition(float position, bool andStop);  // seconds; where the next play starts when stopped
    float GetPosition() const;                       // seconds into the clip
    void SetVolume(float volume);                    // 0..1
    float GetVolume() const;
    bool IsPlaying() const;
    bool IsReady() const { return isReady; }
    bool IsFinished() const { return false; }  // the end of a song is seen through IsPlaying
    void SetSpeed(float speed);                // music tempo follows the game's speed, pitch kept

    /* FADES (unscaled time; a new fade stops the running one) */
    void SmoothPlay(float sec);  // plays and fades in to the volume set beforehand
    void SmoothStop(float sec);  // fades out, then pauses at position 0 with volume 0

    /* NO-OPS kept for callers */
    void UpdateMusicLength() {}
    void RemoveMusic(const std::string& /*path*/) {}  // decoded songs stay for the life of the app
    void SetReady(const std::string& ready) { isReady = ready == "1"; }

    /* TEMPO STRINGS AND DEVICE */
    static std::array<float, 2> ParseBPM(const std::string& bpmStr);  // "tempo|ms" -> {bpm, offset s}
    // {bpm, first beat s} detected in a local MP3; blocking, so run it off the main thread. A file
    // that cannot be analysed is logged and gives {100, 0}; TempoDetector tells why.
    static std::array<float, 2> GetBPM(const std::string& path);
    static std::string AndroidSdCardPath() { return ""; }
    static std::string GetDeviceCountry();  // the device model name

    engine::AudioSource* source();  // the music source; one is added when the scene set none

  private:
    engine::Routine AsyncLoadMusic(std::string path);
    engine::Routine FadeIn(float timer);
    engine::Routine FadeOut(float timer);
    static float FadeStep(float timer);  // this frame's share of a fade of timer seconds

    engine::RoutineHandle fade_ = 0;
    // Where the next PlayMusic starts. Kept here rather than only on the source, because the source
    // forgets a seek made while it plays (a fade-out still running) once it is stopped and restarted.
    std::optional<float> startPosition_;
};
