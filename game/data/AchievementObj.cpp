/*
 * Measures each goal against the catalogue songs, the progress store or a stored counter, and
 * writes the resulting status to the settings. CheckTypes is the entry point after something
 * changed: it picks the listed entries that are stored as LOCK, forces UpdateStatus on them and
 * hands the newly reached ones to the announcer. UpdateStatus chooses one counting rule by type
 * and sets both progress and status. The entries live in CoreData's list, so CheckTypes does
 * nothing until that store exists.
 */
#include "game/data/AchievementObj.h"

#include <algorithm>

#include "engine/storage/Prefs.h"
#include "game/content/SongCatalog.h"
#include "game/data/AchievementAnnouncer.h"
#include "game/data/CONFIG_STRING.h"
#include "game/data/CoreData.h"
#include "game/data/RemoteVariables.h"

using engine::Prefs;

namespace {

// Without an installed catalogue this gives a static empty list, so the returned reference stays
// valid and the counting loops simply run zero times.
const std::vector<Item>& CatalogueSongs() {
    static const std::vector<Item> none;
    SongCatalog* catalog = SongCatalog::current();
    return catalog ? catalog->songList() : none;
}

bool IsIn(AchievementType t, std::initializer_list<AchievementType> set) {
    return std::find(set.begin(), set.end(), t) != set.end();
}

}  // namespace

// The result points into the store's own list, so don't keep it across a replacement of that list.
AchievementObj* AchievementObj::GetByType(AchievementType t) {
    if (!CoreData::instance) return nullptr;
    for (auto& entry : CoreData::instance->achievementList)
        if (entry.type == t) return &entry;
    return nullptr;
}

void AchievementObj::CheckTypes(const std::vector<AchievementType>& types) {
    // Walks the list backwards, so the popup of the first listed type is requested last.
    for (auto it = types.rbegin(); it != types.rend(); ++it) {
        AchievementObj* entry = GetByType(*it);
        // An entry still at NONE is passed over as well: it needs one UpdateStatus call to become
        // LOCK before this method can announce it.
        if (!entry || entry->StoredStatus() != AchievementStatus::LOCK) continue;
        entry->UpdateStatus(true);
        if (entry->status == AchievementStatus::UNLOCK)
            AchievementAnnouncer::Announce(entry->type);
        else if (entry->isNewChallenge() && entry->status == AchievementStatus::RECEIVED)
            AchievementAnnouncer::AnnounceChallenge();
    }
}

AchievementStatus AchievementObj::StoredStatus() const {
    int stored = Prefs::GetInt(StatusKey(), 0);
    // Only 0 to 3 are valid statuses; a stored 7 reads as NONE, which UpdateStatus then evaluates
    // afresh.
    if (stored < 0 || stored > 3) return AchievementStatus::NONE;
    return static_cast<AchievementStatus>(stored);
}

void AchievementObj::SetStatus(AchievementStatus newStatus) {
    status = newStatus;
    Prefs::SetInt(StatusKey(), static_cast<int>(newStatus));
}

// With Unlock_NewChallenge at 10, the default UNLOCK_SONG_10 entry matches and UNLOCK_SONG_5
// doesn't.
bool AchievementObj::isNewChallenge() const {
    return (type == AchievementType::UNLOCK_SONG_5 || type == AchievementType::UNLOCK_SONG_10) &&
           value == RemoteVariables::Unlock_NewChallenge;
}

// Compares the best single score, not a sum: songs at 80 and 120 against a value of 100 leave 120
// in out and return true.
bool AchievementObj::IsReachScore(int, int& out) {
    out = 0;
    bool reached = false;
    for (const Item& song : CatalogueSongs()) {
        out = std::max(out, CoreData::GetBestScore(song.path));
        if (out >= value) reached = true;
    }
    return reached;
}

bool AchievementObj::IsReachStars(int, int& out) {
    const auto& songs = CatalogueSongs();
    // The total is fixed by the first check that finds songs: 40 songs make the goal 40, and it
    // stays so in this entry when the catalogue grows. An empty catalogue leaves 0, so the next
    // check tries again.
    if (value == 0) value = static_cast<int>(songs.size());
    out = 0;
    if (value <= 0) return false;  // no songs yet: nothing to reach
    for (const Item& song : songs) {
        // Stopping at the goal keeps the progress from passing value, as in 10 of 10.
        if (out >= value) break;
        if (CoreData::GetBestStars(song.path) > 2) ++out;
    }
    return out >= value;
}

bool AchievementObj::IsReachUnlocks(int, int& out) {
    const auto& songs = CatalogueSongs();
    // The same late total as for the stars, here counting songs whose current type is OPEN.
    if (value == 0) value = static_cast<int>(songs.size());
    out = 0;
    if (value <= 0) return false;
    for (const Item& song : songs) {
        if (out >= value) break;
        if (CoreData::GetSongType(song.path, song.type) == SONGTYPE::OPEN) ++out;
    }
    return out >= value;
}

