#pragma once
// The offer made after a fall: continue the run by watching a rewarded video or by paying
// diamonds before a 3-second countdown runs out; otherwise (or on the cancel button, the back
// key, a skipped video, or a message popup closed meanwhile) the results screen follows.
//
// The price depends on the player's A/B group of the "Reward" test (20, 30 or 50 diamonds); the
// diamond button only shows when the balance covers it. The message tells how many points are
// missing to the song's best score, or cheers the player on when the best is already beaten.
//
// While shown it is the advert manager's continue receiver (AdRewardReceivers) and the message
// popup's continue cancel; once it is gone a video asked for it continues nothing.
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class Button;
class GameObject;
class Text;
}  // namespace engine

class ContinueUI : public engine::Component {
  public:
    static constexpr int kCountFrom = 3;  // seconds of the countdown

    /* SCENE FIELDS */
    engine::Button* continueButton = nullptr;         // continue by rewarded video
    engine::Button* continueButtonDiamond = nullptr;  // continue by paying diamonds
    engine::Button* cancelButton = nullptr;           // decline the offer (optional)
    engine::Text* countDownText = nullptr;            // the countdown digits
    engine::Text* continueText = nullptr;             // the offer's message
    engine::Text* priceText = nullptr;                // the diamond price
    std::vector<engine::GameObject*> countDownParts;  // countdown decoration (scene-driven)
    engine::RoutineHandle ie = 0;                     // the running countdown

    /* OPERATIONS */
    void Cancel();  // declines: results screen, offer hidden, interstitial asked for when allowed
    static int PriceForGroup(int group);  // 1: 20, 2: 30, 3: 50, anything else 20

    /* READING (tests, the driver) */
    int price() const { return continuePrice; }

    /* LIFECYCLE */
    void Start() override;      // set up (price, buttons) if not done when first shown
    void OnEnable() override;   // location, diamond button, countdown from 3, message
    void OnDisable() override;  // countdown stopped, receivers released, a video still awaited dropped

  private:
    void SetUp();
    void ContinueVideo();
    void ContinueDiamond();
    void ContinueRewarded();  // the video was watched to the end
    void Hide();
    void StopCountDown();
    engine::Routine CountDown();

    int continuePrice = 20;
    bool setUp_ = false;
};
