/*
 * Turns a digit label into a smoothly draining ring: Update notes when the text changes, and Shown
 * combines the number with the time since then.
 */
#include "game/ui/ingame/CountdownRing.h"

#include <algorithm>
#include <cstdlib>

#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

void CountdownRing::OnEnable() {
    lastText_.clear();
    sinceChange_ = 0;
    if (ring) ring->fillAmount = 1;
}

float CountdownRing::Shown() const {
    if (!digits || seconds <= 0) return 1;
    const float number = std::clamp(static_cast<float>(std::atof(digits->text.c_str())), 0.0f, seconds);
    // The digit shows while its second runs: "3" covers the first second, "1" the last.
    const float left = number - 1 + std::max(0.0f, 1 - sinceChange_);
    // A "2" that appeared 0.25 s ago leaves 2 - 1 + 0.75 = 1.75 seconds, so the ring shows 1.75 /
    // 3, about 0.58.
    return std::clamp(left / seconds, 0.0f, 1.0f);
}

void CountdownRing::Update() {
    if (!ring) return;
    if (digits && digits->text != lastText_) {
        lastText_ = digits->text;
        sinceChange_ = 0;
    } else {
        sinceChange_ += engine::Time::deltaTime();
    }
    ring->fillAmount = Shown();
}
