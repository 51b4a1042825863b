/*
 * Update feeds each frame into running totals; once the interval has passed, the average becomes a
 * text and a colour, Show copies them to the label, and the totals restart. Awake supplies the
 * label.
 */
#include "game/data/utils/HUDFPS.h"

#include <algorithm>
#include <cstdio>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace Velmora::Utils {

std::string HUDFPS::Format(float fps, int decimals) {
    char buffer[64];
    // Even the largest float has 39 integer digits, so with at most 10 decimals the text fits the
    // buffer.
    std::snprintf(buffer, sizeof buffer, "%.*f FPS", std::clamp(decimals, 0, 10), static_cast<double>(fps));
    return buffer;
}

engine::Color HUDFPS::ColorFor(float fps) {
    if (fps >= 30) return {0, 1, 0, 1};
    if (fps > 10) return {1, 0, 0, 1};
    return {1, 0.922f, 0.016f, 1};
}

void HUDFPS::AddFrame(float timeScale, float frameTime) {
    // A frame of zero length would divide by zero, so it is left out of the average.
    if (frameTime > 0) {
        accum_ += timeScale / frameTime;
        ++frames_;
    }
    elapsed_ += frameTime;
    if (elapsed_ >= frequency) {
        // This is the mean of per-frame rates: at time scale 1, frames of 0.01 and 0.04 s give
        // (100 + 25) / 2 = 62.5.
        float fps = frames_ ? accum_ / frames_ : 0;
        text_ = Format(fps, nbDecimal);
        color_ = ColorFor(fps);
        Show();
        accum_ = 0;
        frames_ = 0;
        elapsed_ = 0;
    }
}

void HUDFPS::Show() {
    if (!label_) return;
    label_->text = render ? text_ : "";
    label_->color = color_;
}

void HUDFPS::Awake() {
    label_ = GetComponent<engine::Text>();
    if (!label_) label_ = gameObject()->AddComponent<engine::Text>();
    label_->fontSize = 20;
    if (auto* rect = GetComponent<engine::RectTransform>()) {
        // A small box near the top-left corner of the screen.
        rect->SetAnchors({0, 1}, {0, 1});
        rect->pivot = {0, 1};
        rect->sizeDelta = {windowWidth, windowHeight};
        // Anchor and pivot are both top-left, so a negative y moves the box down.
        rect->SetAnchoredPosition({windowX, -windowY});
    }
}

void HUDFPS::Update() { AddFrame(engine::Time::timeScale(), engine::Time::unscaledDeltaTime()); }

}  // namespace Velmora::Utils
