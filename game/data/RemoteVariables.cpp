/*
 * Fills the game's tuning values, key by key, from three sources in rising order of precedence:
 * the default, the copy in Prefs, and the remote settings. A candidate of the wrong type or
 * outside its limits is logged and the value found so far stays; the result is written back to
 * Prefs for the next start. Awake sets this going in two ways, by a notification from the remote
 * service and by a three-second wait that falls back on what is already there. The rest decides
 * which addresses may be used for content and builds addresses inside the content folder.
 */
#include "game/data/RemoteVariables.h"

#include <algorithm>
#include <cctype>
#include <optional>
#include <sstream>

#include "engine/core/CheckedNumber.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/Application.h"
#include "engine/services/Services.h"
#include "engine/storage/Prefs.h"
#include "game/data/utils/KeepFirstInstance.h"

using engine::Prefs;

namespace {

// A whole number that fits an int, optionally signed and surrounded by blanks.
std::optional<int> ParseInteger(const std::string& text) {
    // Only spaces and tabs count as blanks; a text of nothing else holds no number.
    auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos) return std::nullopt;
    auto last = text.find_last_not_of(" \t");
    std::optional<long long> whole =
        engine::CheckedNumber::ParseInteger(text.substr(first, last - first + 1));
    // A whole number too large for an int is treated as unreadable instead of being cut.
    return whole ? engine::CheckedNumber::ToInt(*whole) : std::nullopt;
}

// "3:7" as [3, 7] (anything after a second ":" is passed over); none unless both are whole numbers.
std::optional<FloatPair> ReadFloatPair(const std::string& text) {
    // "3:7:9" is read as 3 and 7. "3" has no colon and "1.5:4" is not whole, so both give none.
    size_t colon = text.find(':');
    if (colon == std::string::npos) return std::nullopt;
    size_t next = text.find(':', colon + 1);
    std::optional<int> first = ParseInteger(text.substr(0, colon));
    std::optional<int> second = ParseInteger(
        text.substr(colon + 1, next == std::string::npos ? std::string::npos : next - colon - 1));
    if (!first || !second) return std::nullopt;
    return FloatPair{static_cast<float>(*first), static_cast<float>(*second)};
}

// A stream drops trailing zeros, so 0.5 shows as "0.5" in the log, where std::to_string would give
// "0.500000".
std::string Show(float v) {
    std::ostringstream out;
    out << v;
    return out.str();
}
std::string Show(int v) { return std::to_string(v); }
std::string Show(const std::string& v) { return '"' + v + '"'; }

// Takes the candidate for `value` unless it is missing (unreadable as `type`) or the check finds a
// problem with it; a refusal is logged with where the candidate came from, and `value` stays.
template <class T, class Check>
void Offer(T& value, const std::optional<T>& candidate, const std::string& key, const char* source,
           const char* type, const Check& problem) {
    // An empty text from the check means "accepted"; anything else is the reason that goes into
    // the log. The check runs only on a candidate that exists.
    std::string why = candidate ? problem(*candidate) : std::string("not ") + type;
    if (why.empty()) {
        value = *candidate;
        return;
    }
    engine::Log::Warning("Pondrel RemoteVariables.HandleRemoteUpdate ex: " + std::string(source) + " " + key +
                         (candidate ? " " + Show(*candidate) : std::string()) + " refused (" + why +
                         "); keeping " + Show(value));
}

// The stored copy, when it was stored with this type.
template <class T, class Get>
std::optional<T> Stored(const std::string& key, const char* type, const Get& get) {
    // The type is compared first, and get runs only on a match. An int stored under a key that is
    // now read as a float counts as missing and is not converted.
    return Prefs::TypeOf(key) == type ? std::optional<T>(get()) : std::nullopt;
}

// The remote value, when the service holds one it can read as this type: a read that hands back
// each of two different fallbacks found nothing it could use.
template <class T, class Get>
std::optional<T> Remote(const Get& get, const T& a, const T& b) {
    // With fallbacks 0 and 1, a key that cannot be read gives 0 and then 1, which differ, so there
    // is no value. A real remote 0 gives 0 both times and is accepted; a single read could not
    // tell the two cases apart.
    T first = get(a);
    return first == get(b) ? std::optional<T>(first) : std::nullopt;
}

// Puts the range test into the form Offer expects: empty when the value fits, otherwise the reason
// with the limits in it.
template <class T>
std::string RangeProblem(T value, engine::NumberRange<T> range) {
    return range.Contains(value) ? std::string() : "outside " + range.Text();
}

std::string AddressProblem(const std::string& address) {
    return RemoteVariables::IsAllowedAddress(address) ? std::string()
                                                      : "neither http(s) nor a file of the content folder";
}

}  // namespace

