#pragma once
// The player's progress: diamonds, best scores and stars, owned songs, balls and themes, the
// selections, the current song and the order in which themes are handed out. Everything lives in
// the stored settings (the balance is also kept in memory), so it survives restarts by itself.
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Gradient.h"
#include "engine/core/NumberRange.h"
#include "game/content/Item.h"
#include "game/data/AchievementObj.h"
#include "game/data/SONGTYPE.h"

class CoreData : public engine::Component {
  public:
    static inline CoreData* instance = nullptr;
    static constexpr engine::NumberRange<int> kDiamonds{0, 1'000'000'000};  // a balance read back or restored

    /* SCENE DATA */
    std::vector<engine::Gradient> ballGradient;  // one per ball; its length is the number of balls
    int diamonds = 15;
    std::vector<AchievementObj> achievementList;  // in display order
    std::vector<int> themeArray;                  // theme order, built on first use

    /* SONGS (static: usable before the component exists) */
    static void SetCurrentSong(const std::string& id);
    static int GetBestScore(const std::string& id);
    static void SetBestScore(int score, const std::string& songid);
    static int GetBestStars(const std::string& id);
    static void SetBestStars(int stars, const std::string& id);
    static int GetSongVersion(const std::string& id);
    static void SetSongVersion(const std::string& id, int version);
    static SONGTYPE GetSongType(const std::string& id, const std::string& def);  // def: catalogue type
    static int SongUnlockCount();  // open songs, counted once and then stored

    /* BALLS AND THEMES */
    static bool IsOpenBall(int id);
    static void SetOpenBall(int id, bool achievement);
    static int GetSelectedBall();
    static void SetSelectedBall(int id);
    static bool IsOpenTheme(int id);
    static void SetOpenTheme(int id, bool achievement);
    static int GetSelectedTheme(const std::string& songID = "");  // "" = the theme list's selection
    static bool CheckNewChallenge();

    /* ON THE INSTANCE */
    Item GetCurrentSong() const;  // an empty Item when there are no songs at all
    int GetDiamonds() const { return diamonds; }
    void SetDiamonds(int amount);
    void IncreaseDiamonds(int change);
    void SetOpenSong(const std::string& id, bool achievement);
    void SetSelectedThemeBySong(const std::string& songID, bool isLocal);
    void SetSelectedTheme(int id);
    std::vector<int> GetThemeArray();
    void UpdateAchievement();  // every entry re-evaluated, forced

    /* SCENE DEFAULTS */
    static std::vector<engine::Gradient> DefaultBallGradients();  // the 12 balls

    /* LIFECYCLE */
    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDestroy() override;

  private:
    static std::vector<int> ThemeOrder();  // the instance's order, or the stored one
    static std::vector<int> ReadOrBuildThemeArray(int totalThemes);
    void SubscribeToCatalogue();
    bool activated_ = false;
    bool subscribed_ = false;
};
