/*
 * Reads and writes the player's progress through Prefs, mostly by static calls that need no
 * component, and keeps the owned balls and themes as text lists that are searched. The instance
 * adds what is held in memory: the diamond balance, the theme order and the achievement list.
 * Opening a song ties the parts together: it reports the purchase, raises the stored count of open
 * songs, and then uses that count to choose the song's theme. On enabling, the first instance
 * reads the balance, and once the song catalogue has loaded it re-evaluates the achievements.
 */
#include "game/data/CoreData.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/storage/Prefs.h"
#include "game/content/SongCatalog.h"
#include "game/data/CONFIG_STRING.h"
#include "game/data/Configuration.h"
#include "game/data/RemoteVariables.h"
#include "game/data/StoredNumber.h"
#include "game/data/utils/KeepFirstInstance.h"
#include "game/services/AnalyticHelper.h"
#include "game/services/AppsFlyerInit.h"

using engine::Prefs;

namespace {

// The commas on both sides make an id match whole: looking for ",1," does not find it in ",12,".
// Appending 3 and then 12 gives ",3,,12,", and the doubled comma does no harm to the search.
std::string Delimited(int id) { return "," + std::to_string(id) + ","; }

// Falls back to the built-in count, so the theme order can be built before Configuration exists.
int TotalThemes() {
    return Configuration::instance ? Configuration::instance->totalThemes : Configuration::kThemeCount;
}

constexpr engine::NumberRange<int> kStars{0, 3};

}  // namespace

/* ---- songs ---- */

void CoreData::SetCurrentSong(const std::string& id) { Prefs::SetString(CONFIG_STRING::CurrentSong, id); }
int CoreData::GetBestScore(const std::string& id) {
    return StoredNumber::Counter(CONFIG_STRING::BestScore + id);
}
void CoreData::SetBestScore(int score, const std::string& songid) {
    Prefs::SetInt(CONFIG_STRING::BestScore + songid, score);
}
int CoreData::GetBestStars(const std::string& id) {
    return StoredNumber::Clamped(CONFIG_STRING::BestStars + id, 0, kStars);
}
void CoreData::SetBestStars(int stars, const std::string& id) {
    Prefs::SetInt(CONFIG_STRING::BestStars + id, stars);
}
int CoreData::GetSongVersion(const std::string& id) {
    return StoredNumber::Clamped(CONFIG_STRING::SongVersion + id, 0, Item::kVersions);
}
void CoreData::SetSongVersion(const std::string& id, int version) {
    Prefs::SetInt(CONFIG_STRING::SongVersion + id, version);
}

SONGTYPE CoreData::GetSongType(const std::string& id, const std::string& def) {
    // Checked before the stored state, so the switch opens songs without writing anything; with
    // the switch back at 0 the stored states count again.
    if (RemoteVariables::UnlockAllSongs != 0) return SONGTYPE::OPEN;
    // The state is stored under the bare song id, with no prefix. An unreadable stored state is
    // logged and left in place, and the catalogue's state decides instead.
    std::string stored = Prefs::GetString(id, "");
    if (!stored.empty()) {
        if (auto type = ParseSongType(stored)) return *type;
        engine::Log::Warning("Pondrel CoreData.GetSongType ex: stored state '" + stored + "' of " + id +
                             " names no song type; using the catalogue's");
    }
    if (auto type = ParseSongType(def)) return *type;
    // A state nobody can read: listed, but not free.
    engine::Log::Warning("Pondrel CoreData.GetSongType ex: catalogue state '" + def + "' of " + id +
                         " names no song type");
    return SONGTYPE::LOCK;
}

// A stored 0 means "not counted yet". While there is no catalogue the count is 0, so storing it
// does no harm: the next call counts again.
int CoreData::SongUnlockCount() {
    int stored = StoredNumber::Counter(CONFIG_STRING::SongUnlockCount);
    if (stored != 0) return stored;
    int count = 0;
    if (SongCatalog* catalog = SongCatalog::current())
        for (const Item& song : catalog->songList())
            if (GetSongType(song.path, song.type) == SONGTYPE::OPEN) ++count;
    Prefs::SetInt(CONFIG_STRING::SongUnlockCount, count);
    return count;
}

