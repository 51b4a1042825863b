#pragma once
// App-wide settings and flags: music and sound switches, the no-ads purchase, build switches set in
// the scene, the screen the player is on, play sessions, gift dates, stored data versions, and the
// back key. Operations that only touch the stored settings are static.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Curve.h"
#include "engine/core/DateTime.h"
#include "game/data/LOCATION_NAME.h"

// Who gets the back key first. Each screen registers the step that closes it; lower runs first.
// The first three hold the game's time still: they take the key before the time scale is set back
// to 1, so a paused run or an advert is resumed whole by its own step, never by the time alone, and
// a message shown over the paused run closes and leaves the run paused.
enum class BackStep {
    Advert = 0,    // an advert on screen: closed as its card's close button closes it
    MessagePopup,  // above every screen but an advert
    Pause,         // the paused run: resumed as a touch resumes it
    AudioSync,     // the calibration, while no popup the key closes is open over it
    Achievement,   // a reached achievement's popup, opened over whatever screen reached it
    ExitPopup,
    Shop,
    FreeVideo,
    RemoveAdsOffer,
    LanguageSelection,
    Tips,
    Leaderboard,
    DailyGift,
    Challenge,
    Credits,
    HomeScreen,  // settings list, ball list, theme list, achievements, else the exit popup
    GameScene,   // back to "Home", or cancel the continue offer
};
constexpr BackStep kLastTimeHoldingStep = BackStep::Pause;

class Configuration : public engine::Component {
  public:
    enum class ABTestCase { Auto = 0, A = 1, B = 2, C = 3 };
    enum class FreeGifts { WAIT = 0, SHOW = 1, CLOSE = 2 };

    static inline Configuration* instance = nullptr;
    static constexpr int kThemeCount = 8;  // the game scenes "Theme0" to "Theme7"

    /* SCENE SETTINGS AND STATE */
    bool activeABTest = false;
    std::string abTestName = "abtest";
    ABTestCase testCase = ABTestCase::Auto;
    int forceTheme = -1;  // 0 or more: this theme for every song
    int totalThemes = kThemeCount;
    bool cleanDataOnFirst = false;
    bool musicIsOn = true;
    bool soundIsOn = true;
    bool isNoAds = false;
    bool gameloaded = false;  // start-up loading has finished
    bool showFacebookLogin = true;
    FreeGifts showFreeGifts = FreeGifts::WAIT;
    bool isTutorial = true;
    int diamondsVideoBonus = 0;
    engine::Curve defaultCurve;
    LOCATION_NAME current_location = LOCATION_NAME::POPUP_CLOSE;
    LOCATION_NAME current_popup = LOCATION_NAME::POPUP_CLOSE;
    float sessionDuration = 0;  // foreground seconds of this session
    float playDuration = 0;     // seconds of this session spent in runs
    double startActiveTime = 0;        // engine real time the app came to the foreground
    engine::DateTime lastActiveTime;  // wall clock at which it left it (a long absence starts a session)
    bool isDebug = false;
    int sessionID = 0;

    /* SWITCHES */
    void SetMusic(bool on);
    void SetMusicOn() { SetMusic(true); }
    void SetMusicOff() { SetMusic(false); }
    bool MusicIsOn() const { return musicIsOn; }
    void SetSound(bool on);
    void SetSoundOn() { SetSound(true); }
    void SetSoundOff() { SetSound(false); }
    bool SoundIsOn() const { return soundIsOn; }
    void AddNoAds();  // isNoAds, "noads" = 1 and the encrypted "RemoveAds" flag

    /* STORED SETTINGS */
    static bool IntroIsOn();  // "intro" is 1 (absent counts as 1)
    static void SetIntroOff();
    static std::optional<std::string> GetLanguageID();  // "language_id"; none when absent
    static void SetLanguageID(const std::string& id);
    static std::string GetDataVersion();  // "data_version", default "4.0"
    static void SetDataVersion(const std::string& version);
    static std::string GetLanguageVersion();  // "language_version", default "2.0"
    static void SetLanguageVersion(const std::string& version);
    static std::string GetDailyGiftDate();  // stored date text, or yesterday
    static int GetDailyGiftNumber();        // default -1
    static void SetDailyGift(int number, const std::string& date);
    static std::string GetGiftTime(const std::string& key);  // stored date text, or yesterday
    static void SetGiftTime(const std::string& key, const std::string& date);
    static std::string Yesterday();  // now minus one day, as date text
    static bool FreeAddSongIsOn();
    static void SetFreeAddSongOff();
    static bool isTutorialAdOn();
    static void SetTutorialAdOn();
    static void ScheduleNotification();  // marks the step; schedules nothing

    /* ADVERTS AND A/B TESTS */
    static bool isAdAvailable();
    static int GetABTestID(int caseNumber, const std::optional<std::string>& eventName = std::nullopt);
    static bool IsABTestNew();
    // The stars of the run in progress, or none when no run controller exists (set by the run).
    static inline std::function<std::optional<int>()> currentRunStars;

    /* LOCATION */
    void SetCurrentLocation(LOCATION_NAME location, bool isPopup);
    std::string GetCurrentLocation() const;

    /* SESSIONS */
    void IncreaseSession();

    /* BACK KEY (steps are kept across scenes; remove them when their screen goes) */
    static int AddBackStep(BackStep order, std::function<bool()> tryClose);  // an id for RemoveBackStep
    static void RemoveBackStep(int id);
    static bool HandleBackKey();  // true when a step took it

    /* LIFECYCLE */
    void Awake() override;
    void OnEnable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;  // the session ends with the app: reported at once
    void OnDestroy() override;

  private:
    struct Step {
        int id;
        BackStep order;
        std::function<bool()> tryClose;
    };
    static inline std::vector<Step> backSteps_;
    static inline int nextStepId_ = 1;
    bool firstActivation_ = true;
};
