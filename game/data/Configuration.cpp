/*
 * Keeps the game's settings in the stored preferences and runs the session clock, the current
 * location and the back key. Awake settles which instance stays and loads the switches; the first
 * OnEnable then opens a session. Pausing stores the time played so far, and resuming may open a
 * new session. Update passes the back key to registered steps, sorted by order. OnEnable, Update,
 * OnApplicationQuit and OnDestroy act only for the kept instance.
 */
#include "game/data/Configuration.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/storage/Prefs.h"
#include "game/data/CONFIG_STRING.h"
#include "game/data/CoreData.h"
#include "game/data/ISceneFader.h"
#include "game/data/RemoteVariables.h"
#include "game/data/utils/KeepFirstInstance.h"
#include "game/services/AdsManager.h"
#include "game/services/AnalyticHelper.h"

using engine::Prefs;

namespace {

// A stored date text when it reads back as a date; anything else counts as absent.
std::string StoredDateOrYesterday(const std::string& key) {
    std::string text = Prefs::GetString(key, "");
    // Falling back to yesterday gives callers a date to compute with instead of an empty text.
    if (text.empty() || !engine::DateTime::TryParse(text)) return Configuration::Yesterday();
    return text;
}

}  // namespace

/* ---- switches ---- */

void Configuration::SetMusic(bool on) {
    // The member and the stored value change together, so the switch holds now and after a
    // restart.
    musicIsOn = on;
    Prefs::SetInt(CONFIG_STRING::Music, on ? 1 : 0);
}

void Configuration::SetSound(bool on) {
    soundIsOn = on;
    Prefs::SetInt(CONFIG_STRING::Sound, on ? 1 : 0);
}

void Configuration::AddNoAds() {
    isNoAds = true;
    AdsManager::SetRemoveAds(true);  // "noads" = 1, and the encrypted flag that keeps it too
}

/* ---- stored settings ---- */

bool Configuration::IntroIsOn() { return Prefs::GetInt(CONFIG_STRING::Intro, 1) == 1; }
void Configuration::SetIntroOff() { Prefs::SetInt(CONFIG_STRING::Intro, 0); }

std::optional<std::string> Configuration::GetLanguageID() {
    // Absent and empty are kept apart: nullopt means no language has been stored.
    if (!Prefs::HasKey(CONFIG_STRING::LanguageID)) return std::nullopt;
    return Prefs::GetString(CONFIG_STRING::LanguageID, "");
}
void Configuration::SetLanguageID(const std::string& id) { Prefs::SetString(CONFIG_STRING::LanguageID, id); }

std::string Configuration::GetDataVersion() {
    // The default isn't written back, so until a version is stored the result follows
    // RemoteVariables.
    return Prefs::GetString(CONFIG_STRING::DataVersion, RemoteVariables::DefaultDataVersion);
}
void Configuration::SetDataVersion(const std::string& v) { Prefs::SetString(CONFIG_STRING::DataVersion, v); }

std::string Configuration::GetLanguageVersion() {
    return Prefs::GetString(CONFIG_STRING::LanguageVersion, RemoteVariables::DefaultLanguageVersion);
}
void Configuration::SetLanguageVersion(const std::string& v) {
    Prefs::SetString(CONFIG_STRING::LanguageVersion, v);
}

std::string Configuration::Yesterday() { return engine::DateTime::Now().AddDays(-1).ToString(); }

std::string Configuration::GetDailyGiftDate() { return StoredDateOrYesterday(CONFIG_STRING::DailyGiftDate); }
// -1 stands for no stored number, which keeps it distinct from a stored 0.
int Configuration::GetDailyGiftNumber() { return Prefs::GetInt(CONFIG_STRING::DailyGiftNumber, -1); }
void Configuration::SetDailyGift(int number, const std::string& date) {
    Prefs::SetInt(CONFIG_STRING::DailyGiftNumber, number);
    Prefs::SetString(CONFIG_STRING::DailyGiftDate, date);
}

