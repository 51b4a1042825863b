#pragma once
// One offer of the free-video popup. Its button asks for the row's video (or, once the video has
// unlocked the item, starts a run with it from the row's "Play" button). The hourly row, placed in
// the layout with type HOURLY, pays 5 diamonds without a video every 30 minutes and counts down
// meanwhile in the gift picture's inactive colour.
#include <string>

#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "game/ui/rewards/FREEVIDEO_TYPE.h"

#include <memory>

namespace engine {
class GameObject;
class Image;
class Text;
struct Sprite;
}  // namespace engine

class FreeVideoItem : public engine::Component {
  public:
    static constexpr int kHourlySeconds = 1800;  // between two hourly gifts
    static constexpr int kHourlyDiamonds = 5;

    /* LAYOUT FIELDS */
    engine::Text* title = nullptr;        // the offer's name
    engine::Text* text = nullptr;         // the button's caption: "FREE" or the countdown
    engine::Image* bg = nullptr;          // the row's background
    engine::Image* ballPreview = nullptr;  // the offered ball's picture (ball rows only)
    engine::Text* icon = nullptr;          // the kind's glyph (every other row)
    FREEVIDEO_TYPE type = FREEVIDEO_TYPE::DIAMOND;
    engine::Color giftColorInactive = engine::Color(0.5f, 0.5f, 0.5f, 1);  // the gift picture while it waits

    /* OPERATIONS */
    void SetValues(FREEVIDEO_TYPE kind, std::shared_ptr<engine::Sprite> picture, const std::string& song, int id,
                   int row);
    void Button_Click();  // the row's button
    void Completed();     // the row's video has paid: unlock the item, show "Play"

    /* READING (tests, the driver) */
    int index() const { return index_; }
    const std::string& idString() const { return idString_; }
    int idInt() const { return idInt_; }
    bool playShown() const;  // the "Play" child is shown

    /* LIFECYCLE */
    void Awake() override;   // "FREE"; the hourly row's title and gift picture
    void Update() override;  // the hourly row's countdown

  private:
    engine::GameObject* PlayButton() const;  // the child "Play", or null
    void TakeHourlyGift();
    void StartRun(const std::string& song);
    std::string idString_;
    int idInt_ = 0;
    int index_ = 0;
    engine::Image* giftImg = nullptr;
    engine::Color giftColor = engine::Color::White();
    std::string freeText;
};
