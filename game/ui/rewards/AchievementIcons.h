#pragma once
// The icon of each kind of achievement: a Font Awesome 4 glyph (the "icons" font) on a round badge
// in the kind's colour: trophies for scores, stars, notes for songs, a ball, a picture for themes,
// a target for perfect streaks, arrows for retries, a heartbeat for revives, a badge for the top
// rank and the networks' own marks for the login and the share quests.
#include "engine/core/Color.h"
#include "game/data/AchievementType.h"

class AchievementIcons {
  public:
    static const char* Glyph(AchievementType type);
    static engine::Color Tint(AchievementType type);
};