bool AchievementObj::IsReachBalls(int, int& out) {
    // Ball ids run from 0 up to the number of gradients, which also serves as the total for the
    // entry that starts at 0.
    int balls = CoreData::instance ? static_cast<int>(CoreData::instance->ballGradient.size()) : 0;
    if (value == 0) value = balls;
    out = 0;
    if (value <= 0) return false;
    for (int id = 0; id < balls && out < value; ++id)
        if (CoreData::IsOpenBall(id)) ++out;
    return out >= value;
}

bool AchievementObj::IsReachThemes(int, int& out) {
    // The themes counted have ids 0 to 4, hence a total of 5.
    if (value == 0) value = 5;
    out = 0;
    for (int id = 0; id <= 4 && out < value; ++id)
        if (CoreData::IsOpenTheme(id)) ++out;
    return out >= value;
}

void AchievementObj::UpdateStatus(bool forceChange) {
    AchievementStatus stored = StoredStatus();
    status = stored;
    // NONE is evaluated on any call, LOCK and UNLOCK only by force, RECEIVED never. A forced check
    // can move UNLOCK back to LOCK if the count no longer meets the goal.
    if (stored == AchievementStatus::RECEIVED || (stored != AchievementStatus::NONE && !forceChange)) return;

    using T = AchievementType;
    bool reached = false;
    int progress = 0;
    // The login goal goes straight from LOCK to RECEIVED, without UNLOCK, so CheckTypes opens no
    // popup for it.
    if (type == T::LOGIN_1ST) {
        if (Prefs::GetInt(CONFIG_STRING::Bonus_Login, 0) == 1) {
            current = 1;
            SetStatus(AchievementStatus::RECEIVED);
        } else {
            SetStatus(AchievementStatus::LOCK);
        }
        return;
    }
    if (IsIn(type, {T::SCORE_100, T::SCORE_250, T::SCORE_500, T::SCORE_1000})) {
        reached = IsReachScore(0, progress);
    } else if (IsIn(type, {T::STARS_1, T::STARS_10, T::STARS_ALL})) {
        reached = IsReachStars(0, progress);
    } else if (IsIn(type, {T::UNLOCK_SONG_5, T::UNLOCK_SONG_10, T::UNLOCK_SONG_ALL})) {
        reached = IsReachUnlocks(0, progress);
    } else if (IsIn(type, {T::UNLOCK_BALL_5, T::UNLOCK_BALL_10, T::UNLOCK_BALL_ALL})) {
        reached = IsReachBalls(0, progress);
    } else if (IsIn(type, {T::UNLOCK_THEME_2, T::UNLOCK_THEME_ALL})) {
        reached = IsReachThemes(0, progress);
    } else if (IsIn(type, {T::PERFECT_10, T::RETRY_50, T::RETRY_100, T::REVIVE_20, T::REVIVE_50,
                           T::HIGHEST_SCORE})) {
        const char* key = type == T::PERFECT_10                            ? CONFIG_STRING::PerfectCount
                          : (type == T::RETRY_50 || type == T::RETRY_100)  ? CONFIG_STRING::Retry
                          : (type == T::REVIVE_20 || type == T::REVIVE_50) ? CONFIG_STRING::Revive
                                                                           : CONFIG_STRING::IsTop1;
        int counter = Prefs::GetInt(key, 0);
        // Progress is capped while the test uses the raw counter: 70 retries against 50 give
        // progress 50 and count as reached.
        progress = std::min(counter, value);
        reached = counter >= value;
    }
    current = progress;
    if (reached) {
        // Scores can overshoot, so a best of 120 for a goal of 100 is shown as 100.
        current = value;
        SetStatus(isNewChallenge() ? AchievementStatus::RECEIVED : AchievementStatus::UNLOCK);
    } else {
        // The two share types match no branch above and so end here, with progress 0.
        SetStatus(AchievementStatus::LOCK);
    }
}

// Each row gives type, threshold and diamonds: SCORE_250 needs 250 and pays 20.
std::vector<AchievementObj> AchievementObj::DefaultList() {
    using T = AchievementType;
    // Rewards grow with how hard the goal is. The daily share quests pay on each share.
    return {
        {T::LOGIN_1ST, 1, 50},       {T::SCORE_100, 100, 10},       {T::SCORE_250, 250, 20},
        {T::SCORE_500, 500, 40},     {T::SCORE_1000, 1000, 80},     {T::STARS_1, 1, 10},
        {T::STARS_10, 10, 50},       {T::STARS_ALL, 0, 200},        {T::UNLOCK_SONG_5, 5, 20},
        {T::UNLOCK_SONG_10, 10, 40}, {T::UNLOCK_SONG_ALL, 0, 200},  {T::PERFECT_10, 10, 20},
        {T::UNLOCK_BALL_5, 5, 30},   {T::UNLOCK_BALL_10, 10, 60},   {T::UNLOCK_BALL_ALL, 0, 150},
        {T::UNLOCK_THEME_2, 2, 20},  {T::UNLOCK_THEME_ALL, 0, 100}, {T::RETRY_50, 50, 30},
        {T::RETRY_100, 100, 60},     {T::REVIVE_20, 20, 30},        {T::REVIVE_50, 50, 60},
        {T::HIGHEST_SCORE, 1, 100},  {T::FB_SHARE, 0, 10},          {T::TWITTER_SHARE, 0, 10},
    };
}
