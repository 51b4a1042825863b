#pragma once
// The ball page of the home screen: a grid of the twelve balls (tile i is ball i, each with a
// "Lock" badge and a "check" mark), the live preview of the highlighted ball and one action button
// for it: select an owned ball, buy a locked one with diamonds, or unlock a video ball (1 and 3)
// with a rewarded video. Each time the page shows it highlights the stored selected ball.
#include <functional>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Component.h"

namespace engine {
class GameObject;
class Text;
}  // namespace engine

class CharacterlList : public engine::Component {
  public:
    static inline CharacterlList* instance = nullptr;
    static inline const std::vector<int> videoItems{1, 3};  // balls unlocked by a video, not diamonds

    /* SCENE FIELDS */
    engine::GameObject* ballContainer = nullptr;     // parent of the tiles, in ball order
    std::vector<engine::GameObject*> character;      // the tiles, filled from ballContainer
    engine::Color selected, normal;                  // tile backgrounds: highlighted and the others
    std::string lockVideo, lockNormal;               // lock badge glyphs: video balls and the others
    engine::GameObject* videoBtn = nullptr;
    engine::GameObject* purchaseBtn = nullptr;
    engine::GameObject* selectedBtn = nullptr;
    engine::Text* priceText = nullptr;
    std::function<void()> showHome;  // what Close leads to: the home screen's home page

    /* BOUND IN THE SCENE */
    void Click(int id);        // highlight and preview ball id; its action button
    void SelectCharacter();    // the highlighted ball becomes the selected one; Close
    void PayDiamonds();        // buy the highlighted ball, or the shop for the shortfall
    void PlayVideo();          // a rewarded video that unlocks the highlighted ball
    void UnlockBall();         // the highlighted ball owned and selected
    void Close();              // button sound, page hidden, home page

    int selectedid() const { return selectedid_; }
    static bool IsVideoBall(int id);

    /* LIFECYCLE */
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

  private:
    engine::GameObject* Part(int id, const char* name) const;  // "Lock" or "check" of tile id
    void SetBackground(int id, const engine::Color& color);
    void ShowButtonsFor(int id);
    int selectedid_ = 0;
};