// The stored copy is offered first and the remote value second, so an accepted remote value wins
// and a refused one leaves the stored copy in force. The default is taken as it is, without a
// range check.
float RemoteVariables::UpdateFloat(const std::string& key, float defaultValue, FloatRange range) {
    auto problem = [range](float v) { return RangeProblem(v, range); };
    auto& remote = engine::Services::remoteSettings();
    float value = defaultValue;
    if (Prefs::HasKey(key))
        Offer(value, Stored<float>(key, "float", [&] { return Prefs::GetFloat(key); }), key, "stored",
              "a float", problem);
    if (remote.Has(key)) {
        auto read = [&](float fallback) { return remote.GetFloat(key, fallback); };
        Offer(value, Remote(read, 0.0f, 1.0f), key, "remote", "a float", problem);
    }
    // Written even when nothing was accepted, which also replaces a refused stored copy. As the
    // default is stored too, changing a default later has no effect where an accepted copy is
    // already stored.
    Prefs::SetFloat(key, value);
    return value;
}

// Works as UpdateFloat does. With a range of 0 to 10, a default of 3, a stored 5 and a remote 99,
// the 5 is taken over the default, the 99 is refused with a warning, and 5 is returned and stored.
int RemoteVariables::UpdateInt(const std::string& key, int defaultValue, IntRange range) {
    auto problem = [range](int v) { return RangeProblem(v, range); };
    auto& remote = engine::Services::remoteSettings();
    int value = defaultValue;
    if (Prefs::HasKey(key))
        Offer(value, Stored<int>(key, "int", [&] { return Prefs::GetInt(key); }), key, "stored", "an int",
              problem);
    if (remote.Has(key)) {
        auto read = [&](int fallback) { return remote.GetInt(key, fallback); };
        Offer(value, Remote(read, 0, 1), key, "remote", "an int", problem);
    }
    Prefs::SetInt(key, value);
    return value;
}

std::string RemoteVariables::UpdateString(const std::string& key, const std::string& defaultValue,
                                          const std::function<std::string(const std::string&)>& problem) {
    // Without a check function every text is accepted, including an empty one.
    auto check = [&problem](const std::string& v) { return problem ? problem(v) : std::string(); };
    auto& remote = engine::Services::remoteSettings();
    std::string value = defaultValue;
    if (Prefs::HasKey(key))
        Offer(value, Stored<std::string>(key, "string", [&] { return Prefs::GetString(key); }), key, "stored",
              "a text", check);
    if (remote.Has(key)) {
        auto read = [&](const std::string& fallback) { return remote.GetString(key, fallback); };
        // The fallbacks "" and "?" only have to differ; a remote text that equals one of them
        // still comes back the same from both reads and is accepted.
        Offer(value, Remote<std::string>(read, "", "?"), key, "remote", "a text", check);
    }
    Prefs::SetString(key, value);
    return value;
}

// Gives 1 to 4 when the text cannot be read as a pair, so callers always get usable numbers.
FloatPair RemoteVariables::ParseFloatPair(const std::string& text) {
    return ReadFloatPair(text).value_or(FloatPair{1.0f, 4.0f});
}

FloatPair RemoteVariables::UpdateStringFloat2(const std::string& key, const std::string& defaultValue) {
    // Only two whole numbers that fit the track replace the earlier pair.
    return ParseFloatPair(UpdateString(key, defaultValue, [](const std::string& text) {
        // The text is judged before it is stored, so a bad pair never replaces a good one: "7:3"
        // is refused because its first number is the greater. Equal numbers are allowed. The
        // default does not pass through this check; if it cannot be read, ParseFloatPair supplies
        // its own pair.
        std::optional<FloatPair> pair = ReadFloatPair(text);
        bool fits = pair && kDistanceRange.Contains((*pair)[0]) && kDistanceRange.Contains((*pair)[1]) &&
                    (*pair)[0] <= (*pair)[1];
        return fits ? std::string() : "not least:greatest within " + kDistanceRange.Text();
    }));
}

// Accepts http and https addresses, and file addresses below the content folder. Everything else
// is refused, including a text without "://" or with a control character in it.
bool RemoteVariables::IsAllowedAddress(const std::string& address) {
    for (unsigned char c : address)
        if (c < 0x20 || c == 0x7f) return false;
    size_t end = address.find("://");
    if (end == std::string::npos) return false;
    std::string scheme = address.substr(0, end);
    // Only the scheme is compared without regard to case. The characters go through unsigned char
    // because tolower is undefined for negative values.
    std::transform(scheme.begin(), scheme.end(), scheme.begin(),
                   [](unsigned char c) { return std::tolower(c); });
    if (scheme == "http" || scheme == "https") return true;
    // A file address only inside the content folder, with no way back out of it.
    std::string base = ContentBase();
    // The base ends in "/", so a neighbouring folder whose name merely begins the same does not
    // match. With no base, or one that is not a file address, no file address passes.
    if (scheme != "file" || base.empty() || address.compare(0, base.size(), base) != 0) return false;
    // The added slashes let one search find ".." at the start, in the middle or at the end: "../x"
    // becomes "/../x/" and "a/.." becomes "/a/../". A name such as "a..b" is still allowed. "%" is
    // refused because an escape could spell ".." in a form this search does not see, and a
    // backslash because it can also separate folders.
    std::string rest = address.substr(base.size());
    return rest.find('%') == std::string::npos && rest.find('\\') == std::string::npos &&
           ("/" + rest + "/").find("/../") == std::string::npos;
}

