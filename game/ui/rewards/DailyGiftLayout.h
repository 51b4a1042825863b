#pragma once
// The daily-gift popup's layout: the card with its gift badge and title, the five day tiles (days
// one to three in the top row, day four and the wide mystery tile of day five below), the
// countdown to midnight, the claim button with the "Close" button beside it, and the won ball's
// picture template.
namespace engine {
class GameObject;
class Transform;
}  // namespace engine

class DailyGiftLayout {
  public:
    static constexpr int kDiamonds[4] = {10, 20, 30, 50};  // days one to four
    static engine::GameObject* Build(engine::Transform* parent);  // "DailyGift(Clone)"
};
