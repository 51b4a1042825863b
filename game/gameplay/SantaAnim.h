#pragma once
// A sleigh crossing a strip of the screen every 25 s from a random side, rising and falling on a
// parabola while it glides across at a steady pace.
#include "engine/core/Component.h"

class SantaAnim : public engine::Component {
  public:
    float positionX = 350;                  // half the strip's width
    float positionY = 500;                  // the strip's height
    float speedY = 40;                      // initial vertical speed, units per second
    float accelY = -3.5f;                   // vertical acceleration
    static constexpr float kInterval = 25;  // seconds between two crossings
    static constexpr float kSpeedX = 60;    // units per second across

    int direction() const { return direction_; }
    float startY() const { return startY_; }
    float endX() const { return endX_; }

    void Start() override;   // the first crossing
    void Update() override;  // the glide; a new crossing every kInterval

  private:
    void Restart();
    int direction_ = 1;
    float startY_ = 0;
    float endX_ = 0;
    float elapsed_ = 0;
};