// Can run several times, after the wait and on each notification. Every run starts again from the
// defaults and the stored copies, so a key the service no longer holds keeps its last accepted
// value.
void RemoteVariables::HandleRemoteUpdate() {
    BallSpeed = UpdateFloat("BallSpeed", DefaultBallSpeed, kBallSpeedRange);
    FingerSensitivity = UpdateFloat("FingerSensitivity", DefaultFingerSensitivity, kFingerSensitivityRange);
    FingerSpeed = UpdateFloat("FingerSpeed", DefaultFingerSpeed, kFingerSpeedRange);
    CammeraFollowSpeed =
        UpdateFloat("CameraFollowSpeed", DefaultCammeraFollowSpeed, kCammeraFollowSpeedRange);
    JumpHeight = UpdateFloat("JumpHeight", DefaultJumpHeight, kJumpHeightRange);
    Block_MaxDistance = UpdateFloat("Block_MaxDistance", DefaultBlock_MaxDistance, kBlock_MaxDistanceRange);
    Block_Span = UpdateFloat("Block_Span", DefaultBlock_Span, kBlock_SpanRange);
    // The key is not always the variable's name. It is used for both the remote service and Prefs,
    // so changing it would leave the stored copy behind and stop the remote value from arriving.
    FixLatency = UpdateFloat("FixLatency_Superpowered", DefaultFixLatency, kFixLatencyRange);
    UpSpeedMax = UpdateFloat("UpSpeedMax", DefaultUpSpeedMax, kUpSpeedMaxRange);
    Block_DeltaSize = UpdateFloat("Block_DeltaSize", DefaultBlock_DeltaSize, kBlock_DeltaSizeRange);
    Block_PerfectSize = UpdateFloat("Block_PerfectSize", DefaultBlock_PerfectSize, kBlock_PerfectSizeRange);
    // Held in seconds: 3 minutes become 180.
    AdsTime = DefaultAdsTime * 60;  // not remote: always the scene's minutes
    Block_MaxSize = UpdateFloat("Block_MaxSize", DefaultBlock_MaxSize, kBlock_MaxSizeRange);
    Block_MinSize = UpdateFloat("Block_MinSize", DefaultBlock_MinSize, kBlock_MinSizeRange);
    Block_Sag = UpdateFloat("Block_Sag", DefaultBlock_Sag, kBlock_SagRange);
    Block_MovingTime = UpdateFloat("Block_MovingTime", DefaultBlock_MovingTime, kBlock_MovingTimeRange);
    PushNewSongDate = UpdateFloat("PushNewSongDate", DefaultPushNewSongDate, kPushNewSongDateRange);

    Block_Total = UpdateInt("Block_Total", DefaultBlock_Total, kBlock_TotalRange);
    UpSpeedScore = UpdateInt("UpSpeedFromScore", DefaultUpSpeedScore, kUpSpeedScoreRange);
    MaxContinue = UpdateInt("ContinueMax", DefaultMaxContinue, kMaxContinueRange);
    Block_EndlessMovingOnly =
        UpdateInt("Block_EndlessMovingOnly", DefaultBlock_EndlessMovingOnly, kBlock_EndlessMovingOnlyRange);
    Video_LocalSong = UpdateInt("Video_LocalSong", DefaultVideo_LocalSong, kVideo_LocalSongRange);
    // Sent and stored as an int; only 1 switches it on.
    EnableCBCrosspromotion =
        UpdateInt("EnableCBCrosspromotion", DefaultEnableCBCrosspromotion, kEnableCBCrosspromotionRange) == 1;
    EnablePokkt = UpdateInt("EnablePokkt", DefaultEnablePokkt, kEnablePokktRange) == 1;
    CharacterPrice = UpdateInt("PriceBall", DefaultCharacterPrice, kCharacterPriceRange);
    ThemePrice = UpdateInt("PriceTheme", DefaultThemePrice, kThemePriceRange);
    Tutorial_AdsStar = UpdateInt("Tutorial_AdsStar", DefaultTutorial_AdsStar, kTutorial_AdsStarRange);
    Block_PerfectTrigger =
        UpdateInt("Block_PerfectTrigger", DefaultBlock_PerfectTrigger, kBlock_PerfectTriggerRange);
    Block_BadTrigger = UpdateInt("Block_BadTrigger", DefaultBlock_BadTrigger, kBlock_BadTriggerRange);
    UnlockAllSongs = UpdateInt("UnlockAllSongs", DefaultUnlockAllSongs, kUnlockAllSongsRange);
    DiamondsRate = UpdateInt("DiamondsRate", DefaultDiamondsRate, kDiamondsRateRange);
    StarBonus = UpdateInt("StarBonus", DefaultStarBonus, kStarBonusRange);
    BurstMarketing = UpdateInt("BurstMarketing", DefaultBurstMarketing, kBurstMarketingRange);
    // The setting counts themes from 1 and the game from 0, so 1 means theme 0. UpdateInt stores
    // the number before the subtraction, so running this again does not lower it further.
    DefaultTheme = UpdateInt("DefaultThemeNew", DefaultDefaultTheme, kDefaultThemeRange) - 1;
    DiamondsVideoBonus = UpdateInt("DiamondsVideoBonus", DefaultDiamondsVideoBonus, kDiamondsVideoBonusRange);
    ScoreToRate = UpdateInt("RateAtScore", DefaultScoreToRate, kScoreToRateRange);
    PlayCountToRate = UpdateInt("RateAtPlayCount", DefaultPlayCountToRate, kPlayCountToRateRange);
    Unlock_NewChallenge =
        UpdateInt("Unlock_NewChallenge", DefaultUnlock_NewChallenge, kUnlock_NewChallengeRange);

    // A refused address leaves the one accepted earlier in place. The version texts below have no
    // check and are taken as they come.
    ConfigPath = UpdateString("ConfigPathNew2", DefaultConfigPath, AddressProblem);
    DataPath = UpdateString("DataPath", DefaultDataPath, AddressProblem);
    DataCategory = DefaultDataCategory;  // not remote
    DataVersion = UpdateString("DataVersion", DefaultDataVersion);
    LanguageVersion = UpdateString("LanguageVersion", DefaultLanguageVersion);

    Distance_Interval = UpdateInt("Distance_Interval", DefaultDistance_Interval, kDistance_IntervalRange);
    Distance_MinMax1 = UpdateStringFloat2("Distance_MinMax1", DefaultDistance_MinMax1);
    Distance_MinMax2 = UpdateStringFloat2("Distance_MinMax2", DefaultDistance_MinMax2);
    Distance_MinMax3 = UpdateStringFloat2("Distance_MinMax3", DefaultDistance_MinMax3);
    Distance_MinMax4 = UpdateStringFloat2("Distance_MinMax4", DefaultDistance_MinMax4);

    // Set last, once every value is in place; the wait in DelayForceUpdate and a later Awake both
    // go by it.
    loaded = true;
}

