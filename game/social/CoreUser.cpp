/*
 * Links the game to the player's profile: logins and friend loading go to the current
 * ProfileBackend, best scores to CoreData and, when there is a user, to the profile. A load of
 * friends replaces the whole list, is marked as done and is then announced to the listeners, which
 * read it through GetFriendList.
 */
#include "game/social/CoreUser.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "game/content/SongCatalog.h"
#include "game/data/CONFIG_STRING.h"
#include "game/data/CoreData.h"
#include "game/data/Util.h"
#include "game/data/utils/KeepFirstInstance.h"
#include "game/services/IBlockingOverlay.h"
#include "game/social/ProfileBackend.h"

/* ---- lifecycle ---- */

void CoreUser::Awake() {
    if (!Velmora::Utils::KeepFirstInstance(instance, this)) return;
}

void CoreUser::OnDestroy() {
    if (instance == this) instance = nullptr;
}

/* ---- login ---- */

void CoreUser::FacebookLogin() { ProfileBackend::current().FacebookLogin(); }

void CoreUser::InitializeFacebook() { ProfileBackend::current().InitializeFacebook(); }

void CoreUser::InitializeFirebase() { ProfileBackend::current().InitializeFirebase(); }

void CoreUser::FacebookLoginFireBase(const std::string& accessToken) {
    ProfileBackend::current().FacebookLoginFireBase(accessToken);
}

void CoreUser::AuthStateChanged() {
    // The loop runs over a copy, so a listener may add or remove listeners without breaking it.
    auto listeners = onLogged;
    for (auto& listener : listeners)
        if (listener) listener();
}

void CoreUser::GetStats() {}

/* ---- scores ---- */

int CoreUser::TotalScore() {
    int total = 0;
    if (SongCatalog* catalog = SongCatalog::current())
        for (const Item& song : catalog->songList()) total += CoreData::GetBestScore(song.path);
    return total;
}

void CoreUser::ReportScore(int score, const std::string& songID) {
    CoreData::SetBestScore(score, songID);
    // The song's best has to be stored first, because the total is summed from the stored bests.
    int total = TotalScore();
    CoreData::SetBestScore(total, CONFIG_STRING::DBKey_Total);
    if (user) user->SaveScores(Util::SongToBoardId(songID), score, total);
}

/* ---- friends ---- */

void CoreUser::ReloadFriends(bool force) {
    // Once a load has completed, only a forced call asks the backend again.
    if (loadedFriend && !force) return;
    engine::Ref<CoreUser> self(this);
    ProfileBackend::current().LoadFriends([self](const std::vector<UserEntry>& friends) {
        // The answer may come after this component is gone.
        if (!self) return;
        self->friendList = friends;
        self->CompletedLoadFriend();
    });
}

void CoreUser::CompletedLoadFriend() {
    // Set before the listeners run, so one that calls ReloadFriends without force does not start
    // another load.
    loadedFriend = true;
    if (IBlockingOverlay* overlay = IBlockingOverlay::current()) overlay->HideOverlay();
    auto listeners = onFriendLoaded;
    for (auto& listener : listeners)
        if (listener) listener();
}

std::vector<UserEntry> CoreUser::GetFriendList(const std::string& boardId) const {
    std::vector<UserEntry> sorted = friendList;
    auto scoreOf = [&boardId](const UserEntry& entry) {
        auto it = entry.scores.find(boardId);
        // A friend without a score on the board sorts as 0, level with one who scored 0, and such
        // ties keep their loaded order. The stored list itself is not reordered.
        return it == entry.scores.end() ? 0 : it->second;
    };
    std::stable_sort(sorted.begin(), sorted.end(),
                     [&](const UserEntry& a, const UserEntry& b) { return scoreOf(a) > scoreOf(b); });
    return sorted;
}