/* ---- balls and themes ---- */

bool CoreData::IsOpenBall(int id) {
    // Ball 0 is owned from the start and never needs to be in the stored list.
    if (RemoteVariables::UnlockAllSongs == 1 || id == 0) return true;
    return Prefs::GetString(CONFIG_STRING::Balls, "").find(Delimited(id)) != std::string::npos;
}

void CoreData::SetOpenBall(int id, bool achievement) {
    // Leaving early keeps an id from being listed twice and its purchase from being reported
    // twice.
    if (IsOpenBall(id)) return;
    AnalyticHelper::Item_Buy(Buy_Type::BALL, std::to_string(id), RemoteVariables::CharacterPrice,
                             std::to_string(id));
    Prefs::SetString(CONFIG_STRING::Balls, Prefs::GetString(CONFIG_STRING::Balls, "") + Delimited(id));
    if (achievement)
        AchievementObj::CheckTypes({AchievementType::UNLOCK_BALL_5, AchievementType::UNLOCK_BALL_10,
                                    AchievementType::UNLOCK_BALL_ALL});
}

int CoreData::GetSelectedBall() { return Prefs::GetInt(CONFIG_STRING::SelectedBall, 0); }

void CoreData::SetSelectedBall(int id) {
    if (id != GetSelectedBall()) AnalyticHelper::Item_Usage(Buy_Type::SONG, std::to_string(id));
    Prefs::SetInt(CONFIG_STRING::SelectedBall, id);
}

bool CoreData::IsOpenTheme(int id) {
    // Besides theme 0, the theme named by the remote settings is free for as long as it is the
    // default; it is not written to the owned list.
    if (RemoteVariables::UnlockAllSongs == 1 || id == RemoteVariables::DefaultTheme || id == 0) return true;
    return Prefs::GetString(CONFIG_STRING::Themes, "").find(Delimited(id)) != std::string::npos;
}

void CoreData::SetOpenTheme(int id, bool achievement) {
    if (IsOpenTheme(id)) return;
    Prefs::SetString(CONFIG_STRING::Themes, Prefs::GetString(CONFIG_STRING::Themes, "") + Delimited(id));
    if (achievement)
        AchievementObj::CheckTypes({AchievementType::UNLOCK_THEME_2, AchievementType::UNLOCK_THEME_ALL});
}

// Returns the stored order if at least one number can be read from it; otherwise it shuffles 0 to
// totalThemes - 1 and stores the result, so that the order stays the same on later starts.
std::vector<int> CoreData::ReadOrBuildThemeArray(int totalThemes) {
    std::vector<int> order;
    std::string text = Prefs::GetString(CONFIG_STRING::ThemeArray, "");
    if (!text.empty()) {
        size_t start = 0;
        // Goes through the pieces between commas, the last one included. A piece must be a number
        // to its very end: "3,x,5" gives 3 and 5 with a warning for "x", and an empty piece is
        // warned about too.
        while (true) {
            size_t comma = text.find(',', start);
            std::string piece =
                text.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
            int value = 0;
            auto [ptr, ec] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
            if (ec == std::errc() && ptr == piece.data() + piece.size() && !piece.empty())
                order.push_back(value);
            else
                engine::Log::Warning("Pondrel CoreData.GetThemeArray ex: '" + piece +
                                     "' is not a theme number");
            if (comma == std::string::npos) break;
            start = comma + 1;
        }
        if (!order.empty()) return order;
    }
    for (int i = 0; i < totalThemes; ++i) order.push_back(i);
    // Each place swaps with itself or a later one, which makes every order equally likely if Range
    // is even. The upper bound has to be exclusive, since it is the size of the list.
    for (int i = 0; i + 1 < static_cast<int>(order.size()); ++i)
        std::swap(order[i], order[engine::Random::Range(i, static_cast<int>(order.size()))]);
    std::string stored;
    for (size_t i = 0; i < order.size(); ++i) stored += (i ? "," : "") + std::to_string(order[i]);
    Prefs::SetString(CONFIG_STRING::ThemeArray, stored);
    return order;
}