std::string Configuration::GetGiftTime(const std::string& key) { return StoredDateOrYesterday(key); }
void Configuration::SetGiftTime(const std::string& key, const std::string& date) {
    Prefs::SetString(key, date);
}

bool Configuration::FreeAddSongIsOn() { return Prefs::GetInt(CONFIG_STRING::FreeAddSong, 1) == 1; }
void Configuration::SetFreeAddSongOff() { Prefs::SetInt(CONFIG_STRING::FreeAddSong, 0); }
bool Configuration::isTutorialAdOn() { return Prefs::GetInt(CONFIG_STRING::TutorialAd, 0) == 1; }
void Configuration::SetTutorialAdOn() { Prefs::SetInt(CONFIG_STRING::TutorialAd, 1); }

void Configuration::ScheduleNotification() {
    if (Prefs::GetInt("SetupNotification", 0) == 0) Prefs::SetInt("SetupNotification", 1);
}

/* ---- adverts and A/B tests ---- */

bool Configuration::isAdAvailable() {
    // Three unlocked songs or the tutorial switch are enough; below that, the stars of the current
    // run decide.
    if (CoreData::SongUnlockCount() > 2 || isTutorialAdOn()) return true;
    if (!currentRunStars) return false;
    std::optional<int> stars = currentRunStars();
    // No star count means no advert; otherwise reaching Tutorial_AdsStar exactly is enough.
    return stars && *stars >= RemoteVariables::Tutorial_AdsStar;
}

int Configuration::GetABTestID(int caseNumber, const std::optional<std::string>& eventName) {
    // Only a missing name falls back to the instance's test; an empty name that is passed in is
    // used as it is.
    std::string name = eventName ? *eventName : (instance ? instance->abTestName : std::string());
    std::string key = std::string(CONFIG_STRING::ABTest) + name;
    // A stored group wins over a new draw, so a player stays in the same group even if caseNumber
    // changes later.
    if (Prefs::HasKey(key)) return Prefs::GetInt(key, 1);
    // The added 1 suits a range that excludes its upper end: two cases give Range(1, 3), so 1 or
    // 2. A count of zero or less is treated as one case.
    int drawn = engine::Random::Range(1, std::max(1, caseNumber) + 1);
    Prefs::SetInt(key, drawn);
    return drawn;
}

bool Configuration::IsABTestNew() {
    if (!instance || !instance->activeABTest) return false;
    // A fixed test case skips the draw and stores nothing; only Auto uses the player's group.
    if (instance->testCase != ABTestCase::Auto) return instance->testCase == ABTestCase::B;
    return GetABTestID(2) == 2;
}

/* ---- location ---- */

void Configuration::SetCurrentLocation(LOCATION_NAME location, bool isPopup) {
    // Popup and screen are kept apart, so setting the popup to POPUP_CLOSE makes
    // GetCurrentLocation return the screen beneath again.
    if (isPopup)
        current_popup = location;
    else
        current_location = location;
    AnalyticHelper::Screen(location);
}

std::string Configuration::GetCurrentLocation() const {
    return ToString(current_popup != LOCATION_NAME::POPUP_CLOSE ? current_popup : current_location);
}

/* ---- sessions ---- */

void Configuration::IncreaseSession() {
    // The old session ends while its ID and durations are still in place; the new one starts only
    // after the new ID is stored.
    AnalyticHelper::End_Session();
    sessionDuration = 0;
    playDuration = 0;
    sessionID += 1;
    Prefs::SetInt(CONFIG_STRING::Session_ID, sessionID);
    AnalyticHelper::Start_Session();
}

