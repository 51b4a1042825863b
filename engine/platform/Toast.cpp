/*
 * Holds one message and its remaining time, clearing the text when the time reaches zero so both
 * end together.
 */
#include "engine/platform/Toast.h"

#include <algorithm>

#include "engine/core/Log.h"

namespace engine {
namespace {
std::string current;
float remaining = 0.0f;
}  // namespace

void Toast::Show(const std::string& text, float seconds) {
    current = text;
    remaining = std::max(0.0f, seconds);
    Log::Info("Toast: " + text);
    // A zero or negative duration is logged but not shown.
    if (remaining == 0.0f) current.clear();
}

void Toast::Update(float unscaledDeltaTime) {
    if (remaining <= 0.0f) return;
    // Clamping makes the exact comparison below work: 0.01 left minus 0.016 gives 0.
    remaining = std::max(0.0f, remaining - unscaledDeltaTime);
    if (remaining == 0.0f) current.clear();
}

void Toast::Clear() {
    current.clear();
    remaining = 0.0f;
}

bool Toast::isShowing() { return remaining > 0.0f; }

const std::string& Toast::text() { return current; }

float Toast::remainingSeconds() { return remaining; }

}  // namespace engine