std::vector<int> CoreData::GetThemeArray() {
    int total = TotalThemes();
    // The copy in memory serves as long as its length equals the configured number of themes;
    // otherwise the stored order is read again.
    if (!themeArray.empty() && static_cast<int>(themeArray.size()) == total) return themeArray;
    themeArray = ReadOrBuildThemeArray(total);
    return themeArray;
}

std::vector<int> CoreData::ThemeOrder() {
    return instance ? instance->GetThemeArray() : ReadOrBuildThemeArray(TotalThemes());
}

// A forced theme wins over everything and is not stored. Otherwise a song without a stored theme
// draws one at random and stores it, so the first call for a song writes a setting and later calls
// return the same theme.
int CoreData::GetSelectedTheme(const std::string& songID) {
    if (Configuration::instance && Configuration::instance->forceTheme >= 0)
        return Configuration::instance->forceTheme;
    std::vector<int> order = ThemeOrder();
    if (order.empty()) return 0;
    std::string key = songID + CONFIG_STRING::SelectedTheme;
    if (Prefs::HasKey(key)) {
        int stored = Prefs::GetInt(key, order[0]);
        // A stored theme that is no longer in the order is answered with the first one, while the
        // stored value stays as it was.
        return std::find(order.begin(), order.end(), stored) != order.end() ? stored : order[0];
    }
    int theme = order[engine::Random::Range(0, static_cast<int>(order.size()))];
    Prefs::SetInt(key, theme);
    return theme;
}

// The first new-challenge entry in the list decides alone; later ones are not looked at. Without
// an instance or such an entry the answer is false.
bool CoreData::CheckNewChallenge() {
    if (!instance) return false;
    for (const auto& entry : instance->achievementList)
        if (entry.isNewChallenge()) {
            AchievementStatus s = entry.StoredStatus();
            return s == AchievementStatus::UNLOCK || s == AchievementStatus::RECEIVED;
        }
    return false;
}

/* ---- on the instance ---- */

Item CoreData::GetCurrentSong() const {
    SongCatalog* catalog = SongCatalog::current();
    if (!catalog) return {};
    std::string id = Prefs::GetString(CONFIG_STRING::CurrentSong, "");
    if (const Item* own = catalog->FindLocalSong(id)) return *own;
    if (const Item* song = catalog->FindSong(id)) return *song;
    for (const Item& song : catalog->songList())
        if (song.type == "OPEN") return song;
    if (!catalog->localSongList().empty()) return catalog->localSongList().front();
    return {};
}

void CoreData::SetDiamonds(int amount) {
    diamonds = amount;
    Prefs::SetInt(CONFIG_STRING::Diamonds, diamonds);
}

void CoreData::IncreaseDiamonds(int change) {
    // Added in 64 bits so the sum cannot overflow: 999,999,990 plus 50 is cut to 1,000,000,000.
    // Only the top is held to the balance range; a large enough negative change leaves a balance
    // below zero.
    long long sum = static_cast<long long>(diamonds) + change;
    SetDiamonds(static_cast<int>(std::clamp<long long>(sum, INT_MIN, kDiamonds.max)));
}

void CoreData::SetOpenSong(const std::string& id, bool achievement) {
    // A song already stored as open is neither reported nor counted again.
    if (Prefs::GetString(id, "") == "OPEN") return;
    SongCatalog* catalog = SongCatalog::current();
    const Item* song = catalog ? catalog->FindSong(id) : nullptr;
    if (!song) engine::Log::Warning("Pondrel CoreData.SetOpenSong ex: " + id + " is not in the catalogue");
    // The price goes into the report only; this method takes nothing from the balance. It is 0 for
    // a song that is missing from the catalogue or not of type "LOCK" there.
    int price = song && song->type == "LOCK" ? song->diamonds : 0;
    AnalyticHelper::Item_Buy(Buy_Type::SONG, song ? song->name : id, price, id);
    // Count before this song is marked open, so that it is counted exactly once.
    int count = SongUnlockCount();
    Prefs::SetString(id, "OPEN");
    Prefs::SetInt(CONFIG_STRING::SongUnlockCount, count + 1);
    if (achievement)
        AchievementObj::CheckTypes({AchievementType::UNLOCK_SONG_5, AchievementType::UNLOCK_SONG_10,
                                    AchievementType::UNLOCK_SONG_ALL});
    AppsFlyerInit::TrackLvl();
    // Has to come after the new count is stored, because the theme is worked out from it.
    SetSelectedThemeBySong(id, false);
}