void Configuration::OnApplicationPause(bool paused) {
    // Durations on the engine's steady clock; the wall clock only for how long the app was away.
    const engine::DateTime now = engine::DateTime::Now();
    if (paused) {
        lastActiveTime = now;
        // Adds the stretch since the start or last resume: active from 100 s to 160 s adds 60.
        sessionDuration += static_cast<float>(engine::Time::unscaledTime() - startActiveTime);
        Prefs::SetFloat(CONFIG_STRING::Session_Duration, sessionDuration);
        Prefs::SetFloat(CONFIG_STRING::Session_Play, playDuration);
        return;
    }
    // Whole minutes only: 30 minutes 59 seconds count as 30 and continue the session, while 31
    // minutes open a new one.
    auto wholeMinutes = (now - lastActiveTime).milliseconds() / 60000;
    if (wholeMinutes > 30) {
        IncreaseSession();
        lastActiveTime = now;
    }
    // Restarting the stretch here keeps the time spent away out of the next sum.
    startActiveTime = engine::Time::unscaledTime();
}

// The app went to the background on its way out, which stored this session's durations.
void Configuration::OnApplicationQuit() {
    if (instance == this) AnalyticHelper::End_Session();
}

/* ---- back key ---- */

int Configuration::AddBackStep(BackStep order, std::function<bool()> tryClose) {
    // The counter only goes up, so an old id can't remove a step registered later.
    int id = nextStepId_++;
    Step step{id, order, std::move(tryClose)};
    // Stable by order: steps of the same order run in registration order.
    auto at = std::upper_bound(backSteps_.begin(), backSteps_.end(), order,
                               [](BackStep o, const Step& s) { return o < s.order; });
    backSteps_.insert(at, std::move(step));
    return id;
}

void Configuration::RemoveBackStep(int id) {
    std::erase_if(backSteps_, [id](const Step& s) { return s.id == id; });
}

bool Configuration::HandleBackKey() {
    // Copy: a step may close a screen that removes its own step.
    std::vector<Step> steps = backSteps_;
    // Splits the steps after the last one whose order is at most kLastTimeHoldingStep. The search
    // relies on the sorting that AddBackStep keeps.
    auto holders = std::upper_bound(steps.begin(), steps.end(), kLastTimeHoldingStep,
                                    [](BackStep o, const Step& s) { return o < s.order; });
    const auto runSteps = [](auto from, auto to) {
        // The first step to return true uses up the key press; empty functions are skipped.
        for (auto step = from; step != to; ++step)
            if (step->tryClose && step->tryClose()) return true;
        return false;
    };
    if (runSteps(steps.begin(), holders)) return true;
    // Reached only when no time-holding step took the key. Time then runs at normal speed before
    // the remaining steps, even if a running fade stops them.
    engine::Time::SetTimeScale(1);
    if (ISceneFader* fader = ISceneFader::current(); fader && fader->IsAnimating()) return false;
    return runSteps(holders, steps.end());
}

/* ---- lifecycle ---- */

void Configuration::Awake() {
    // A second instance must leave here, before it can wipe the stored data or reload the
    // switches.
    if (!Velmora::Utils::KeepFirstInstance(instance, this)) return;
    engine::Time::SetTargetFrameRate(60);
    // Wiping comes before the reads below, so they then see the defaults, with music and sound on.
    if (cleanDataOnFirst) Prefs::DeleteAll();
    // The debug flag turns adverts off in memory only; the stored value is unchanged.
    isNoAds = Prefs::GetInt(CONFIG_STRING::NoAds, 0) == 1 || isDebug;
    musicIsOn = Prefs::GetInt(CONFIG_STRING::Music, 1) == 1;
    soundIsOn = Prefs::GetInt(CONFIG_STRING::Sound, 1) == 1;
}

void Configuration::OnEnable() {
    if (instance != this || !firstActivation_) return;
    // Cleared at once, so disabling and enabling the object again doesn't count as a new session.
    firstActivation_ = false;
    startActiveTime = engine::Time::unscaledTime();  // the first session's foreground time starts now
    IncreaseSession();
}

void Configuration::Update() {
    if (instance == this && engine::Input::backKeyDown()) HandleBackKey();
}

void Configuration::OnDestroy() {
    // The check keeps a discarded duplicate from clearing the pointer to the instance in use.
    if (instance == this) instance = nullptr;
}
