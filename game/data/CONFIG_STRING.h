/*
 * Gives the code one shared spelling for each stored key, so readers and writers of a setting meet
 * at the same entry. Changing a key's text leaves values already saved under the old text unread.
 */
#pragma once
// The names of the stored settings shared by the whole game (and two fixed texts of the track).
// "v", "bestscore", "beststars" and "ABTest_op" are prefixes: the song id or test name follows.
// "LeaderBoards", "Total", "Users" and "Links" name nodes of the cloud database, not settings.
struct CONFIG_STRING {
    // Sound and music hold 1 or 0; when absent, Configuration reads them as on.
    static constexpr const char* Sound = "sound";
    static constexpr const char* Music = "music";
    static constexpr const char* NoAds = "noads";
    // Absent counts as 1, so the intro is on until it is switched off.
    static constexpr const char* Intro = "intro";
    static constexpr const char* DataVersion = "data_version";
    static constexpr const char* LanguageVersion = "language_version";
    static constexpr const char* LanguageID = "language_id";
    static constexpr const char* HourlyGiftTime = "hourlygift_time";
    static constexpr const char* DailyGiftDate = "dailygift_date";
    // Written together with the date by SetDailyGift; -1 is read when absent.
    static constexpr const char* DailyGiftNumber = "dailygift_number";
    static constexpr const char* WrongPlay = "WrongPlay";
    // The value 1 completes the LOGIN_1ST achievement.
    static constexpr const char* Bonus_Login = "bonus_fb_login";
    static constexpr const char* Bonus_Sharing = "bonus_sharing";
    static constexpr const char* CurrentSong = "current_song";
    static constexpr const char* SongVersion = "v";
    static constexpr const char* BestScore = "bestscore";
    static constexpr const char* BestStars = "beststars";
    static constexpr const char* Diamonds = "diamonds";
    static constexpr const char* RateLater = "RateLater";
    static constexpr const char* PlayCount = "PlayCount";
    static constexpr const char* Balls = "balls";
    static constexpr const char* SelectedBall = "selected_ball";
    static constexpr const char* Themes = "themes";
    static constexpr const char* SelectedTheme = "selected_theme";
    static constexpr const char* OpenedSongTotal = "opened_song_total";
    // Retry, Revive and PerfectCount are counters that achievements compare with their thresholds.
    static constexpr const char* Retry = "retry";
    static constexpr const char* Revive = "revive";
    // Read as a number: 1 is enough for HIGHEST_SCORE, whose default threshold is 1.
    static constexpr const char* IsTop1 = "istop1";
    static constexpr const char* PerfectCount = "perfect_count";
    // The full key stores the group drawn for that test, counted from 1.
    static constexpr const char* ABTest = "ABTest_op";
    // On when absent, the opposite of TutorialAd, so the two defaults must not be swapped.
    static constexpr const char* FreeAddSong = "FreeAddSong";
    static constexpr const char* DBKey_LeaderBoards = "LeaderBoards";
    static constexpr const char* DBKey_Total = "Total";
    static constexpr const char* DBKey_Users = "Users";
    static constexpr const char* DBKey_Links = "Links";
    static constexpr const char* CurrentFolder = "CurrentFolder";
    static constexpr const char* ThemeArray = "ThemeArray";
    static constexpr const char* EndLessMode = "ENDLESS MODE";
    static constexpr const char* NewHighScore = "NEW HIGHSCORE";
    static constexpr const char* SongUnlockCount = "SongUnlockCount";
    static constexpr const char* TutorialAd = "TutorialAd";
    // The ID is stored as a session begins, the two durations when the app is paused.
    static constexpr const char* Session_ID = "Session_ID";
    static constexpr const char* Session_Duration = "Session_Duration";
    static constexpr const char* Session_Play = "Session_Play";
};
