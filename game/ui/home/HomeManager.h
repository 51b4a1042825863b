#pragma once
// The controller of the home scene "Home": five content tabs (home, themes, balls, achievements,
// settings) switched from a bottom bar whose chosen button carries a highlight, each tab with its
// own background picture that cross-fades in on every switch. The home tab shows the current song
// (name, theme disc, best score and stars) with its Play button and the tips, daily gift,
// leaderboard and event buttons. When the scene starts it shows the home tab, starts the home
// music and may open the daily gift and the rate request. The back key closes an open tab back to
// the home tab, and on the home tab asks whether to quit. The menu of home, shop and free-video
// buttons lights the one the player looks at: the shop or the free videos while open, else home on
// the home tab.
//
// What each tab shows is built under its panel by one function per tab (the Build*Tab members).
#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"

namespace engine {
class GameObject;
class Image;
class RectTransform;
class Text;
struct Sprite;
}  // namespace engine
class GroundMusic;
class CharacterlList;
class MenuBawah;
class ThemeList;

class HomeManager : public engine::Component {
  public:
    static inline HomeManager* instance = nullptr;  // the home screen while its scene is loaded
    static constexpr int kTabs = 5;
    enum Tab { kHome = 0, kThemes = 1, kBalls = 2, kAchievements = 3, kSettings = 4 };
    static constexpr float kFadeSeconds = 0.3f;  // the backgrounds' cross-fade

    // Starts a run of the song with this id; the app sets it (the command line's way in). Unset,
    // the run is asked of the scene fader.
    static inline std::function<void(const std::string&)> startRun;
    // The day of the daily gift waiting to be taken (0 or more), or -1 when none is; set by the
    // daily gift. Unset: no gift waits.
    static inline std::function<int()> waitingGiftDay;
    // An achievement can be shared for a reward (Facebook or Twitter); set by the achievements.
    // Unset: none can.
    static inline std::function<bool()> achievementShareWaiting;

    /* SCENE FIELDS */
    engine::GameObject* homeContainer = nullptr;  // the current song's card and the Play button
    CharacterlList* ballList = nullptr;           // the ball collection (tab 2), once it exists
    ThemeList* themeList = nullptr;               // the theme collection (tab 1), once it exists
    engine::Image* bg1 = nullptr;                 // the two full-screen backgrounds used in turn
    engine::Image* bg2 = nullptr;
    engine::Text* songName = nullptr;
    engine::Text* bestText = nullptr;      // "Best: N" of the current song
    std::array<engine::Text*, 3> stars{};  // its best stars: the earned ones lit
    GroundMusic* groundMusic = nullptr;
    std::array<engine::GameObject*, kTabs> bottomButtons{};    // first child: the "selected" highlight
    std::array<std::shared_ptr<engine::Sprite>, kTabs> bgs{};  // each tab's background picture
    std::array<engine::GameObject*, kTabs> contentTabs{};      // each tab's panel
    engine::Image* diskMain = nullptr;                         // the current song's theme disc
    std::vector<std::shared_ptr<engine::Sprite>> themeDisks;   // the disc picture of each theme
    engine::GameObject* achievementBadge = nullptr;            // attention mark on the achievements button
    MenuBawah* menuBawah = nullptr;  // the highlight of the home, shop and free-video buttons

    /* TABS (bound to the bottom bar; each ignored while a switch runs) */
    void ShowHome();  // the current song shown, tips closed, tab 0, location HOME
    void ShowHome_Click();
    void ShowThemeList();
    void ShowBallList();
    void ShowAchievement();
    void ShowSettings();
    void ChangeContentTo(int index);  // the switch: cross-fade, highlight, panels

    /* THE HOME TAB'S BUTTONS */
    void ShowTips(int style);  // 1: the tips button; 2: while a song downloads before a run
    void ShowDailyGift();
    void ShowLeaderBoard();  // the "Total" board: the sum of every song's best score
    void Play();             // a run of the current song; the home music stops
    void Event_Click();      // the seasonal event popup
    void ShowCurrentSong();  // the song card: the current song's name, best, stars and disc
    void RunNotStarted();    // a run asked from here failed: the card, the rows and the music as before

    /* WHAT EACH TAB SHOWS (built under its panel, which lies between the top and bottom bars) */
    void BuildThemesTab(engine::RectTransform& panel);
    void BuildBallsTab(engine::RectTransform& panel);
    void BuildAchievementsTab(engine::RectTransform& panel);
    void BuildSettingsTab(engine::RectTransform& panel);

    /* READING (the driver, tests) */
    int activeTab() const { return activeId; }
    engine::Image* shownBackground() const;  // the background image faded in last

    /* LIFECYCLE */
    void Awake() override;
    void OnEnable() override;  // popups open here; the back key's home step
    void Start() override;     // home tab, home music, daily gift, rate request
    void Update() override;    // the achievement badge; the song card back after the tips; the menu
    void OnDisable() override;
    void OnDestroy() override;

  private:
    void ShowTab(int index);
    void Highlight(int index, bool shown);  // the bottom button's "selected" mark
    void FollowMenu();                      // the menu lights what the player looks at
    bool TakeBackKey();
    engine::Routine OpenWaitingGift();  // once no message shows, so the two never stack
    int activeId = 0;
    bool onTransition = false;
    int backStep_ = 0;
};