// Hands out themes in order, two songs to each. With 8 themes n is 16: counts 1 and 2 give index
// 0, counts 3 and 4 give index 1, 16 gives 7, and 17 starts over at 0. A local song gets a random
// theme once the count is above n. A count of 0 also gives index 0, as -1 / 2 rounds toward zero.
void CoreData::SetSelectedThemeBySong(const std::string& songID, bool isLocal) {
    std::vector<int> order = GetThemeArray();
    if (order.empty()) return;
    int count = SongUnlockCount();
    int n = 2 * static_cast<int>(order.size());
    int index = isLocal && count > n ? engine::Random::Range(0, static_cast<int>(order.size()))
                                     : ((count - 1) % n) / 2;
    Prefs::SetInt(songID + CONFIG_STRING::SelectedTheme, order[index]);
}

void CoreData::SetSelectedTheme(int id) {
    // Reported only on a real change, and counted from 1 in the report. The comparison must come
    // before the new value is stored.
    if (id != GetSelectedTheme()) AnalyticHelper::ChangeTheme(id + 1);
    Prefs::SetInt(CONFIG_STRING::SelectedTheme, id);
}

void CoreData::UpdateAchievement() {
    for (auto& entry : achievementList) entry.UpdateStatus(true);
}

std::vector<engine::Gradient> CoreData::DefaultBallGradients() {
    using engine::Color;
    // The place in this table is the ball's number, so new pairs belong at the end; moving one
    // would change the look of balls already owned.
    const char* pairs[12][2] = {
        {"#FFFFFF", "#D8E6FF"}, {"#FF5A5A", "#FFB36B"}, {"#FFD23F", "#FF8F1F"}, {"#3DDC97", "#1B998B"},
        {"#4CC9F0", "#4361EE"}, {"#B388FF", "#7C4DFF"}, {"#FF70A6", "#FF9770"}, {"#70D6FF", "#E9FF70"},
        {"#F72585", "#7209B7"}, {"#06D6A0", "#FFD166"}, {"#FF9F1C", "#E71D36"}, {"#CDB4DB", "#A2D2FF"},
    };
    std::vector<engine::Gradient> out;
    for (auto& p : pairs) out.push_back(engine::Gradient::TwoColors(Color::Hex(p[0]), Color::Hex(p[1])));
    return out;
}

/* ---- lifecycle ---- */

void CoreData::Awake() {
    if (!Velmora::Utils::KeepFirstInstance(instance, this)) return;
}

void CoreData::OnEnable() {
    // A duplicate component must not load the balance, and enabling the first one again must not
    // replace the balance held in memory.
    if (instance != this || activated_) return;
    activated_ = true;
    SubscribeToCatalogue();
    diamonds = StoredNumber::Clamped(CONFIG_STRING::Diamonds, 15, kDiamonds);
    // SetDiamonds also stores the amount, so a debug start overwrites the saved balance.
    if (Configuration::instance && Configuration::instance->isDebug) SetDiamonds(2000);
}

void CoreData::Start() { SubscribeToCatalogue(); }  // the catalogue may have been created after us

void CoreData::SubscribeToCatalogue() {
    SongCatalog* catalog = SongCatalog::current();
    // Called from both OnEnable and Start; whichever first finds a catalogue subscribes, and the
    // flag keeps the other from doing it twice.
    if (instance != this || subscribed_ || !catalog) return;
    subscribed_ = true;
    // The callback can outlive this component, so it holds a reference it can test instead of a
    // bare this.
    engine::Ref<CoreData> self(this);
    catalog->onSongListLoaded([self] {
        if (CoreData* store = self.get()) store->UpdateAchievement();
    });
}

void CoreData::OnDestroy() {
    // A duplicate being destroyed must leave the first instance registered.
    if (instance == this) instance = nullptr;
}
