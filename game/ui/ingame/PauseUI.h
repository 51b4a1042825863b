#pragma once
// The run's pause overlay, shown by the tutorial pause and while the app is in the background. The
// run freezes itself (time scale 0, music faded out, its position kept in GameController.pauseTime)
// and shows this; a touch resumes at once, the countdown control resumes after "2", "1". Either way
// the music picks up where it stopped.
//
// While it exists it answers the run's pause hooks (RunHooks): a touch on the countdown control is
// left to that control, any other touch resumes; the app's return starts the countdown, and its
// going away stops one. While it holds the run still it takes the back key, which resumes just as
// a touch does.
#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class GameObject;
class Image;
class Text;
}  // namespace engine

class PauseUI : public engine::Component {
  public:
    static constexpr float kFadeSeconds = 0.5f;  // the dimmer's fade, in real time

    /* SCENE FIELDS */
    engine::Text* countDownText = nullptr;      // the countdown digits
    engine::GameObject* pauseText = nullptr;    // the "paused" message shown until a countdown
    engine::Image* overlay = nullptr;           // full-screen dimmer
    engine::Button* countDownButton = nullptr;  // the control bound to CountDown (optional)

    /* OPERATIONS */
    void Resume();     // at once: overlay hidden, time scale 1, music back with a 0.5 s fade-in
    void CountDown();  // "2", "1" in real seconds, then resumes; only while the message shows
    bool Hold();       // a countdown or clearing dimmer stopped, the message shown; false: none ran

    /* READING (tests, the driver) */
    bool countingDown() const { return countdown_ != 0; }

    /* LIFECYCLE */
    void Awake() override;      // answers the run's pause hook
    void OnEnable() override;   // message shown, digits hidden, dimmer fading in; takes the back key
    void Update() override;     // paused again while the dimmer fades out: shown afresh
    void OnDisable() override;  // the back key released
    void OnDestroy() override;

  private:
    engine::Routine CountDownRoutine();
    void Show();
    void FadeDimmer(float to);
    static void MusicFromPause(float fadeSeconds);
    bool TouchOnCountDownButton() const;

    engine::RoutineHandle countdown_ = 0;
    bool fadingOut_ = false;  // resumed by the countdown; the dimmer is still fading
    int backStep_ = 0;
};
