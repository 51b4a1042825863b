#include "game/data/RemoteVariables.h"

#include <charconv>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/services/Services.h"
#include "engine/storage/Prefs.h"
#include "game/data/utils/KeepFirstInstance.h"

using engine::Prefs;

namespace {

// A whole base-10 integer, optionally signed and surrounded by blanks.
bool ParseInteger(std::string text, int& out) {
    auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return false;
    auto last = text.find_last_not_of(" \t");
    text = text.substr(first, last - first + 1);
    const char* begin = text.data();
    if (*begin == '+') ++begin;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(begin, end, out);
    return ec == std::errc() && ptr == end && begin != end;
}

}  // namespace

float RemoteVariables::UpdateFloat(const std::string& key, float defaultValue) {
    float value = Prefs::HasKey(key) ? Prefs::GetFloat(key, defaultValue) : defaultValue;
    auto& remote = engine::Services::remoteSettings();
    if (remote.Has(key)) value = remote.GetFloat(key, value);
    Prefs::SetFloat(key, value);
    return value;
}

int RemoteVariables::UpdateInt(const std::string& key, int defaultValue) {
    int value = Prefs::HasKey(key) ? Prefs::GetInt(key, defaultValue) : defaultValue;
    auto& remote = engine::Services::remoteSettings();
    if (remote.Has(key)) value = remote.GetInt(key, value);
    Prefs::SetInt(key, value);
    return value;
}

std::string RemoteVariables::UpdateString(const std::string& key, const std::string& defaultValue) {
    std::string value = Prefs::HasKey(key) ? Prefs::GetString(key, defaultValue) : defaultValue;
    auto& remote = engine::Services::remoteSettings();
    if (remote.Has(key)) value = remote.GetString(key, value);
    Prefs::SetString(key, value);
    return value;
}

FloatPair RemoteVariables::ParseFloatPair(const std::string& text) {
    size_t colon = text.find(':');
    if (colon == std::string::npos) return {1.0f, 4.0f};
    size_t next = text.find(':', colon + 1);
    int first = 0, second = 0;
    if (!ParseInteger(text.substr(0, colon), first) ||
        !ParseInteger(
            text.substr(colon + 1, next == std::string::npos ? std::string::npos : next - colon - 1), second))
        return {1.0f, 4.0f};
    return {static_cast<float>(first), static_cast<float>(second)};
}

FloatPair RemoteVariables::UpdateStringFloat2(const std::string& key, const std::string& defaultValue) {
    return ParseFloatPair(UpdateString(key, defaultValue));
}

void RemoteVariables::HandleRemoteUpdate() {
    BallSpeed = UpdateFloat("BallSpeed", DefaultBallSpeed);
    FingerSensitivity = UpdateFloat("FingerSensitivity", DefaultFingerSensitivity);
    FingerSpeed = UpdateFloat("FingerSpeed", DefaultFingerSpeed);
    CammeraFollowSpeed = UpdateFloat("CameraFollowSpeed", DefaultCammeraFollowSpeed);
    JumpHeight = UpdateFloat("JumpHeight", DefaultJumpHeight);
    Block_MaxDistance = UpdateFloat("Block_MaxDistance", DefaultBlock_MaxDistance);
    Block_Span = UpdateFloat("Block_Span", DefaultBlock_Span);
    FixLatency = UpdateFloat("FixLatency_Superpowered", DefaultFixLatency);
    UpSpeedMax = UpdateFloat("UpSpeedMax", DefaultUpSpeedMax);
    Block_DeltaSize = UpdateFloat("Block_DeltaSize", DefaultBlock_DeltaSize);
    Block_PerfectSize = UpdateFloat("Block_PerfectSize", DefaultBlock_PerfectSize);
    AdsTime = DefaultAdsTime * 60;  // not remote: always the scene's minutes
    Block_MaxSize = UpdateFloat("Block_MaxSize", DefaultBlock_MaxSize);
    Block_MinSize = UpdateFloat("Block_MinSize", DefaultBlock_MinSize);
    Block_Sag = UpdateFloat("Block_Sag", DefaultBlock_Sag);
    Block_MovingTime = UpdateFloat("Block_MovingTime", DefaultBlock_MovingTime);
    PushNewSongDate = UpdateFloat("PushNewSongDate", DefaultPushNewSongDate);

    Block_Total = UpdateInt("Block_Total", DefaultBlock_Total);
    UpSpeedScore = UpdateInt("UpSpeedFromScore", DefaultUpSpeedScore);
    MaxContinue = UpdateInt("ContinueMax", DefaultMaxContinue);
    Block_EndlessMovingOnly = UpdateInt("Block_EndlessMovingOnly", DefaultBlock_EndlessMovingOnly);
    Video_LocalSong = UpdateInt("Video_LocalSong", DefaultVideo_LocalSong);
    EnableCBCrosspromotion = UpdateInt("EnableCBCrosspromotion", DefaultEnableCBCrosspromotion) == 1;
    EnablePokkt = UpdateInt("EnablePokkt", DefaultEnablePokkt) == 1;
    CharacterPrice = UpdateInt("PriceBall", DefaultCharacterPrice);
    ThemePrice = UpdateInt("PriceTheme", DefaultThemePrice);
    Tutorial_AdsStar = UpdateInt("Tutorial_AdsStar", DefaultTutorial_AdsStar);
    Block_PerfectTrigger = UpdateInt("Block_PerfectTrigger", DefaultBlock_PerfectTrigger);
    Block_BadTrigger = UpdateInt("Block_BadTrigger", DefaultBlock_BadTrigger);
    UnlockAllSongs = UpdateInt("UnlockAllSongs", DefaultUnlockAllSongs);
    DiamondsRate = UpdateInt("DiamondsRate", DefaultDiamondsRate);
    StarBonus = UpdateInt("StarBonus", DefaultStarBonus);
    BurstMarketing = UpdateInt("BurstMarketing", DefaultBurstMarketing);
    DefaultTheme = UpdateInt("DefaultThemeNew", DefaultDefaultTheme) - 1;
    DiamondsVideoBonus = UpdateInt("DiamondsVideoBonus", DefaultDiamondsVideoBonus);
    ScoreToRate = UpdateInt("RateAtScore", DefaultScoreToRate);
    PlayCountToRate = UpdateInt("RateAtPlayCount", DefaultPlayCountToRate);
    Unlock_NewChallenge = UpdateInt("Unlock_NewChallenge", DefaultUnlock_NewChallenge);

    ConfigPath = UpdateString("ConfigPathNew2", DefaultConfigPath);
    DataPath = UpdateString("DataPath", DefaultDataPath);
    DataCategory = DefaultDataCategory;  // not remote
    DataVersion = UpdateString("DataVersion", DefaultDataVersion);
    LanguageVersion = UpdateString("LanguageVersion", DefaultLanguageVersion);

    Distance_Interval = UpdateInt("Distance_Interval", DefaultDistance_Interval);
    Distance_MinMax1 = UpdateStringFloat2("Distance_MinMax1", DefaultDistance_MinMax1);
    Distance_MinMax2 = UpdateStringFloat2("Distance_MinMax2", DefaultDistance_MinMax2);
    Distance_MinMax3 = UpdateStringFloat2("Distance_MinMax3", DefaultDistance_MinMax3);
    Distance_MinMax4 = UpdateStringFloat2("Distance_MinMax4", DefaultDistance_MinMax4);

    loaded = true;
}

