#pragma once
// Which goal an achievement measures. The name is also the localization key of its title and part
// of its stored key.
#include <array>
#include <string>

enum class AchievementType {
    LOGIN_1ST = 1,
    SCORE_100 = 2,
    SCORE_250 = 3,
    SCORE_500 = 4,
    SCORE_1000 = 5,
    STARS_1 = 6,
    STARS_10 = 7,
    STARS_ALL = 8,
    UNLOCK_SONG_5 = 9,
    UNLOCK_SONG_10 = 10,
    UNLOCK_SONG_ALL = 11,
    PERFECT_10 = 12,
    UNLOCK_BALL_5 = 13,
    UNLOCK_BALL_10 = 14,
    UNLOCK_BALL_ALL = 15,
    UNLOCK_THEME_2 = 16,
    UNLOCK_THEME_ALL = 17,
    RETRY_50 = 18,
    RETRY_100 = 19,
    REVIVE_20 = 20,
    REVIVE_50 = 21,
    HIGHEST_SCORE = 22,
    FB_SHARE = 23,
    TWITTER_SHARE = 24,
};

// The value's name; "" for a number outside the list.
inline std::string ToString(AchievementType value) {
    static const std::array<const char*, 24> names = {
        "LOGIN_1ST",       "SCORE_100",        "SCORE_250",     "SCORE_500",      "SCORE_1000",
        "STARS_1",         "STARS_10",         "STARS_ALL",     "UNLOCK_SONG_5",  "UNLOCK_SONG_10",
        "UNLOCK_SONG_ALL", "PERFECT_10",       "UNLOCK_BALL_5", "UNLOCK_BALL_10", "UNLOCK_BALL_ALL",
        "UNLOCK_THEME_2",  "UNLOCK_THEME_ALL", "RETRY_50",      "RETRY_100",      "REVIVE_20",
        "REVIVE_50",       "HIGHEST_SCORE",    "FB_SHARE",      "TWITTER_SHARE"};
    auto i = static_cast<size_t>(value) - 1;
    return i < names.size() ? names[i] : "";
}