engine::Routine RemoteVariables::DelayForceUpdate() {
    co_await engine::Seconds(3.0);
    // If a notification came within the three seconds, the values are already in place and nothing
    // is done. One that comes later still replaces what is set here.
    if (!loaded) {
        engine::Log::Info("RemoteVariables: no remote settings after 3 s; using stored values and defaults");
        HandleRemoteUpdate();
    }
}

// The platform's content address comes first; a folder fixed at build time is used only when that
// is empty. The result is either empty or ends in exactly the slash that the callers rely on.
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
    // Without a base the answer is empty, not a bare file name, so callers can tell that there is
    // no content folder.
    return base.empty() ? std::string() : base + file;
}

void RemoteVariables::Awake() {
    // A second component stops here and starts neither the wait nor a subscription.
    if (!Velmora::Utils::KeepFirstInstance(instance, this)) return;
    if (loaded) return;  // the start-up scene shown again later: everything is already in place
    StartRoutine(DelayForceUpdate());
    // The flag is kept apart from loaded because this can run again before any values have
    // arrived, and a second registration would handle each notification twice.
    if (!subscribed_) {
        subscribed_ = true;
        // Never removed: a late notification replaces the values even while another scene shows.
        engine::Services::remoteSettings().OnUpdated([] {
            // Looks up the instance at the time of the call and captures nothing, so a
            // notification that arrives when no component exists is passed over.
            if (instance) instance->HandleRemoteUpdate();
        });
    }
}

void RemoteVariables::OnDestroy() {
    // Only the registered component clears the pointer; a duplicate going away must not.
    if (instance == this) instance = nullptr;
}

// Puts the values and both flags back to their state before loading, so Awake goes through its
// whole course again. The copies in Prefs stay, and the next update reads them. A new setting has
// to be added here as well, or its value carries over from one test to the next.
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
