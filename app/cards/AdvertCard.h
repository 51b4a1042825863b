#pragma once
// The full-screen card of an advert the network is showing: a dimmed backdrop over the game, a
// title ("Advertisement" for an interstitial, "Rewarded video"), the seconds left as a big number
// inside a ring that empties with them, and a "Close" button.
//
// Closing while seconds remain is a skip (a rewarded video pays nothing, an interstitial just
// closes); closing after the countdown ran out finishes the advert (a rewarded video is watched).
// While an advert shows, the back key is the card's before every other screen's, and closes it the
// same way. ServiceCards polls Refresh every frame; the card's object is active exactly while an
// advert shows.
#include <string>

#include "engine/core/Component.h"
#include "engine/services/AdvertNetwork.h"

namespace engine {
class Button;
class Image;
class Text;
}  // namespace engine

class AdvertCard : public engine::Component {
  public:
    static AdvertCard* Build(engine::GameObject* parent);  // the "AdvertCard" object, hidden

    /* STATE */
    void Refresh();  // follows Services::adverts(): shows, hides, counts down
    void Close();    // what the "Close" button does
    bool shown() const;
    static std::string CountdownText(float remainingSeconds);  // whole seconds left, rounded up

    /* LIFECYCLE */
    void OnDestroy() override;  // the back key released

  private:
    bool TakeBackKey();  // closes a showing advert; false when none shows

    engine::Text* title_ = nullptr;
    engine::Text* countdown_ = nullptr;
    engine::Text* hint_ = nullptr;
    engine::Image* ring_ = nullptr;
    engine::Button* close_ = nullptr;
    engine::AdKind kind_ = engine::AdKind::None;
    float total_ = 0.0f;  // the countdown's length, taken when the advert appears
    int backStep_ = 0;
};
