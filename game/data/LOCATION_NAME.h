/*
 * Numbers the places the player can be and turns each number into its name through a table indexed
 * by the value. The two lists must stay in step, since nothing but position links a value to its
 * text.
 */
#pragma once
// The screens and popups the player can be on, as reported to analytics.
#include <array>
#include <string>

// The values run from 0 to 21 without a gap because they serve as indexes. A new one goes at the
// end, with its name at the same place in the table below.
enum class LOCATION_NAME {
    POPUP_CLOSE = 0,
    HOME = 1,
    SETTINGS = 2,
    ACHIEVEMENT = 3,
    SHOP = 4,
    LEADERBOARD = 5,
    FREE_GIFT = 6,
    BALL_LIST = 7,
    PREPARE_GAME = 8,
    RESULT_GAME = 9,
    CONTINUE_GAME = 10,
    TIPS = 11,
    DAILY_GIFT = 12,
    LANGUAGE_SELECTION = 13,
    SELECT_LOCALSONG = 14,
    RATE_US = 15,
    ACHIEVEMENT_POPUP = 16,
    CREDIT = 17,
    LOADING_GAME = 18,
    DOWNLOAD_SONG = 19,
    PLAY_GAME = 20,
    UNLOCK_PUSH_SONG = 21,
};

// The value's name as it is sent or stored; "" for a number outside the list.
inline std::string ToString(LOCATION_NAME value) {
    // SHOP is 4, so its name stands fifth. The size must grow with the list: a slot without a name
    // would hold a null pointer, which must not be made into a string.
    static const std::array<const char*, 22> names = {"POPUP_CLOSE",
                                                      "HOME",
                                                      "SETTINGS",
                                                      "ACHIEVEMENT",
                                                      "SHOP",
                                                      "LEADERBOARD",
                                                      "FREE_GIFT",
                                                      "BALL_LIST",
                                                      "PREPARE_GAME",
                                                      "RESULT_GAME",
                                                      "CONTINUE_GAME",
                                                      "TIPS",
                                                      "DAILY_GIFT",
                                                      "LANGUAGE_SELECTION",
                                                      "SELECT_LOCALSONG",
                                                      "RATE_US",
                                                      "ACHIEVEMENT_POPUP",
                                                      "CREDIT",
                                                      "LOADING_GAME",
                                                      "DOWNLOAD_SONG",
                                                      "PLAY_GAME",
                                                      "UNLOCK_PUSH_SONG"};
    // The cast turns a negative number into a huge one, so the single comparison below covers both
    // ends.
    auto i = static_cast<size_t>(value);
    return i < names.size() ? names[i] : "";
}