engine::Routine RemoteVariables::DelayForceUpdate() {
    co_await engine::Seconds(3.0);
    if (!loaded) {
        engine::Log::Info("RemoteVariables: no remote settings after 3 s; using stored values and defaults");
        HandleRemoteUpdate();
    }
}

std::string RemoteVariables::ContentBase() {
    std::string base = engine::Application::contentUrl();
#ifdef VELMORA_DEFAULT_CONTENT_DIR
    if (base.empty()) base = std::string("file://") + VELMORA_DEFAULT_CONTENT_DIR;
#endif
    if (!base.empty() && base.back() != '/') base += '/';
    return base;
}

std::string RemoteVariables::ContentAddress(const std::string& file) {
    std::string base = ContentBase();
    return base.empty() ? std::string() : base + file;
}

void RemoteVariables::Awake() {
    if (!Velmora::Utils::KeepFirstInstance(instance, this)) return;
    if (loaded) return;  // the start-up scene shown again later: everything is already in place
    StartRoutine(DelayForceUpdate());
    if (!subscribed_) {
        subscribed_ = true;
        // Never removed: a late notification replaces the values even while another scene shows.
        engine::Services::remoteSettings().OnUpdated([] {
            if (instance) instance->HandleRemoteUpdate();
        });
    }
}

void RemoteVariables::OnDestroy() {
    if (instance == this) instance = nullptr;
}

void RemoteVariables::ResetForTests() {
    loaded = false;
    subscribed_ = false;
    BallSpeed = FingerSensitivity = FingerSpeed = CammeraFollowSpeed = JumpHeight = 0;
    Block_MaxDistance = Block_Span = FixLatency = UpSpeedMax = Block_DeltaSize = Block_PerfectSize = 0;
    AdsTime = Block_MaxSize = Block_MinSize = Block_Sag = Block_MovingTime = PushNewSongDate = 0;
    Block_Total = UpSpeedScore = MaxContinue = Block_EndlessMovingOnly = Video_LocalSong = 0;
    EnableCBCrosspromotion = EnablePokkt = false;
    CharacterPrice = ThemePrice = Tutorial_AdsStar = Block_PerfectTrigger = Block_BadTrigger = 0;
    UnlockAllSongs = DiamondsRate = StarBonus = BurstMarketing = DefaultTheme = DiamondsVideoBonus = 0;
    ScoreToRate = PlayCountToRate = Unlock_NewChallenge = Distance_Interval = 0;
    ConfigPath = DataPath = DataCategory = DataVersion = LanguageVersion = "";
    Distance_MinMax1 = Distance_MinMax2 = Distance_MinMax3 = Distance_MinMax4 = FloatPair{};
}
