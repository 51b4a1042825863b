#pragma once
// The daily gift: five tiles for five consecutive calendar days, days one to four paying the
// diamonds written on their tile and day five a random ball not owned yet (150 diamonds when every
// ball is owned). Missing a day, or completing day five, starts the cycle again at day one. While
// nothing can be claimed the popup counts down to midnight.
//
// The stored cycle ("dailygift_number", "dailygift_date") is read through Configuration. A last
// claim dated ahead of now (the clock was set back) offers nothing until the clock passes it, and
// a claim re-reads the rule first, so a second popup, a second tap or a clock moved while the
// popup was open never pays the same day twice.
#include <array>
#include <memory>

#include "engine/core/Color.h"
#include "engine/core/Prefabs.h"
#include "game/ui/shell/PopupUI.h"

namespace engine {
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace engine

class DailyGift : public PopupUI {
  public:
    static inline DailyGift* instance = nullptr;
    static constexpr int kDays = 5;
    static constexpr int kAllBallsDiamonds = 150;  // day five when every ball is owned

    /* LAYOUT FIELDS */
    std::array<engine::Image*, kDays> days{};  // tiles; 1-4 have a child "diamond" (the amount),
                                               // the fifth a child "Image" (the mystery picture)
    std::shared_ptr<engine::Sprite> receivedSprite;  // picture of a claimed day
    engine::Color receivedColor = engine::Color::White();
    engine::GameObject* diamonEffect = nullptr;  // highlight moved onto the claimable day
    engine::GameObject* claimBtn = nullptr;      // its parent also holds a "Close" button
    engine::Prefabs::Builder ballPreview;        // the won ball: its first child the glow, a child
                                                 // "Picture" the ball's picture
    engine::Text* countDownText = nullptr;       // time left until midnight; its parent group
                                                 // shows only while nothing can be claimed

    /* THE RULE */
    static int GetActiveDay();  // 0..4 claimable now, else -1; may reset the stored cycle

    /* OPERATIONS */
    void Prepare();  // tiles, claim button and highlight for today
    void Claim();    // the claim button
    void ActivatedDay(int day);                      // the highlight onto that tile
    void ReceivedDay(int day, bool isClaim = false);  // that tile marked as claimed

    /* READING (tests, the driver) */
    int activeDay() const { return activedDay; }
    int wonBall() const { return wonBall_; }  // the ball given on day five, -1 when none

    /* LIFECYCLE */
    void Awake() override;  // instance, location DAILY_GIFT, back key
    void Start() override;  // Prepare
    void Update() override;  // the countdown while nothing can be claimed
    void OnDestroy() override;

  private:
    void GiveBall();            // day five
    int TileDiamonds(int day) const;  // the whole number written on the tile, 0 when none
    int activedDay = -1;
    int wonBall_ = -1;
};
