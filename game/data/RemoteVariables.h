#pragma once
// The game's tunable numbers and the content-server addresses, changeable by the operator through
// the remote settings service. Each value resolves to the remote value, else the copy stored by an
// earlier run, else the built-in default, and is stored back under its key. Other code reads the
// static values at the moment it needs them.
#include <array>
#include <string>

#include "engine/core/Component.h"

using FloatPair = std::array<float, 2>;

class RemoteVariables : public engine::Component {
  public:
    static inline RemoteVariables* instance = nullptr;

    /* DEFAULTS (the scene may change them) */
    float DefaultBallSpeed = 4.5f;
    float DefaultFingerSensitivity = 3;
    float DefaultFingerSpeed = 30;
    float DefaultCammeraFollowSpeed = 30;
    float DefaultJumpHeight = 5;
    float DefaultBlock_MaxDistance = 4.5f;
    float DefaultBlock_Span = 9;
    float DefaultFixLatency = 0;
    float DefaultUpSpeedMax = 1.2f;
    float DefaultBlock_DeltaSize = 0.25f;
    float DefaultBlock_PerfectSize = 0.02f;
    float DefaultAdsTime = 2;  // minutes
    float DefaultBlock_MaxSize = 6;
    float DefaultBlock_MinSize = 1;
    float DefaultBlock_Sag = 0.65f;
    float DefaultBlock_MovingTime = 0.6f;
    float DefaultPushNewSongDate = 2;
    int DefaultBlock_Total = 5;
    int DefaultUpSpeedScore = 30;
    int DefaultMaxContinue = 1;
    int DefaultBlock_EndlessMovingOnly = 1;
    int DefaultVideo_LocalSong = 2;
    int DefaultEnableCBCrosspromotion = 0;
    int DefaultEnablePokkt = 0;
    int DefaultCharacterPrice = 50;
    int DefaultThemePrice = 20;
    int DefaultTutorial_AdsStar = 2;
    int DefaultBlock_PerfectTrigger = 5;
    int DefaultBlock_BadTrigger = 5;
    int DefaultUnlockAllSongs = 0;
    int DefaultDiamondsRate = 10;
    int DefaultStarBonus = 10;
    int DefaultBurstMarketing = 1;
    int DefaultDefaultTheme = 5;  // one-based; DefaultTheme is this minus 1
    int DefaultDiamondsVideoBonus = 20;
    int DefaultScoreToRate = 200;
    int DefaultPlayCountToRate = 5;
    int DefaultUnlock_NewChallenge = 5;
    std::string DefaultConfigPath = ContentAddress("songconfig.json");
    std::string DefaultDataPath = ContentAddress("");
    std::string DefaultDataCategory = ContentAddress("categories.json");
    static inline std::string DefaultDataVersion = "4.0";
    static inline std::string DefaultLanguageVersion = "2.0";
    int DefaultDistance_Interval = 20;
    std::string DefaultDistance_MinMax1 = "1:4";
    std::string DefaultDistance_MinMax2 = "2:5";
    std::string DefaultDistance_MinMax3 = "3:5";
    std::string DefaultDistance_MinMax4 = "4:5";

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

    /* RESOLUTION OF ONE KEY: remote, else stored, else default; stored back */
    static float UpdateFloat(const std::string& key, float defaultValue);
    static int UpdateInt(const std::string& key, int defaultValue);
    static std::string UpdateString(const std::string& key, const std::string& defaultValue);
    static FloatPair UpdateStringFloat2(const std::string& key, const std::string& defaultValue);
    static FloatPair ParseFloatPair(const std::string& text);  // "3:7" -> [3, 7]; malformed -> [1, 4]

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
    static inline bool subscribed_ = false;
};
