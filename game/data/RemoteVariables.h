#pragma once
// The game's tunable numbers and the content-server addresses, changeable by the operator through
// the remote settings service. Each value resolves to the remote value, else the copy stored by an
// earlier run, else the built-in default, and is stored back under its key. Other code reads the
// static values at the moment it needs them.
#include <array>
#include <cstdint>
#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/NumberRange.h"
#include "game/data/Configuration.h"

using FloatPair = std::array<float, 2>;
using FloatRange = engine::NumberRange<float>;
using IntRange = engine::NumberRange<int>;

class RemoteVariables : public engine::Component {
  public:
    static inline RemoteVariables* instance = nullptr;

    /* DEFAULTS (the scene may change them), each beside the range a value must lie in: a remote or
       stored value outside it is refused with a log line and the next source of the value is used */
    float DefaultBallSpeed = 4.5f;  // fetched and stored only
    static constexpr FloatRange kBallSpeedRange{0, 100};
    float DefaultFingerSensitivity = 3;  // below 1 the ball overshoots the finger; above 10 it lags behind
    static constexpr FloatRange kFingerSensitivityRange{1, 10};
    float DefaultFingerSpeed = 30;
    static constexpr FloatRange kFingerSpeedRange{1, 200};
    float DefaultCammeraFollowSpeed = 30;
    static constexpr FloatRange kCammeraFollowSpeedRange{0, 100};
    float DefaultJumpHeight = 5;
    static constexpr FloatRange kJumpHeightRange{1, 20};
    float DefaultBlock_MaxDistance = 4.5f;
    static constexpr FloatRange kBlock_MaxDistanceRange{0, 20};
    float DefaultBlock_Span = 9;  // 0 would stack every tile on the first
    static constexpr FloatRange kBlock_SpanRange{2, 30};
    float DefaultFixLatency = 0;  // seconds
    static constexpr FloatRange kFixLatencyRange{-0.2f, 0.5f};
    float DefaultUpSpeedMax = 1.2f;  // faster than 2.5 the hops outrun a finger
    static constexpr FloatRange kUpSpeedMaxRange{0.5f, 2.5f};
    float DefaultBlock_DeltaSize = 0.25f;
    static constexpr FloatRange kBlock_DeltaSizeRange{0, 2};
    float DefaultBlock_PerfectSize = 0.02f;
    static constexpr FloatRange kBlock_PerfectSizeRange{0, 2};
    float DefaultAdsTime = 2;  // minutes; not remote
    float DefaultBlock_MaxSize = 6;
    static constexpr FloatRange kBlock_MaxSizeRange{1, 20};
    float DefaultBlock_MinSize = 1;
    static constexpr FloatRange kBlock_MinSizeRange{0.1f, 10};
    float DefaultBlock_Sag = 0.65f;
    static constexpr FloatRange kBlock_SagRange{0, 3};
    float DefaultBlock_MovingTime = 0.6f;  // seconds
    static constexpr FloatRange kBlock_MovingTimeRange{0.1f, 10};
    float DefaultPushNewSongDate = 2;  // days
    static constexpr FloatRange kPushNewSongDateRange{0, 365};
    int DefaultBlock_Total = 5;  // every tile is a live object: thousands make a run crawl
    static constexpr IntRange kBlock_TotalRange{3, 20};
    int DefaultUpSpeedScore = 30;
    static constexpr IntRange kUpSpeedScoreRange{0, 100'000};
    int DefaultMaxContinue = 1;
    static constexpr IntRange kMaxContinueRange{0, 10};
    int DefaultBlock_EndlessMovingOnly = 1;
    static constexpr IntRange kBlock_EndlessMovingOnlyRange{0, 1};
    int DefaultVideo_LocalSong = 2;
    static constexpr IntRange kVideo_LocalSongRange{0, 100};
    int DefaultEnableCBCrosspromotion = 0;  // a switch: only 1 is on
    static constexpr IntRange kEnableCBCrosspromotionRange{0, 9};
    int DefaultEnablePokkt = 0;  // a switch: only 1 is on
    static constexpr IntRange kEnablePokktRange{0, 9};
    int DefaultCharacterPrice = 50;  // diamonds
    static constexpr IntRange kCharacterPriceRange{0, 100'000};
    int DefaultThemePrice = 20;  // diamonds
    static constexpr IntRange kThemePriceRange{0, 100'000};
    int DefaultTutorial_AdsStar = 2;  // stars
    static constexpr IntRange kTutorial_AdsStarRange{0, 3};
    int DefaultBlock_PerfectTrigger = 5;
    static constexpr IntRange kBlock_PerfectTriggerRange{1, 100};
    int DefaultBlock_BadTrigger = 5;
    static constexpr IntRange kBlock_BadTriggerRange{1, 100};
    int DefaultUnlockAllSongs = 0;  // nonzero opens every song; 1 also every ball and theme
    static constexpr IntRange kUnlockAllSongsRange{0, 9};
    int DefaultDiamondsRate = 10;
    static constexpr IntRange kDiamondsRateRange{0, 1000};
    int DefaultStarBonus = 10;  // diamonds
    static constexpr IntRange kStarBonusRange{0, 10'000};
    int DefaultBurstMarketing = 1;  // fetched and stored only
    static constexpr IntRange kBurstMarketingRange{0, 9};
    int DefaultDefaultTheme = 5;  // one-based; DefaultTheme is this minus 1
    static constexpr IntRange kDefaultThemeRange{1, Configuration::kThemeCount};
    int DefaultDiamondsVideoBonus = 20;  // diamonds
    static constexpr IntRange kDiamondsVideoBonusRange{0, 10'000};
    int DefaultScoreToRate = 200;
    static constexpr IntRange kScoreToRateRange{0, 1'000'000};
    int DefaultPlayCountToRate = 5;
    static constexpr IntRange kPlayCountToRateRange{0, 1'000'000};
    int DefaultUnlock_NewChallenge = 5;
    static constexpr IntRange kUnlock_NewChallengeRange{0, 1'000'000};
    std::string DefaultConfigPath = ContentAddress("songconfig.json");  // addresses: see IsAllowedAddress
    std::string DefaultDataPath = ContentAddress("");
    std::string DefaultDataCategory = ContentAddress("categories.json");
    static inline std::string DefaultDataVersion = "4.0";
    static inline std::string DefaultLanguageVersion = "2.0";
    int DefaultDistance_Interval = 20;  // 0: the track never changes level
    static constexpr IntRange kDistance_IntervalRange{0, 1000};
    std::string DefaultDistance_MinMax1 = "1:4";  // "least:greatest", both in kDistanceRange
    std::string DefaultDistance_MinMax2 = "2:5";
    std::string DefaultDistance_MinMax3 = "3:5";
    std::string DefaultDistance_MinMax4 = "4:5";
    static constexpr FloatRange kDistanceRange{0, 25};

    /* APPLIED VALUES (0, false or empty until the first application) */
    static inline float BallSpeed = 0;
    static inline float FingerSensitivity = 0;
    static inline float FingerSpeed = 0;
    static inline float CammeraFollowSpeed = 0;
    static inline float JumpHeight = 0;
    static inline float Block_MaxDistance = 0;
    static inline float Block_Span = 0;
    static inline float FixLatency = 0;
    static inline float UpSpeedMax = 0;
    static inline float Block_DeltaSize = 0;
    static inline float Block_PerfectSize = 0;
    static inline float AdsTime = 0;  // seconds between two interstitials
    static inline float Block_MaxSize = 0;
    static inline float Block_MinSize = 0;
    static inline float Block_Sag = 0;
    static inline float Block_MovingTime = 0;
    static inline float PushNewSongDate = 0;
    static inline int Block_Total = 0;
    static inline int UpSpeedScore = 0;
    static inline int MaxContinue = 0;
    static inline int Block_EndlessMovingOnly = 0;
    static inline int Video_LocalSong = 0;
    static inline bool EnableCBCrosspromotion = false;
    static inline bool EnablePokkt = false;
    static inline int CharacterPrice = 0;
    static inline int ThemePrice = 0;
    static inline int Tutorial_AdsStar = 0;
    static inline int Block_PerfectTrigger = 0;
    static inline int Block_BadTrigger = 0;
    static inline int UnlockAllSongs = 0;
    static inline int DiamondsRate = 0;
    static inline int StarBonus = 0;
    static inline int BurstMarketing = 0;
    static inline int DefaultTheme = 0;  // zero-based theme index
    static inline int DiamondsVideoBonus = 0;
    static inline int ScoreToRate = 0;
    static inline int PlayCountToRate = 0;
    static inline int Unlock_NewChallenge = 0;
    static inline std::string ConfigPath;
    static inline std::string DataPath;
    static inline std::string DataCategory;
    static inline std::string DataVersion;
    static inline std::string LanguageVersion;
    static inline int Distance_Interval = 0;
    static inline FloatPair Distance_MinMax1{};
    static inline FloatPair Distance_MinMax2{};
    static inline FloatPair Distance_MinMax3{};
    static inline FloatPair Distance_MinMax4{};
    static inline bool loaded = false;  // true once the values were applied; never cleared

    /* RESOLUTION OF ONE KEY: remote, else stored, else default; stored back. A remote or stored value
       outside the range (or refused by the check) is logged and passed over. */
    static float UpdateFloat(const std::string& key, float defaultValue, FloatRange range = kAnyFloat);
    static int UpdateInt(const std::string& key, int defaultValue, IntRange range = kAnyInt);
    static std::string UpdateString(const std::string& key, const std::string& defaultValue,
                                    const std::function<std::string(const std::string&)>& problem = {});
    static FloatPair UpdateStringFloat2(const std::string& key, const std::string& defaultValue);
    static FloatPair ParseFloatPair(const std::string& text);  // "3:7" -> [3, 7]; malformed -> [1, 4]
    static bool IsAllowedAddress(const std::string& address);  // http(s), or a file of the content folder

    /* APPLICATION */
    void HandleRemoteUpdate();           // applies every value in order, then sets `loaded`
    engine::Routine DelayForceUpdate();  // after 3 s, applies once if nothing arrived

    /* CONTENT FOLDER (the bundled one, or the --content address) */
    static std::string ContentBase();                            // ends with "/"; "" when there is none
    static std::string ContentAddress(const std::string& file);  // ContentBase() + file

    /* LIFECYCLE */
    void Awake() override;
    void OnDestroy() override;
    static void ResetForTests();  // forget applied values, `loaded` and the subscription

  private:
    static constexpr FloatRange kAnyFloat{-3.4e38f, 3.4e38f};
    static constexpr IntRange kAnyInt{INT32_MIN, INT32_MAX};
    static inline bool subscribed_ = false;
};
